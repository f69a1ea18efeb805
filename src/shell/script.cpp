// The scripted run: parsing the command file, and stepping through it from the loop.
#include "shell/script.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/log.h"
#include "display/screenshot.h"
#include "platform/file_write.h"
#include "platform/regular_file.h"
#include "platform/window.h"
#include "shell/app.h"

namespace {

enum CommandKind { CMD_WAIT, CMD_KEY, CMD_KEYDOWN, CMD_KEYUP, CMD_MOVE, CMD_PRESS, CMD_RELEASE,
                   CMD_CLICK, CMD_RCLICK, CMD_XCLICK, CMD_WHEEL, CMD_SHOT, CMD_AWAIT, CMD_CLOSE, CMD_CHOOSE };

struct Command {
    CommandKind kind;
    int a, b;          // wait count, key code, x and y, wheel notches
    std::string file;  // shot, await
};

struct Script {
    std::vector<Command> commands;
    size_t next = 0;
    int waiting = 0;
    int closed = 0;
};

Script* s_script = nullptr;

struct Syntax {
    const char* name;
    CommandKind kind;
    int numbers;        // how many integer arguments; -1: a key; -2: a file name
    const char* usage;  // for the help text
};

const Syntax k_syntax[] = {
    {"wait", CMD_WAIT, 1, "wait N            run N frame ticks (0 to 1000000)"},
    {"key", CMD_KEY, -1, "key K             key K down, then up"},
    {"keydown", CMD_KEYDOWN, -1, "keydown K         key K down"},
    {"keyup", CMD_KEYUP, -1, "keyup K           key K up"},
    {"move", CMD_MOVE, 2, "move X Y          the pointer to (X, Y) of the 640 x 480 screen"},
    {"press", CMD_PRESS, 2, "press X Y         the left button down at (X, Y)"},
    {"release", CMD_RELEASE, 2, "release X Y       the left button up at (X, Y)"},
    {"click", CMD_CLICK, 2, "click X Y         the left button down and up at (X, Y)"},
    {"rclick", CMD_RCLICK, 2, "rclick X Y        the right button down and up at (X, Y)"},
    {"xclick", CMD_XCLICK, 2, "xclick X Y        the side (back) button down and up at (X, Y)"},
    {"wheel", CMD_WHEEL, 1, "wheel N           N wheel notches, positive up, negative down"},
    {"shot", CMD_SHOT, -2, "shot FILE         save the last frame (PNG when FILE ends in .png, else BMP)"},
    {"await", CMD_AWAIT, -2, "await FILE        wait until FILE exists, running no frame ticks meanwhile"},
    {"close", CMD_CLOSE, 0, "close             close the window (the normal shutdown)"},
    {"choose", CMD_CHOOSE, -2, "choose FILE       --desktop with no magazine: the file chooser's answer (- cancels)"},
};

// The range of every number a script gives.
enum { SCRIPT_NUMBER_MAX = 1000000, SCRIPT_LINE_SIZE = 4096 };

int key_code(const std::string& name) { return window_key_code(name.c_str()); }

// Reads a whole decimal number; "" or the reason it is refused.
std::string parse_int(const std::string& word, int min, int* out) {
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end) return "'" + word + "' is not a number";
    if (errno || v < min || v > SCRIPT_NUMBER_MAX)
        return "'" + word + "' is out of range (" + std::to_string(min) + " to " + std::to_string(SCRIPT_NUMBER_MAX) + ")";
    *out = (int)v;
    return "";
}

std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) i++;
        if (i >= line.size()) break;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') i++;
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Parses one line into `command`; returns "" or the reason it is refused.
std::string parse_line(const std::vector<std::string>& words, Command* command) {
    const Syntax* syntax = nullptr;
    for (const Syntax& s : k_syntax) {
        if (words[0] == s.name) syntax = &s;
    }
    if (!syntax) return "unknown command '" + words[0] + "'";
    command->kind = syntax->kind;
    size_t wanted = syntax->numbers < 0 ? 1 : (size_t)syntax->numbers;
    if (words.size() - 1 != wanted) return "'" + words[0] + "' takes " + std::to_string(wanted) + " argument(s)";
    if (syntax->numbers == -1) {
        command->a = key_code(words[1]);
        if (!command->a) return "unknown key '" + words[1] + "'";
    } else if (syntax->numbers == -2) {
        command->file = words[1];
    } else {
        int* slots[2] = {&command->a, &command->b};
        int min = command->kind == CMD_WAIT ? 0 : -SCRIPT_NUMBER_MAX;
        for (int i = 0; i < syntax->numbers; i++) {
            std::string error = parse_int(words[i + 1], min, slots[i]);
            if (!error.empty()) return words[0] + ": " + error;
        }
    }
    return "";
}

// How long an `await` rests between two looks for its file.
enum { AWAIT_PAUSE_US = 1000 };

// Saves the last frame; says why on standard error when it cannot (and in the log
// when a symbolic link stood at the name).
void write_shot(const char* file) {
    errno = 0;
    if (screenshot_write(g_app.display, file)) return;
    int error = errno;
    const char* why = error ? file_write_reason(error) : "no frame to save";
    if (error == ELOOP) log_write("[%s] cannot write the screenshot '%s': %s\n", log_now(), file, why);
    std::fprintf(stderr, "quorle: cannot write the screenshot '%s': %s\n", file, why);
}

// Carries out one command; returns 1 when it put input into the queue or started a
// wait, so the loop runs before the next command.
int run(const Command& c) {
    switch (c.kind) {
        case CMD_WAIT: s_script->waiting = c.a; return c.a > 0;
        case CMD_KEY: window_push_key(c.a, 1); window_push_key(c.a, 0); return 1;
        case CMD_KEYDOWN: window_push_key(c.a, 1); return 1;
        case CMD_KEYUP: window_push_key(c.a, 0); return 1;
        case CMD_MOVE: window_push_mouse_move(c.a, c.b); return 1;
        case CMD_PRESS: window_push_button(0, 1, c.a, c.b); return 1;
        case CMD_RELEASE: window_push_button(0, 0, c.a, c.b); return 1;
        case CMD_CLICK:
            window_push_button(0, 1, c.a, c.b);
            window_push_button(0, 0, c.a, c.b);
            return 1;
        case CMD_RCLICK:
            window_push_button(1, 1, c.a, c.b);
            window_push_button(1, 0, c.a, c.b);
            return 1;
        case CMD_XCLICK:
            window_push_side_button(1, 1, c.a, c.b);
            window_push_side_button(1, 0, c.a, c.b);
            return 1;
        case CMD_WHEEL: window_push_wheel(c.a); return 1;
        case CMD_SHOT: write_shot(c.file.c_str()); return 0;
        case CMD_AWAIT:
            // Until the file is there the same command comes again after the loop
            // has handled its messages (a close request still ends the run); no frame
            // runs meanwhile, so the frames stay the same however long it waits.
            if (access(c.file.c_str(), F_OK) == 0) return 0;
            s_script->next--;
            window_wait(AWAIT_PAUSE_US);
            return 1;
        case CMD_CLOSE: window_push_close(); s_script->closed = 1; return 1;
        case CMD_CHOOSE: return 0;  // answered at start-up (script_choice)
    }
    return 0;
}

}  // namespace

const char* script_help() {
    static std::string help;
    if (help.empty()) {
        for (const Syntax& syntax : k_syntax) help += std::string("  ") + syntax.usage + "\n";
        // The key names, wrapped to the width of a terminal.
        std::string names = std::string(window_key_names()) + ".", line = "Keys:";
        for (size_t start = 0; start < names.size();) {
            size_t end = names.find(", ", start);
            std::string word = names.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
            if (line.size() + 1 + word.size() > 78) help += line + "\n", line = "     ";
            line += " " + word;
            start = end == std::string::npos ? names.size() : end + 2;
        }
        help += line + "\n";
    }
    return help.c_str();
}

// Reads one line into `line` without its line end; a NUL byte ends the line's text
// as it ends any C text. 1; 0 at the end of the file; -1 when the line is longer
// than the limit.
static int read_line(FILE* file, std::string* line) {
    line->clear();
    int c;
    bool ended = false;
    while ((c = std::getc(file)) != EOF && c != '\n') {
        if (c == 0) ended = true;
        if (ended) continue;
        if (line->size() == SCRIPT_LINE_SIZE - 2) return -1;
        line->push_back(char(c));
    }
    return c == EOF && line->empty() && !ended ? 0 : 1;
}

int script_load(const char* path) {
    FILE* file = regular_file_open(path);
    if (!file) {
        std::fprintf(stderr, "quorle: cannot read the script '%s': %s\n", path,
                     errno == 0 ? "not a regular file" : std::strerror(errno));
        return 0;
    }
    auto* script = new Script;
    std::string line;
    int number = 0;
    int got;
    while ((got = read_line(file, &line)) != 0) {
        number++;
        // A line longer than the limit is refused rather than read as two commands.
        if (got < 0) {
            std::fprintf(stderr, "quorle: %s:%d: line longer than %d bytes\n", path, number, SCRIPT_LINE_SIZE - 2);
            std::fclose(file);
            delete script;
            return 0;
        }
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::vector<std::string> words = split_words(line);
        if (words.empty()) continue;
        Command command{};
        std::string error = parse_line(words, &command);
        if (!error.empty()) {
            std::fprintf(stderr, "quorle: %s:%d: %s\n", path, number, error.c_str());
            std::fclose(file);
            delete script;
            return 0;
        }
        // A button goes where the pointer is: the pointer moves there first and one
        // frame passes, as with a person's hand, so the frame finds what is under it.
        if (command.kind == CMD_PRESS || command.kind == CMD_RELEASE || command.kind == CMD_CLICK ||
            command.kind == CMD_RCLICK || command.kind == CMD_XCLICK) {
            script->commands.push_back(Command{CMD_MOVE, command.a, command.b, ""});
            script->commands.push_back(Command{CMD_WAIT, 1, 0, ""});
        }
        script->commands.push_back(command);
    }
    std::fclose(file);
    s_script = script;
    return 1;
}

int script_choice(std::string* path) {
    if (!s_script) return -1;
    for (const Command& c : s_script->commands) {
        if (c.kind != CMD_CHOOSE) continue;
        if (c.file == "-") return 0;
        *path = c.file;
        return 1;
    }
    return -1;
}

int script_active() { return s_script != nullptr && !s_script->closed; }

int script_awaiting() {
    if (!script_active() || s_script->waiting > 0 || s_script->next >= s_script->commands.size()) return 0;
    const Command& c = s_script->commands[s_script->next];
    return c.kind == CMD_AWAIT && access(c.file.c_str(), F_OK) != 0;
}

void script_idle(void (*idle_pass)()) {
    if (!script_active()) return;
    if (s_script->waiting > 0) {
        s_script->waiting--;
        idle_pass();
        return;
    }
    while (s_script->next < s_script->commands.size()) {
        if (run(s_script->commands[s_script->next++])) return;
    }
    window_push_close();
    s_script->closed = 1;
}

void script_free() {
    delete s_script;
    s_script = nullptr;
}
