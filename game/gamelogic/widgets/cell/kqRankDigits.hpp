#pragma once
// The digit labels of the challenge and rank windows: numbers drawn from the glyph image
// "font/rank_num.png" (glyphs 31 x 47, the first glyph "+"), each put in place of a placeholder
// label of a layout, which then hides.
#include <string>

#include "engine/LabelAtlas.hpp"
#include "engine/Node.hpp"

namespace kqRankDigits {

inline constexpr const char* kFont = "font/rank_num.png";
inline constexpr int kGlyphWidth = 31, kGlyphHeight = 47;

// A digit label at the placeholder's place, anchor and z-order under its parent, at the given
// scale; null without a placeholder, a parent or the glyph image.
inline engine::LabelAtlas* replace(engine::Node* placeholder, float scale) {
    if (!placeholder || !placeholder->getParent()) return nullptr;
    engine::RefPtr<engine::LabelAtlas> digits = engine::LabelAtlas::create("0", kFont, kGlyphWidth, kGlyphHeight, '+');
    if (!digits) return nullptr;
    digits->setScale(scale);
    digits->setAnchorPoint(placeholder->getAnchorPoint());
    digits->setPosition(placeholder->getPosition());
    placeholder->getParent()->addChild(digits.get(), placeholder->getLocalZOrder());
    placeholder->setVisible(false);
    return digits.get();
}

inline void show(engine::LabelAtlas* digits, long long value) {
    if (digits) digits->setString(std::to_string(value));
}

}  // namespace kqRankDigits
