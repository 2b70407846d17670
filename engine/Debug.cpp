/*
 * Walks a node tree depth first and writes one text line a node, each parent before its children;
 * a null root gives an empty string.
 */
#include "engine/Debug.hpp"

#include <cstdio>

#include "engine/Node.hpp"

namespace engine {

namespace {
void dumpInto(const Node* n, int depth, std::string& out) {
    Rect r = n->getWorldBoundingBox();
    char buf[256];
    // The empty string is padded to twice the depth, so a node at depth 3 is indented by six
    // spaces.
    std::snprintf(buf, sizeof buf, "%*s%s tag=%d name=\"%s\" rect=(%.1f,%.1f,%.1f,%.1f) visible=%d z=%d\n", depth * 2,
                  "", n->kindName(), n->getTag(), n->getName().c_str(), r.origin.x, r.origin.y, r.size.width,
                  r.size.height, n->isVisibleInTree() ? 1 : 0, n->getLocalZOrder());
    out += buf;
    for (auto& c : n->getChildren()) dumpInto(c.get(), depth + 1, out);
}
}  // namespace

std::string dumpTree(const Node* root) {
    std::string out;
    if (root) dumpInto(root, 0, out);
    return out;
}

}  // namespace engine
