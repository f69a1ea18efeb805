Home and End jump to the first and the last page. The up and down buttons of the
panel scroll line by line for as long as you hold them.
</J>&nbsp;<J>
You can also take hold of the text itself. Press the left button anywhere in the
text, away from links, and drag: the page follows the pointer, sideways in two
columns and up and down in one. Let go, and the next turn of a page puts it back
in line.
</J>&nbsp;<J>
The bar under the text shows how far you have read. It fills from the left and
is full on the last page.
</J>&nbsp;<B>
<SECTION NAME=#links>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Links<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
Links are drawn in their own colour. Point at one and it lights up, and a short
description appears next to the pointer, in the little box you can see by
pointing at <LINK NAME=readers.pml#links DESC="This very paragraph">this link</LINK>,
which leads to the place where you are. A click follows the link. Without a
mouse, the arrow keys walk a cursor from link to link on the pages you see, and
Enter follows the link under the cursor.
</J>&nbsp;<J>
A link may lead to another article, to a named place inside an article (the
