#pragma once
// What the god-equipment windows draw alike: the quality badge, the endless pulse of a
// picture and the blink of an arrow.
#include <optional>
#include <string>

#include "engine/Action.hpp"
#include "engine/Node.hpp"
#include "engine/Sprite.hpp"

namespace kqGodEquipLooks {

inline constexpr int kPulseTag = 8301;
inline constexpr const char* kUnknownQuality = "image/godequip/lv_unknown.png";

// "image/godequip/lv<q>.png" for a whole quality from 1 to the top; none otherwise.
std::optional<std::string> qualityImage(double quality, double qualityMax);
// The badge of that quality on the sprite; a quality outside the god equipment's range draws
// the unknown badge and says so in the log.
void setQuality(engine::Sprite* sprite, double quality, double qualityMax);

// Scale from `from` to `to` and back, `seconds` each way, for ever (restarted on each call).
inline void pulse(engine::Node* node, float from, float to, float seconds) {
    if (!node) return;
    node->stopActionByTag(kPulseTag);
    node->setScale(from);
    auto forever = engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(seconds, to), engine::ScaleTo::create(seconds, from)}));
    forever->setTag(kPulseTag);
    node->runAction(forever.get());
}
inline void stopPulse(engine::Node* node, float scale) {
    if (!node) return;
    node->stopActionByTag(kPulseTag);
    node->setScale(scale);
}
// Fades to transparent in 1.5 s and back in 1.5 s, for ever.
inline void blink(engine::Node* node) {
    if (!node) return;
    node->runAction(engine::RepeatForever::create(
                        engine::Sequence::create({engine::FadeTo::create(1.5f, 0), engine::FadeTo::create(1.5f, 255)}))
                        .get());
}

}  // namespace kqGodEquipLooks
