#pragma once
// The text of a structured data module (see kqDataLoader.hpp), for a table that reads it
// straight into its own records and keeps no shared value: the largest modules are read once,
// with no document built only to be copied.
#include <string>
#include <string_view>
#include <utility>

struct kqStructuredText {
    std::string path;  // the file it was read from
    std::string text;  // its bytes, a byte-order mark dropped

    kqStructuredText(std::string from, std::string bytes) : path(std::move(from)), text(std::move(bytes)) {}
    kqStructuredText(kqStructuredText&&) = default;
    kqStructuredText& operator=(kqStructuredText&&) = default;
    // The text's storage goes back to the loader for the next module read.
    ~kqStructuredText();
};

// Hands bytes of a data file, done with, back to the loader, whose next read may reuse their
// storage.
void kqRecycleDataBytes(std::string&& bytes);

// Reads the module's file afresh. Throws std::runtime_error as loadStructuredModule does when
// the module is missing or unreadable.
kqStructuredText readStructuredModuleText(std::string_view moduleName);
// The words of a structured module that cannot be read, logged once; the caller throws them.
std::string structuredModuleRefusal(std::string_view moduleName, const std::string& path, std::string_view reason);
