<TITLE NAME="Magazyn po polsku">
<AUTHOR NAME="Zofia Żurawska">
<PAGE START=0 END=96>
<FONT NAME=font4.bmp><COLOR TEXT=#c8d8ff>pisze Zofia Żurawska<B>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff>&nbsp;<J>
Dawno temu, zanim strony internetowe trafiły pod strzechy, czytelnicy wymieniali
się dyskietkami. Na jednej z nich mieścił się cały miesięcznik: artykuły, grafika,
muzyka i program, który to wszystko pokazywał. Taki magazyn dyskowy czytało się
inaczej niż gazetę. Włączało się go wieczorem, z głośnikami podkręconymi
odrobinę za głośno, i przewracało strony w rytm modułu, który ktoś napisał
specjalnie do tego numeru.
</J>&nbsp;<B>
<FONT NAME=font2.bmp><COLOR NAME=#ffd870>Po co nam to dzisiaj?<FONT NAME=font1.bmp><COLOR NAME=#ffffff><J>
Quorle jest ukłonem w stronę tamtych czasów, ale nie jest muzeum. Każda litera,
każdy obrazek i każda nuta tego numeru powstały od nowa: czcionki wyrenderował
nasz mały program, okładki i przyciski narysował drugi, a piosenki ułożył
trzeci, z sinusów i szumu. Nic tu nie jest pożyczone. Jeśli chcesz zrobić własny
numer, wystarczy edytor tekstu i narzędzie quorle-tool, opisane w artykule
<LINK NAME=tool.pml DESC="Pakowanie i sprawdzanie archiwum">o archiwum</LINK>.
</J>&nbsp;<B>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Polskie litery<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
Teksty magazynu zapisane są w stronie kodowej 1250, więc wszystkie polskie znaki
mają swoje miejsce w czcionkach. Oto one, małe i wielkie:
</J>
<C><FONT NAME=font3.bmp><COLOR TEXT=#ffd870>ą ć ę ł ń ó ś ź ż<B>Ą Ć Ę Ł Ń Ó Ś Ź Ż<FONT NAME=font1.bmp><COLOR TEXT=#ffffff></C>
<J>
A na dowód, że działają także w zwykłym tekście: zażółć gęślą jaźń, pchnąć w tę
łódź jeża lub ośm skrzyń fig. Wyszukiwarka pod klawiszem F7 znajdzie te słowa,
choć wielkość polskich liter musi się zgadzać, bo porównanie ich nie zmienia.
</J>&nbsp;<B>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Jak czytać<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><J>
Strzałki i klawisze Page Up oraz Page Down przewracają strony, Escape wraca do
poprzedniego artykułu, a F1 przełącza między jedną a dwiema kolumnami. Klawisz H
otwiera <LINK NAME=help.pml DESC="Klawisze i przyciski">pomoc</LINK>, klawisz M
<LINK NAME=music.pml DESC="Cztery piosenki">stronę z muzyką</LINK>, a Q kończy
lekturę. Wszystko to opisuje też
<LINK NAME=readers.pml DESC="Przewodnik czytelnika">przewodnik czytelnika</LINK>,
niestety tylko po angielsku.
</J>&nbsp;<B>
<R><FONT NAME=font4.bmp><COLOR TEXT=#c8d8ff>Miłej lektury!<B>Zofia</R>
<C><LINK NAME=index.pml DESC="Spis treści">wróć do spisu treści</LINK></C>
