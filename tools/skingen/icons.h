// The icons of the panel buttons, drawn at any size in one colour.
#pragma once
#include <string>

#include "common/image.h"

// Draws the icon of a button name ("up", "down", "left", "right", "exit", "menu",
// "help", "music", "move", "music01".."music04") centred on (cx, cy) within a
// square of the given size. Returns 0 for an unknown name.
int draw_icon(Image* img, const std::string& name, double cx, double cy, double size, uint32_t colour);
