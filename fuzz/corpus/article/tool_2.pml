when it is not well: a wrong magic, a short directory, too many files or a
checksum that does not match.
</J>&nbsp;<J>
Parse and layout read an article from the archive in the working directory, or
from the one named with --archive, the way the viewer would. Parse prints every
word and tag with its attributes, which answers most questions of the kind why
is my link not a link. Layout lays the article out at the width of a skin and
tells where each line and each page falls, and whether the article fits in two
columns.
</J>&nbsp;<B>
<SECTION NAME=#workflow>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Making an issue<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><B>
<FONT NAME=dosfont.bmp><COLOR TEXT=#c0ffc0><PRE>
mkdir issue2 &amp;&amp; cd issue2
quorle-tool extract ../quorle.res -C .
	(edit index.pml, add articles and pictures)
quorle-tool pack . -o ../issue2.res
quorle-tool verify ../issue2.res
quorle ../issue2.res
</PRE>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
Start from this issue: it holds a skin, fonts, covers and a contents page that
you can change. Keep the names in small letters, and keep every name that the
