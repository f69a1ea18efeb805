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
