// The archive commands: pack (after lint), list, extract and verify.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/tool/tool.h"
#include "platform/file_write.h"
#include "platform/regular_file.h"
#include "vdisk/vdisk.h"
#include "vdisk/vdisk_folder.h"
#include "vdisk/vdisk_write.h"

namespace fs = std::filesystem;

static int usage(const char* text) {
    std::fprintf(stderr, "usage: quorle-tool %s\n", text);
    return 2;
}

// Reads a file to pack whole, into a block of its size. A file larger than an entry
// can hold is refused by its size before anything is read, saying so; a named pipe
// put in a listed file's place is not waited for.
static int read_whole(const fs::path& path, const std::string& name, std::vector<unsigned char>* out) {
    FILE* file = regular_file_open(path.c_str());
    if (!file) {
        std::fprintf(stderr, "quorle-tool: cannot read '%s': %s\n", name.c_str(),
                     errno == 0 ? "not a regular file" : std::strerror(errno));
        return 0;
    }
    struct stat info;
    int ok = fstat(fileno(file), &info) == 0;
    if (ok && (uintmax_t)info.st_size > VDISK_MAX_ENTRY_DATA) {
        std::fprintf(stderr, "quorle-tool: '%s' is %jd bytes, more than an archive entry can hold (%u): make it "
                     "smaller or move it out of the folder\n",
                     name.c_str(), (intmax_t)info.st_size, VDISK_MAX_ENTRY_DATA);
        std::fclose(file);
        return 0;
    }
    if (ok) {
        out->resize((size_t)info.st_size);
        out->resize(std::fread(out->data(), 1, out->size(), file));
        ok = !std::ferror(file);
    }
    std::fclose(file);
    if (!ok) std::fprintf(stderr, "quorle-tool: cannot read '%s'\n", name.c_str());
    return ok;
}

int tool_pack(int argc, char** argv) {
    // --force and --replace, anywhere after the command: pack a magazine that lint finds
    // errors in; store '?' for a character code page 1250 lacks.
    int force = 0, replace = 0;
    std::vector<char*> args;
    for (int i = 0; i < argc; i++) {
        if (!std::strcmp(argv[i], "--force")) force = 1;
        else if (!std::strcmp(argv[i], "--replace")) replace = 1;
        else args.push_back(argv[i]);
    }
    argc = (int)args.size();
    argv = args.data();
    if (argc != 3 || std::strcmp(argv[1], "-o") != 0) return usage("pack DIR -o FILE [--replace] [--force]");
    fs::path dir = argv[0];
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "quorle-tool: '%s' is not a directory: pack takes the magazine's folder\n", argv[0]);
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
        std::fprintf(stderr, "quorle-tool: %zu files, but an archive holds at most %d: move some out of the folder\n", names.size(), VDISK_MAX_ENTRIES);
        return 1;
    }
    std::vector<std::vector<unsigned char>> contents(names.size());
    std::vector<VDiskSource> sources(names.size());
    for (size_t i = 0; i < names.size(); i++) {
        if (names[i].size() > VDISK_NAME_SIZE - 1) {
            std::fprintf(stderr, "quorle-tool: name longer than 255 bytes: %s: give the file a shorter name\n", names[i].c_str());
            return 1;
        }
        if (!read_whole(dir / names[i], names[i], &contents[i])) return 1;
        if (!tool_convert_article(names[i], &contents[i], replace)) return 1;
        sources[i] = {names[i].c_str(), contents[i].data(), (uint32_t)contents[i].size()};
    }
    if (!tool_lint_before_pack(argv[0], force, replace)) return 1;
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
    char reason[VDISK_REASON_SIZE];
    vdisk_check_text(&check, reason, sizeof reason);
    std::fprintf(stderr, "quorle-tool: '%s' is not a valid archive: %s\n", path, reason);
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

// The folders of an entry's name inside DIR, entered one by one and created when
// missing; a symbolic link among them (planted in DIR, or made by an earlier entry
// of a damaged archive) is refused, so nothing lands outside DIR. Returns the
// descriptor of the entry's own folder and its last component in *leaf, or -1 after
// saying why.
static int enter_entry_folders(int dir_fd, const char* dir_name, const std::string& name, std::string* leaf) {
    int folder = fcntl(dir_fd, F_DUPFD_CLOEXEC, 0);
    std::string shown = dir_name;
    size_t start = 0;
    for (size_t slash = name.find('/'); folder >= 0 && slash != std::string::npos; slash = name.find('/', start)) {
        std::string part = name.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        shown += "/" + part;
        int inner = file_open_folder_at(folder, part.c_str(), 1);
        int error = errno;
        close(folder);
        folder = inner;
        if (folder < 0 && error == ELOOP)
            std::fprintf(stderr, "quorle-tool: refusing '%s': '%s' is a symbolic link, which is never written through\n",
                         printable(name.c_str()).c_str(), printable(shown.c_str()).c_str());
        else if (folder < 0)
            std::fprintf(stderr, "quorle-tool: cannot create the folder '%s': %s\n", printable(shown.c_str()).c_str(),
                         std::strerror(error));
    }
    *leaf = name.substr(start);
    return folder;
}

// Writes the entry's bytes to `leaf` in `folder` through a temporary file renamed
// into place; a symbolic link at the name is refused. Returns 1, or 0 after saying why.
static int write_entry(int folder, const std::string& leaf, const std::string& name, const char* dir_name,
                       const std::vector<unsigned char>& data) {
    std::string target = std::string(dir_name) + "/" + name;
    FileReplace out;
    if (file_replace_begin_at(&out, folder, leaf.c_str(), 0666)) {
        std::fwrite(data.data(), 1, data.size(), out.stream);
        if (file_replace_commit(&out)) return 1;
    }
    if (out.error == ELOOP)
        std::fprintf(stderr, "quorle-tool: refusing '%s': '%s' is a symbolic link, which is never written through\n",
                     printable(name.c_str()).c_str(), printable(target.c_str()).c_str());
    else
        std::fprintf(stderr, "quorle-tool: cannot %s '%s': %s\n", file_write_step_verb(out.failed),
                     printable(target.c_str()).c_str(), file_write_reason(out.error));
    return 0;
}

// Reads entry `index` whole. Returns 1, or 0 after saying why.
static int read_entry(int index, std::vector<unsigned char>* data) {
    const char* name = vdisk_entry_name(index);
    if (!vdisk_entry_intact(index)) {
        say_damaged(index);
        return 0;
    }
    VFile* file = vfile_open_entry(index);
    if (file) {
        data->resize(file->size);
        long got = vfile_read(data->data(), 1, data->size(), file);
        vfile_close(file);
        if (got == (long)data->size()) return 1;
    }
    std::fprintf(stderr, "quorle-tool: cannot read entry '%s'\n", printable(name).c_str());
    return 0;
}

int tool_write_file(int dir_fd, const char* dir_name, const std::string& name, const std::string& bytes) {
    std::string leaf;
    int folder = enter_entry_folders(dir_fd, dir_name, name, &leaf);
    if (folder < 0) return 0;
    int written = write_entry(folder, leaf, name, dir_name, std::vector<unsigned char>(bytes.begin(), bytes.end()));
    close(folder);
    return written;
}

// Writes entry `index` under the folder dir_fd (named dir_name). Returns 1, or 0
// after saying why it could not.
int tool_extract_entry(int index, int dir_fd, const char* dir_name) {
    std::vector<unsigned char> data;
    if (!read_entry(index, &data)) return 0;
    std::string name = vdisk_entry_name(index), leaf;
    int folder = enter_entry_folders(dir_fd, dir_name, name, &leaf);
    if (folder < 0) return 0;
    int written = write_entry(folder, leaf, name, dir_name, data);
    close(folder);
    return written;
}

int tool_extract(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "-C") != 0) return usage("extract FILE -C DIR");
    if (!open_for_reading(argv[0])) return 1;
    fs::path dir = argv[2];
    std::error_code ec;
    fs::create_directories(dir, ec);
    // DIR itself is the author's choice; everything below it is entered without
    // following links.
    errno = 0;
    int dir_fd = fs::is_directory(dir, ec) ? file_open_folder(argv[2]) : -1;
    if (dir_fd < 0) {
        std::string why = ec ? ec.message() : errno ? std::strerror(errno) : "";
        std::fprintf(stderr, "quorle-tool: cannot create the folder '%s'%s%s\n", argv[2], why.empty() ? "" : ": ",
                     why.c_str());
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
        if (!tool_extract_entry(i, dir_fd, argv[2])) status = 1;
    }
    close(dir_fd);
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
    char reason[VDISK_REASON_SIZE];
    vdisk_check_text(&check, reason, sizeof reason);
    // A damaged archive is verify's finding; a file it cannot read at all is a
    // failure to check, said on standard error like every command's.
    std::fprintf(vdisk_status_unreadable(check.status) ? stderr : stdout, "%s: %s\n", argv[0], reason);
    return 1;
}
