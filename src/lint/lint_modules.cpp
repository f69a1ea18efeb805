// Module checks: a module a link or a skin names must be in the magazine and open in
// the module player, as the viewer's music opens it.
#include "lint/lint_internal.h"
#include "platform/module_probe.h"
#include "platform/sound.h"
#include "vdisk/vdisk.h"

// Reads the whole file as the music reads it before handing it to the player. Without
// a player to ask, a module that is there and readable passes, and the run says so.
static std::string find_problem(LintContext* ctx, const std::string& name) {
    VFile* file = vfile_open(name.c_str());
    if (!file) return "is not in the magazine";
    std::string bytes;
    if (file->size <= (uint32_t)SOUND_MAX_FILE_SIZE) {
        bytes.resize(file->size);
        if (file->size && vfile_read(bytes.data(), 1, file->size, file) != (long)file->size) bytes.clear();
    }
    vfile_close(file);
    if (bytes.size() > (size_t)SOUND_MAX_FILE_SIZE || bytes.empty())
        return lint_format("cannot be played: it is empty, unreadable or larger than %d MB", SOUND_MAX_FILE_SIZE >> 20);
    int opens = module_probe(bytes.data(), bytes.size());
    if (opens < 0) ctx->modules_unprobed = module_probe_unavailable();
    if (opens == 0)
        return "cannot be opened as a module (the player reads MOD, S3M, XM, IT, MPTM, MO3 and more): save it "
               "again from the tracker";
    return "";
}

std::string lint_module_problem(LintContext* ctx, const std::string& name) {
    auto found = ctx->modules.find(name);
    if (found != ctx->modules.end()) return found->second;
    return ctx->modules[name] = find_problem(ctx, name);
}
