<TITLE NAME="Pages and regions">
<AUTHOR NAME="Marek Zawada">
<PAGE START=72 END=100 Y=0 STAY=1>
<SECTION NAME=#sidebar>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>In this issue<B>
<FONT NAME=font1.bmp><COLOR TEXT=#c8d8ff>
This column is fixed: it does not scroll with the text beside it.<B>
&nbsp;<B>
<LINK NAME=readers.pml DESC="How to read this magazine">Reader guide</LINK><B>
<LINK NAME=authors.pml DESC="The markup, tag by tag">Writing in PML</LINK><B>
<LINK NAME=skins.pml DESC="Dress the viewer in your colours">Skins</LINK><B>
<LINK NAME=tool.pml DESC="Pack, list, check and lay out">The archive tool</LINK><B>
<LINK NAME=index.pml DESC="The table of contents">Contents</LINK><B>
<PAGE START=0 END=68 Y=0 STAY=0>
<COLOR TEXT=#ffffff><FONT NAME=font4.bmp><COLOR TEXT=#c8d8ff>by Marek Zawada<B>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff>&nbsp;<J>
The words of an article normally flow down one column, or down two, page after
page. The PAGE tag breaks out of that flow. It starts a region of its own: the
region may be narrower than the column, it may start at any height, even above
what was written before it, and it may stay fixed while the rest scrolls, as the
