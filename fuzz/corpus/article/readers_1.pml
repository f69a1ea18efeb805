out of the dark in soft shapes, stays for a while and then gives way to the
panel. The same happens, the other way round, when you leave. The
<LINK NAME=plasma.pml DESC="How the covers dissolve">plasma dissolve</LINK>
has a story of its own in this issue.
</J>&nbsp;<B>
<SECTION NAME=#reading>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Reading<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><B>
<IMG NAME=lake.jpg ALIGN=right S=8><J>
An article is shown in one of two ways. In two columns it looks like an open
book: two pages side by side, and the next spread slides in from the right when
you turn the page. In one column the text is a single long strip that scrolls
up and down. The F1 key switches between the two at any moment. Some articles
always come in one column: those with very wide words or pictures, those with
fixed regions, and those whose author asked for it.
</J>&nbsp;<J>
Page Down, the right arrow, the wheel and the right arrow button of the panel
all go forward by a page; Page Up, the left arrow and the left arrow button go
back. In two columns a page is one column: the right page moves to the left and
a new page appears at the right, so you never lose the line you were reading.
