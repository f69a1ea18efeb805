// Fuzz target for the skin: the input is an SDL file read by load_skin over a small
// archive of pictures (those of the sample magazine's skins, made small), then the
// panel is drawn once (now and then restored and drawn again) and hit-tested. The
// hash of the input picks the display depth.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display/display.h"
#include "fuzz_support.h"
#include "markup/document.h"
#include "pictures/pictures.h"
#include "skin/skin.h"
#include "sprites/panel.h"
#include "sprites/sprite.h"
#include "vdisk/vdisk.h"

namespace {

uint32_t shade(int x, int y) { return x % 5 == 4 ? 0u : (uint32_t)((x * 30) << 16 | (y * 50) << 8 | 0x40); }

std::vector<FuzzFile> archive_files() {
    std::vector<FuzzFile> files = {
        {"font1.bmp", fuzz_font(3, 6, 0xFFFFFF)},
        {"font3.bmp", fuzz_font(4, 8, 0x8F8F8F)},
        {"s1_back.jpg", fuzz_jpeg(40, 30, 3)},
        {"grey.jpg", fuzz_jpeg(10, 6, 1)},
        {"cover1.jpg", fuzz_jpeg(16, 12, 3)},
        {"wide.bmp", fuzz_bmp(700, 2, shade)},
        {"tall.bmp", fuzz_bmp(2, 500, shade)},
    };
    // Each skin's pictures: a background, a two-frame progress bar, buttons with two
    // states stacked, and four frames of each cursor.
    for (const char* skin : {"s0_", "s1_"}) {
        std::string p = skin;
        if (p == "s0_") files.push_back({p + "back.bmp", fuzz_bmp(40, 30, shade)});
        files.push_back({p + "page.bmp", fuzz_bmp(60, 8, shade)});
        for (const char* button : {"menu", "left", "right", "up", "down", "help", "music", "music01", "music02",
                                   "music03", "music04", "move", "exit"})
            files.push_back({p + button + ".bmp", fuzz_bmp(12, 16, shade)});
        for (const char* cursor : {"cn1", "cn2", "cn3", "cn4", "cl1", "cl2", "cl3", "cl4"})
            files.push_back({p + cursor + ".bmp", fuzz_bmp(6, 6, shade)});
    }
    return files;
}

// The most recent FILE of an element, as the loader reads it ("" without one).
const char* file_of(const Element* element) {
    const char* file = "";
    for (const Attribute* a = element->attributes; a; a = a->next)
        if (std::strcmp(a->name, "FILE") == 0) file = a->value ? a->value : "";
    return file;
}

int loads(const char* name) {
    Bitmap* bitmap = load_bitmap(name);
    int ok = bitmap != nullptr && bitmap->height >= 2;
    bitmap_free(bitmap);
    return ok;
}

// A cursor's list as the loader splits it: cut to the sprite's 127 bytes, parts at
// commas, at most 16, an empty part missing.
int cursor_pictures_load(const char* list) {
    char copy[SPRITE_TEXT_SIZE];
    std::snprintf(copy, sizeof copy, "%s", list);
    const char* p = copy;
    for (int count = 0; *p && count < SPRITE_MAX_SURFACES; count++) {
        const char* comma = std::strchr(p, ',');
        std::string part(p, comma ? (size_t)(comma - p) : std::strlen(p));
        if (part.empty() || !loads(part.c_str())) return 0;
        if (!comma) break;
        p = comma + 1;
    }
    return 1;
}

// Whether every picture the skin names loads: a skin naming a missing picture (or one
// that is no picture) ends the viewer by design.
int skin_pictures_load(const char* name) {
    Document* doc = doc_load(name);
    if (!doc) return 0;
    int ok = 1;
    for (const Element* e = doc->first; e && ok; e = e->next) {
        if (e->kind != ELEMENT_TAG || e->form != FORM_OPEN_TAG || !e->text) continue;
        const char* kind = e->text;
        const char* file = file_of(e);
        if (!std::strcmp(kind, "BITMAP")) ok = std::strchr(file, ',') || loads(file);
        else if (!std::strcmp(kind, "BUTTON")) ok = !std::strcmp(file, "none") || loads(file);
        else if (!std::strcmp(kind, "PROGRESSBAR")) ok = loads(file);
        else if (!std::strncmp(kind, "CURSOR", 6) &&
                 (!std::strcmp(kind + 6, "NORMAL") || !std::strcmp(kind + 6, "LINK") || !std::strcmp(kind + 6, "HIDE")))
            ok = cursor_pictures_load(file);
    }
    doc_free(doc);
    return ok;
}

}  // namespace

int fuzz_skin(const uint8_t* data, size_t size) {
    FuzzInWorkDir in_work_dir;
    static int archive_written = fuzz_write_archive("skin.res", archive_files());
    static Display* displays[3] = {fuzz_display(32), fuzz_display(16), fuzz_display(8)};
    if (!archive_written || !vdisk_open("skin.res")) std::abort();
    if (!fuzz_write_file("panel.sdl", data, size)) std::abort();
    if (!skin_pictures_load("panel.sdl")) return 0;

    uint32_t seed = fuzz_hash(data, size);
    Display* display = displays[seed % 3];
    skin_clear_music_slots();
    load_skin(display, "panel.sdl");
    panel_refresh(display);
    // Lost surfaces: every sprite is made again from its own file.
    if ((seed >> 22 & 7) == 0) {
        display_restore(display);
        panel_refresh(display);
    }
    int x = (int)(seed >> 2 & 0x3FF) - 100, y = (int)(seed >> 12 & 0x1FF) - 10;
    sprite_hit(display, x, y, SPRITE_MASK_PANEL);
    if (Sprite* pressed = button_press(display, x, y)) {
        panel_refresh(display);
        button_release(display, pressed, x, y);
    }
    for (const char* cursor : {"cursornormal", "cursorlink", "cursorhide"})
        for (int t = 0; t < 3; t++) animation_tick(sprite_find(display, cursor));
    for (int slot = 0; slot <= SKIN_MUSIC_SLOTS + 1; slot++) skin_music_slot(slot);
    fuzz_delete_sprites_after(display, 0);
    vdisk_close();
    return 0;
}

FUZZ_MAIN(fuzz_skin)
