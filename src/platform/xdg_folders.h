// The desktop's own folders for a program's state and for the user's documents, as
// the XDG base directory and user-dirs rules name them.
#pragma once
#include <string>

// The folder for state kept between runs (logs, history): $XDG_STATE_HOME, or
// ~/.local/state when that is unset or not an absolute path. 0 without a home folder.
int xdg_state_home(std::string* out);
// The user's documents folder: $XDG_DOCUMENTS_DIR; else XDG_DOCUMENTS_DIR in
// user-dirs.dirs of $XDG_CONFIG_HOME (or ~/.config); else ~/Documents. 0 without a
// home folder.
int xdg_documents_dir(std::string* out);
// The value XDG_DOCUMENTS_DIR has in the text of a user-dirs.dirs file, with a leading
// $HOME replaced by `home`: "" when the file does not set it to a usable path.
std::string xdg_user_dirs_documents(const std::string& text, const std::string& home);
