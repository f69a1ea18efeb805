<TITLE NAME="The skin file">
<AUTHOR NAME="Ola Brzoza">
<PAGE START=0 END=96>
<FONT NAME=font4.bmp><COLOR TEXT=#c8d8ff>by Ola Brzoza<B>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff>&nbsp;<J>
Nothing of the panel around the text is built into the viewer. The background,
the buttons, the bar that shows how far you have read, the pointer, the place of
the text and of the title, the colours of titles and links, the covers and the
first song all come from a skin file. This issue has two: panel.sdl, called
Nocturne, and panel1.sdl, called Amber. The dialog before the window picks one.
</J>&nbsp;<C>
<IMG NAME=skin0_small.jpg S=8> <IMG NAME=skin1_small.jpg S=8><B>
<FONT NAME=font4.bmp><COLOR TEXT=#c8d8ff>Nocturne and Amber<FONT NAME=font1.bmp><COLOR TEXT=#ffffff>
</C>&nbsp;<B>
<SECTION NAME=#format>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>The format<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
A skin file is read like an article, but it holds only tags: one tag per part of
the panel, in the order in which they are drawn. Attributes follow the rules of
PML: exactly one space between them, quotes around a value with spaces, names in
any case. Keep each tag on one line: a line end inside a tag counts as a space,
and an indented second line adds one space too many.
</J>
<FONT NAME=dosfont.bmp><COLOR TEXT=#c0ffc0><PRE>
tag	attributes
BITMAP	FILE NAME X Y T G
BUTTON	as BITMAP, and MUSIC
PROGRESSBAR
	as BITMAP
EMPTY	NAME X Y W H
CURSORNORMAL
	FILE M S
CURSORLINK
	FILE M S
TITLECOLOR
	NAME
TITLEFONT
	NAME
REPLACECOLOR
	SRC DST
STARTCOVER
	FILE
ENDCOVER
	FILE
STARTMUSIC
	FILE
</PRE>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
X and Y place a part on the 640 by 480 screen, from its top left corner. T=1
makes black transparent. G is a group number: keep it below 200 for parts of
the panel.
</J>&nbsp;<B>
<SECTION NAME=#parts>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Pictures and places<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
BITMAP shows a picture. The one named tlo0 must fill the whole screen: it is the
background, and the covers dissolve into it. EMPTY names a rectangle without a
picture. Two of them matter: viewport, where the text goes, and title, where the
title of the article runs. Make the viewport an even number of pixels wide, as
two columns share it.
</J>&nbsp;<J>
PROGRESSBAR named page is the reading bar. Its picture holds two bars of the same
size, one above the other: the empty bar on top, the full one below. The viewer
shows the empty one and covers it from the left with as much of the full one as
you have read.
</J>&nbsp;<B>
<SECTION NAME=#buttons>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Buttons<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
BUTTON pictures also hold two states one above the other: released on top,
pressed below. The viewer fades between them in five steps while the button is
held. The names decide what a button does: up, down, left, right, menu, help,
music, move, exit, and music01 to music08. The numbered ones play the song given
by their MUSIC attribute, which must come after NAME.
</J>
<FONT NAME=dosfont.bmp><COLOR TEXT=#c0ffc0><PRE>
&lt;BUTTON FILE=n1.bmp
NAME=music01 X=314 Y=447
T=0 G=3 MUSIC=theme.xm&gt;
</PRE>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
That is one tag, shown in three lines for the narrow page. A good trick, used by
both skins of this issue: cut each button picture out of the background at the
button place, and paint the button over it. Then the button needs no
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
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Covers and music<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
STARTCOVER and ENDCOVER name the pictures shown when the magazine opens and
closes. Both must be 640 by 480, in any picture format the viewer reads. STARTMUSIC
names the song that plays from the start.
</J>
<FONT NAME=dosfont.bmp><COLOR TEXT=#c0ffc0><PRE>
&lt;STARTCOVER FILE=cover1.jpg&gt;
&lt;ENDCOVER FILE=cover2.jpg&gt;
&lt;STARTMUSIC FILE=theme.xm&gt;
</PRE>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff>&nbsp;<B>
<C><LINK NAME=index.pml DESC="The table of contents">back to the contents</LINK></C>
