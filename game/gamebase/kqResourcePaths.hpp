#pragma once
// Where the game's data and assets sit under a resource root: the client's start-up and the
// battle host both search these folders, so a fight finds the same files in both.
#include <array>

namespace game {

// The folders under the resource roots that start-up adds as search paths, in this order.
inline constexpr std::array<const char*, 9> kResourceSearchPaths = {
    "ui", "script", "scene", "config", "audio", "animation", "effect", "effect/texture", "effect/plist"};

}  // namespace game
