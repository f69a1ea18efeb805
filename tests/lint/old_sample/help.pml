<TITLE NAME="Keys and buttons">
<AUTHOR NAME="The Quorle team">
<NP>
<SECTION NAME=#keys>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>The keyboard<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><B>
<FONT NAME=dosfont.bmp><COLOR TEXT=#c0ffc0><PRE>
Key			What it does
Page Down, Right	next page (or a screenful)
Page Up, Left		previous page
Down, Up		the next or previous link,
			scrolling a line when needed
Home, End		the start or the end
Enter			follow the highlighted link
Escape			back to the previous article
H			this page
M			the music page
F1			one column or two columns
F2			export the article as text
F7			search by word or by author
Q			leave the magazine
</PRE>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff>&nbsp;<B>
<SECTION NAME=#mouse>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>The mouse<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><B>
A click on a link follows it; the right button goes back. The wheel turns pages.
Drag the text with the left button to slide it. Point at a link and wait: its
description appears beside the pointer.<B>
&nbsp;<B>
<SECTION NAME=#buttons>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>The buttons of the panel<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><B>
<IMG NAME=ic_left.bmp S=8> previous page <IMG NAME=ic_right.bmp S=8> next page<B>
<IMG NAME=ic_up.bmp S=8> line up (hold it) <IMG NAME=ic_down.bmp S=8> line down (hold it)<B>
<IMG NAME=ic_menu.bmp S=8> back to the first page, the contents<B>
<IMG NAME=ic_help.bmp S=8> this help <IMG NAME=ic_music.bmp S=8> the music page<B>
<IMG NAME=ic_music01.bmp S=8> <IMG NAME=ic_music02.bmp S=8> <IMG NAME=ic_music03.bmp S=8> <IMG NAME=ic_music04.bmp S=8> play one of the four songs<B>
<IMG NAME=ic_move.bmp S=8> hold and drag to move the window<B>
<IMG NAME=ic_exit.bmp S=8> leave the magazine<B>
&nbsp;<B>
The Amber skin shows the same buttons in a column at the right. The drag area
in the middle of the panel slides the text as well.<B>
&nbsp;<B>
More in the <LINK NAME=readers.pml DESC="How to read this magazine">reader guide</LINK>.
