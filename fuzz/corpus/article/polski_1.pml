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
