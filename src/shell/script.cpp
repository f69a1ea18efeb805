// The scripted run: parsing the command file, and stepping through it from the loop.
#include "shell/script.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display/screenshot.h"
#include "platform/window.h"
#include "shell/app.h"

namespace {

enum CommandKind { CMD_WAIT, CMD_KEY, CMD_KEYDOWN, CMD_KEYUP, CMD_MOVE, CMD_PRESS, CMD_RELEASE,
                   CMD_CLICK, CMD_RCLICK, CMD_WHEEL, CMD_SHOT, CMD_CLOSE };

struct Command {
    CommandKind kind;
    int a, b;          // wait count, key code, x and y, wheel notches
    std::string file;  // shot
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
    int numbers;  // how many integer arguments; -1: a key; -2: a file name
};

const Syntax k_syntax[] = {
    {"wait", CMD_WAIT, 1},       {"key", CMD_KEY, -1},       {"keydown", CMD_KEYDOWN, -1},
    {"keyup", CMD_KEYUP, -1},    {"move", CMD_MOVE, 2},      {"press", CMD_PRESS, 2},
    {"release", CMD_RELEASE, 2}, {"click", CMD_CLICK, 2},    {"rclick", CMD_RCLICK, 2},
    {"wheel", CMD_WHEEL, 1},     {"shot", CMD_SHOT, -2},     {"close", CMD_CLOSE, 0},
};

int key_code(const std::string& name) {
    static const struct {
        const char* name;
        int vk;
    } keys[] = {{"Escape", VK_ESCAPE}, {"PageUp", VK_PRIOR}, {"PageDown", VK_NEXT}, {"Left", VK_LEFT},
                {"Right", VK_RIGHT},   {"Up", VK_UP},        {"Down", VK_DOWN},     {"Home", VK_HOME},
                {"End", VK_END},       {"Return", VK_RETURN}, {"F1", VK_F1},        {"F2", VK_F2},
                {"F7", VK_F7}};
    for (const auto& k : keys) {
        if (name == k.name) return k.vk;
    }
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return name[0];
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return name[0] - 32;
    return 0;
}

int parse_int(const std::string& word, int* out) {
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end || errno || v < -1000000 || v > 1000000) return 0;
    *out = (int)v;
    return 1;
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
        for (int i = 0; i < syntax->numbers; i++) {
            if (!parse_int(words[i + 1], slots[i])) return "'" + words[i + 1] + "' is not a number";
        }
        if (command->kind == CMD_WAIT && command->a < 0) return "wait needs a count of 0 or more";
    }
    return "";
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
        case CMD_WHEEL: window_push_wheel(c.a); return 1;
        case CMD_SHOT:
            if (!screenshot_write(g_app.display, c.file.c_str()))
                std::fprintf(stderr, "quorle: cannot write the screenshot '%s'\n", c.file.c_str());
            return 0;
        case CMD_CLOSE: window_push_close(); s_script->closed = 1; return 1;
    }
    return 0;
}

}  // namespace

int script_load(const char* path) {
    FILE* file = std::fopen(path, "rb");
    if (!file) {
        std::fprintf(stderr, "quorle: cannot read the script '%s'\n", path);
        return 0;
    }
    auto* script = new Script;
    char buffer[4096];
    int number = 0;
    while (std::fgets(buffer, sizeof buffer, file)) {
        number++;
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n') line.pop_back();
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
            command.kind == CMD_RCLICK) {
            script->commands.push_back(Command{CMD_MOVE, command.a, command.b, ""});
            script->commands.push_back(Command{CMD_WAIT, 1, 0, ""});
        }
        script->commands.push_back(command);
    }
    std::fclose(file);
    s_script = script;
    return 1;
}

int script_active() { return s_script != nullptr && !s_script->closed; }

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
