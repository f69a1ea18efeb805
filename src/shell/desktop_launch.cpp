// The desktop launch: the magazine chosen, the state and documents folders found and
// made, before start-up writes anything.
#include "shell/desktop_launch.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "export/export.h"
#include "platform/dialogs.h"
#include "platform/directory.h"
#include "platform/file_write.h"
#include "platform/install_paths.h"
#include "platform/window.h"
#include "platform/xdg_folders.h"
#include "shell/app.h"
#include "shell/script.h"

namespace fs = std::filesystem;

namespace {

// The magazine's full path, which the options point into for the whole run.
std::string s_archive;

// The installed sample's folder, where the chooser starts; "" when unknown.
std::string sample_folder() {
    char sample[4096];
    if (!install_sample_path(sample, sizeof sample)) return "";
    return fs::path(sample).parent_path().string();
}

// The chooser's answer: 1 with *path, 0 when the reader cancelled, -1 when none can
// be shown. A scripted run shows none: its `choose` command answers, and without one
// the run ends as after a cancel.
int choose(const AppOptions& options, std::string* path) {
    if (options.script) return script_choice(path) == 1 ? 1 : 0;
    int answer = dialog_choose_magazine("Quorle: open a magazine", sample_folder().c_str(), path);
    if (answer == DIALOG_UNAVAILABLE) return -1;
    return answer == 1 ? 1 : 0;
}

int refuse(const std::string& why, int* status) {
    std::fprintf(stderr, "quorle: %s\n", why.c_str());
    window_message_box(why.c_str(), "Error");
    *status = 0;
    return 0;
}

}  // namespace

int desktop_prepare(AppOptions* options, int* status) {
    *status = 0;
    std::string chosen = options->archive;
    if (!options->archive_given) {
        int answer = choose(*options, &chosen);
        if (answer < 0)
            return refuse("Disk not found\n\nNo magazine was given and no file chooser can be shown: "
                          "give an archive or a folder after --desktop.",
                          status);
        if (answer == 0) return 0;
    }
    // The working directory changes below; the magazine keeps its place.
    std::error_code ec;
    fs::path full = fs::absolute(chosen, ec);
    s_archive = ec ? chosen : full.lexically_normal().string();
    options->archive = s_archive.c_str();

    std::string state;
    if (!xdg_state_home(&state)) return refuse("No home folder: no place for the log and the history.", status);
    state += "/quorle";
    if (!directory_enter_made(state.c_str(), 0700))
        return refuse("Cannot use the folder '" + state + "' for the log and the history: " + file_write_reason(errno),
                      status);
    std::string documents;
    if (xdg_documents_dir(&documents)) export_set_folder((documents + "/Quorle").c_str());
    return 1;
}
