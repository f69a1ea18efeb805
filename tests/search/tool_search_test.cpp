// quorle-tool search: the dialog's search from the command line.
#include <gtest/gtest.h>

#include "support/fixtures.h"

namespace {

// Each line of output is the label, a tab and the file name, with the CP1250 title shown in UTF-8.
// b.pml has no title, so its file name is its label, and c.txt is never searched. Status 1 prints
// the not-found line. Status 2 marks bad arguments, whose output is not compared.
TEST(ToolSearch, PrintsTitleAndFileOrTheNotFoundLine) {
    TempDir dir;
    ASSERT_EQ(make_archive(dir.file("mag.res"), {{"a.pml", "<TITLE NAME=\"\xAF\xF3\xB3w\">Zalana"},
                                                 {"b.pml", "<AUTHOR NAME=Kowalski>ALA"},
                                                 {"c.txt", "ala"}}),
              1);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
    } cases[] = {
        {{"ala"}, 0, "Żółw\ta.pml\nb.pml\tb.pml\n"},
        {{"ala", "--whole-words"}, 0, "b.pml\tb.pml\n"},
        {{"kow", "--author"}, 0, "b.pml\tb.pml\n"},
        {{"ala", "--author"}, 1, "'ala' not found :(\n"},
        {{"xyz"}, 1, "'xyz' not found :(\n"},
        {{}, 2, ""},
        {{"a", "b"}, 2, ""},
        {{"a", "--bogus"}, 2, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {QUORLE_TOOL_BIN, "search", "--archive", "mag.res"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string out;
        int status = run_program(dir.path, argv, &out);
        EXPECT_EQ(status, c.status) << testing::PrintToString(c.args) << "\n" << out;
        if (c.status != 2) {
            EXPECT_EQ(out, c.out) << testing::PrintToString(c.args);
        }
    }
}

}  // namespace
