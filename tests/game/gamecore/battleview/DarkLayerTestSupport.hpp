#pragma once
// Finds the screen's dark layers where a player would see them: among a node's children.
#include <cstring>

#include "engine/Node.hpp"

namespace darktest {

inline constexpr const char* kHeroLayer = "kqHeroDarkLayer";
inline constexpr const char* kLegendLayer = "kqLegendDarkNode";

// The child of that kind, or nothing.
inline engine::Node* layerUnder(const engine::Node* parent, const char* kind) {
    if (!parent) return nullptr;
    for (const auto& child : parent->getChildren())
        if (std::strcmp(child->kindName(), kind) == 0) return child.get();
    return nullptr;
}

// The first node of that kind anywhere under root, or nothing.
inline engine::Node* layerIn(const engine::Node* root, const char* kind) {
    if (!root) return nullptr;
    if (engine::Node* found = layerUnder(root, kind)) return found;
    for (const auto& child : root->getChildren())
        if (engine::Node* found = layerIn(child.get(), kind)) return found;
    return nullptr;
}

}  // namespace darktest
