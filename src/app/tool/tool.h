// quorle-tool: the system's headless functions for magazine authors and for tests.
// Each command is a function taking its own arguments (after the command name) and
// returning the process exit status.
#pragma once
#include <string>
#include <vector>

// Every command that reads the archive the viewer would: `--archive FILE` (removed
// from argv) or quorle.res in the working directory. Returns 1 when it opened,
// 0 after printing why.
int tool_open_archive(int* argc, char** argv);

// A name with its control characters (tabs and line ends among them) and
// backslashes written as C escapes, so that whatever a line names stays on one line.
std::string tool_printable(const char* name);

// An article to pack (`name`, its bytes) written in UTF-8 becomes code page 1250 text.
// A character the code page lacks becomes '?' with `replace`; without it each is
// said on standard error at its line and column and 0 is returned. 1 otherwise.
int tool_convert_article(const std::string& name, std::vector<unsigned char>* bytes, int replace);

int tool_pack(int argc, char** argv);
int tool_list(int argc, char** argv);
int tool_extract(int argc, char** argv);
int tool_verify(int argc, char** argv);
int tool_parse(int argc, char** argv);
int tool_layout(int argc, char** argv);
int tool_export(int argc, char** argv);
int tool_search(int argc, char** argv);
int tool_render(int argc, char** argv);
int tool_lint(int argc, char** argv);
int tool_picture(int argc, char** argv);
