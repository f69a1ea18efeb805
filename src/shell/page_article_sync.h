// Between frames: tells the page which article is shown when that changed, and opens
// an article the page asked for (an address, the browser's forward button).
#pragma once

void page_article_sync();
