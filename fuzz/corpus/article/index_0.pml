<TITLE NAME="Quorle - the sample magazine">
<AUTHOR NAME="The Quorle team">
<PAGE START=0 END=96>
<C><IMG NAME=logo.bmp I=1 S=8><B>
<FONT NAME=font3.bmp><COLOR TEXT=#ffd870>Quorle<B>
<FONT NAME=font4.bmp><COLOR TEXT=#c8d8ff>the sample magazine, issue one<B>
</C><FONT NAME=font1.bmp><COLOR TEXT=#ffffff>&nbsp;<J>
Welcome. This magazine shows everything the viewer can do, and it is also the
manual of the viewer itself: how to read it, how to write for it, how to dress
it in a skin of your own and how to pack it into one archive. Point at a link to
see what lies behind it; click it, or walk to it with the arrow keys and press
Enter. Escape or the right mouse button brings you back.
</J>&nbsp;<B>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Contents<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><B>
<LINK NAME=readers.pml DESC="How to read this magazine">Reader guide</LINK> <DOTS>viewer</DOTS>
<LINK NAME=help.pml DESC="Every key and every button">Keys and buttons</LINK> <DOTS>viewer</DOTS>
<LINK NAME=readers.pml#history DESC="Where the viewer keeps your trail">History and visited links</LINK> <DOTS>viewer</DOTS>
