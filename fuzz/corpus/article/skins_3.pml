transparency and sits exactly on its place.
</J>&nbsp;<B>
<SECTION NAME=#cursors>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Pointers<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
CURSORNORMAL and CURSORLINK give the two animated pointers, the second one shown
over links. FILE lists the frames, separated by commas, and the tip of the
pointer is the top left corner of each picture. M=0 loops the frames, M=1 runs
them back and forth, S holds each frame for that many extra ticks. Black is
always transparent in a pointer. Write the pointers after the buttons.
</J>&nbsp;<B>
<SECTION NAME=#colours>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Title and colours<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
TITLEFONT NAME names the face of the title and TITLECOLOR NAME its colour, such as
#ffd870. REPLACECOLOR SRC=#8f8f8f DST=#7cc4ff changes one colour into another
wherever text is drawn: Nocturne turns the grey of links into light blue, Amber
turns white text into cream and links into amber. Articles keep their colours
in the file, and each skin shows them its own way.
</J>&nbsp;<B>
<SECTION NAME=#covers>
