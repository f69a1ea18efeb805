// Fuzz target for the archive reader: the input becomes an archive file (as it is, or
// with a valid header, directory and CRC trailer built around fuzzed entries, or with a
// fuzzed directory under a correct trailer), which is opened and whose every entry is
// read through every stream call; a loose file of the same bytes is read the same way.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "vdisk/vdisk.h"

namespace {

// The stream calls driven by the bytes of `ops`, checking what each returns.
void exercise(VFile* file, const std::string& ops) {
    unsigned char buffer[300];
    size_t at = 0;
    auto next = [&]() -> unsigned { return at < ops.size() ? (unsigned char)ops[at++] : 0u; };
    int steps = 0;
    while (steps++ < 48) {
        unsigned op = next();
        switch (op % 7) {
            case 0: {
                size_t want = next() + 1;
                long got = vfile_read(buffer, 1, want, file);
                if (got < 0 || (size_t)got > want) std::abort();
                break;
            }
            case 1: {
                static const long offsets[] = {0, 1, 54, -1, 100000, 0x7FFFFFFF, -100000};
                vfile_seek(file, offsets[next() % 7] + (long)next(), (int)(next() % 3));
                break;
            }
            case 2: vfile_getc(file); break;
            case 3:
                if (vfile_eof(file) && !file->loose && vfile_getc(file) != -1) std::abort();
                break;
            case 4: {
                // Element sizes other than 1, as a loose file's stdio read takes them.
                size_t element = next() % 5 + 1;
                long got = vfile_read(buffer, element, sizeof buffer / element, file);
                if (got < 0 || (size_t)got > sizeof buffer) std::abort();
                break;
            }
            case 5: vfile_read(nullptr, 1, 10, file); break;
            default:
                // To the end, a byte at a time.
                for (long n = 0; n < 70000 && !vfile_eof(file); n++) vfile_getc(file);
                if (!file->loose && !vfile_eof(file)) std::abort();
                break;
        }
        if (at >= ops.size()) break;
    }
    vfile_tell(file);
}

// A well-formed archive of the parts: each part is a name length byte, the name and
// the entry's bytes.
void write_built(const std::vector<std::string>& parts, const char* path) {
    std::vector<FuzzFile> files;
    for (const std::string& part : parts) {
        size_t length = part.empty() ? 0 : (unsigned char)part[0] % 40;
        if (length + 1 > part.size()) length = part.size() > 0 ? part.size() - 1 : 0;
        std::string name = part.size() > 1 ? part.substr(1, length) : std::string();
        // The writer's own checks: names of at most 255 bytes without NUL inside.
        name = name.substr(0, std::strlen(name.c_str()));
        files.push_back({name, part.size() > length + 1 ? part.substr(length + 1) : std::string()});
    }
    if (!fuzz_write_archive(path, files)) std::abort();
}

// The bytes as the header, directory and data, with the magic in place, a small entry
// count and a correct trailer: the directory's sizes and offsets stay as fuzzed.
void write_damaged(std::string body, const char* path) {
    if (body.size() < VDISK_HEADER_SIZE) body.resize(VDISK_HEADER_SIZE, '\0');
    std::memcpy(&body[0], VDISK_MAGIC, sizeof VDISK_MAGIC);
    uint32_t count = (unsigned char)body[20] % 9;
    body[20] = (char)count;
    body[21] = body[22] = body[23] = 0;
    uint32_t crc = vdisk_crc(reinterpret_cast<const unsigned char*>(body.data()), body.size());
    for (int i = 0; i < 4; i++) body.push_back((char)(crc >> (8 * i)));
    fuzz_write_file(path, body.data(), body.size());
}

void read_every_entry(const std::string& ops) {
    int count = vdisk_entry_count();
    for (int i = 0; i < count; i++) {
        vdisk_entry_size(i);
        vdisk_entry_offset(i);
        VFile* file = vfile_open(vdisk_entry_name(i));
        if (!file) continue;
        if (file->size != vdisk_entry_size(file->entry_index)) std::abort();
        size_t skip = (size_t)(i % 8) * 4;
        exercise(file, skip < ops.size() ? ops.substr(skip) : std::string());
        vfile_close(file);
    }
    vdisk_entry_name(count);
    vdisk_entry_name(-1);
}

}  // namespace

int fuzz_archive(const uint8_t* data, size_t size) {
    FuzzInWorkDir in_work_dir;
    if (size < 1) return 0;
    std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string> parts = fuzz_split(data + 1, size - 1, 12);
    const char* path = "fuzz.res";
    switch (data[0] % 3) {
        case 0: fuzz_write_file(path, rest.data(), rest.size()); break;
        case 1: write_built(parts, path); break;
        default: write_damaged(rest, path); break;
    }
    std::string ops = parts.back();
    if (vdisk_open(path)) read_every_entry(ops);
    vdisk_close();
    // The same bytes as a loose file, and names a loose open must refuse.
    fuzz_write_file("loose.bin", rest.data(), rest.size());
    if (VFile* loose = vfile_open("loose.bin")) {
        exercise(loose, ops);
        vfile_close(loose);
    }
    if (vfile_open("../loose.bin") || vfile_open("/etc/passwd")) std::abort();
    vfile_close(nullptr);
    return 0;
}

FUZZ_MAIN(fuzz_archive)
