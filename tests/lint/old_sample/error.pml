<TITLE NAME="Page not found">
<AUTHOR NAME="The Quorle team">
<NP>
<C>&nbsp;<B>
<FONT NAME=font3.bmp><COLOR TEXT=#ff9070>This page is not in the archive<B>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff>&nbsp;<B>
The link you followed names an article that this issue does not hold.<B>
Perhaps it was moved, or it will come in the next issue.<B>
&nbsp;<B>
Press Escape or the right mouse button to go back,<B>
or return to the <LINK NAME=index.pml DESC="The table of contents">contents</LINK>.
</C>
