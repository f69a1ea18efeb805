// The launch from the desktop's menu (--desktop): the program starts in the home
// folder with no file, so the magazine is asked for with a file chooser, the log and
// the history go to the desktop's state folder and exports to the documents folder,
// leaving the working directory as it was.
#pragma once

struct AppOptions;

// Before the log opens: without a magazine on the command line, asks for one (the
// script's `choose` answer in a scripted run, else the file chooser, starting in the
// installed sample's folder); names it by its full path; makes
// $XDG_STATE_HOME/quorle (made 0700 when missing) the working directory, and the
// documents folder's Quorle the export folder. Returns 1 to go on, or 0 to end at
// once with *status: the reader cancelled the chooser (nothing is written), or no
// chooser or state folder could be had (the message box says why).
int desktop_prepare(AppOptions* options, int* status);
