/*
 * Turns a node of the card layout into a hero card, fills it from a lineup record, and opens the
 * shared hero tip while the card is held. The three creators end in create, which finds the parts
 * by tag and hooks up the touches. refresh keeps its own copy of the record, and onTouchDown hands
 * that copy to the tip. showBattleHeroes spreads a whole lineup over a row of cards through
 * refresh.
 */
#include "game/gamelogic/widgets/cell/kqArenaHeroItem.hpp"

#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "engine/Touch.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamecore/kqRecord.hpp"

using kqNodeKit::child;
using kqNodeKit::setShown;

engine::RefPtr<kqArenaHeroItem> kqArenaHeroItem::create(engine::Node* node) {
    auto card = engine::make<kqArenaHeroItem>();
    card->setContentSize({kSize, kSize});
    card->setAnchorPoint({0, 0});
    if (node) card->addChild(node);
    card->m_spriteSelect = child<engine::Sprite>(node, kTagSelect);
    card->m_btnTouch = child<engine::ControlButton>(node, kTagButton);
    engine::Node* detail = node ? node->getChildByTag(kTagDetail) : nullptr;
    card->m_frame = child<engine::Sprite>(detail, kTagFrame);
    card->m_head = child<engine::Sprite>(detail, kTagHead);
    if (card->m_head && MASK_NOMRML_TEX) card->m_head->setMaskTexture(MASK_NOMRML_TEX);
    card->m_level = child<engine::Label>(detail, kTagLevel);
    ui::setTTFStroke(card->m_level);
    card->m_stars = detail ? detail->getChildByTag(kTagStars) : nullptr;
    // The third of five stars is the middle one. Its x is saved now because centring may move the
    // stars later; without that star the centre stays 0.
    if (engine::Node* middle = card->m_stars ? card->m_stars->getChildByTag(3) : nullptr)
        card->m_starCentre = middle->getPosition().x;
    setShown(card->m_spriteSelect, false);
    if (engine::ControlButton* b = card->m_btnTouch) {
        b->setZoomOnTouchDown(false);
        b->setSwallowsTouches(false);
        b->setMoveThreshold(MOVE_TEST_DELTA);
        // The button sits under the card, so the handlers use a plain pointer. A counted one would
        // make card and button keep each other alive.
        kqArenaHeroItem* self = card.get();
        b->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                      [self](engine::Control*, engine::ControlEvent) { self->onTouchDown(); });
        b->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd),
                      [self](engine::Control*, engine::ControlEvent) { self->onTouchEnd(); });
    }
    return card;
}

engine::RefPtr<kqArenaHeroItem> kqArenaHeroItem::createFromLayout() {
    engine::RefPtr<engine::LayoutReader> reader = engine::LayoutReader::create();
    LayoutLoadResult loaded = LayoutLoader(kLayout, reader.get(), false, "", true, true);
    if (!loaded) return nullptr;
    return create(loaded.root.get());
}

engine::RefPtr<kqArenaHeroItem> kqArenaHeroItem::createInPlace(engine::Node* place, float scale) {
    engine::RefPtr<kqArenaHeroItem> card = createFromLayout();
    // Without a placeholder that has a parent, the card comes back as built: not placed, scaled or
    // hidden, and not added to any node. A null card is passed on as null.
    if (!card || !place || !place->getParent()) return card;
    // The placeholder's centre is the card's centre; the card is anchored at its corner.
    const engine::Size size = place->getContentSize();
    const engine::Vec2 anchor = place->getAnchorPoint();
    const engine::Vec2 at = place->getPosition();
    // Finds the placeholder's centre from its anchor, then steps back by half the scaled card. A
    // 100 by 100 placeholder at (200, 100) with anchor (0, 0) has its centre at (250, 150); at
    // scale 0.8 the card is 88 wide, so its corner goes to (206, 106). The placeholder's own scale
    // is not counted.
    card->setPosition({at.x + (0.5f - anchor.x) * size.width - kSize * scale / 2,
                       at.y + (0.5f - anchor.y) * size.height - kSize * scale / 2});
    card->setScale(scale);
    card->setVisible(false);
    place->setVisible(false);
    place->getParent()->addChild(card.get());
    return card;
}

void kqArenaHeroItem::showBattleHeroes(const std::vector<engine::RefPtr<kqArenaHeroItem>>& cards, const Json& heroList,
                                       float scale) {
    // All cards are hidden first, so a shorter lineup, or a value that is not a list, leaves no
    // old hero on show.
    for (const auto& card : cards)
        if (card) card->setVisible(false);
    if (!heroList.is_array()) return;
    size_t next = 0;
    for (const Json& entry : heroList) {
        if (next >= cards.size()) break;
        // A skipped entry uses up no card: FormationIndex values 3, 12 and 9 put the first entry
        // on card one and the third on card two. An entry without the field reads as 0 and is
        // shown.
        if (!entry.is_object() || kqRecord::intNumber(entry, "FormationIndex", 0) > kLastBattleCell) continue;
        if (cards[next]) {
            cards[next]->refresh(&entry);
            cards[next]->setScale(scale);
        }
        // Counts even when the card at this place is null, so that entry is dropped and the later
        // ones keep their places.
        ++next;
    }
}

void kqArenaHeroItem::refresh(const Json* hero) {
    if (!hero || !hero->is_object()) {
        setVisible(false);
        return;
    }
    setVisible(true);
    // A copy, so the tip can still be filled after the caller's list has gone.
    m_heroInfo = *hero;
    const int templateId = kqRecord::intNumber(m_heroInfo, "TemplateId", 0);
    // The ternary covers the whole condition: a template id of 0 or less, or an unloaded table,
    // gives null without a lookup.
    const rvHeroRecord* record =
        templateId > 0 && kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(templateId) : nullptr;
    if (!record) return;
    if (m_head) {
        const std::string icon = record->getIconPath();
        if (!icon.empty()) m_head->setTexture(icon);
    }
    if (m_frame) m_frame->setTexture(kqColor::getHeroFrameTex(kqRecord::intNumber(m_heroInfo, "Quality", 0)));
    if (m_level) m_level->setString(std::to_string(kqRecord::intNumber(m_heroInfo, "Level", 0)));
    // Must run before the loop below, which reads from each star's visibility how many are shown.
    RefreshHeroStarLevel(m_stars, &m_heroInfo);
    if (!m_stars) return;
    std::vector<engine::Node*> shown;
    for (int i = 1; i <= 5; ++i)
        if (engine::Node* s = m_stars->getChildByTag(i); s && s->isVisible()) shown.push_back(s);
    // Only the visible stars are passed, and the centre is the one saved at creation, so repeated
    // refreshes do not let the row drift.
    kqUIEffect::centerStar(shown, m_starCentre);
}

void kqArenaHeroItem::onTouchDown() {
    if (!m_bshowTips) return;
    const engine::Vec2 touch = engine::Director::getInstance()->getTouchDispatcher()->getCurrentTouch().getLocation();
    // Climbs to the topmost ancestor and converts the touch into its space, so the point does not
    // depend on where the card sits or how its list is scaled or scrolled.
    engine::Node* top = this;
    while (top->getParent()) top = top->getParent();
    const engine::Vec2 point = top->convertToNodeSpace(touch);
    // Keeps the card, and the record the tip is given, alive while the window stack works.
    engine::RefPtr<kqArenaHeroItem> keep(this);
    onWndStack([this](kqWndStack& stack) { kqWnd::showHeroInfoCommonTip(stack, &m_heroInfo); });
    // The tip can be placed only once it is running, so this comes after the call that shows it;
    // if none opened, nothing is moved.
    if (auto* tip = kqWndStack::runningWnd<kqTipCommonWnd>(kqWnd::CommomTip)) tip->refreshPos(point);
}

// Does not look at the show-tips flag, so a tip opened before the flag was turned off still closes
// when the finger lifts.
void kqArenaHeroItem::onTouchEnd() {
    if (auto* tip = kqWndStack::runningWnd<kqTipCommonWnd>(kqWnd::CommomTip)) tip->hideTips();
}
