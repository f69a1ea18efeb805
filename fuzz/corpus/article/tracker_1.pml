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
