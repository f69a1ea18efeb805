<TITLE NAME="Reader guide">
<AUTHOR NAME="Ewa Kwiatek">
<PAGE START=0 END=96>
<FONT NAME=font4.bmp><COLOR TEXT=#c8d8ff>by Ewa Kwiatek<B>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff>&nbsp;<J>
Quorle is a magazine you read on the screen, page by page, the way people read
disk magazines long ago: the whole issue lives in one file, the pages are set
in small bitmap letters, and the panel around the text has buttons, a progress
bar and a pointer that moves. This guide walks through everything the viewer
does, from the first picture to the last.
</J>&nbsp;<B>
<SECTION NAME=#start>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Starting<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
Start the viewer in the directory that holds the archive, quorle.res, or give the
archive as the argument. Before the window opens, a small dialog asks how you want
to read: full screen or in a window, the colour depth, the sound quality, one or
two columns, the pointer, the page-turn effect, the covers and the history. Your
choices are kept for the next time; the button that starts the magazine takes
them as they are.
</J>&nbsp;<J>
With covers switched on, the issue opens with its cover picture, which grows
out of the dark in soft shapes, stays for a while and then gives way to the
panel. The same happens, the other way round, when you leave. The
<LINK NAME=plasma.pml DESC="How the covers dissolve">plasma dissolve</LINK>
has a story of its own in this issue.
</J>&nbsp;<B>
<SECTION NAME=#reading>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Reading<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><B>
<IMG NAME=lake.jpg ALIGN=right S=8><J>
An article is shown in one of two ways. In two columns it looks like an open
book: two pages side by side, and the next spread slides in from the right when
you turn the page. In one column the text is a single long strip that scrolls
up and down. The F1 key switches between the two at any moment. Some articles
always come in one column: those with very wide words or pictures, those with
fixed regions, and those whose author asked for it.
</J>&nbsp;<J>
Page Down, the right arrow, the wheel and the right arrow button of the panel
all go forward by a page; Page Up, the left arrow and the left arrow button go
back. In two columns a page is one column: the right page moves to the left and
a new page appears at the right, so you never lose the line you were reading.
Home and End jump to the first and the last page. The up and down buttons of the
panel scroll line by line for as long as you hold them.
</J>&nbsp;<J>
You can also take hold of the text itself. Press the left button anywhere in the
text, away from links, and drag: the page follows the pointer, sideways in two
columns and up and down in one. Let go, and the next turn of a page puts it back
in line.
</J>&nbsp;<J>
The bar under the text shows how far you have read. It fills from the left and
is full on the last page.
</J>&nbsp;<B>
<SECTION NAME=#links>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Links<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
Links are drawn in their own colour. Point at one and it lights up, and a short
description appears next to the pointer, in the little box you can see by
pointing at <LINK NAME=readers.pml#links DESC="This very paragraph">this link</LINK>,
which leads to the place where you are. A click follows the link. Without a
mouse, the arrow keys walk a cursor from link to link on the pages you see, and
Enter follows the link under the cursor.
</J>&nbsp;<J>
A link may lead to another article, to a named place inside an article (the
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
The issue starts with its theme song. The four numbered note buttons of the panel
play the four songs of the issue, and the note button without a number, or the
M key, opens the <LINK NAME=music.pml DESC="Four songs made for this issue">music page</LINK>.
One song plays at a time and loops until another one starts. The sound quality
is chosen in the dialog; choose none for silence.
</J>&nbsp;<B>
<SECTION NAME=#search>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Search and export<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
F7 opens the search window. Type a word and the viewer looks through every
article of the issue; the results are listed under their titles. Pick one and
press the search button again to open it. You may search for whole words only, and you may search the
authors instead of the text: every article names its author.
</J>&nbsp;<J>
F2 saves the article on the screen as plain text, in a directory called Articles
beside the archive, with lines of at most 79 characters. Pictures and colours are
left out; the words, the alignment and the dotted leaders stay.
</J>&nbsp;<B>
<SECTION NAME=#window>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>The window and the skins<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
In a window, hold the button with the four arrows and drag to move the whole
window around the desktop. The pointer can be the desktop pointer or the
magazine's own animated one, which hides itself after a while when you do not
move the mouse.
</J>&nbsp;<J>
The issue comes with two skins, Nocturne in steel and night blue and Amber in
dark wood, and the dialog lets you choose. Both are built from the files
described in <LINK NAME=skins.pml DESC="Dress the viewer in your colours">the skin file</LINK>,
so you can make a third one of your own.
</J>&nbsp;<B>
<SECTION NAME=#leaving>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Leaving<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
The exit button, the Q key and closing the window all end the reading. With
covers on, the closing cover shows first. The history is written, the sound
stops, and the viewer is gone until the next issue.
</J>&nbsp;<B>
<C><LINK NAME=index.pml DESC="The table of contents">back to the contents</LINK></C>
