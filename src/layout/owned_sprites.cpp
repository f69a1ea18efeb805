// What a document owns through the layout: the sprites its formatter made, its
// section list and its line and page tables, and their release with the document.
#include "display/display.h"
#include "layout/layout.h"
#include "layout/layout_internal.h"
#include "shell/memory.h"
#include "sprites/sprite.h"

int doc_own_sprite(Document* doc, Sprite* sprite) {
    if (!doc || !sprite) return 1;
    for (uint32_t i = 0; i < doc->owned_count; i++) {
        if (doc->owned[i] == sprite) return 1;
    }
    if (doc->owned_count >= DOC_OWNED_MAX) return 0;
    doc->owned[doc->owned_count++] = sprite;
    return 1;
}

int doc_owns_sprite(const Document* doc, const Sprite* sprite) {
    for (uint32_t i = 0; doc && sprite && i < doc->owned_count; i++) {
        if (doc->owned[i] == sprite) return 1;
    }
    return 0;
}

// 1 when the sprite is still in the display's list (a display that was shut down
// has already released every sprite, and a document may outlive it).
static int still_listed(Display* display, const Sprite* sprite) {
    for (Sprite* s = display ? display->first_sprite : nullptr; s; s = s->next) {
        if (s == sprite) return 1;
    }
    return 0;
}

void doc_release_sprites(Document* doc) {
    if (!doc) return;
    Display* display = layout_display();
    for (uint32_t i = 0; i < doc->owned_count && i < DOC_OWNED_MAX; i++) {
        Sprite* sprite = doc->owned[i];
        doc->owned[i] = nullptr;
        // The current font may be one of them; it must not outlive its sprite.
        if (g_layout_font == sprite) g_layout_font = nullptr;
        if (still_listed(display, sprite)) sprite_delete(display, sprite);
    }
    doc->owned_count = 0;
}

void doc_release_layout(Document* doc) {
    if (!doc) return;
    doc_release_sprites(doc);
    doc_free(doc->section_list);
    doc->section_list = nullptr;
    mem_free(doc->lines);
    mem_free(doc->page_top);
    mem_free(doc->page_bottom);
    mem_free(doc->page_first);
    doc->lines = nullptr;
    doc->page_top = doc->page_bottom = nullptr;
    doc->page_first = nullptr;
    doc->line_capacity = doc->line_total = doc->page_count = 0;
    doc->tables_ready = 0;
}
