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
