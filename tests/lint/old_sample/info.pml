<!-- The template of link descriptions: the viewer puts the description of the
link under the mouse in place of the first word below, and draws the box and the
word next to the pointer. -->
<IMG NAME=infobox.bmp><PAGE Y=3 START=2><FONT NAME=font1.bmp><COLOR TEXT=#ffe8a0>............................................................
