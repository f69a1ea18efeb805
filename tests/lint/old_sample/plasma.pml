<TITLE NAME="The plasma dissolve">
<AUTHOR NAME="Kuba Nowicki">
<PAGE START=0 END=96>
<FONT NAME=font4.bmp><COLOR TEXT=#c8d8ff>by Kuba Nowicki<B>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff>&nbsp;<J>
When the magazine opens, its cover does not simply appear: it grows out of the
dark in soft, rounded shapes, like ink spreading on wet paper. The trick behind
it is older than this magazine and very small.
</J>&nbsp;<B>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>A map of thresholds<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
The archive holds a picture called plazma.jpg, as large as the screen. Only its
blue channel matters: for every pixel it gives a number from 0 to 255. The viewer
counts a level up from 0, two steps in each frame, and shows every pixel of the
cover whose number in the map is below the level. Where the map is dark the cover
shows early, where it is bright it shows late. Lowering the level makes the
picture vanish the same way.
</J>&nbsp;<J>
If the map were noise, the cover would appear as snow. A plasma is smooth: a sum
of a few sine waves running across the screen at different angles and speeds,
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
