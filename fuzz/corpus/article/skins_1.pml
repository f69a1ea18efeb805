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
