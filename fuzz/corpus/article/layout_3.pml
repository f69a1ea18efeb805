<C><LINK NAME=authors.pml#pages DESC="Back to the PML guide">back to writing in PML</LINK></C>

