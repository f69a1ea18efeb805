// Skin "Nocturne" (panel.sdl: steel and night blue, buttons along the bottom) and
// skin "Amber" (panel1.sdl: dark wood and amber, buttons in a column at the right).
// One table per skin places everything; the pictures and the SDL file are both
// made from it, so the buttons always sit on their places in the background.
#include "skingen/skin_pictures.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "common/image_io.h"
#include "common/text.h"
#include "skingen/icons.h"

struct Place {
    const char* name;
    int x, y;
};

struct Rect {
    int x, y, w, h;
};

struct SkinLayout {
    const char* sdl;          // the skin file written
    const char* prefix;       // file name prefix of its pictures
    const char* background;   // file name of "tlo0"
    const char* comment;
    // The bar's h covers both stacked halves, so each half is h / 2 high: 6 pixels for 12.
    Rect viewport, title, bar;
    int button_w, button_h;
    std::vector<Place> buttons;
    const char* title_colour;
    // Pairs of source and destination colours, each written as one REPLACECOLOR tag.
    std::vector<std::pair<const char*, const char*>> colour_rules;
};

// Picked by the last digit of a "music0N" button: music01 is theme.xm and music03 is pulse.xm.
static const char* MUSIC_FILES[] = {"theme.xm", "drift.xm", "pulse.xm", "polka.xm"};

// Buttons are 34x30 at y = 447, ending at 477 inside the 480-pixel screen. The separators at x =
// 208, 300 and 540 fall in the gaps, for example between down (ending at 202) and help (starting
// at 222).
static const SkinLayout NOCTURNE = {
    "panel.sdl", "s0_", "s0_back.bmp", "Nocturne: steel and night blue, buttons along the bottom",
    {20, 64, 600, 360}, {184, 15, 436, 24}, {20, 433, 600, 12}, 34, 30,
    {{"menu", 16, 447}, {"left", 54, 447}, {"right", 92, 447}, {"up", 130, 447}, {"down", 168, 447},
     {"help", 222, 447}, {"music", 260, 447}, {"music01", 314, 447}, {"music02", 352, 447},
     {"music03", 390, 447}, {"music04", 428, 447}, {"move", 552, 447}, {"exit", 590, 447}},
    "#ffd870", {{"#8f8f8f", "#7cc4ff"}, {"#5f5f5f", "#5e7ea8"}}};

// Two columns of 32x32 buttons at x = 562 and 600, lying on the plate drawn from x = 556 by
// amber_background.
static const SkinLayout AMBER = {
    "panel1.sdl", "s1_", "s1_back.jpg", "Amber: dark wood and amber, buttons in a column at the right",
    {18, 52, 528, 400}, {20, 14, 520, 24}, {18, 460, 528, 12}, 32, 32,
    {{"left", 562, 60}, {"right", 600, 60}, {"up", 562, 100}, {"down", 600, 100}, {"menu", 562, 150},
     {"help", 600, 150}, {"music", 562, 200}, {"move", 600, 200}, {"music01", 562, 250}, {"music02", 600, 250},
     {"music03", 562, 290}, {"music04", 600, 290}, {"exit", 581, 420}},
    "#ffc060", {{"#ffffff", "#f2e8d2"}, {"#8f8f8f", "#e8a040"}, {"#5f5f5f", "#9a7448"}}};

// ---- Nocturne ----

static uint32_t noise(int x, int y) {
    // An integer hash that wraps modulo 2^32, so the same pixel always gets the same value.
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

static void steel_band(Image* img, int y, int h) {
    // A full-width gradient, with a light line on its top row and a dark line on its bottom row.
    fill_vgradient(img, 0, y, 640, h, rgb(92, 108, 140), rgb(38, 48, 74));
    for (int x = 0; x < 640; x++) {
        image_set(img, x, y, rgb(170, 186, 216));
        image_set(img, x, y + h - 1, rgb(14, 20, 36));
    }
}

static void sunken(Image* img, Rect r, int border, uint32_t fill) {
    // Grows r by border on every side: the viewport 20, 64, 600x360 with border 4 gives 16, 60,
    // 608x368.
    fill_rect(img, r.x - border, r.y - border, r.w + 2 * border, r.h + 2 * border, fill);
    draw_bevel(img, r.x - border, r.y - border, r.w + 2 * border, r.h + 2 * border, 2, rgb(8, 12, 24), rgb(120, 138, 176));
}

static Image nocturne_background(const SkinLayout& s) {
    Image img = image_make(640, 480, 0);
    fill_vgradient(&img, 0, 0, 640, 480, rgb(18, 30, 62), rgb(6, 11, 26));
    // Steel bands at the top (rows 0 to 51) and bottom (rows 442 to 479) hold the title and the
    // buttons.
    steel_band(&img, 0, 52);
    steel_band(&img, 442, 38);
    Face logo;
    if (face_open(&logo, font_path("DejaVuSans-Bold.ttf"), 28)) {
        // The logo is drawn twice, 2 pixels apart, dark first, so the light copy seems to cast a
        // shadow.
        text_draw_utf8(&img, &logo, "QUORLE", 18, 40, rgb(16, 22, 40));
        text_draw_utf8(&img, &logo, "QUORLE", 16, 38, rgb(232, 240, 255));
        face_close(&logo);
    }
    sunken(&img, {s.title.x - 4, s.title.y - 3, s.title.w + 8, s.title.h + 6}, 2, rgb(8, 14, 32));
    sunken(&img, s.viewport, 4, rgb(9, 17, 38));
    // Refills the viewport inside the bevel so its interior is one flat colour.
    fill_rect(&img, s.viewport.x, s.viewport.y, s.viewport.w, s.viewport.h, rgb(9, 17, 38));
    // Separators between the groups of buttons.
    for (int x : {208, 300, 540})
        for (int y = 448; y < 476; y++) image_set(&img, x, y, rgb(24, 32, 54)), image_set(&img, x + 1, y, rgb(130, 146, 180));
    return img;
}

static Image nocturne_button_state(const Image& back, const SkinLayout& s, Place p, int pressed) {
    // Starting from the background at the button's place, the corners outside the rounded face
    // match the screen exactly.
    Image img = image_crop(back, p.x, p.y, s.button_w, s.button_h);
    uint32_t top = pressed ? rgb(26, 36, 64) : rgb(120, 138, 176), bottom = pressed ? rgb(50, 64, 100) : rgb(52, 64, 96);
    Image face = image_make(s.button_w, s.button_h, 0);
    fill_vgradient(&face, 0, 0, s.button_w, s.button_h, top, bottom);
    auto inside_round = [&](double x, double y) {
        // Clamping gives the nearest point of the inner rectangle; a pixel lies inside if it is
        // within the 5-pixel radius of that point.
        double r = 5, cx = std::clamp(x, r, s.button_w - r), cy = std::clamp(y, r, s.button_h - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
    fill_shape(&img, 0, 0, s.button_w, s.button_h, inside_round, [&](int x, int y) { return image_get(face, x, y); });
    draw_bevel(&img, 2, 2, s.button_w - 4, s.button_h - 4, 1, pressed ? rgb(16, 22, 40) : rgb(168, 184, 214),
               pressed ? rgb(90, 110, 150) : rgb(30, 40, 66));
    // The pressed icon moves one pixel down and right, so the button looks pushed in.
    double shift = pressed ? 1 : 0;
    uint32_t icon = pressed ? rgb(120, 230, 255) : rgb(236, 242, 255);
    // The icon square is 0.8 of the button height, 24 pixels for a 30-pixel button.
    draw_icon(&img, p.name, s.button_w / 2.0 + shift, s.button_h / 2.0 + shift, s.button_h * 0.8, icon);
    return img;
}

static Image nocturne_bar(const SkinLayout& s) {
    int half = s.bar.h / 2;
    Image empty = image_make(s.bar.w, half, rgb(6, 10, 22));
    for (int x = 0; x < s.bar.w; x++) image_set(&empty, x, 0, rgb(2, 4, 10)), image_set(&empty, x, half - 1, rgb(40, 52, 84));
    Image full = image_make(s.bar.w, half, 0);
    fill_vgradient(&full, 0, 0, s.bar.w, half, rgb(150, 236, 255), rgb(30, 120, 200));
    for (int x = 0; x < s.bar.w; x += 20)
        for (int y = 0; y < half; y++) image_set(&full, x, y, rgb(20, 80, 150));
    // Empty is stacked above full, the order preview_skin and write_skin read the bar in.
    return image_stack({empty, full});
}

// ---- Amber ----

static Image amber_background(const SkinLayout& s) {
    Image img = image_make(640, 480, 0);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            // The wood grain is a sine along x whose phase is bent by a slower sine in y; noise
            // adds 4 bits of speckle.
            double grain = std::sin(x * 0.045 + std::sin(y * 0.021) * 4.0) * 0.5 + 0.5;
            double n = (noise(x, y) & 15) / 15.0;
            // The weight peaks at 0.7 + 0.15 = 0.85, so the lightest grain never quite reaches the
            // second colour.
            image_set(&img, x, y, mix(rgb(36, 22, 12), rgb(58, 36, 18), grain * 0.7 + n * 0.15));
        }
    uint32_t amber = rgb(232, 160, 64), dim = rgb(120, 76, 30);
    // Nested frames around the viewport, 6, 4, 2 and 1 pixels out, give dim, dark, amber and dark
    // rings before the gradient fills the inside.
    fill_rect(&img, s.viewport.x - 6, s.viewport.y - 6, s.viewport.w + 12, s.viewport.h + 12, dim);
    fill_rect(&img, s.viewport.x - 4, s.viewport.y - 4, s.viewport.w + 8, s.viewport.h + 8, rgb(14, 8, 4));
    fill_rect(&img, s.viewport.x - 2, s.viewport.y - 2, s.viewport.w + 4, s.viewport.h + 4, amber);
    fill_rect(&img, s.viewport.x - 1, s.viewport.y - 1, s.viewport.w + 2, s.viewport.h + 2, rgb(14, 8, 4));
    fill_vgradient(&img, s.viewport.x, s.viewport.y, s.viewport.w, s.viewport.h, rgb(24, 14, 8), rgb(12, 7, 4));
    fill_rect(&img, s.title.x - 6, s.title.y - 4, s.title.w + 12, s.title.h + 8, rgb(16, 9, 4));
    fill_rect(&img, s.title.x - 6, s.title.y + s.title.h + 4, s.title.w + 12, 2, amber);
    // The column of buttons stands on a plate with a monogram at its head.
    fill_round_rect(&img, 556, 8, 78, 464, 10, rgb(20, 12, 6));
    fill_round_rect(&img, 558, 10, 74, 460, 9, rgb(44, 28, 14));
    fill_ring(&img, 595, 31, 17, 14.5, amber);
    Face logo;
    if (face_open(&logo, font_path("DejaVuSerif-Bold.ttf"), 22)) {
        text_draw_centred(&img, &logo, "Q", 595, 39, amber);
        face_close(&logo);
    }
    fill_rect(&img, 566, 238, 58, 2, dim);
    fill_rect(&img, 566, 406, 58, 2, dim);
    // A dark slot 2 pixels larger than one half of the bar, placed behind where the bar is drawn.
    Image bar_slot = image_make(s.bar.w + 4, s.bar.h / 2 + 4, rgb(14, 8, 4));
    image_paste(&img, bar_slot, s.bar.x - 2, s.bar.y - 2);
    return img;
}

static Image amber_button_state(const Image& back, const SkinLayout& s, Place p, int pressed) {
    Image img = image_crop(back, p.x, p.y, s.button_w, s.button_h);
    // The centre is (c, c) for both axes, so the round face fits the square 32x32 button.
    double c = s.button_w / 2.0, r = c - 1;
    fill_circle(&img, c, c, r, rgb(18, 10, 4));
    uint32_t inner_top = pressed ? rgb(255, 196, 96) : rgb(96, 60, 26), inner_bottom = pressed ? rgb(200, 120, 40) : rgb(52, 30, 12);
    fill_shape(&img, 0, 0, s.button_w, s.button_h,
               [&](double x, double y) { return (x - c) * (x - c) + (y - c) * (y - c) <= (r - 2) * (r - 2); },
               [&](int, int y) { return mix(inner_top, inner_bottom, (double)y / s.button_h); });
    fill_ring(&img, c, c, r - 1, r - 2.5, pressed ? rgb(255, 220, 150) : rgb(210, 140, 56));
    // The icon fills 0.72 of the button width, about 23 pixels, dark on the lit pressed face and
    // light otherwise.
    draw_icon(&img, p.name, c, c, s.button_w * 0.72, pressed ? rgb(40, 20, 6) : rgb(255, 214, 140));
    return img;
}

static Image amber_bar(const SkinLayout& s) {
    int half = s.bar.h / 2;
    Image empty = image_make(s.bar.w, half, rgb(30, 18, 8));
    Image full = image_make(s.bar.w, half, 0);
    fill_vgradient(&full, 0, 0, s.bar.w, half, rgb(255, 210, 120), rgb(200, 110, 30));
    return image_stack({empty, full});
}

// ---- cursors ----

// The pointer's outline, a classic arrow whose tip is the picture's top-left pixel.
static bool in_pointer(double x, double y) {
    // Vertex (0.2, 0.2) is the tip, so the hot spot is the top-left pixel.
    static const double px[] = {0.2, 0.2, 4.6, 8.2, 10.6, 7.4, 12.6};
    static const double py[] = {0.2, 16.8, 12.8, 20.6, 19.4, 11.8, 11.8};
    bool inside = false;
    for (int i = 0, j = 6; i < 7; j = i++)
        if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i]) inside = !inside;
    return inside;
}

static Image cursor_frame(uint32_t body, uint32_t edge, int link_step) {
    Image img = image_make(20, 22, 0);
    // The edge colour fills the whole outline; the body then overwrites the points that stay
    // inside when moved about a pixel in six directions, leaving a rim about one pixel wide.
    fill_shape(&img, 0, 0, 20, 22, [](double x, double y) { return in_pointer(x, y); }, edge);
    fill_shape(&img, 0, 0, 20, 22,
               [](double x, double y) {
                   return in_pointer(x - 1.1, y) && in_pointer(x + 1.1, y) && in_pointer(x, y - 1.1) && in_pointer(x, y + 1.1) &&
                          in_pointer(x - 0.8, y - 0.8) && in_pointer(x + 0.8, y + 0.8);
               },
               body);
    if (link_step >= 0) {
        // The ring's radius grows 0.9 per frame: 1.5, 2.4, 3.3 and 4.2 for frames 0 to 3.
        double r = 1.5 + link_step * 0.9;
        fill_ring(&img, 14, 17, r, r - 1.4, body);
    }
    return img;
}

// ---- writing ----

static std::string sdl_text(const SkinLayout& s, const std::vector<std::string>& normal, const std::vector<std::string>& link) {
    std::string out = "<!-- Quorle skin " + std::string(s.comment) + ". Written by quorle-skingen. -->\n";
    char line[512];
    auto add = [&out, &line]() { out += line; };
    std::snprintf(line, sizeof line, "<BITMAP FILE=%s NAME=tlo0 X=0 Y=0 T=0 G=1>\n", s.background), add();
    std::snprintf(line, sizeof line, "<EMPTY NAME=viewport X=%d Y=%d W=%d H=%d>\n", s.viewport.x, s.viewport.y, s.viewport.w, s.viewport.h), add();
    std::snprintf(line, sizeof line, "<EMPTY NAME=title X=%d Y=%d W=%d H=%d>\n", s.title.x, s.title.y, s.title.w, s.title.h), add();
    std::snprintf(line, sizeof line, "<PROGRESSBAR FILE=%spage.bmp NAME=page X=%d Y=%d T=0 G=2>\n", s.prefix, s.bar.x, s.bar.y), add();
    for (const Place& p : s.buttons) {
        // The tag is left open so that a MUSIC attribute can follow before the closing '>'.
        std::snprintf(line, sizeof line, "<BUTTON FILE=%s%s.bmp NAME=%s X=%d Y=%d T=0 G=3", s.prefix, p.name, p.name, p.x, p.y), add();
        std::string name = p.name;
        if (name.size() == 7 && name.compare(0, 5, "music") == 0 && name != "music") {
            std::snprintf(line, sizeof line, " MUSIC=%s", MUSIC_FILES[name[6] - '1']), add();
        }
        out += ">\n";
    }
    auto joined = [](const std::vector<std::string>& names) {
        std::string list;
        for (const std::string& n : names) list += (list.empty() ? "" : ",") + n;
        return list;
    };
    // The four frames of each cursor are joined with commas into one FILE value.
    out += "<CURSORNORMAL FILE=" + joined(normal) + " M=1 S=3>\n";
    out += "<CURSORLINK FILE=" + joined(link) + " M=0 S=2>\n";
    std::snprintf(line, sizeof line, "<TITLEFONT NAME=font3.bmp>\n<TITLECOLOR NAME=%s>\n", s.title_colour), add();
    for (auto& rule : s.colour_rules) {
        std::snprintf(line, sizeof line, "<REPLACECOLOR SRC=%s DST=%s>\n", rule.first, rule.second), add();
    }
    out += "<STARTCOVER FILE=cover1.jpg>\n<ENDCOVER FILE=cover2.jpg>\n<STARTMUSIC FILE=theme.xm>\n";
    return out;
}

static int write_text(const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    size_t n = std::fwrite(text.data(), 1, text.size(), f);
    // Returns 1 only if every byte was written and the close succeeded.
    return std::fclose(f) == 0 && n == text.size();
}

using ButtonPainter = Image (*)(const Image&, const SkinLayout&, Place, int);

// Writes one skin; `screen` receives the background with the released buttons and
// the half-full bar, as the viewer shows it.
static int write_skin(const std::string& dir, const SkinLayout& s, const Image& back, ButtonPainter paint, const Image& bar,
                      uint32_t cursor_body, uint32_t cursor_edge, Image* screen) {
    std::string background = dir + "/" + s.background;
    // The background's extension decides the format: JPEG at quality 92 for .jpg, BMP otherwise.
    int ok = background.size() > 4 && background.compare(background.size() - 4, 4, ".jpg") == 0 ? write_jpeg(background, back, 92)
                                                                                                   : write_bmp(background, back);
    *screen = back;
    for (const Place& p : s.buttons) {
        Image released = paint(back, s, p, 0);
        // Each button file stacks the released state above the pressed one. Once ok is 0 the
        // writes are skipped, but screen is still composed.
        ok = ok && write_bmp(dir + "/" + s.prefix + p.name + ".bmp", image_stack({released, paint(back, s, p, 1)}));
        image_paste(screen, released, p.x, p.y);
    }
    ok = ok && write_bmp(dir + "/" + s.prefix + "page.bmp", bar);
    image_paste(screen, image_crop(bar, 0, 0, bar.width, bar.height / 2), s.bar.x, s.bar.y);
    // The screen shows the bar 3/5 full: 360 of 600 pixels for Nocturne.
    image_paste(screen, image_crop(bar, 0, bar.height / 2, bar.width * 3 / 5, bar.height / 2), s.bar.x, s.bar.y);
    std::vector<std::string> normal, link;
    for (int k = 0; k < 4; k++) {
        std::string n = std::string(s.prefix) + "cn" + std::to_string(k + 1) + ".bmp";
        std::string l = std::string(s.prefix) + "cl" + std::to_string(k + 1) + ".bmp";
        // Normal frames lighten toward white by k/4 (0, 0.25, 0.5, 0.75); link frames keep one
        // body colour and grow the ring.
        ok = ok && write_bmp(dir + "/" + n, cursor_frame(mix(cursor_body, 0xFFFFFF, k / 4.0), cursor_edge, -1));
        ok = ok && write_bmp(dir + "/" + l, cursor_frame(mix(cursor_body, cursor_edge, 0.3), cursor_edge, k));
        normal.push_back(n);
        link.push_back(l);
    }
    return ok && write_text(dir + "/" + s.sdl, sdl_text(s, normal, link));
}

// Both skins are written before the thumbnails; a failure in either returns 0 at once. The 640x480
// screens are scaled to 112x84 for the articles.
int make_skins(const std::string& dir) {
    Image screen0, screen1;
    Image back0 = nocturne_background(NOCTURNE), back1 = amber_background(AMBER);
    if (!write_skin(dir, NOCTURNE, back0, nocturne_button_state, nocturne_bar(NOCTURNE), rgb(200, 230, 255), rgb(40, 120, 220), &screen0))
        return 0;
    if (!write_skin(dir, AMBER, back1, amber_button_state, amber_bar(AMBER), rgb(255, 200, 110), rgb(150, 70, 10), &screen1))
        return 0;
    // Small views of both skins and the button icons for the articles.
    int ok = write_jpeg(dir + "/skin0_small.jpg", image_scale(screen0, 112, 84), 90) &&
             write_jpeg(dir + "/skin1_small.jpg", image_scale(screen1, 112, 84), 90);
    // Icons for the articles are Nocturne's released buttons, saved as ic_ followed by the button
    // name.
    for (const Place& p : NOCTURNE.buttons)
        ok = ok && write_bmp(dir + "/ic_" + p.name + ".bmp", nocturne_button_state(back0, NOCTURNE, p, 0));
    return ok;
}
