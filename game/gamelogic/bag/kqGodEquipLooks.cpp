/*
 * Maps a quality number to its badge picture and puts that badge, or the unknown one, on a sprite.
 */
#include "game/gamelogic/bag/kqGodEquipLooks.hpp"

#include <cmath>

#include "engine/Log.hpp"

namespace kqGodEquipLooks {

std::optional<std::string> qualityImage(double quality, double qualityMax) {
    // NaN fails the floor comparison too, so the cast sees only whole numbers in range: 3 gives
    // lv3.png, 2.5 or 0 none.
    if (std::floor(quality) != quality || quality < 1 || quality > qualityMax) return std::nullopt;
    return "image/godequip/lv" + std::to_string(static_cast<int>(quality)) + ".png";
}

void setQuality(engine::Sprite* sprite, double quality, double qualityMax) {
    if (!sprite) return;
    const std::optional<std::string> image = qualityImage(quality, qualityMax);
    if (!image) engine::logLine("kqGodEquipLooks: no quality badge for " + std::to_string(quality));
    sprite->setTexture(image.value_or(kUnknownQuality));
}

}  // namespace kqGodEquipLooks
