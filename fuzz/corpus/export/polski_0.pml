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
