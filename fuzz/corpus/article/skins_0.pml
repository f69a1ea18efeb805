<TITLE NAME="The skin file">
<AUTHOR NAME="Ola Brzoza">
<PAGE START=0 END=96>
<FONT NAME=font4.bmp><COLOR TEXT=#c8d8ff>by Ola Brzoza<B>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff>&nbsp;<J>
Nothing of the panel around the text is built into the viewer. The background,
the buttons, the bar that shows how far you have read, the pointer, the place of
the text and of the title, the colours of titles and links, the covers and the
first song all come from a skin file. This issue has two: panel.sdl, called
Nocturne, and panel1.sdl, called Amber. The dialog before the window picks one.
</J>&nbsp;<C>
<IMG NAME=skin0_small.jpg S=8> <IMG NAME=skin1_small.jpg S=8><B>
<FONT NAME=font4.bmp><COLOR TEXT=#c8d8ff>Nocturne and Amber<FONT NAME=font1.bmp><COLOR TEXT=#ffffff>
</C>&nbsp;<B>
<SECTION NAME=#format>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>The format<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
A skin file is read like an article, but it holds only tags: one tag per part of
the panel, in the order in which they are drawn. Attributes follow the rules of
PML: exactly one space between them, quotes around a value with spaces, names in
