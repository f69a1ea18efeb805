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
