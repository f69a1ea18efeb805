// quorle-skingen OUTDIR: writes both skins of the sample magazine (pictures and
// SDL files), the button icons and the small views of the skins.
#include <cstdio>

#include "skingen/skin_pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorle-skingen OUTDIR\n");
        return 2;
    }
    return make_skins(argv[1]) ? 0 : 1;
}
