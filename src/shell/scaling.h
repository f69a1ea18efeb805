// The picture's scaling on a larger screen: the reader's choice from the command line or
// the settings file, else what the screen allows.
#pragma once

// Chooses the presenter's scaling once the window exists. `option` is --scale's value
// (already checked) or none: it is used and kept in the settings file as "scale";
// without it the file's "scale" value is used when it names a scaling, else sharp
// when the screen holds the picture at twice its size, else smooth.
void app_choose_scaling(const char* option);
