// The magazine's songs: each described by its key, chords, rhythms and melodies,
// and turned into an extended module.
#pragma once
#include <string>
#include <vector>

#include "musicgen/xm.h"

struct SongFile {
    std::string file;
    XmModule module;
};

// Every song of the magazine, ready to write.
std::vector<SongFile> make_songs();
