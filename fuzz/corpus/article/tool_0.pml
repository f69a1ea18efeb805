<TITLE NAME="The archive tool">
<AUTHOR NAME="Ola Brzoza">
<NP>
<FONT NAME=font4.bmp><COLOR TEXT=#c8d8ff>by Ola Brzoza<B>
<FONT NAME=font1.bmp><COLOR TEXT=#ffffff>&nbsp;<J>
A whole issue travels as one file, the archive quorle.res: articles, skins,
fonts, pictures, covers and songs, one after another, with a directory at the
front and a checksum at the end. The viewer checks the checksum before it shows
anything, so a damaged download is refused instead of shown half broken. The
program quorle-tool makes such archives and looks into them. This page is laid
out in one column on purpose, with the NP tag, because its examples are wide.
</J>&nbsp;<B>
<SECTION NAME=#format>
<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Inside the archive<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><B>
<C><IMG NAME=archive.bmp S=4></C>
<J>
The archive begins with a header of 24 bytes: a magic text, room for notes, and
the number of files, at most 512. The directory follows, 264 bytes for each
file: the name, up to 255 characters, its size and where its bytes begin. Then
come the bytes of all files as they are, neither packed nor coded, and last a
