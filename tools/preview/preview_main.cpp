// quorle-preview: PNG pictures for looking at the generated files while designing.
//   quorle-preview picture IN OUT.png
//   quorle-preview font FONT.bmp OUT.png COLOUR LINE...   (lines in UTF-8)
//   quorle-preview skin DIR FILE.sdl OUT.png              (the panel as the viewer places it)
//   quorle-preview zoom IN OUT.png X Y W H FACTOR          (a part of a picture, enlarged)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <iconv.h>
#include <png.h>

#include "common/glyph_map.h"
#include "common/image_io.h"
#include "fontgen/font_scan.h"

// Writes 8-bit RGB without alpha, one row at a time from image_get. It returns 0 only when the
// file can't be opened.
static int write_png(const std::string& path, const Image& img) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, img.width, img.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<unsigned char> row((size_t)img.width * 3);
    for (int y = 0; y < img.height; y++) {
        for (int x = 0; x < img.width; x++) {
            uint32_t c = image_get(img, x, y);
            row[3 * x] = red_of(c), row[3 * x + 1] = green_of(c), row[3 * x + 2] = blue_of(c);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return 1;
}

static std::string to_cp1250(const std::string& utf8) {
    iconv_t cd = iconv_open("CP1250", "UTF-8");
    // CP1250 uses one byte per character and UTF-8 uses at least one, so the input length plus one
    // always has room.
    std::string out(utf8.size() + 1, '\0');
    char* in = const_cast<char*>(utf8.data());
    char* o = out.data();
    size_t il = utf8.size(), ol = out.size();
    // iconv stops at the first character it cannot convert, and what was converted before it is
    // kept.
    iconv(cd, &in, &il, &o, &ol);
    iconv_close(cd);
    // ol is the space left over, so this trims the buffer to the converted bytes; "ż", two bytes
    // in UTF-8, becomes one byte.
    out.resize(out.size() - ol);
    return out;
}

// A font cut like the viewer cuts it: glyph runs, space width the mean glyph width.
struct ScannedFont {
    Image picture;
    // Left column and width of each run of inked columns, in left-to-right order; glyph_index
    // values index these.
    std::vector<int> x, w;
    int space = 5;
    // Nonzero for the fixed layout of 8x16 cells stacked vertically by character code, recognised
    // only by the file name ending "dosfont.bmp".
    int grid = 0;
};

static int load_font(const std::string& path, ScannedFont* font) {
    if (!read_bmp(path, &font->picture)) return 0;
    font->grid = path.size() >= 11 && path.compare(path.size() - 11, 11, "dosfont.bmp") == 0;
    if (font->grid) {
        font->space = 8;
        return 1;
    }
    int start = -1, total = 0;
    // The loop runs one column past the width; there the inner loop reads nothing, so ink is 0 and
    // a run reaching the right edge is still closed.
    for (int x = 0; x <= font->picture.width; x++) {
        int ink = 0;
        for (int y = 0; x < font->picture.width && y < font->picture.height; y++)
            ink |= image_get(font->picture, x, y) > 0x020202;
        if (ink && start < 0) start = x;
        if (!ink && start >= 0) {
            font->x.push_back(start);
            font->w.push_back(x - start);
            total += x - start;
            start = -1;
        }
    }
    // Example: runs totalling 600 pixels over 100 glyphs give a space of 6; the result is never
    // below 5. A picture with no runs fails the load.
    font->space = font->x.empty() ? 5 : std::max(5, total / (int)font->x.size());
    return !font->x.empty();
}

static uint32_t tint(uint32_t p, uint32_t c) {
    // Multiplies channel by channel, so a white glyph pixel takes the colour and grey pixels
    // darken it; 128 and 200 give 128 * 200 / 255 = 100.
    return rgb(red_of(p) * red_of(c) / 255, green_of(p) * green_of(c) / 255, blue_of(p) * blue_of(c) / 255);
}

// Returns the x after the last character. Zero pixels are skipped, so the background shows between
// strokes, and columns at or past clip_right are not drawn.
static int draw_text(Image* img, const ScannedFont& font, const std::string& cp1250, int x, int y, uint32_t colour,
                     int clip_right = 1 << 30) {
    for (unsigned char c : cp1250) {
        if (font.grid) {
            for (int j = 0; j < 16; j++)
                for (int i = 0; i < 8; i++) {
                    // Code c occupies rows c * 16 to c * 16 + 15 in the left eight columns.
                    uint32_t p = image_get(font.picture, i, c * 16 + j);
                    if (p && x + i < clip_right) image_set(img, x + i, y + j, tint(p, colour));
                }
            x += 8;
            continue;
        }
        int g = glyph_index(c);
        // Bytes that map past the scanned runs are drawn as a space.
        if (g >= (int)font.x.size()) {
            x += font.space;
            continue;
        }
        for (int j = 0; j < font.picture.height; j++)
            for (int i = 0; i < font.w[g]; i++) {
                uint32_t p = image_get(font.picture, font.x[g] + i, j);
                if (p && x + i < clip_right) image_set(img, x + i, y + j, tint(p, colour));
            }
        // A one-pixel gap follows each glyph.
        x += font.w[g] + 1;
    }
    return x;
}

static int preview_font(int argc, char** argv) {
    ScannedFont font;
    // After the shift, argv[0] is the font, argv[1] the PNG, argv[2] the colour and argv[3]
    // onwards the lines.
    if (argc < 4 || !load_font(argv[0], &font)) return 1;
    // The colour is hexadecimal without a leading '#', such as ffd870.
    uint32_t colour = (uint32_t)std::strtoul(argv[2], nullptr, 16);
    int line_height = font.grid ? 16 : font.picture.height;
    // One line per text argument, plus a 4-pixel margin above and below.
    Image img = image_make(620, 8 + line_height * (argc - 3), rgb(16, 24, 48));
    for (int i = 3; i < argc; i++) draw_text(&img, font, to_cp1250(argv[i]), 6, 4 + line_height * (i - 3), colour);
    // Prints the run count next to font_scan_count, so the two ways of cutting the picture can be
    // compared.
    std::printf("%s: %d glyphs (scan %d), space %d\n", argv[0], (int)font.x.size(), font_scan_count(font.picture), font.space);
    return write_png(argv[1], img) ? 0 : 1;
}

static std::map<std::string, std::string> tag_attributes(const std::string& tag) {
    std::map<std::string, std::string> out;
    // Values are either a quoted string, which may hold spaces, or run to the next space; the
    // quotes are stripped below.
    std::regex pair("([A-Za-z]+)=(\"[^\"]*\"|[^ ]+)");
    for (auto it = std::sregex_iterator(tag.begin(), tag.end(), pair); it != std::sregex_iterator(); ++it) {
        std::string key = (*it)[1], value = (*it)[2];
        // Keys are upper-cased and values keep their case, so x=5 and X=5 are read alike; a
        // repeated key keeps its last value.
        for (char& ch : key) ch = (char)std::toupper((unsigned char)ch);
        if (!value.empty() && value[0] == '"') value = value.substr(1, value.size() - 2);
        out[key] = value;
    }
    return out;
}

// When keyed, zero pixels are transparent; otherwise the whole rectangle is copied.
static void paste_keyed(Image* dst, const Image& src, int sx, int sy, int w, int h, int x, int y, int keyed) {
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) {
            uint32_t p = image_get(src, sx + i, sy + j);
            if (!keyed || p) image_set(dst, x + i, y + j, p);
        }
}

static void outline(Image* img, int x, int y, int w, int h, uint32_t c) {
    for (int i = x; i < x + w; i++) image_set(img, i, y, c), image_set(img, i, y + h - 1, c);
    for (int j = y; j < y + h; j++) image_set(img, x, j, c), image_set(img, x + w - 1, j, c);
}

// Arguments are the skin directory, the SDL file in it and the output PNG. Tags are handled in
// file order, so each cursor is placed from the viewport seen so far (0, 0 if none yet). A picture
// that fails to load ends with status 1.
static int preview_skin(int argc, char** argv) {
    if (argc < 3) return 1;
    std::string dir = argv[0];
    FILE* f = std::fopen((dir + "/" + argv[1]).c_str(), "rb");
    if (!f) return 1;
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    Image screen = image_make(640, 480, 0);
    int vx = 0, vy = 0, vw = 0, vh = 0, tx = 0, ty = 0, tw = 0;
    std::string title_font = "font1.bmp";
    uint32_t title_colour = 0xFFFFFF;
    std::regex tag_re("<([A-Za-z]+)([^>]*)>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag_re); it != std::sregex_iterator(); ++it) {
        std::string kind = (*it)[1];
        for (char& ch : kind) ch = (char)std::toupper((unsigned char)ch);
        auto a = tag_attributes((*it)[2]);
        // An absent attribute reads as an empty string, so its coordinate is 0.
        int x = std::atoi(a["X"].c_str()), y = std::atoi(a["Y"].c_str());
        Image pic;
        if (kind == "BITMAP" || kind == "BUTTON" || kind == "PROGRESSBAR") {
            if (!read_picture(dir + "/" + a["FILE"], &pic)) return 1;
            int keyed = a["T"] == "1";
            if (kind == "BITMAP") paste_keyed(&screen, pic, 0, 0, pic.width, pic.height, x, y, keyed);
            if (kind == "BUTTON") {
                // Button pictures hold the released state in the top half and the pressed state in
                // the bottom half; "help" is shown pressed.
                int state = a["NAME"] == "help" ? 1 : 0;  // one shown pressed
                paste_keyed(&screen, pic, 0, state * pic.height / 2, pic.width, pic.height / 2, x, y, keyed);
            }
            if (kind == "PROGRESSBAR") {
                paste_keyed(&screen, pic, 0, 0, pic.width, pic.height / 2, x, y, keyed);
                // The top half is the empty bar and the bottom half the full one; laying 2/5 of
                // the full half over it shows 40%, so a 600-pixel bar is drawn full to 240.
                paste_keyed(&screen, pic, 0, pic.height / 2, pic.width * 2 / 5, pic.height / 2, x, y, keyed);
            }
        }
        if (kind == "EMPTY") {
            int w = std::atoi(a["W"].c_str()), h = std::atoi(a["H"].c_str());
            if (a["NAME"] == "viewport") vx = x, vy = y, vw = w, vh = h;
            if (a["NAME"] == "title") tx = x, ty = y, tw = w;
            // Named areas are drawn as magenta frames so they can be seen in the picture.
            outline(&screen, x, y, w, h, 0xFF00FF);
        }
        if (kind == "TITLEFONT") title_font = a["NAME"];
        // Skips the first character, the '#', and reads the rest as hexadecimal.
        if (kind == "TITLECOLOR") title_colour = (uint32_t)std::strtoul(a["NAME"].c_str() + 1, nullptr, 16);
        if (kind == "CURSORNORMAL" || kind == "CURSORLINK") {
            std::string files = a["FILE"];
            // FILE lists the animation frames separated by commas; only the first frame is drawn.
            std::string first = files.substr(0, files.find(','));
            if (!read_picture(dir + "/" + first, &pic)) return 1;
            int cx = kind == "CURSORNORMAL" ? vx + 60 : vx + 200;
            paste_keyed(&screen, pic, 0, 0, pic.width, pic.height, cx, vy + 100, 1);
        }
    }
    ScannedFont tf, body;
    if (load_font(dir + "/" + title_font, &tf))
        draw_text(&screen, tf, to_cp1250("Przykładowy tytuł artykułu"), tx, ty, title_colour, tx + tw);
    if (load_font(dir + "/font1.bmp", &body)) {
        const char* sample = "Zażółć gęślą jaźń. The quick brown fox jumps over the lazy dog, 0123456789 (test)";
        // As many whole lines as fit the viewport height: a height of 360 and a 14-pixel font give
        // 25 lines, since 26 * 14 = 364.
        for (int line = 0; line * body.picture.height + body.picture.height <= vh; line++) {
            // Two columns split at the viewport's middle, white on the left and grey on the right,
            // each clipped at its own right edge.
            draw_text(&screen, body, to_cp1250(sample), vx + 2, vy + line * body.picture.height, 0xFFFFFF, vx + vw / 2 - 4);
            draw_text(&screen, body, to_cp1250(sample), vx + vw / 2 + 2, vy + line * body.picture.height, 0xC0C0C0, vx + vw);
        }
    }
    return write_png(argv[2], screen) ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "picture") == 0) {
        Image img;
        return read_picture(argv[2], &img) && write_png(argv[3], img) ? 0 : 1;
    }
    // zoom needs seven arguments after its name: IN, OUT, X, Y, W, H and FACTOR.
    if (argc >= 9 && std::strcmp(argv[1], "zoom") == 0) {
        Image img;
        if (!read_picture(argv[2], &img)) return 1;
        int x = std::atoi(argv[4]), y = std::atoi(argv[5]), w = std::atoi(argv[6]), h = std::atoi(argv[7]), k = std::atoi(argv[8]);
        Image out = image_make(w * k, h * k, 0);
        for (int j = 0; j < h * k; j++)
            for (int i = 0; i < w * k; i++) image_set(&out, i, j, image_get(img, x + i / k, y + j / k));
        return write_png(argv[3], out) ? 0 : 1;
    }
    if (argc >= 2 && std::strcmp(argv[1], "font") == 0) return preview_font(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "skin") == 0) return preview_skin(argc - 2, argv + 2);
    std::fprintf(stderr, "usage: quorle-preview picture IN OUT.png | font FONT OUT.png RRGGBB LINE... | skin DIR FILE.sdl OUT.png\n");
    return 2;
}
