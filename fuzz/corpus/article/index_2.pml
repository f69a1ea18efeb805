<LINK NAME=pelmo://exit DESC="Close the magazine">leave the magazine</LINK>
</C>
<R><FONT NAME=font4.bmp><COLOR TEXT=#a0a8c0>F1 switches between one and two columns</R>

