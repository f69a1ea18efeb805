<LINK NAME=help.pml#buttons DESC="The buttons, in the help page">buttons of the help page</LINK>
for instance), to a song, which then starts to play, to a web address or an
e-mail address, which your desktop opens in the browser or the mail program,
or out of the magazine altogether.
</J>&nbsp;<J>
Escape and the right mouse button take you back to where you came from, at the
very page and link where you left it. The menu button of the panel goes back all
the way to the contents.
</J>&nbsp;<B>
<SECTION NAME=#history>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>History and visited links<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
When the history is switched on, the viewer remembers every article you have
opened, in this session and in all the ones before, in a small file called
history.log beside the archive. Links to articles you have already read are
drawn in a darker colour, so the contents page shows at a glance what is still
new. Delete the file, or switch the history off in the dialog, to start afresh.
</J>&nbsp;<B>
<SECTION NAME=#music>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Music<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
