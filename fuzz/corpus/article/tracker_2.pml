<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>The night shift<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
Trackers were born on home computers with four sound channels and grew with
every new machine. People still use them, often late at night, for the same
reasons as ever: the whole song is in sight, every note is typed by hand, and a
finished module is a single small file that anyone can open, play and learn
from. Listen to the
<LINK NAME=music.pml DESC="Four songs made for this issue">four songs of this issue</LINK>
with that in mind: each of them is a little table of numbers.
</J>&nbsp;<B>
<C><LINK NAME=index.pml DESC="The table of contents">back to the contents</LINK></C>

