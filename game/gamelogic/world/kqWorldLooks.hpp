#pragma once
// Pieces the world windows draw alike.
#include <string>

#include "engine/ProgressTimer.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"

namespace engine {
class Label;
class LabelAtlas;
class Node;
}  // namespace engine

// A horizontal bar of the picture that fills from left to right, centred on its background
// and starting empty; nothing without a background or the picture.
engine::RefPtr<engine::ProgressTimer> kqWorldBarIn(engine::Node* background, const char* picture);
// A line of marked-up text put where the plain label's text begins, as wide as that text plus
// 50 and 25 high, white without outline; the plain label, which only measures, hides.
engine::RefPtr<RichLabelTTF> kqWorldRichLineAt(engine::Label* plain, const std::string& marked, float fontSize);
// Bitmap digits ("font/rank_num.png", glyphs 31 x 47 from "+") at the scale, in the place of a
// layout's label (same anchor; the label goes); nothing without the label.
engine::RefPtr<engine::LabelAtlas> kqWorldDigitsInPlace(engine::Label* label, float scale);
