scaled so that the darkest spot is exactly 0 and the brightest exactly 255. Its
shapes are blobs and ridges, and that is what the cover grows in.
</J>&nbsp;<B>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Make your own<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
Any picture of 640 by 480 will do, and each gives its own dissolve. A gradient
from left to right gives a curtain; circles give an iris; a photograph gives a
dream. Keep the blue channel spread over the whole range, or part of the dissolve
will be spent waiting. Our generator checks exactly that when it builds the
issue: it reads its own plazma.jpg back and fails unless the blue runs from 0 to
255.
</J>&nbsp;<B>
<C><LINK NAME=index.pml DESC="The table of contents">back to the contents</LINK></C>

