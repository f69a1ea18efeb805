<TITLE NAME="Writing articles in PML">
<AUTHOR NAME="Marek Zawada">
<PAGE START=0 END=96>
<FONT NAME=font4.bmp><COLOR TEXT=#c8d8ff>by Marek Zawada<B>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff>&nbsp;<J>
Every page of this magazine is a small text file written in PML, a markup that
looks like the HTML of the early web but is simpler still. Words are just words:
the viewer fills lines with them and breaks lines where they are full. Tags in
angle brackets change the face, the colour and the alignment, add pictures and
links, and mark places. This guide names every tag and shows it at work. You can
read it as a reference, too: the
<LINK NAME=authors.pml#tags DESC="The list of all tags">list of tags</LINK>
is at its end.
</J>&nbsp;<B>
<SECTION NAME=#files>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Files and letters<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
An article is a file whose name ends in .pml. Its text is stored in the Central
European code page 1250, one byte per letter, so Polish letters such as
<FONT NAME=font2.bmp>ą ę ł ś ż<FONT NAME=font1.bmp> are written directly. In the sources of this
magazine the articles are kept in UTF-8 and converted when the issue is built.
The fonts of this issue draw every printable character of the code page: the
letters of the neighbours' alphabets, „quotes” and ‘single’ ones, the dashes
– and —, the ellipsis …, and signs such as _ { | } € § ° ×. Every font picture
starts with the same 106 glyphs: digits, the two alphabets, the Polish letters
and ~ ! @ # $ % ^ &amp; * ( ) - + \ = &quot; , . : ; [ ] / ? &lt; &gt;. A font
that ends there leaves a gap as wide as a space for any other character and draws
the apostrophe as a double quote; lint names each such character.
</J>&nbsp;<J>
Spaces, tabs and line ends between words all count as one space. A tag glued to
a word keeps it glued: a link around a word followed by a full stop needs no
space before the stop.
</J>&nbsp;<B>
<SECTION NAME=#tagsyntax>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>How a tag is written<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
A tag is a name in angle brackets, with attributes after it. Each attribute is a
name, an equals sign and a value, and attributes are separated by exactly one
space. A value with spaces goes in double quotes. Names may be written in any
case, values keep theirs. A closing tag has a slash before its name.
</J>
<FONT NAME=dosfont.bmp><COLOR TEXT=#c0ffc0><PRE>
&lt;LINK NAME=a.pml DESC=&quot;Hi&quot;&gt;
&lt;/LINK&gt;
&lt;img name=logo.bmp i=1&gt;
</PRE>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
Two spaces between attributes are a mistake that the viewer does not forgive:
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
and this is white again.
<COLOR LINK=#ffb0ff ULINK=#806080>Links from here on are
<LINK NAME=index.pml DESC="The table of contents">pink</LINK><COLOR LINK=#8f8f8f ULINK=#5f5f5f>, and now they are
back to normal.
A skin may turn a colour into another one, so the default colours are the safest
choice for text that must fit every skin.
</J>&nbsp;<B>
<SECTION NAME=#pre>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Preformatted text<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
Between PRE and its closing tag, every line of the source is a line on the page,
spaces and all, and a tab jumps to the next multiple of eight characters. With
the fixed face dosfont.bmp that makes tables:
</J>
<FONT NAME=dosfont.bmp><COLOR TEXT=#c0ffc0><PRE>
tag	attributes
TITLE	NAME
FONT	NAME
COLOR	NAME TEXT LINK ULINK
IMG	NAME ALIGN I S
ANIM	the same, and M F
PAGE	START END Y STAY
</PRE>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
Write PRE and its closing tag in capitals or in small letters, but not in mixed
case, and with no attributes: only then does the text in between keep its
spaces. A preformatted line must fit in the column, or the article falls back to
one column.
</J>&nbsp;<B>
<SECTION NAME=#dots>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Dotted leaders<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
DOTS fills the rest of the line with dots up to the words between it and its
closing tag, as in a table of contents:
</J>
Chapter one <DOTS>page 3</DOTS>
The second chapter <DOTS>page 17</DOTS>
<J>The words after the leader end the line.</J>&nbsp;<B>
<SECTION NAME=#links>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Links<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
LINK NAME makes the words up to the closing tag a link, and DESC gives the
short description shown by the pointer. The NAME may be
</J>
<FONT NAME=dosfont.bmp><COLOR TEXT=#c0ffc0><PRE>
other.pml	an article
other.pml#part	a place in it
theme.xm	a song
https://...	a web page
mailto:...	mail address
pelmo://exit	the way out
</PRE>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
A place is made with SECTION NAME=#part, hash included, where the place begins.
Here is a link to the
<LINK NAME=authors.pml#pictures DESC="Pictures and animations">pictures</LINK>
part of this article, one to the
<LINK NAME=drift.xm DESC="A slow song in C major">song Drift</LINK>
and one to the
<LINK NAME=layout.pml#sidebar DESC="The fixed sidebar">sidebar of the layout article</LINK>.
Keep descriptions short: they are drawn on one line in a small box.
</J>&nbsp;<B>
<SECTION NAME=#pictures>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Pictures and animations<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><B>
<IMG NAME=skin0_small.jpg ALIGN=left S=6><J>
IMG NAME shows a picture: a JPEG, a PNG or an uncompressed BMP of 24 or 32 bits
with a header of any size, known by its first bytes whatever its name (PHOTO.JPG
is as good as lake.jpg). A PNG is converted as it is read: its transparent parts
show black, and palette and grey pictures become full colour. A picture is at most
4096 by 4096 pixels; a CMYK JPEG, a palette BMP or a larger picture is refused,
and the viewer and lint say what to save it as. A photo from a phone is too large
and often lies on its side: quorle-tool picture IMG_4032.JPG -o trip.jpg --fit one
turns it upright and scales it to the width of one column (--fit two spans both,
--width sets a width of your own). Lint warns of a picture wider than the column
or stored on its side and names the command that mends it.
Without ALIGN it stands in the line like a big letter. ALIGN=left or right lets
it float at that side while the text flows past, as this small view of the
Nocturne skin does. S sets the space kept around it in pixels, two by default,
and I=1 makes its black transparent, which suits a shape on a black ground such
as the emblem
<IMG NAME=logo.bmp I=1 S=4>&nbsp;in the middle of this line. The word after a
picture in the line follows it at once, since a blank after a tag is not kept:
put the entity nbsp (see below) right after the picture, as here, to keep one.
Write ALIGN after NAME: NAME resets the placement.
Start a floating picture on a fresh line, and keep it narrower than a third of
the column, or the article will not fit two columns.
</J>&nbsp;
<ANIM NAME=spin01.bmp,spin02.bmp,spin03.bmp,spin04.bmp,spin05.bmp,spin06.bmp,spin07.bmp,spin08.bmp ALIGN=right I=1 S=8 M=1 F=2><J>
ANIM shows an animation: its NAME is a list of pictures separated by commas, one
per frame. M=0 plays them in a loop, M=1 back and forth, and F says for how many
ticks each frame stays, one by default. The cube at the right turns with M=1 and
F=2. A picture as wide as half the text width or wider keeps the article in one
column.
</J>&nbsp;<B>
<SECTION NAME=#pages>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Pages and places<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
NP keeps an article in one column. PAGE starts a region with its own margins, in
percent of the width, at a height you choose, and may fix it to the window so it
does not scroll. These are described with examples in
<LINK NAME=layout.pml DESC="Columns, regions and fixed parts">pages and regions</LINK>.
</J>&nbsp;<B>
<SECTION NAME=#entities>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Special characters<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
Five names stand for characters that would otherwise be read as markup or lost
as space. Write an ampersand, the name and a semicolon: lt for &lt;, gt for &gt;,
amp for &amp;, quot for &quot; and nbsp for a space that is kept. A word holding
a semicolon before an ampersand keeps its ampersands as they are written.
</J>&nbsp;<B>
<SECTION NAME=#tags>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>All tags<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><B>
TITLE AUTHOR B J C R L LINE FONT COLOR PRE DOTS LINK SECTION IMG ANIM PAGE NP.
Any other tag is ignored, which makes a tag such as
<FONT NAME=dosfont.bmp>&lt;!-- this --&gt;<FONT NAME=font1.bmp> a comment.<B>
&nbsp;<B>
<C><LINK NAME=index.pml DESC="The table of contents">back to the contents</LINK></C>
