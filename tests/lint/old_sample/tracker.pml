<TITLE NAME="Tracker music, briefly: modules, patterns, samples and the people who still write songs this way at night">
<AUTHOR NAME="Kuba Nowicki">
<PAGE START=0 END=96>
<FONT NAME=font4.bmp><COLOR TEXT=#c8d8ff>by Kuba Nowicki<B>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff>&nbsp;
<ANIM NAME=spin01.bmp,spin02.bmp,spin03.bmp,spin04.bmp,spin05.bmp,spin06.bmp,spin07.bmp,spin08.bmp ALIGN=left I=1 S=10 F=1><J>
The songs of this magazine are modules: files that hold their own instruments
together with the notes to play on them. A player reads both and mixes the sound
as it goes. That is why a whole minute of music fits in a few hundred kilobytes,
and why the same song sounds the same on every machine.
</J>&nbsp;<B>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Patterns<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
A tracker shows music as a table that scrolls upwards while it plays. Each column
is a channel, a voice that plays one note at a time; each row is a step in time.
A cell holds a note, the instrument to play it with, a volume and an effect such
as a slide or a vibrato. Sixty four rows make a pattern, and a list of patterns,
the order, makes the song. A pattern may appear in the order many times, which
is how a chorus comes back without costing a byte.
</J>
<FONT NAME=dosfont.bmp><COLOR TEXT=#c0ffc0><PRE>
row  kick  bass    lead
00   C-4   A-1 4   E-5 7
01   ...   ...     ...
02   ...   A-1 4   ...
03   ...   ...     C-5 7
04   C-4   A-2 4   ...
</PRE>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
When the order runs out, the song jumps back to a restart place, often just
after the introduction, and plays on for as long as someone listens.
</J>&nbsp;<B>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Samples<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
An instrument is a sample: a short recording, played faster for higher notes and
slower for lower ones. A sample may loop, so that a tone a few milliseconds long
can sound for as long as the note is held. Our generator does not record anything.
It adds sines together for the bass, the pad and the lead, so that one period of
the wave is exactly 128 samples long and the loop closes without a click; the
drums are noise and falling sines that fade away. Envelopes, stored with each
instrument, give the notes their attack and their fading tail.
</J>&nbsp;<B>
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
