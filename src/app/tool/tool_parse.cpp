// The parse command: shows how the parser reads a document, as a JSON element list.
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/tool/tool.h"
#include "markup/document.h"
#include "platform/codepage.h"

using json = nlohmann::ordered_json;

// A missing text becomes JSON null rather than an empty string, so the two cases stay apart. Any
// other text is converted from code page 1250 to UTF-8.
static json text_json(const char* text) { return text ? json(cp1250_to_utf8(text)) : json(nullptr); }

static json element_json(const Element* element) {
    json attributes = json::array();
    for (const Attribute* attribute = element->attributes; attribute; attribute = attribute->next)
        attributes.push_back({{"name", text_json(attribute->name)}, {"value", text_json(attribute->value)}});
    return {
        {"text", text_json(element->text)},
        {"kind", element->kind},
        {"form", element->form},
        {"space_after", element->space_after},
        {"line_end", element->line_end},
        {"attributes", attributes},
    };
}

static int usage() {
    std::fprintf(stderr, "usage: quorle-tool parse NAME [--archive FILE]\n");
    return 2;
}

int tool_parse(int argc, char** argv) {
    if (argc < 1) return usage();
    // tool_open_archive removes --archive FILE from the arguments, so exactly the name must
    // remain: "a.pml --archive x.res" leaves argc 1.
    if (!tool_open_archive(&argc, argv)) return 1;
    if (argc != 1) return usage();
    Document* doc = doc_load(argv[0]);
    if (!doc) {
        std::fprintf(stderr, "quorle-tool: '%s' is neither in the archive nor a file here\n", argv[0]);
        return 1;
    }
    json elements = json::array();
    // Every element is turned into JSON before doc_free, because its strings belong to the
    // document.
    for (const Element* element = doc->first; element; element = element->next) elements.push_back(element_json(element));
    doc_free(doc);
    // Invalid UTF-8 is replaced instead of throwing, with an indent of two spaces.
    std::string out = elements.dump(2, ' ', false, json::error_handler_t::replace);
    std::printf("%s\n", out.c_str());
    return 0;
}
