// The new command: a starter magazine in a new folder. The skins, fonts, covers,
// plasma map, pictures and music are copied from the sample magazine's archive (the
// installed one, or the one built beside the tool), so the starter looks and plays as
// the sample does; the articles are written here, short and plain, for the author to
// replace.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tool/tool.h"
#include "platform/file_write.h"
#include "platform/install_paths.h"
#include "vdisk/vdisk.h"

namespace fs = std::filesystem;

namespace {

// Status 2 marks a misuse of the command line, as main's own usage errors do; other failures
// return 1.
int usage() {
    std::fprintf(stderr, "usage: quorle-tool new DIR [--title TITLE] [--from ARCHIVE]\n");
    return 2;
}

// A title as one quoted attribute value: quotes and angle brackets would end it.
std::string attribute_text(const std::string& text) {
    // Each double quote or angle bracket becomes an apostrophe, so a title such as Our "Best"
    // <Issue> is written as Our 'Best' 'Issue'.
    std::string out;
    for (char c : text) out += (c == '"' || c == '<' || c == '>') ? '\'' : c;
    return out;
}

const char* const k_info =
    "<!-- The box of link descriptions: the description of the link under the pointer\n"
    "takes the place of the dots. -->\n"
    "<IMG NAME=infobox.bmp><PAGE Y=3 START=2><FONT NAME=font1.bmp><COLOR TEXT=#ffe8a0>"
    "............................................................\n";

const char* const k_error =
    "<TITLE NAME=\"Page not found\">\n"
    "<NP>\n"
    "<C>&nbsp;<B>\n"
    "<FONT NAME=font3.bmp><COLOR TEXT=#ff9070>This page is not in the magazine<B>\n"
    "<FONT NAME=font1.bmp><COLOR TEXT=#ffffff>&nbsp;<B>\n"
    "Press Escape to go back, or open the <LINK NAME=index.pml DESC=\"The contents\">contents</LINK>.\n"
    "</C>\n";

const char* const k_help =
    "<TITLE NAME=\"Keys\">\n"
    "<NP>\n"
    "<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Keys<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><B>\n"
    "<FONT NAME=dosfont.bmp><COLOR TEXT=#c0ffc0><PRE>\n"
    "Page Down, Page Up	next or previous page\n"
    "Down, Up, Enter		walk the links, follow one\n"
    "Escape			back\n"
    "H, M			this help, the music\n"
    "F1			one or two columns\n"
    "F5			read the article again\n"
    "Q			leave\n"
    "</PRE>\n"
    "<FONT NAME=font1.bmp><COLOR TEXT=#ffffff>Back to the <LINK NAME=index.pml DESC=\"The contents\">contents</LINK>.\n";

// The link first.pml#more only works because this text is saved as first.pml below and holds the
// SECTION named #more; renaming either breaks the jump.
const char* const k_article =
    "<TITLE NAME=\"A first article\">\n"
    "<AUTHOR NAME=\"The author\">\n"
    "<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>A first article<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><B>\n"
    "&nbsp;<B>\n"
    "<J>Write your text here. Lines are joined into paragraphs; B ends a line.\n"
    "Save the file: a viewer started with --watch shows it again at once\n"
    "(or press F5 in the viewer).</J><B>\n"
    "&nbsp;<B>\n"
    "<C><IMG NAME=logo.bmp></C><B>\n"
    "&nbsp;<B>\n"
    "<J>A link to a web page:\n"
    "<LINK NAME=https://example.org/ DESC=\"A page in the browser\">example.org</LINK>,\n"
    "and one to the <LINK NAME=first.pml#more DESC=\"Further down\">part below</LINK>.</J><B>\n"
    "&nbsp;<B>\n"
    "<SECTION NAME=#more>\n"
    "<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>More<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><B>\n"
    "<J>A SECTION with NAME=#more makes a place that links can name as first.pml#more.</J><B>\n"
    "&nbsp;<B>\n"
    "Back to the <LINK NAME=index.pml DESC=\"The contents\">contents</LINK>.\n";

// Only the TITLE attribute gets the escaped title; the heading line uses it as given. The links
// name first.pml, music.pml and help.pml, which must match the names in the article table in
// tool_new.
std::string index_text(const std::string& title) {
    return "<TITLE NAME=\"" + attribute_text(title) + "\">\n"
           "<FONT NAME=font3.bmp><COLOR TEXT=#ffd870>" + title + "<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><B>\n"
           "&nbsp;<B>\n"
           "<LINK NAME=first.pml DESC=\"Your first article\">A first article</LINK><B>\n"
           "<LINK NAME=music.pml DESC=\"Songs to read by\">Music</LINK><B>\n"
           "<LINK NAME=help.pml DESC=\"Keys and buttons\">Help</LINK><B>\n"
           "<LINK NAME=pelmo://exit DESC=\"Close the magazine\">Leave</LINK><B>\n";
}

// There is one link per module, labelled with its name up to the last dot: "theme.xm" shows as
// "theme". A name without a dot keeps its whole name, because substr with npos takes the rest of
// the string.
std::string music_text(const std::vector<std::string>& modules) {
    std::string text = "<TITLE NAME=\"Music\">\n"
                       "<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Music<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><B>\n";
    for (const std::string& m : modules)
        text += "<LINK NAME=" + m + " DESC=\"Play it\">" + m.substr(0, m.rfind('.')) + "</LINK><B>\n";
    return text + "&nbsp;<B>\nBack to the <LINK NAME=index.pml DESC=\"The contents\">contents</LINK>.\n";
}

// The sample archive (or folder): --from, the installed one, or the one built beside
// the tool.
int open_sample(const char* from, std::string* tried) {
    // With --from, only that place is tried. Otherwise the installed sample is tried first, then
    // magazine/quorle.res in the executable's own folder.
    std::vector<std::string> places;
    if (from) {
        places.push_back(from);
    } else {
        char installed[4096];
        if (install_sample_path(installed, sizeof installed)) places.push_back(installed);
        char self[4096];
        // readlink does not end the name with a zero byte, so one byte is held back for it. A
        // result of -1 (failure) or 0 adds no place.
        ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        if (n > 0) {
            self[n] = 0;
            places.push_back((fs::path(self).parent_path() / "magazine" / "quorle.res").string());
        }
    }
    // Every place tried is added to the list, for example "'a.res', 'b.res'", so the caller's
    // message can show them all. The first archive that opens wins and stays open; the caller must
    // call vdisk_close.
    for (const std::string& place : places) {
        if (!tried->empty()) *tried += ", ";
        *tried += "'" + place + "'";
        if (vdisk_open(place.c_str())) return 1;
    }
    return 0;
}

}  // namespace

int tool_new(int argc, char** argv) {
    const char* dir = nullptr;
    const char* from = nullptr;
    std::string title = "My magazine";
    // --title and --from each take the next argument. If one comes last with no value, it reaches
    // the '-' test and gives the usage message. A second folder name does the same.
    for (int i = 0; i < argc; i++) {
        if (!std::strcmp(argv[i], "--title") && i + 1 < argc) title = argv[++i];
        else if (!std::strcmp(argv[i], "--from") && i + 1 < argc) from = argv[++i];
        else if (argv[i][0] == '-' || dir) return usage();
        else dir = argv[i];
    }
    if (!dir) return usage();
    std::error_code ec;
    // An existing empty folder is accepted; any other existing path is refused.
    if (fs::exists(dir, ec) && !(fs::is_directory(dir, ec) && fs::is_empty(dir, ec))) {
        std::fprintf(stderr, "quorle-tool: '%s' exists and is not an empty folder: name a new folder\n", dir);
        return 1;
    }
    std::string tried;
    // The sample is opened before the folder is created, so a missing sample leaves nothing behind
    // on disk.
    if (!open_sample(from, &tried)) {
        std::fprintf(stderr,
                     "quorle-tool: no sample magazine to copy the skins, fonts and pictures from (tried %s): "
                     "install the package, or name one with --from ARCHIVE\n",
                     tried.c_str());
        return 1;
    }
    fs::create_directories(dir, ec);
    // Entries and articles are written through this descriptor, which is relative to the new
    // folder.
    int dir_fd = fs::is_directory(dir, ec) ? file_open_folder(dir) : -1;
    if (dir_fd < 0) {
        std::fprintf(stderr, "quorle-tool: cannot create the folder '%s'\n", dir);
        // The archive is open at this point, so it is closed on this failure path too.
        vdisk_close();
        return 1;
    }
    int ok = 1;
    std::vector<std::string> modules;
    // The condition checks ok, so copying stops at the first entry that fails. Any name containing
    // ".pml" is skipped because the articles are written fresh below. Names ending in ".xm" are
    // collected for the music page.
    for (int i = 0; ok && i < vdisk_entry_count(); i++) {
        std::string name = vdisk_entry_name(i);
        if (name.find(".pml") != std::string::npos) continue;
        if (name.size() > 3 && name.compare(name.size() - 3, 3, ".xm") == 0) modules.push_back(name);
        ok = tool_extract_entry(i, dir_fd, dir);
    }
    // The module names were copied into strings, so the archive can be closed before the articles
    // are built.
    vdisk_close();
    const std::pair<const char*, std::string> articles[] = {
        {"index.pml", index_text(title)}, {"info.pml", k_info},   {"error.pml", k_error},
        {"help.pml", k_help},             {"music.pml", music_text(modules)}, {"first.pml", k_article},
    };
    for (const auto& [name, text] : articles) {
        // After a failed write the remaining articles are skipped. The folder keeps whatever was
        // already written, and the command returns 1.
        if (ok) ok = tool_write_file(dir_fd, dir, name, text);
    }
    close(dir_fd);
    if (!ok) return 1;
    std::printf("%s: a starter magazine; open it with `quorle --no-dialog --quiet --watch %s`, which shows "
                "each file again as you save it\n",
                dir, dir);
    return 0;
}
