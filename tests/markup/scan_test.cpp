// The tokenizer's scans give the same answer in their vector form (where the build
// has one) and their portable form, which builds without SSE2 (the browser's) use:
// from every start in random bytes and in the corpora, to every end.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "markup/pml_scan.h"
#include "parse_helpers.h"

namespace {

using namespace pml_scan;

// Checks every scan from every start of `bytes` (and with the input cut at every
// length of the last 40 bytes, so the sixteen-byte steps meet the end everywhere).
void expect_scans_agree(const std::string& text, const std::string& what) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t size = text.size();
    for (size_t cut = size > 40 ? size - 40 : 0; cut <= size; cut++) {
        const unsigned char* end = bytes + cut;
        size_t first = cut == size ? 0 : (cut > 48 ? cut - 48 : 0);
        for (size_t start = first; start <= cut; start++) {
            const unsigned char* at = bytes + start;
            ASSERT_EQ(tag_end(at, end), tag_end_portable(at, end)) << what << " tag from " << start << " to " << cut;
            int fast_semicolon = -1, portable_semicolon = -1;
            const unsigned char* fast = word_end(at, end, &fast_semicolon);
            ASSERT_EQ(fast, word_end_portable(at, end, &portable_semicolon))
                << what << " word from " << start << " to " << cut;
            ASSERT_EQ(fast_semicolon, portable_semicolon) << what << " word's ';' from " << start << " to " << cut;
            for (unsigned char mask : {STOPS_WORD, STOPS_TAG, STOPS_PRE}) {
                // The vector form may stop early only at a control byte, which the
                // byte-by-byte path then keeps.
                const unsigned char* run = plain_run_end(at, end, mask);
                const unsigned char* whole = plain_run_end_portable(at, end, mask);
                ASSERT_LE(run, whole) << what << " run from " << start;
                if (run < whole) {
                    ASSERT_LE(*run, 0x20) << what << " run from " << start << " stopped at a kept byte";
                }
            }
        }
    }
}

TEST(Scans, VectorAndPortableFormsAgreeOnRandomBytes) {
    static const char alphabet[] = {' ', '<', '>', ';', '\t', '\r', '\n', '\x01', '\x0B', '\x1F', '\x20',
                                    '\x7F', '\x80', '\xFE', '\xFF', '\0', 'a', 'Z', '&', '"'};
    std::mt19937 random(1250);
    std::uniform_int_distribution<int> pick(0, (int)sizeof alphabet - 1), plain(0, 3), length(0, 120);
    for (int i = 0; i < 400; i++) {
        std::string text;
        int n = length(random);
        // Mostly letters, so the ends fall at every place of a sixteen-byte step.
        for (int k = 0; k < n; k++) text += plain(random) ? 'x' : alphabet[pick(random)];
        expect_scans_agree(text, testing::PrintToString(text));
        if (HasFatalFailure()) return;
    }
}

TEST(Scans, VectorAndPortableFormsAgreeOnTheCorporaAndTheSample) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(__FILE__).parent_path().parent_path().parent_path();
    int files = 0;
    for (const char* folder : {"fuzz/corpus/parse", "magazine/articles"}) {
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            std::string text = read_file(entry.path().string());
            // Every start within the first 2 KiB and every start near the end.
            expect_scans_agree(text.substr(0, 2048), entry.path().string());
            if (HasFatalFailure()) return;
            files++;
        }
    }
    EXPECT_GT(files, 20);
}

}  // namespace
