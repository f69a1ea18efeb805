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
<LINK NAME=authors.pml DESC="The markup, tag by tag">Writing articles in PML</LINK> <DOTS>authors</DOTS>
<LINK NAME=layout.pml DESC="Columns, regions and fixed parts">Pages and regions</LINK> <DOTS>authors</DOTS>
<LINK NAME=skins.pml DESC="Dress the viewer in your colours">The skin file</LINK> <DOTS>authors</DOTS>
<LINK NAME=tool.pml DESC="Pack, list, check and lay out">The archive tool</LINK> <DOTS>authors</DOTS>
<LINK NAME=music.pml DESC="Four songs made for this issue">Music</LINK> <DOTS>music</DOTS>
<LINK NAME=tracker.pml DESC="Modules, patterns and night work">Tracker music, briefly</LINK> <DOTS>story</DOTS>
<LINK NAME=plasma.pml DESC="How the covers dissolve">The plasma dissolve</LINK> <DOTS>story</DOTS>
<LINK NAME=polski.pml DESC="Artykul po polsku">Magazyn po polsku</LINK> <DOTS>story</DOTS>
<LINK NAME=missing.pml DESC="A page that is not there">A page that went missing</LINK> <DOTS>test</DOTS>
<LINE>
<C>
<LINK NAME=http://example.org/quorle/ DESC="The project page, in your browser">our web page</LINK>
&nbsp;&nbsp;
<LINK NAME=mailto:editors@example.org DESC="Write to the editors">write to us</LINK>
&nbsp;&nbsp;
<LINK NAME=pelmo://exit DESC="Close the magazine">leave the magazine</LINK>
</C>
<R><FONT NAME=font4.bmp><COLOR TEXT=#a0a8c0>F1 switches between one and two columns</R>
