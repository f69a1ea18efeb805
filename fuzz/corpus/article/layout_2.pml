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
