/*
 * Builds three small widgets on nodes that a layout already holds. Each takes its place from the
 * background or label it is given, is attached next to or inside it, and comes back as a counted
 * reference for later updates.
 */
#include "game/gamelogic/world/kqWorldLooks.hpp"

#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqUI.hpp"

engine::RefPtr<engine::ProgressTimer> kqWorldBarIn(engine::Node* background, const char* picture) {
    if (!background) return nullptr;
    auto sprite = engine::Sprite::create(picture);
    if (!sprite) return nullptr;
    engine::RefPtr<engine::ProgressTimer> bar = engine::ProgressTimer::create(sprite.get());
    bar->setType(engine::ProgressTimer::Type::Bar);
    // The zero x pins the left edge, and the change rate below lets only the width vary: at 25
    // percent a picture 200 wide shows its left 50.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    const engine::Size s = background->getContentSize();
    bar->setPosition({s.width / 2, s.height / 2});
    background->addChild(bar.get());
    return bar;
}

engine::RefPtr<RichLabelTTF> kqWorldRichLineAt(engine::Label* plain, const std::string& marked, float fontSize) {
    if (!plain) return nullptr;
    const engine::Size textSize = plain->getContentSize();
    engine::RefPtr<RichLabelTTF> line = RichLabelTTF::create(textSize.width + 50, 25, fontSize, "", engine::Color3B::white(), false);
    line->setRichString(marked);
    plain->setVisible(false);
    const engine::Vec2 at = plain->getPosition();
    line->setAnchorPoint({0, 0});
    // Counts on a label anchored at its centre: at (200, 100) with text 80 x 20 the line starts at
    // (160, 90) and is 130 wide.
    line->setPosition({at.x - textSize.width / 2, at.y - textSize.height / 2});
    if (plain->getParent()) plain->getParent()->addChild(line.get());
    return line;
}

engine::RefPtr<engine::LabelAtlas> kqWorldDigitsInPlace(engine::Label* label, float scale) {
    if (!label) return nullptr;
    engine::RefPtr<engine::LabelAtlas> digits = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+');
    if (!digits) return nullptr;
    digits->setScale(scale);
    digits->setAnchorPoint(label->getAnchorPoint());
    ui::replaceCtrl(label, digits.get());
    return digits;
}
