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
    std::vector<std::string> names;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file()) names.push_back(fs::relative(it->path(), dir).generic_string());
    }
    if (ec) {
        std::fprintf(stderr, "quorle-tool: cannot read '%s': %s\n", argv[0], ec.message().c_str());
        return 1;
    }
    std::sort(names.begin(), names.end());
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

int tool_list(int argc, char** argv) {
    if (argc != 1) return usage("list FILE");
    if (!open_for_reading(argv[0])) return 1;
    for (int i = 0; i < vdisk_entry_count(); i++)
        std::printf("%s\t%u\t%u\n", vdisk_entry_name(i), vdisk_entry_size(i), vdisk_entry_offset(i));
    return 0;
}

// A name may be written under DIR only when it is relative and has no '..' part.
static int name_stays_inside(const char* name) {
    return vfile_loose_name_allowed(name) && std::strcmp(name, ".") != 0;
}

int tool_extract(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "-C") != 0) return usage("extract FILE -C DIR");
    if (!open_for_reading(argv[0])) return 1;
    fs::path dir = argv[2];
    int status = 0;
    for (int i = 0; i < vdisk_entry_count(); i++) {
        const char* name = vdisk_entry_name(i);
        if (!name_stays_inside(name)) {
            std::fprintf(stderr, "quorle-tool: refusing '%s': it would leave %s\n", name, argv[2]);
            status = 1;
            continue;
        }
        // Opened by index order: a prefix lookup could pick an earlier entry.
        VFile* file = vfile_open(name);
        if (!file || file->loose || file->entry_index != i) {
            vfile_close(file);
            file = nullptr;
        }
        std::vector<unsigned char> data(vdisk_entry_size(i));
        if (file) {
            vfile_read(data.data(), 1, data.size(), file);
            vfile_close(file);
        } else {
            std::fprintf(stderr, "quorle-tool: '%s' is shadowed by an earlier entry; skipped\n", name);
            status = 1;
            continue;
        }
        fs::path target = dir / name;
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()), (std::streamsize)data.size());
        if (!out) {
            std::fprintf(stderr, "quorle-tool: cannot write '%s'\n", target.c_str());
            status = 1;
        }
    }
    return status;
}

int tool_verify(int argc, char** argv) {
    if (argc != 1) return usage("verify FILE");
    VDiskCheck check;
    if (vdisk_open(argv[0], &check)) {
        std::printf("%s: ok, %u entries\n", argv[0], check.entry_count);
        return 0;
    }
    if (check.status == VDISK_BAD_CRC)
        std::printf("%s: CRC mismatch: trailer 0x%08X, computed 0x%08X\n", argv[0], check.stored_crc, check.computed_crc);
    else if (check.status == VDISK_TOO_MANY_ENTRIES)
        std::printf("%s: entry count too large: %u (at most %d)\n", argv[0], check.entry_count, VDISK_MAX_ENTRIES);
    else
        std::printf("%s: %s\n", argv[0], vdisk_status_text(check.status));
    return 1;
}
