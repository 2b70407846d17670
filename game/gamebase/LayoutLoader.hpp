#pragma once
// Loading of designer layouts, fitted to the frame (see kqLayout for the rule).
//
// Every window loads its layout through LayoutLoader: the caller makes a fresh reader (the
// proxy) for each load and gets back the root node and that reader, from which it takes the
// animation managers. By default the root is scaled to the frame and centred; on a wide
// frame each direct child of the root keeps its proportions (its horizontal scale is
// multiplied by ky / kx) while positions spread over the full width. Effects and layouts
// placed inside other nodes pass noFit true and get the layout at its designed size.
//
// Auto-play timelines start at once, as the reader loads them. The client registers no owner
// or controller tables, so the owner flag and name bind nothing: windows find their nodes by
// tag and wire their handlers themselves.
#include <string>

#include "engine/LayoutReader.hpp"
#include "engine/Node.hpp"

struct LayoutLoadResult {
    engine::RefPtr<engine::Node> root;
    engine::RefPtr<engine::LayoutReader> reader;
    explicit operator bool() const { return root != nullptr; }
};

// Nothing without a proxy, and nothing (with a log line naming the path) when the layout
// cannot be read. A root without a content size cannot be fitted: it comes back as designed,
// with a log line.
LayoutLoadResult LayoutLoader(const std::string& path, engine::LayoutReader* proxy, bool setOwner,
                              const std::string& ownerName, bool noFit = false, bool noCenter = false);

// A window's own layout with a plain reader: loaded, its reader kept in `reader`, its root added
// to `owner`. The root, or nullptr (nothing added) when the layout cannot be read.
engine::Node* LoadWndLayout(engine::Node& owner, const std::string& path, engine::RefPtr<engine::LayoutReader>& reader);
