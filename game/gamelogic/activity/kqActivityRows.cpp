/*
 * Draws the parts that several welfare pages share: a featured hero, a centred group of stars and
 * the fixed parts of an award row. The functions keep no state of their own; they write into the
 * nodes handed to them, and bindRow gives back the parts it found so that the row can redraw them
 * later.
 */
#include "game/gamelogic/activity/kqActivityRows.hpp"

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

namespace kqActivityRows {

namespace {
constexpr float kRowNumberScale = 0.6f;
}

void drawHero(int templateId, kqUIAnimation2* figure, engine::Label* name, engine::Sprite* type, engine::LabelAtlas* aptitude) {
    if (figure && templateId > 0) {
        figure->refreshHeroTemplateId(templateId);
        figure->setAnimation(ANIMATION_SEQUENCE_IDLE, true);
    }
    const kqHeroTable* table = kqTables::find<kqHeroTable>();
    // The figure above needs just a positive id, while the texts below need a record, so an id the
    // table lacks can change the figure and leave the name, type and aptitude as they were.
    const rvHeroRecord* record = table ? table->getRecord(templateId) : nullptr;
    if (!record) return;
    if (name) {
        name->setString(record->name);
        name->setColor(kqColor::getHeroColor(static_cast<int>(record->quality.value_or(1))).first);
    }
    const std::vector<std::string> icons = table->getHeroTagIconList(templateId, true);
    if (type && !icons.empty()) type->setTexture(icons.front());
    kqRankDigits::show(aptitude, static_cast<long long>(record->aptitude.value_or(0)));
}

void showStars(const std::array<engine::Sprite*, 5>& stars, int count, float centreX) {
    std::vector<engine::Node*> shown;
    // With a count of 3, stars 1 to 3 show and 4 and 5 hide; a count above 5 shows the five, and
    // zero or less hides them and skips the centring.
    for (int k = 1; k <= 5; ++k) {
        engine::Sprite* s = stars[static_cast<size_t>(k - 1)];
        kqNodeKit::setShown(s, k <= count);
        if (s && k <= count) shown.push_back(s);
    }
    if (!shown.empty()) kqUIEffect::centerStar(shown, centreX);
}

RowParts bindRow(engine::Node* row, engine::Node* layoutNode, std::function<void()> onGet) {
    RowParts parts;
    if (!row || !layoutNode) return parts;
    row->addChild(layoutNode);
    engine::Node* c = layoutNode->getChildByTag(1);
    parts.content = c;
    // Without content the row keeps no size and its claim button is not wired, though the layout
    // has already been added to it.
    if (!c) return parts;
    row->setContentSize(c->getContentSize());
    parts.number = kqRankDigits::replace(c->getChildByTag(1), kRowNumberScale);
    parts.geted = c->getChildByTag(2);
    parts.get = kqNodeKit::child<engine::ControlButton>(c, 3);
    parts.accumTitle = c->getChildByTag(4);
    parts.upgradeTitle = c->getChildByTag(5);
    if (engine::ControlButton* b = parts.get) {
        ui::setButtonStroke(b, engine::Color3B::white(), 24, BTN_YELLOW_STOKE_COLOR);
        b->setSwallowsTouches(false);
        b->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
    }
    kqNodeKit::onClick(parts.get, std::move(onGet));
    return parts;
}

}  // namespace kqActivityRows
