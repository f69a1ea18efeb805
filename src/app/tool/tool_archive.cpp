// The archive commands: pack, list, extract and verify.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/tool/tool.h"
#include "vdisk/vdisk.h"
#include "vdisk/vdisk_folder.h"
#include "vdisk/vdisk_write.h"

namespace fs = std::filesystem;

static int usage(const char* text) {
    std::fprintf(stderr, "usage: quorle-tool %s\n", text);
    return 2;
}

static int read_whole(const fs::path& path, std::vector<unsigned char>* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

int tool_pack(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "-o") != 0) return usage("pack DIR -o FILE");
    fs::path dir = argv[0];
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "quorle-tool: '%s' is not a directory\n", argv[0]);
        return 1;
    }
    std::vector<std::string> names, skipped;
    std::string why;
    if (!vdisk_list_folder(argv[0], &names, &skipped, &why)) {
        std::fprintf(stderr, "quorle-tool: %s; nothing packed\n", why.c_str());
        return 1;
    }
    for (const std::string& s : skipped) std::fprintf(stderr, "quorle-tool: skipping %s\n", s.c_str());
    if (names.size() > VDISK_MAX_ENTRIES) {
        std::fprintf(stderr, "quorle-tool: %zu files, but an archive holds at most %d\n", names.size(), VDISK_MAX_ENTRIES);
        return 1;
    }
    std::vector<std::vector<unsigned char>> contents(names.size());
    std::vector<VDiskSource> sources(names.size());
    for (size_t i = 0; i < names.size(); i++) {
        if (names[i].size() > VDISK_NAME_SIZE - 1) {
            std::fprintf(stderr, "quorle-tool: name longer than 255 bytes: %s\n", names[i].c_str());
            return 1;
        }
        if (!read_whole(dir / names[i], &contents[i])) {
            std::fprintf(stderr, "quorle-tool: cannot read '%s'\n", names[i].c_str());
            return 1;
        }
        sources[i] = {names[i].c_str(), contents[i].data(), (uint32_t)contents[i].size()};
    }
    char error[512];
    if (!vdisk_write(argv[2], sources.data(), (int)sources.size(), error, sizeof error)) {
        std::fprintf(stderr, "quorle-tool: %s\n", error);
        return 1;
    }
    return 0;
}

static int open_for_reading(const char* path) {
    VDiskCheck check;
    if (vdisk_open(path, &check)) return 1;
    std::fprintf(stderr, "quorle-tool: '%s' is not a valid archive: %s\n", path, vdisk_status_text(check.status));
    return 0;
}

static std::string printable(const char* name) { return tool_printable(name); }

int tool_list(int argc, char** argv) {
    if (argc != 1) return usage("list FILE");
    if (!open_for_reading(argv[0])) return 1;
    for (int i = 0; i < vdisk_entry_count(); i++)
        std::printf("%s\t%u\t%u\n", printable(vdisk_entry_name(i)).c_str(), vdisk_entry_size(i), vdisk_entry_offset(i));
    return 0;
}

// A name may be written under DIR only when it is relative and has no '..' part.
static int name_stays_inside(const char* name) {
    return vfile_loose_name_allowed(name) && std::strcmp(name, ".") != 0;
}

// Says why an entry whose data does not lie in the archive is skipped.
static void say_damaged(int index) {
    std::fprintf(stderr,
                 "quorle-tool: entry '%s' is damaged: it claims %u bytes at data offset %u, past the end of "
                 "the archive (%u bytes)\n",
                 printable(vdisk_entry_name(index)).c_str(), vdisk_entry_size(index), vdisk_entry_offset(index),
                 vdisk_file_size());
}

// Writes entry `index` under dir. Returns 1, or 0 after saying why it could not.
static int extract_entry(int index, const fs::path& dir) {
    const char* name = vdisk_entry_name(index);
    if (!vdisk_entry_intact(index)) {
        say_damaged(index);
        return 0;
    }
    VFile* file = vfile_open_entry(index);
    if (!file) {
        std::fprintf(stderr, "quorle-tool: cannot read entry '%s'\n", printable(name).c_str());
        return 0;
    }
    std::vector<unsigned char> data(file->size);
    vfile_read(data.data(), 1, data.size(), file);
    vfile_close(file);
    fs::path target = dir / name;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), (std::streamsize)data.size());
    if (out) return 1;
    std::fprintf(stderr, "quorle-tool: cannot write '%s'\n", target.c_str());
    return 0;
}

int tool_extract(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "-C") != 0) return usage("extract FILE -C DIR");
    if (!open_for_reading(argv[0])) return 1;
    fs::path dir = argv[2];
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "quorle-tool: cannot create the folder '%s'%s%s\n", argv[2], ec ? ": " : "",
                     ec ? ec.message().c_str() : "");
        return 1;
    }
    int status = 0;
    for (int i = 0; i < vdisk_entry_count(); i++) {
        const char* name = vdisk_entry_name(i);
        if (!name_stays_inside(name)) {
            std::fprintf(stderr, "quorle-tool: refusing '%s': it would leave %s\n", printable(name).c_str(), argv[2]);
            status = 1;
            continue;
        }
        if (!extract_entry(i, dir)) status = 1;
    }
    return status;
}

// What verify adds about the entries of an archive that passed its check: damaged
// entries (an error), entries no lookup reaches, and an entry standing for the
// reader's history, which the viewer keeps in the working directory. Returns the
// number of errors.
static int check_entries(const char* path) {
    int errors = 0;
    for (int i = 0; i < vdisk_entry_count(); i++) {
        std::string name = printable(vdisk_entry_name(i));
        if (!vdisk_entry_intact(i)) {
            std::printf("%s: entry '%s' is damaged: %u bytes at data offset %u run past the end of the archive\n",
                        path, name.c_str(), vdisk_entry_size(i), vdisk_entry_offset(i));
            errors++;
        }
        int found = vdisk_lookup(vdisk_entry_name(i));
        if (found != i && found >= 0)
            std::printf("%s: warning: entry '%s' is never read: the earlier entry '%s' is found by its name\n", path,
                        name.c_str(), printable(vdisk_entry_name(found)).c_str());
    }
    int history = vdisk_lookup("history.log");
    if (history >= 0)
        std::printf("%s: warning: entry '%s' is ignored: the viewer keeps the reader's history.log in the working "
                    "directory\n",
                    path, printable(vdisk_entry_name(history)).c_str());
    return errors;
}

int tool_verify(int argc, char** argv) {
    if (argc != 1) return usage("verify FILE");
    VDiskCheck check;
    if (vdisk_open(argv[0], &check)) {
        std::printf("%s: ok, %u entries\n", argv[0], check.entry_count);
        return check_entries(argv[0]) ? 1 : 0;
    }
    char reason[128];
    vdisk_check_text(&check, reason, sizeof reason);
    std::printf("%s: %s\n", argv[0], reason);
    return 1;
}
