<LINK NAME=readers.pml DESC="Przewodnik czytelnika">przewodnik czytelnika</LINK>,
niestety tylko po angielsku.
</J>&nbsp;<B>
<R><FONT NAME=font4.bmp><COLOR TEXT=#c8d8ff>Mi³ej lektury!<B>Zofia</R>
<C><LINK NAME=index.pml DESC="Spis treœci">wróæ do spisu treœci</LINK></C>

