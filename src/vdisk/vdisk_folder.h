// A folder read as if it were packed: the files under it, named by their paths inside
// it and sorted, as `quorle-tool pack` would put them into an archive.
#pragma once
#include <string>
#include <vector>

// The files under `folder`, as archive entry names ("a.pml", "pics/p.bmp"), sorted.
// Links to files count as the files they name; links to folders are walked once; a
// folder that links back into one being walked is refused. Names beginning with '.'
// (editors' and version control's own files) are left out, and so are things that
// are no regular file, each reported in `skipped` with the reason ("x: a link to
// nothing", "x: a loop of links", "x: not a regular file"). Returns 1, or 0 with the
// reason in `error`, which names the file at fault.
int vdisk_list_folder(const char* folder, std::vector<std::string>* names, std::vector<std::string>* skipped,
                      std::string* error);
// 1 for the entries whose text a folder magazine converts when it is written in UTF-8:
// articles, whose names hold ".pml" in any case.
int vdisk_text_entry(const char* name);
