// Descriptions of the display's result codes, for the fatal messages.
#include "display/display.h"

struct ErrorText {
    uint32_t code;
    const char* text;
};

// The codes the display itself reports, and the few older texts the logs quote.
static const ErrorText s_texts[] = {
    {DD_OK, "The request completed successfully."},
    {DDERR_GENERIC, "The window system refused to show the picture. "},
    {DDERR_OUTOFMEMORY, "There is not enough memory for the display's surfaces. "},
    {DDERR_INVALIDPARAMS, "The display cannot be made in the size asked for. "},
    {DDERR_INVALIDMODE, "DirectDraw does not support the requested mode. "},
    {DDERR_SURFACELOST,
     "Access to the surface is refused because the surface memory is gone. Call the "
     "IDirectDrawSurface7::Restore method on this surface to restore the memory associated with it. "},
};

const char* dd_error_text(uint32_t code) {
    for (const ErrorText& entry : s_texts) {
        if (entry.code == code) return entry.text;
    }
    return "unknown";
}
