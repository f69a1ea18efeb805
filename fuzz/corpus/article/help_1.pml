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

