// quorle-icongen OUTDIR: writes the desktop icon in the hicolor theme's sizes as
// OUTDIR/NxN/apps/quorle.png.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "icongen/icon.h"
#include "icongen/png_rgba.h"

// Each size gets its own NxN/apps directory. draw_app_icon changes its look at sizes 32 and 48.
static const int k_sizes[] = {16, 32, 48, 64, 128, 256};

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorle-icongen OUTDIR\n");
        return 2;
    }
    for (int size : k_sizes) {
        std::string dir = std::string(argv[1]) + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::error_code error;
        // The error_code overload reports failure instead of throwing. A directory that already
        // exists is not an error, so runs can repeat into the same OUTDIR.
        std::filesystem::create_directories(dir, error);
        if (error) {
            std::fprintf(stderr, "%s: %s\n", dir.c_str(), error.message().c_str());
            return 1;
        }
        Image colour, alpha;
        draw_app_icon(size, &colour, &alpha);
        if (!write_png_rgba(dir + "/quorle.png", colour, alpha)) return 1;
    }
    return 0;
}
