// What a page around the picture learns of the article shown, and the articles it
// asks for: the program tells each change (name, title, depth on the back stack);
// a backend that keeps an address bar or a title listens, and queues the articles its
// own controls (an address, a forward button) ask for. Without a listener nothing
// happens, as on the desktop.
#pragma once

enum { PAGE_ARTICLE_NAME_SIZE = 1024 };

// The program: the article now shown. `title_cp1250` may be none; `depth` is how many
// articles the back stack holds (1 for the first).
void page_article_shown(const char* name, const char* title_cp1250, int depth);
// A backend: called with each change (the title as UTF-8); none stops listening.
void page_article_listen(void (*listener)(const char* name, const char* title_utf8, int depth));

// A backend: asks the program to open `target` (an article name with an optional
// "#anchor") at its next turn; a request not yet taken is replaced.
void page_article_request(const char* target);
// 1 while a request waits to be taken: a loop that stands still wakes for it.
int page_article_pending();
// The program, between frames: copies the pending request into `target` and returns
// 1, or returns 0 when there is none.
int page_article_take_request(char* target, int capacity);

// The program: a link to `target` (an article name with an optional "#anchor") is
// being followed; the anchor is told with the article when it shows.
void page_article_opening(const char* target);
// The anchor ("#history", or "") of the last link followed when it led to `name`.
const char* page_article_anchor(const char* name);
