<C>This line is centred<B>and so is this one.</C>
<R>These words keep<B>to the right edge.</R>
<L>And this line is back at the left.</L>
&nbsp;<J>
LINE draws a line across the column, a rule between two parts of a text:
</J>
<LINE>
<J>
It ends any justified block it meets, so open a new J after it.
</J>&nbsp;<B>
<SECTION NAME=#fonts>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Faces and colours<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
FONT NAME chooses the face by the file of its picture. This issue has
<FONT NAME=font1.bmp>font1.bmp for the body text,
<FONT NAME=font2.bmp>font2.bmp for bold words,
<FONT NAME=font4.bmp>font4.bmp for quotations,
<FONT NAME=dosfont.bmp>dosfont.bmp<FONT NAME=font1.bmp> for code, and
<FONT NAME=font3.bmp>font3<FONT NAME=font1.bmp> for titles. A face stays until the next FONT: the
closing tag brings nothing back.
</J>&nbsp;<J>
COLOR sets the colours with values like #ff8000, six hexadecimal digits after the
hash. NAME or TEXT sets the colour of the text, LINK the colour of links, and
ULINK that of links already read. So
<COLOR TEXT=#ff7070>this is red,<COLOR TEXT=#70ff70> this is green,<COLOR TEXT=#7090ff> this is blue<COLOR TEXT=#ffffff>
