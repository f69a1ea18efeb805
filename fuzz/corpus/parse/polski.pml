<TITLE NAME="Magazyn po polsku">
<AUTHOR NAME="Zofia ¯urawska">
<PAGE START=0 END=96>
<FONT NAME=font4.bmp><COLOR TEXT=#c8d8ff>pisze Zofia ¯urawska<B>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff>&nbsp;<J>
Dawno temu, zanim strony internetowe trafi³y pod strzechy, czytelnicy wymieniali
siê dyskietkami. Na jednej z nich mieœci³ siê ca³y miesiêcznik: artyku³y, grafika,
muzyka i program, który to wszystko pokazywa³. Taki magazyn dyskowy czyta³o siê
inaczej ni¿ gazetê. W³¹cza³o siê go wieczorem, z g³oœnikami podkrêconymi
odrobinê za g³oœno, i przewraca³o strony w rytm modu³u, który ktoœ napisa³
specjalnie do tego numeru.
</J>&nbsp;<B>
<FONT NAME=font2.bmp><COLOR NAME=#ffd870>Po co nam to dzisiaj?<FONT NAME=font1.bmp><COLOR NAME=#ffffff><J>
Quorle jest uk³onem w stronê tamtych czasów, ale nie jest muzeum. Ka¿da litera,
ka¿dy obrazek i ka¿da nuta tego numeru powsta³y od nowa: czcionki wyrenderowa³
nasz ma³y program, ok³adki i przyciski narysowa³ drugi, a piosenki u³o¿y³
trzeci, z sinusów i szumu. Nic tu nie jest po¿yczone. Jeœli chcesz zrobiæ w³asny
numer, wystarczy edytor tekstu i narzêdzie quorle-tool, opisane w artykule
<LINK NAME=tool.pml DESC="Pakowanie i sprawdzanie archiwum">o archiwum</LINK>.
</J>&nbsp;<B>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Polskie litery<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
Teksty magazynu zapisane s¹ w stronie kodowej 1250, wiêc wszystkie polskie znaki
maj¹ swoje miejsce w czcionkach. Oto one, ma³e i wielkie:
</J>
<C><FONT NAME=font3.bmp><COLOR TEXT=#ffd870>¹ æ ê ³ ñ ó œ Ÿ ¿<B>¥ Æ Ê £ Ñ Ó Œ  ¯<FONT NAME=font1.bmp><COLOR TEXT=#ffffff></C>
<J>
A na dowód, ¿e dzia³aj¹ tak¿e w zwyk³ym tekœcie: za¿ó³æ gêœl¹ jaŸñ, pchn¹æ w tê
³ódŸ je¿a lub oœm skrzyñ fig. Wyszukiwarka pod klawiszem F7 znajdzie te s³owa,
choæ wielkoœæ polskich liter musi siê zgadzaæ, bo porównanie ich nie zmienia.
</J>&nbsp;<B>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Jak czytaæ<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
Strza³ki i klawisze Page Up oraz Page Down przewracaj¹ strony, Escape wraca do
poprzedniego artyku³u, a F1 prze³¹cza miêdzy jedn¹ a dwiema kolumnami. Klawisz H
otwiera <LINK NAME=help.pml DESC="Klawisze i przyciski">pomoc</LINK>, klawisz M
<LINK NAME=music.pml DESC="Cztery piosenki">stronê z muzyk¹</LINK>, a Q koñczy
lekturê. Wszystko to opisuje te¿
<LINK NAME=readers.pml DESC="Przewodnik czytelnika">przewodnik czytelnika</LINK>,
niestety tylko po angielsku.
</J>&nbsp;<B>
<R><FONT NAME=font4.bmp><COLOR TEXT=#c8d8ff>Mi³ej lektury!<B>Zofia</R>
<C><LINK NAME=index.pml DESC="Spis treœci">wróæ do spisu treœci</LINK></C>
