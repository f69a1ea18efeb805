<TITLE NAME="Writing articles in PML">
<AUTHOR NAME="Marek Zawada">
<PAGE START=0 END=96>
<FONT NAME=font4.bmp><COLOR TEXT=#c8d8ff>by Marek Zawada<B>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff>&nbsp;<J>
Every page of this magazine is a small text file written in PML, a markup that
looks like the HTML of the early web but is simpler still. Words are just words:
the viewer fills lines with them and breaks lines where they are full. Tags in
angle brackets change the face, the colour and the alignment, add pictures and
links, and mark places. This guide names every tag and shows it at work. You can
read it as a reference, too: the
<LINK NAME=authors.pml#tags DESC="The list of all tags">list of tags</LINK>
is at its end.
</J>&nbsp;<B>
<SECTION NAME=#files>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Files and letters<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
An article is a file whose name ends in .pml. Its text is stored in the Central
European code page 1250, one byte per letter, so Polish letters such as
<FONT NAME=font2.bmp>¹ ê ³ œ ¿<FONT NAME=font1.bmp> are written directly. In the sources of this
magazine the articles are kept in UTF-8 and converted when the issue is built.
