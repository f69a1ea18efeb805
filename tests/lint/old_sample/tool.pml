<TITLE NAME="The archive tool">
<AUTHOR NAME="Ola Brzoza">
<NP>
<FONT NAME=font4.bmp><COLOR TEXT=#c8d8ff>by Ola Brzoza<B>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff>&nbsp;<J>
A whole issue travels as one file, the archive quorle.res: articles, skins,
fonts, pictures, covers and songs, one after another, with a directory at the
front and a checksum at the end. The viewer checks the checksum before it shows
anything, so a damaged download is refused instead of shown half broken. The
program quorle-tool makes such archives and looks into them. This page is laid
out in one column on purpose, with the NP tag, because its examples are wide.
</J>&nbsp;<B>
<SECTION NAME=#format>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Inside the archive<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><B>
<C><IMG NAME=archive.bmp S=4></C>
<J>
The archive begins with a header of 24 bytes: a magic text, room for notes, and
the number of files, at most 512. The directory follows, 264 bytes for each
file: the name, up to 255 characters, its size and where its bytes begin. Then
come the bytes of all files as they are, neither packed nor coded, and last a
CRC-32 of everything before it. The names are found by their beginning and
without regard to the case of the letters, so the viewer asking for INDEX.PML
gets index.pml. A name that the archive does not hold is looked for as a plain
file beside it, which is handy while writing: a new article can be tried out
next to the archive before it is packed.
</J>&nbsp;<B>
<SECTION NAME=#commands>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>The commands<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><B>
<FONT NAME=dosfont.bmp><COLOR TEXT=#c0ffc0><PRE>
quorle-tool pack DIR -o quorle.res	pack a directory
quorle-tool list quorle.res		name, size, offset
quorle-tool extract quorle.res -C DIR	unpack
quorle-tool verify quorle.res		check as the viewer
quorle-tool parse index.pml		the elements, as JSON
quorle-tool layout index.pml		lay out without a window
</PRE>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
Pack takes every file under the directory, sorts the names and writes the
archive with its checksum. List prints one line per file. Extract writes the
files back, and refuses names that would leave the target directory. Verify
reads the archive exactly as the viewer does at start and says what is wrong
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
viewer asks for itself: index.pml, info.pml, error.pml, help.pml, music.pml,
panel.sdl, panel1.sdl and plazma.jpg. The file info.pml is the template of the
little box in which link descriptions appear, error.pml is shown for a link to a
page that is missing, and plazma.jpg drives the dissolve of the covers.
</J>&nbsp;<B>
<C><LINK NAME=index.pml DESC="The table of contents">back to the contents</LINK></C>
