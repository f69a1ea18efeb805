// The two skins of the sample magazine: their layouts, pictures and SDL files.
#pragma once
#include <string>

// Writes every picture of both skins and their files panel.sdl and panel1.sdl into
// dir, plus the button icons and the small views of both skins used by articles.
// Returns 1 on success, 0 after printing why.
int make_skins(const std::string& dir);
