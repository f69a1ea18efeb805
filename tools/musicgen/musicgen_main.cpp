// quorle-musicgen OUTDIR: writes the magazine's music modules.
#include <cstdio>

#include "musicgen/songs.h"

// Writes each song to OUTDIR/file in the order make_songs returns them; status 2 means wrong
// arguments, and status 1 means a write failed, with no later songs attempted.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorle-musicgen OUTDIR\n");
        return 2;
    }
    for (const SongFile& song : make_songs())
        if (!xm_write(std::string(argv[1]) + "/" + song.file, song.module)) return 1;
    return 0;
}
