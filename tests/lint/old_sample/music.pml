<TITLE NAME="Music">
<AUTHOR NAME="The Quorle team">
<PAGE START=0 END=96>
<ANIM NAME=spin01.bmp,spin02.bmp,spin03.bmp,spin04.bmp,spin05.bmp,spin06.bmp,spin07.bmp,spin08.bmp ALIGN=right I=1 S=10 M=0 F=3>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Four songs for this issue<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><B>
&nbsp;<J>
Every song here was written for this magazine by a small program of ours: the
instruments are sums of sines and bursts of noise, the patterns are built from
chords and short melodies. Click a title to play it; a new song replaces the one
that plays. The four music buttons of the panel start them too.
</J>&nbsp;<B>
<LINK NAME=theme.xm DESC="A minor, 125 beats, a singing lead">Quorle theme</LINK> <DOTS>1:01</DOTS>
<LINK NAME=drift.xm DESC="C major, slow bells and pads">Drift</LINK> <DOTS>1:09</DOTS>
<LINK NAME=pulse.xm DESC="D minor, electro at 138 beats">Pulse</LINK> <DOTS>0:56</DOTS>
<LINK NAME=polka.xm DESC="G major, a chip-tune polka">Polka for a Byte</LINK> <DOTS>0:53</DOTS>
&nbsp;<B>
<J>All four loop for as long as you read. How such songs are made is told in
<LINK NAME=tracker.pml DESC="Modules, patterns and night work">tracker music, briefly</LINK>.
If the viewer is silent, sound may be switched off in the settings dialog shown
before the window opens.</J>
