// The digest of the viewer's moving state (FNV-1a over the fields a tick may change).
#include "viewer/motion_key.h"

#include <cstddef>

#include "display/display.h"
#include "markup/document.h"
#include "sprites/sprite.h"
#include "viewer/covers.h"
#include "viewer/navigation.h"
#include "viewer/page_turn.h"
#include "viewer/presentation.h"
#include "viewer/viewer_state.h"

namespace {

// This is 64-bit FNV-1a. value starts at the offset basis, and each byte is XORed in and then
// multiplied by the prime. Because the result depends on byte order, the same values added in
// another order give a different digest.
struct Digest {
    uint64_t value = 1469598103934665603ull;
    void bytes(const void* data, size_t size) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; i++) value = (value ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    void field(const T& v) { bytes(&v, sizeof v); }
};

// The pointer's record without its countdown, field by field.
void add_pointer(Digest* d) {
    const PointerState& p = g_pointer;
    d->field(p.x), d->field(p.y), d->field(p.mouse_mode), d->field(p.previous_x), d->field(p.previous_y);
    d->field(p.drag_x), d->field(p.drag_y), d->field(p.pressed), d->field(p.viewport_drag);
    d->field(p.drag_start_x), d->field(p.drag_start_y), d->field(p.drag_start_x_offset);
    d->field(p.drag_start_y_offset), d->field(p.f1_armed), d->field(p.hidden), d->field(p.soft_cursor_visible);
}

// This covers the scroll, link cursor, view, page turn and covers records.
// presentation_notice_frames is hashed by its returned count, so a notice counting down changes
// the digest on every tick.
void add_viewer(Digest* d) {
    d->field(g_scroll.ticks_left), d->field(g_scroll.step), d->field(g_scroll.hold), d->field(g_scroll.free);
    d->field(g_cursor.column), d->field(g_cursor.index), d->field(g_cursor.left_first), d->field(g_cursor.left_last);
    d->field(g_cursor.right_first), d->field(g_cursor.right_last), d->field(g_cursor.highlight_wait);
    d->field(g_view.aligned), d->field(g_view.view_page), d->field(g_view.view_page_valid);
    d->field(g_view.hover_frame), d->field(g_view.hover_link);
    d->field(g_page_turn.running), d->field(g_page_turn.direction), d->field(g_page_turn.level);
    d->field(g_covers.phase), d->field(g_covers.level), d->field(g_covers.active);
    d->field(g_covers.plasma), d->field(g_covers.cover);
    d->field(presentation_notice_frames());
}

void add_navigation(Digest* d) {
    // With top 0, nav_current returns null, so an empty stack adds only these two fields.
    d->field(g_nav.top), d->field(g_nav.ready);
    NavEntry* entry = nav_current();
    if (!entry) return;
    // doc is hashed as an address, so a different document loaded with the same offsets still
    // changes the digest.
    d->field(entry->doc), d->field(entry->x_offset), d->field(entry->y_offset), d->field(entry->paged);
    d->field(entry->link_index), d->field(entry->link_column);
    // The marquee's scroll counts only when the entry has a document.
    if (entry->doc) d->field(entry->doc->title_scroll), d->field(entry->doc->title_width);
}

void add_sprites(Digest* d, const Display* display) {
    // Sprites are added in list order. An empty list adds nothing, giving the same digest as a
    // null display.
    for (const Sprite* s = display->first_sprite; s; s = s->next) {
        d->field(s->id), d->field(s->current_frame), d->field(s->pressed), d->field(s->x), d->field(s->y);
        d->field(s->value), d->field(s->tick_counter), d->field(s->direction), d->field(s->mode);
        d->field(s->surface), d->field(s->panel), d->field(s->group);
    }
}

}  // namespace

// The sections are always added in this fixed order, so two digests are comparable only as a
// whole.
uint64_t viewer_motion_key(const Display* display) {
    Digest d;
    add_pointer(&d);
    add_viewer(&d);
    add_navigation(&d);
    if (display) add_sprites(&d, display);
    return d.value;
}
