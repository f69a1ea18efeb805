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
