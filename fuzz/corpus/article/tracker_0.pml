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
