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

// Writes entry `index` of the open archive, or `bytes` under `name`, below the folder
// dir_fd (named dir_name for messages), entering its folders without following links.
// Returns 1, or 0 after saying why.
int tool_extract_entry(int index, int dir_fd, const char* dir_name);
int tool_write_file(int dir_fd, const char* dir_name, const std::string& name, const std::string& bytes);

int tool_new(int argc, char** argv);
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
// pack's check: lints the magazine folder `dir` as `lint DIR` does and prints the
// findings on standard error in lint's form. Returns 1 when pack may go on: no error,
// or `force` 1 (it says so); 0, after saying what to do, when an error refuses it.
// With `replace`, characters code page 1250 lacks are no longer errors that refuse.
int tool_lint_before_pack(const char* dir, int force, int replace);
