viewer asks for itself: index.pml, info.pml, error.pml, help.pml, music.pml,
panel.sdl, panel1.sdl and plazma.jpg. The file info.pml is the template of the
little box in which link descriptions appear, error.pml is shown for a link to a
page that is missing, and plazma.jpg drives the dissolve of the covers.
</J>&nbsp;<B>
<C><LINK NAME=index.pml DESC="The table of contents">back to the contents</LINK></C>

