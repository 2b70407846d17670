#pragma once
// What the battle preloader holds for the screen: the textures it loaded, by task, and the
// screen's picture that draws each once so that it is prepared.
#include <cstddef>
#include <vector>

#include "engine/Ref.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/battle/kqCombatPreLoad.hpp"

struct kqCombatPreLoad::Held {
    // At a task's index once it loaded.
    std::vector<engine::RefPtr<engine::Texture>> textures;
    engine::RefPtr<engine::Sprite> preloadSprite;
};

// The battle screen's picture that draws each loaded texture once.
void setPreloadSprite(kqCombatPreLoad& preload, engine::Sprite* sprite);
// The texture a task loaded, or nothing.
engine::Texture* preloadedTexture(const kqCombatPreLoad& preload, std::size_t task);
