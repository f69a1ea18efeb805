// Spawning the real programs with their output streams where a test wants them.
#include "support/program_streams.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "support/fixtures.h"

// The test program's environment, appended after the extra variables.
extern char** environ;

namespace {

// The argument or environment strings as the NULL-ended array spawn takes; the
// strings stay owned by `holder`.
std::vector<char*> c_array(std::vector<std::string>* holder) {
    // The array points into the strings of holder, which must not change or go away until spawn
    // has used it.
    std::vector<char*> out;
    for (std::string& s : *holder) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// The chdir action runs first. Standard output goes to out_path, and standard error either joins
// it (empty err_path) or gets its own file.
pid_t spawn(const std::string& cwd, const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& out_path, const std::string& err_path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err_path.empty()) posix_spawn_file_actions_adddup2(&actions, 1, 2);
    else posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The extra variables come first, so they win over inherited ones of the same name.
    std::vector<std::string> environment = env;
    for (char** e = environ; *e; e++) environment.push_back(*e);
    std::vector<std::string> arguments = args;
    // arguments and environment are locals that last until posix_spawn returns.
    std::vector<char*> argv = c_array(&arguments), envp = c_array(&environment);
    pid_t pid = -1;
    // argv[0] is used as a path, with no PATH search.
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

}  // namespace

// A pid of 0 or less is rejected before waitpid. This keeps the -1 from a failed spawn from
// reaching waitpid, where -1 would wait for any child.
int wait_program(pid_t pid) {
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

SplitRun run_split(const std::string& cwd, const std::vector<std::string>& args, const std::vector<std::string>& env,
                   const std::string& stdout_path) {
    // With a caller's path such as /dev/full, standard output is neither read back nor removed.
    std::string out_path = stdout_path.empty() ? cwd + "/.program-stdout" : stdout_path;
    std::string err_path = cwd + "/.program-stderr";
    SplitRun run;
    // If spawn fails, status is -1 and the reads below find no files and give empty strings.
    run.status = wait_program(spawn(cwd, args, env, out_path, err_path));
    if (stdout_path.empty()) {
        run.out = read_file(out_path);
        std::remove(out_path.c_str());
    }
    // Standard error always goes to its own file in cwd, which is removed after reading.
    run.err = read_file(err_path);
    std::remove(err_path.c_str());
    return run;
}

pid_t start_program(const std::string& cwd, const std::vector<std::string>& args, const std::vector<std::string>& env,
                    const std::string& output) {
    // The empty error path makes standard error share the output file.
    return spawn(cwd, args, env, output, "");
}
