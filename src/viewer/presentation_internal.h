// The page presentation's own pieces, shared by its files.
#pragma once

struct Display;
struct Document;
struct Element;
struct Sprite;

// Renders the text and still pictures of page p at x offset ox into the target,
// with the document's geometry in force.
void render_page(Document* doc, int p, int ox);
// Draws the animations of page p at x offset ox at their current frames, one tick each.
void animate_page(Document* doc, int p, int ox);
// Renders every non-STAY element of the band starting at document height `offset`.
void render_band(Document* doc, int offset);
// The live layer of the one-column view: STAY regions and animations.
void draw_live_layer(Document* doc, int y);
// Draws one text element or still picture at (x, y) inside the document's view.
void draw_element(Document* doc, Element* e, int x, int y);
// The hovered link's description, through the information document.
void show_link_description(Display* d, int link);
// The document's title in the skin's title rectangle, with its marquee.
void draw_title(Display* d, Document* doc);
// The capture target, or none.
Sprite* presentation_capture();
// Forgets the title font (a new display makes its own).
void presentation_forget_title_font();
