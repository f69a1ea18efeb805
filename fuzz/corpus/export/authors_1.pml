The fonts draw digits, the two alphabets, the Polish letters and these signs:
~ ! @ # $ % ^ &amp; * ( ) - + \ = &quot; , . : ; [ ] / ? &lt; &gt; and nothing else.
A character without a picture leaves a gap as wide as a space. The apostrophe is
drawn as a double quote.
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
