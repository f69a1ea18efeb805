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
column at the right of this article does.
</J>&nbsp;<B>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>The attributes<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
START and END give the left and the right edge of the region in percent of the
width of the text, so START=0 END=68 is the left two thirds. Y gives the height
at which the region begins, in pixels from the top of the article, or as the
name of a place made before with SECTION, hash included. Without Y the region
begins where the text before it ended. STAY=1 fixes the region to the window.
</J>&nbsp;<J>
The fixed column at the right was written first, as PAGE START=72 END=100 Y=0
STAY=1, and the text you are reading now follows it as PAGE START=0 END=68 Y=0
STAY=0: back to the top, on the left, and scrolling again.
</J>&nbsp;<J>
An article with a fixed region is always shown in one column, since a fixed
region would make no sense on a page that slides away. NP asks for one column
without any region. Scroll down to see two regions side by side.
</J>&nbsp;<B>
<SECTION NAME=#twin>
<PAGE START=0 END=33>
<COLOR TEXT=#ffe0b0><J>
This is the left of two regions that begin at the same height. Before it stands
SECTION NAME=#twin, and the region itself is PAGE START=0 END=33.
</J>
<PAGE START=35 END=68 Y=#twin>
<COLOR TEXT=#b0ffe0><J>
And this is the right one, PAGE START=35 END=68 Y=#twin: it goes back up to the
place called #twin and starts again from there, beside its twin. Make the right
region the longer one, because the text after it continues below the region
written last.
</J>
<PAGE START=0 END=68>
<COLOR TEXT=#ffffff>&nbsp;<J>
The text that follows a region without Y begins below it. Here the column is
the left two thirds again.
</J>&nbsp;<B>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Where regions help<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
A fixed region suits a table of contents that should stay in sight, a legend
beside a long list, or the credits of a picture story. Two regions side by side
give a page in two languages, a question next to its answer, or a poem beside
its translation. Keep regions few: each one is a small layout puzzle for the
reader as much as for the viewer.
</J>&nbsp;<J>
Links in a fixed region work like any other links, as the list at the right
shows; the keyboard link cursor, however, only walks through the links of the
scrolling text.
</J>&nbsp;<B>
<C><LINK NAME=authors.pml#pages DESC="Back to the PML guide">back to writing in PML</LINK></C>
