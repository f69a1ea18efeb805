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
