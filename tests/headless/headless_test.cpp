// The core linked with the headless backend alone, as quorle-tool is: every function
// of the neutral platform headers is called here, so this program links only when the
// backend implements them all, and each does what a program without a window, sound
// or dialogs should (no window, no sound, dialogs that answer "start with the stored
// settings"), while the native half (pictures, CRC, settings file) works.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/settings.h"
#include "platform/codepage.h"
#include "platform/crc32.h"
#include "platform/dialogs.h"
#include "platform/directory.h"
#include "platform/file_write.h"
#include "platform/install_paths.h"
#include "platform/jpeg_decode.h"
#include "platform/page_article.h"
#include "platform/page_covers.h"
#include "platform/page_shape.h"
#include "platform/png_decode.h"
#include "platform/picture_write.h"
#include "platform/present.h"
#include "platform/registry.h"
#include "platform/registry_file.h"
#include "platform/regular_file.h"
#include "platform/shell_open.h"
#include "platform/signals.h"
#include "platform/sound.h"
#include "platform/sound_device.h"
#include "platform/window.h"
#include "platform/window_queue.h"
#include "search/search.h"
#include "shell/config_dialog.h"

namespace {

// A folder of its own under the system's temporary folder, removed afterwards.
struct Folder {
    std::string path;
    Folder() {
        // mkdtemp fills in the X's in place, so the pattern must be a writable array. When no
        // folder can be made, path stays empty.
        char name[] = "/tmp/quorle-headless-XXXXXX";
        path = mkdtemp(name) ? name : "";
    }
    // Removes the folder with everything made in it, so nothing a test writes outlives it.
    ~Folder() { std::filesystem::remove_all(path); }
    std::string file(const char* name) const { return path + "/" + name; }
};

// Read in binary, so the bytes can be compared exactly with what was written.
std::string read_whole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts calls of the leaving hook, which must never run in a program without a window.
int leaving_calls = 0;
void count_leaving() { leaving_calls++; }

TEST(HeadlessWindow, NoWindowComesUpAndNoMessageArrives) {
    // Both calls report failure with 0, and the last error then holds some text saying why.
    EXPECT_EQ(window_init(), 0);
    EXPECT_EQ(window_create("Quorle", 640, 480, 0), 0);
    EXPECT_EQ(window_exists(), 0);
    EXPECT_EQ(window_events_up(), 0);
    EXPECT_STRNE(window_last_error(), "");

    // Pushes of every kind, real or scripted, find no window system to queue into.
    WinMessage message{};
    // The raw queue push and every scripted push go nowhere, so even after a pump the poll finds
    // no message.
    message.type = WM_KEYDOWN;
    window_queue_push(message);
    window_push_key(VK_ESCAPE, 1);
    window_push_mouse_move(10, 20);
    window_push_button(0, 1, 10, 20);
    window_push_side_button(1, 1, 10, 20);
    window_push_wheel(-2);
    window_push_close();
    window_post_quit();
    window_pump_events();
    EXPECT_EQ(window_poll(&message), 0);
    window_queue_clear();

    window_capture_mouse(1);
    window_show_pointer(0);
    int x = -1, y = -1;
    window_set_position(100, 100);
    // Setting a position has no effect, and reading it gives 0, 0 rather than the 100, 100 set.
    window_get_position(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    window_wait(1000);
    // With no event source the wait must still return after its timeout instead of blocking.
    EXPECT_GE(window_wait_event(1000), 0) << "no event comes; the wait ends";
    // Installing and then removing the hook must not call it.
    window_set_leaving(count_leaving);
    window_set_leaving(nullptr);
    EXPECT_EQ(leaving_calls, 0) << "a program that ends through its own return never leaves";
    window_destroy();
}

TEST(HeadlessWindow, AMessageBoxIsALineOnStandardError) {
    // The caption comes first, then a colon and the text, on one line of standard error.
    testing::internal::CaptureStderr();
    window_message_box("Disk not found", "Quorle");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Quorle: Disk not found\n");
}

TEST(HeadlessWindow, KeysAreNamedWithoutAWindowSystem) {
    // A one-letter name gives the upper-case letter's code, and an unknown name gives 0. The
    // by-code names ("ArrowLeft", "ControlRight") are a separate naming: right Control maps to the
    // plain Control key, and "KeyQ" is not known there. Keypad digit 8 is Up, and 5 has no key.
    EXPECT_EQ(window_key_code("Escape"), VK_ESCAPE);
    EXPECT_EQ(window_key_code("q"), 'Q');
    EXPECT_EQ(window_key_code("Keypad"), 0);
    EXPECT_NE(std::strstr(window_key_names(), "PageDown"), nullptr);
    EXPECT_EQ(window_key_by_code("ArrowLeft"), VK_LEFT);
    EXPECT_EQ(window_key_by_code("ControlRight"), VK_CONTROL);
    EXPECT_EQ(window_key_by_code("KeyQ"), 0);
    EXPECT_EQ(window_keypad_key('8'), VK_UP);
    EXPECT_EQ(window_keypad_key('5'), 0);
    ASSERT_GT(WINDOW_KEY_COUNT, 0);
    EXPECT_EQ(WINDOW_KEYS[0].vk, VK_ESCAPE);
}

// A termination signal closes the run as the close box does, window or none.
TEST(HeadlessWindowDeathTest, ASignalStillBecomesTheCloseMessage) {
    // Runs in a child process. The raised SIGTERM must be seen as received and become exactly one
    // close message: the second poll finds nothing, and the close has already been taken. Exit
    // code 7 means both held, 1 that either failed.
    EXPECT_EXIT(
        {
            signals_install();
            raise(SIGTERM);
            WinMessage message{};
            int closed = signals_received() && window_poll(&message) && message.type == WM_CLOSE;
            int once = !window_poll(&message) && !signals_take_close();
            std::exit(closed && once ? 7 : 1);
        },
        testing::ExitedWithCode(7), "");
}

TEST(HeadlessPresent, NothingIsShownAndTheClockDoesNotWait) {
    // Each call answers 0, as nothing is opened, shown or read back.
    EXPECT_EQ(present_place_window(640, 480), 0);
    EXPECT_EQ(present_set_fullscreen(), 0);
    EXPECT_EQ(present_open(640, 480), 0);
    int left = 0, top = 0, right = 0, bottom = 0, width = 0, height = 0;
    EXPECT_EQ(present_window_rect(&left, &top, &right, &bottom), 0);
    EXPECT_EQ(present_screen_size(&width, &height), 0);
    uint8_t pixels[4 * 4 * 4] = {};
    PresentFrame frame{pixels, 16, 4, 4, 32, 0, nullptr, nullptr};
    EXPECT_EQ(present_frame(&frame), 0);
    uint32_t shown[16];
    EXPECT_EQ(present_read_back(shown, 16, &width, &height), 0);
    present_wait_tick();
    present_close();

    // Without the environment variable the desktop reports 32 bits with green at 0x00FF00.
    unsetenv("QUORLE_DESKTOP_BPP");
    int bits = 0;
    uint32_t green = 0;
    present_desktop_format(&bits, &green);
    EXPECT_EQ(bits, 32);
    EXPECT_EQ(green, 0x00FF00u);
    int x, y, w, h;
    // 640x480 is doubled to 1280x960 to fill the 1280 width, and centred in the height: (1024 -
    // 960) / 2 = 32.
    present_fit(1280, 1024, 640, 480, &x, &y, &w, &h);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{0, 32, 1280, 960}));
    PresentScaling scaling = PRESENT_SCALE_SMOOTH;
    EXPECT_EQ(present_scaling_parse("sharp", &scaling), 1);
    present_set_scaling(scaling);
    EXPECT_EQ(present_scaling(), PRESENT_SCALE_SHARP);
    EXPECT_STREQ(present_scaling_name(present_scaling()), "sharp");
    // On 1920x1080 a sharp picture takes the whole factor 2 (1080 / 480 = 2.25), giving 1280x960
    // at ((1920 - 1280) / 2, (1080 - 960) / 2) = (320, 60).
    EXPECT_EQ(present_scaling_default(1920, 1080, 640, 480), PRESENT_SCALE_SHARP);
    present_place(1920, 1080, 640, 480, PRESENT_SCALE_SHARP, &x, &y, &w, &h);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{320, 60, 1280, 960}));
    // Put back to smooth so that later tests do not run with sharp scaling.
    present_set_scaling(PRESENT_SCALE_SMOOTH);
}

TEST(HeadlessSound, TheLibraryNeverComesUpAndStaysSilent) {
    // Read before the sequence, so the difference measures only the calls made here.
    long calls = sound_call_count();
    // The real library never loads, so its version is not the expected one until
    // sound_fake_version overrides it. It is reset with 0 afterwards.
    EXPECT_NE(sound_get_version(), (uint32_t)SOUND_VERSION);
    EXPECT_EQ(sound_init(SOUND_DEFAULT_DEVICE, 22050, 0), 0);
    sound_start();
    // Only the start of a module's header, so nothing is loaded and the handle is 0.
    const char module[] = "Extended Module: ";
    uint32_t handle = sound_music_load(1, module, 0, sizeof module, SOUND_MUSIC_LOOP);
    EXPECT_EQ(handle, 0u);
    sound_music_play(handle);
    sound_channel_stop(handle);
    EXPECT_EQ(sound_channel_is_active(handle), 0);
    EXPECT_EQ(sound_channel_position(handle), -1.0);
    sound_music_free(handle);
    int16_t out[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    // Four frames of two samples clear all eight values, so mixing writes silence over the whole
    // buffer even though nothing plays.
    EXPECT_EQ(sound_mix(out, 4), 0);
    for (int16_t sample : out) EXPECT_EQ(sample, 0);
    sound_stop();
    EXPECT_EQ(sound_call_count() - calls, 10);
    sound_fake_version(SOUND_VERSION);
    EXPECT_EQ(sound_get_version(), (uint32_t)SOUND_VERSION);
    sound_fake_version(0);
}

TEST(HeadlessSound, TheBackendHasNoOutput) {
    EXPECT_EQ(sound_device_version(), 0u);
    EXPECT_EQ(sound_device_open(22050), 0);
    sound_device_start();
    EXPECT_EQ(sound_device_load(0, "x", 1, 0), 0);
    sound_device_play(0);
    sound_device_halt(0);
    EXPECT_EQ(sound_device_active(0), 0);
    EXPECT_EQ(sound_device_position(0), -1.0);
    sound_device_free(0);
    int16_t out[4] = {9, 9, 9, 9};
    // Two frames of two samples reach index 3, the last value, which must be zeroed.
    EXPECT_EQ(sound_device_mix(out, 2), 0);
    EXPECT_EQ(out[3], 0);
    sound_device_close();
}

// Hooks that fail the test if the headless dialogs ever call them.
void never_driven(void*) { ADD_FAILURE() << "no dialog runs, so no driver is called"; }
void never_handled(const DialogSearchCommand*) { ADD_FAILURE() << "no dialog shows, so no command comes"; }

TEST(HeadlessDialogs, NoDialogIsShownOrOpenForTheHooks) {
    EXPECT_EQ(dialog_display_open(), 0);
    EXPECT_EQ(dialog_text_width("Uruchom"), 0);
    int average = -1, line_height = -1;
    dialog_font_metrics(&average, &line_height);
    EXPECT_EQ(average, 0);
    EXPECT_EQ(line_height, 0);
    // The values match x = 227 × 6 / 4 = 340.5 rounded up to 341, and y = 144 × 13 / 8 = 234.
    EXPECT_EQ(dialog_pixels_x(DialogScale{6, 13}, 227), 341);
    EXPECT_EQ(dialog_pixels_y(DialogScale{6, 13}, 144), 234);

    DialogConfigForm form{};
    ConfigDialogState state{};
    dialog_config_set_driver(never_driven, nullptr);
    // Without a display the run answers DIALOG_UNAVAILABLE before any driver would run.
    EXPECT_EQ(dialog_config_run(&form, &state), DIALOG_UNAVAILABLE);
    dialog_config_set_driver(nullptr, nullptr);
    int x, y, w, h;
    std::vector<unsigned char> rgb;
    // Every control query answers nothing: 0, or -1 for the focus, which means no control has it.
    EXPECT_EQ(dialog_config_click(0), 0);
    EXPECT_EQ(dialog_config_key('\r'), 0);
    EXPECT_EQ(dialog_config_focus(), -1);
    EXPECT_EQ(dialog_config_close_box(), 0);
    EXPECT_EQ(dialog_config_read(&state), 0);
    EXPECT_EQ(dialog_config_control_box(0, &x, &y, &w, &h), 0);
    EXPECT_EQ(dialog_config_capture(&rgb, &w, &h), 0);
    EXPECT_EQ(dialog_config_size(&w, &h), 0);

    DialogSearchForm search{};
    const char* line = "Ala i kot";
    // Showing fails with 0, and the handler is never called for anything that follows.
    EXPECT_EQ(dialog_search_show(&search, never_handled), 0);
    EXPECT_EQ(dialog_search_shown(), 0);
    dialog_search_pump();
    dialog_search_set_boxes(1, 0, 2);
    dialog_search_set_lines(&line, 1);
    std::vector<std::string> lines;
    int bta, btb, btc;
    EXPECT_EQ(dialog_search_set_text("ala"), 0);
    EXPECT_EQ(dialog_search_click(SEARCH_ID_FIND), 0);
    EXPECT_EQ(dialog_search_key('\x1b'), 0);
    EXPECT_EQ(dialog_search_click_row(0, 1), 0);
    EXPECT_EQ(dialog_search_lines(&lines), 0);
    EXPECT_EQ(dialog_search_read_boxes(&bta, &btb, &btc), 0);
    EXPECT_EQ(dialog_search_focus(), -1);
    EXPECT_EQ(dialog_search_capture(&rgb, &w, &h), 0);
    dialog_search_hide();
    EXPECT_EQ(search_dialog_show_window(), 0) << "the search dialog has nowhere to show";
}

// Start-up's dialog step without a display starts with the stored settings, as the
// dialog's "Uruchom" does, and writes nothing.
TEST(HeadlessDialogs, TheConfigurationStepStartsWithTheStoredSettings) {
    Folder folder;
    std::string registry = folder.file("registry.reg");
    // Stored settings with music off and a sleep of 700, to be read back unchanged into
    // g_settings.
    std::string stored = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n\"music\"=\"0\"\n\"sleep\"=\"700\"\n";
    std::ofstream(registry) << stored;
    setenv("QUORLE_REGISTRY", registry.c_str(), 1);
    // The stored file exists, so this is not a first run.
    ASSERT_EQ(settings_first_run(), 0);
    testing::internal::CaptureStderr();
    config_dialog_show();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("no display for the configuration dialog; starting with the stored settings"),
              std::string::npos)
        << said;
    EXPECT_EQ(g_settings.music, 0);
    EXPECT_EQ(g_settings.sleep, 700);
    // Starting with the stored settings must not rewrite the file, not even to normalise it.
    EXPECT_EQ(read_whole(registry), stored);
    EXPECT_EQ(dialog_config_first_overflow(), -1);
    // The store is closed and the global cleared so that no later test picks up this file.
    settings_close(g_settings_store);
    g_settings_store = nullptr;
    unsetenv("QUORLE_REGISTRY");
}

TEST(HeadlessShell, AddressesAreNotHandedToADesktop) { EXPECT_EQ(shell_open_address("http://example.org/"), 0); }

// A small JPEG from libjpeg-turbo's compressor: width x height of one colour.
std::string make_jpeg(int width, int height, unsigned char red, unsigned char green, unsigned char blue) {
    // Quality 100 keeps the decoded colours within a few levels of the ones written.
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and grows it as needed; it is freed with std::free once
    // its bytes are copied.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = (JDIMENSION)width;
    cinfo.image_height = (JDIMENSION)height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row((size_t)width * 3);
    for (int x = 0; x < width; x++) row[x * 3] = red, row[x * 3 + 1] = green, row[x * 3 + 2] = blue;
    // The same one-colour row is written for every scanline.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string bytes((const char*)buffer, size);
    std::free(buffer);
    return bytes;
}

struct Reader {
    std::string bytes;
    size_t at = 0;
};

// Hands out up to size bytes from where the last read stopped, and 0 once all are given.
long read_bytes(void* context, unsigned char* buffer, long size) {
    auto* reader = static_cast<Reader*>(context);
    size_t count = std::min((size_t)size, reader->bytes.size() - reader->at);
    std::memcpy(buffer, reader->bytes.data() + reader->at, count);
    reader->at += count;
    return (long)count;
}

struct Pixels {
    std::vector<uint32_t> block;
    int width = 0, height = 0;
    int refuse = 0;
};

// The size asked for is recorded before a refusal, so a refusing caller still sees it. The block
// is filled with all ones so that any bit the decoder does not write shows up.
uint32_t* give_pixels(void* context, int width, int height) {
    auto* pixels = static_cast<Pixels*>(context);
    pixels->width = width;
    pixels->height = height;
    if (pixels->refuse) return nullptr;
    pixels->block.assign((size_t)width * height, 0xFFFFFFFFu);
    return pixels->block.data();
}

TEST(HeadlessNative, JpegPicturesAreDecoded) {
    // Pixels come out as 0x00RRGGBB. JPEG is lossy, so each channel may differ by 3.
    Reader reader{make_jpeg(8, 4, 200, 100, 50)};
    JpegInput input{read_bytes, &reader};
    Pixels pixels;
    char reason[JPEG_REASON_SIZE] = "";
    ASSERT_EQ(jpeg_decode(&input, give_pixels, &pixels, reason), 1) << reason;
    EXPECT_EQ(pixels.width, 8);
    EXPECT_EQ(pixels.height, 4);
    for (uint32_t p : pixels.block) {
        EXPECT_EQ(p >> 24, 0u) << "no padding byte left set";
        EXPECT_NEAR((int)(p >> 16 & 0xFF), 200, 3);
        EXPECT_NEAR((int)(p >> 8 & 0xFF), 100, 3);
        EXPECT_NEAR((int)(p & 0xFF), 50, 3);
    }

    Reader refused{make_jpeg(8, 4, 0, 0, 0)};
    JpegInput refused_input{read_bytes, &refused};
    Pixels none;
    none.refuse = 1;
    // When the caller cannot hold the picture, the decode fails without a reason of its own.
    EXPECT_EQ(jpeg_decode(&refused_input, give_pixels, &none, reason), 0);
    EXPECT_STREQ(reason, "") << "the caller says why it could not hold the picture";

    Reader text{"not a picture at all"};
    JpegInput text_input{read_bytes, &text};
    EXPECT_EQ(jpeg_decode(&text_input, give_pixels, &pixels, reason), 0);
    EXPECT_STRNE(reason, "");
}

// The PNG seam is libpng here as on the desktop: bytes that are no PNG give a reason.
TEST(HeadlessNative, PngBytesThatAreNoPictureAreRefusedWithAReason) {
    // The PNG signature with nothing valid after it. The JPEG input type serves the PNG decoder
    // too.
    Reader text{"\x89PNG\r\n\x1a\n but nothing after the signature"};
    JpegInput input{read_bytes, &text};
    Pixels pixels;
    char reason[JPEG_REASON_SIZE] = "";
    EXPECT_EQ(png_decode(&input, give_pixels, &pixels, reason), 0);
    EXPECT_STRNE(reason, "");
}

// Without a page around the picture nobody listens to the article shown, and a request
// is kept until the program takes it.
TEST(HeadlessPage, ArticleRequestsWaitToBeTakenAndNobodyListens) {
    // Reporting the shown article with nobody listening makes nothing pending.
    page_article_shown("index.pml", "Tytu\xB3", 1);
    EXPECT_EQ(page_article_pending(), 0);
    page_article_request("readers.pml#history");
    EXPECT_EQ(page_article_pending(), 1);
    char target[PAGE_ARTICLE_NAME_SIZE];
    // A request is handed out once and then cleared.
    ASSERT_EQ(page_article_take_request(target, sizeof target), 1);
    EXPECT_STREQ(target, "readers.pml#history");
    EXPECT_EQ(page_article_pending(), 0);
    EXPECT_EQ(page_article_take_request(target, sizeof target), 0);
    page_article_listen(nullptr);
}

// The anchor of the link followed goes with its own article only, so that the page's
// address reads "readers.pml#history" there and nowhere else.
TEST(HeadlessPage, TheAnchorOfTheLinkFollowedGoesWithItsArticleOnly) {
    // The anchor belongs to the exact article name without its anchor part. Any other name, a null
    // or an empty one gives "", and opening an article without an anchor drops the earlier one.
    page_article_opening("readers.pml#history");
    EXPECT_STREQ(page_article_anchor("readers.pml"), "#history");
    EXPECT_STREQ(page_article_anchor("readers"), "");
    EXPECT_STREQ(page_article_anchor("readers.pml#history"), "");
    EXPECT_STREQ(page_article_anchor("index.pml"), "");
    EXPECT_STREQ(page_article_anchor(nullptr), "");
    page_article_opening("help.pml");
    EXPECT_STREQ(page_article_anchor("readers.pml"), "");
    EXPECT_STREQ(page_article_anchor("help.pml"), "");
    page_article_opening(nullptr);
    EXPECT_STREQ(page_article_anchor(""), "");
}

// A request to skip the start covers counts only while they show, and is taken once.
TEST(HeadlessPage, ACoversSkipIsTakenOnceAndOnlyWhileTheyShow) {
    // A skip while no covers show is dropped rather than kept for later.
    page_covers_showing(0);
    page_covers_skip();
    EXPECT_EQ(page_covers_take_skip(), 0);
    page_covers_showing(1);
    EXPECT_EQ(page_covers_shown(), 1);
    page_covers_skip();
    EXPECT_EQ(page_covers_take_skip(), 1);
    EXPECT_EQ(page_covers_take_skip(), 0);
    page_covers_showing(0);
}

// The page's shape: one column on a page held upright, as its backend says.
TEST(HeadlessPage, ThePageIsNarrowOnlyWhileItsBackendSaysSo) {
    // Narrow is off until set, and it follows each setting both ways.
    EXPECT_EQ(page_shape_is_narrow(), 0);
    page_shape_narrow(1);
    EXPECT_EQ(page_shape_is_narrow(), 1);
    page_shape_narrow(0);
    EXPECT_EQ(page_shape_is_narrow(), 0);
}

// 0xCBF43926 is the standard CRC-32 check value of "123456789". Combining the CRCs of the 4- and
// 5-byte parts, given the second part's length, must give the same value.
TEST(HeadlessNative, TheLibraryCrcHasZlibsConventions) {
    const unsigned char digits[] = "123456789";
    uint32_t crc = 0;
    ASSERT_EQ(crc32_library_update(&crc, digits, 9), 1);
    EXPECT_EQ(crc, 0xCBF43926u);
    uint32_t first = 0, second = 0, joined = 0;
    crc32_library_update(&first, digits, 4);
    crc32_library_update(&second, digits + 4, 5);
    ASSERT_EQ(crc32_library_combine(first, second, 5, &joined), 1);
    EXPECT_EQ(joined, 0xCBF43926u);
}

TEST(HeadlessNative, ShotsAreFilesAndPngIsWritten) {
    // The platform keeps no shots itself (0), while the PNG writer still writes a real file.
    EXPECT_EQ(shot_kept_by_platform(), 0);
    const unsigned char rgb[2 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
    EXPECT_EQ(shot_keep("shot.png", rgb, 2, 2), 0);
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(png_write_rgb(file, rgb, 2, 2), 1);
    std::rewind(file);
    unsigned char signature[8] = {};
    ASSERT_EQ(std::fread(signature, 1, 8, file), 8u);
    // A written PNG begins with the 8-byte PNG signature.
    EXPECT_EQ(std::memcmp(signature, "\x89PNG\r\n\x1a\n", 8), 0);
    std::fclose(file);
}

TEST(HeadlessNative, TheSettingsFileIsKeptOnDisk) {
    Folder folder;
    // The config/quorle2 folders under the temporary folder are not made here.
    std::string path = folder.file("config/quorle2/registry.reg");
    setenv("QUORLE_REGISTRY", path.c_str(), 1);
    char where[REGISTRY_PATH_SIZE];
    ASSERT_EQ(registry_file_path(where, sizeof where), 1);
    EXPECT_EQ(std::string(where), path);
    std::string text;
    int exists = -1;
    // A settings file that does not exist yet loads with success and exists set to 0.
    EXPECT_EQ(registry_file_load(path.c_str(), &text, &exists), 1);
    EXPECT_EQ(exists, 0);
    ASSERT_EQ(registry_file_replace(path.c_str(), "REGEDIT4\n"), 1);
    EXPECT_EQ(registry_file_load(path.c_str(), &text, &exists), 1);
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(text, "REGEDIT4\n");

    // The registry calls work on that file without a window system; the value is written and read
    // back as text.
    EXPECT_EQ(registry_create_key("HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2"), 1);
    EXPECT_EQ(registry_key_exists("HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2"), 1);
    EXPECT_EQ(registry_write_value("HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2", "mode", "2"), 1);
    char value[16];
    EXPECT_EQ(registry_read_value("HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2", "mode", value, sizeof value), 1);
    EXPECT_STREQ(value, "2");
    EXPECT_EQ(registry_file_damaged(), 0);
    unsetenv("QUORLE_REGISTRY");
}

// The portable halves every backend builds on, here without any window system.
TEST(HeadlessPortable, FilesFoldersAndTextWork) {
    Folder folder;
    // 0xB3 in code page 1250 is two bytes in UTF-8. With a length of 2 only "ab" is converted.
    EXPECT_EQ(cp1250_to_utf8("\xB3"), "\xC5\x82");
    EXPECT_EQ(cp1250_to_utf8("ab\xB3", 2), "ab");
    EXPECT_EQ(utf8_to_cp1250("\xC5\x82"), "\xB3");

    char here[4096];
    ASSERT_EQ(directory_get_current(here, sizeof here), 1);
    ASSERT_EQ(directory_set_current(folder.path.c_str()), 1);
    // Makes the Articles folder inside the current folder and enters it. The earlier folder is
    // entered again afterwards.
    ASSERT_EQ(directory_enter_own("Articles"), 1);
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("Articles")));
    ASSERT_EQ(directory_set_current(here), 1);

    FileReplace out;
    // The new content becomes the file only on commit. An aborted replacement in the made "sub"
    // folder leaves no b.txt.
    ASSERT_EQ(file_replace_begin(&out, folder.file("a.txt").c_str(), 0644), 1);
    std::fputs("one", out.stream);
    ASSERT_EQ(file_replace_commit(&out), 1);
    int dir = file_open_folder(folder.path.c_str());
    ASSERT_GE(dir, 0);
    int sub = file_open_folder_at(dir, "sub", 1);
    ASSERT_GE(sub, 0);
    ASSERT_EQ(file_replace_begin_at(&out, sub, "b.txt", 0644), 1);
    file_replace_abort(&out);
    EXPECT_FALSE(std::filesystem::exists(folder.file("sub/b.txt")));
    close(sub);
    close(dir);
    // Opened in place, a.txt can be locked, synced and truncated, which leaves it empty.
    int fd = file_open_in_place(folder.file("a.txt").c_str());
    ASSERT_GE(fd, 0);
    EXPECT_EQ(file_lock(fd, 0), 1);
    EXPECT_EQ(file_sync(fd), 1);
    EXPECT_EQ(file_truncate(fd), 1);
    close(fd);
    EXPECT_EQ(read_whole(folder.file("a.txt")), "");
    EXPECT_STRNE(file_write_reason(ELOOP), "");
    EXPECT_STREQ(file_write_step_verb(FILE_STEP_REPLACE), "replace");

    FILE* file = regular_file_open(folder.file("a.txt").c_str());
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    // A folder is refused, so only regular files open.
    EXPECT_EQ(regular_file_open(folder.path.c_str()), nullptr) << "a folder is no regular file";
    char sample[4096];
    // The sample path must name the quorle.res archive.
    EXPECT_EQ(install_sample_path(sample, sizeof sample), 1);
    EXPECT_NE(std::strstr(sample, "quorle.res"), nullptr);
}

}  // namespace
