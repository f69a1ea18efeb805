// Which decoder a picture file needs, told by its first bytes: "BM" for a BMP,
// FF D8 FF for a JPEG, the eight-byte PNG signature for a PNG.
#include <cstdio>
#include <cstring>

#include "pictures/pictures_internal.h"
#include "vdisk/vdisk.h"

PictureFormat picture_format_of(VFile* file) {
    unsigned char head[8] = {0};
    long got = vfile_read(head, 1, sizeof head, file);
    vfile_seek(file, 0, SEEK_SET);
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (got >= 8 && std::memcmp(head, png, 8) == 0) return PICTURE_FORMAT_PNG;
    if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return PICTURE_FORMAT_JPEG;
    if (got >= 2 && head[0] == 'B' && head[1] == 'M') return PICTURE_FORMAT_BMP;
    return PICTURE_FORMAT_UNKNOWN;
}
