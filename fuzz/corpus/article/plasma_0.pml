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
