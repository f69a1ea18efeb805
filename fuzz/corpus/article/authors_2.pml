the second space becomes part of the next name, and the attribute is ignored.
</J>&nbsp;<B>
<SECTION NAME=#head>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Title and author<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
TITLE NAME gives the title that the panel shows above the text. A title longer
than its place runs along it like a news ticker. AUTHOR NAME names the author;
it is not shown, but the search window finds articles by it. This article begins
so:
</J>
<FONT NAME=dosfont.bmp><COLOR TEXT=#c0ffc0><PRE>
&lt;TITLE NAME=&quot;Writing...&quot;&gt;
&lt;AUTHOR NAME=&quot;Marek Zawada&quot;&gt;
</PRE>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff>&nbsp;<B>
<SECTION NAME=#lines>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Lines and alignment<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
B ends the line. Two B tags in a row still make only one break: for an empty
line, put a lone non-breaking space between them. J, C, R and L each start a
new line and set how the following lines are placed until their closing tag:
justified to both edges, centred, to the right, or to the left. The last line
of a justified block keeps to the left, as it should.
</J>
