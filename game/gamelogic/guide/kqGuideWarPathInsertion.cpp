/*
 * Lets the player fill the campaign lineup by dragging heroes one at a time. startingFormation
 * lists the heroes, startFormationHero offers one and hangs press, move and release callbacks on
 * the overlay, and insertHero, run at the release, stores the lineup and calls startFormationHero
 * again. No step counter is kept: each offer is worked out afresh from the lineup, so a hero
 * dropped in another slot than the offered one does not upset the loop. m_carrying ties the
 * callbacks together: cleared at the press, set when the figure is picked up, read at the release.
 */
#include "game/gamelogic/guide/kqGuideWarPathInsertion.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqGuideHelper.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUIAnimation.hpp"
#include "game/gamelogic/battle/kqFormationSlotPanel.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace {

// Looked up on each use instead of being kept; it can be null, which the callers test.
kqFormationWnd* editor() { return kqWndStack::runningWnd<kqFormationWnd>(kqWnd::Formation); }

}  // namespace

// Clears what an earlier run left; m_cells stays, since it comes from the constructor.
void kqGuideWarPathInsertion::initMy() {
    kqGuideWarPathBase::initMy();
    m_herolist.clear();
    m_heroIndex = 1;
    m_heroPosIndex = 1;
    m_carrying = false;
    m_insertionOver = false;
}

// The editor opens before the overlay, so that the overlay lies above it, and both must be there
// before startingFormation, which may already end the insertion and set the close hook on the
// editor.
void kqGuideWarPathInsertion::showGuideFormation() {
    kqWndStack* s = kqWndStack::running();
    if (!s) return;
    engine::RefPtr<engine::Ref> hold(&s->stackHolder());
    hideOverlay();
    kqWnd::showEmbattleFormation(*s);
    kqGuideWnd* o = kqWnd::showGuide(*s);
    if (!o) return;
    startingFormation();
    // Said once the finger is on the first card, so that the adviser stands away from it.
    if (!m_insertionOver) o->setDialogContent(getStringTable(kEditorTalk));
}

// Without a role or hero handler the list stays empty, and startFormationHero then ends the
// insertion because it finds nobody to offer.
void kqGuideWarPathInsertion::startingFormation() {
    m_heroIndex = 1;
    m_herolist.clear();
    if (g_Self && g_Self->kHeroHandler)
        for (const auto& hero : g_Self->kHeroHandler->getSortedHerosByType(EHeroType::EHeroType_All))
            m_herolist.push_back(kqRecord::intNumber(hero, "TemplateId"));
    // all_of is true for an empty list, hence the separate test for emptiness.
    const std::shared_ptr<kqBaseFormation> lineup = campaignLineup();
    if (lineup && !m_herolist.empty() &&
        std::all_of(m_herolist.begin(), m_herolist.end(), [&](int id) { return lineup->isInFormation(id); })) {
        endInsertion();
        return;
    }
    startFormationHero();
}

void kqGuideWarPathInsertion::startFormationHero() {
    kqGuideWnd* o = overlay();
    if (!o) return;
    // The old callbacks carry the previous hero's id and must not survive into a path that ends
    // the insertion below.
    o->setBtnDownMoveEndFunc(nullptr, nullptr, nullptr);
    const std::shared_ptr<kqBaseFormation> lineup = campaignLineup();
    if (!lineup) {
        endInsertion();
        return;
    }
    // The index counts from 1: with heroes 11, 12, 13 and only 11 placed, it becomes 2 and the
    // card lies at x = 210 + 118 = 328. With nobody outside it is one past the list and points at
    // no card; the test below returns before it is used.
    const auto outside = std::find_if(m_herolist.begin(), m_herolist.end(), [&](int id) { return !lineup->isInFormation(id); });
    m_heroIndex = static_cast<int>(outside - m_herolist.begin()) + 1;
    m_heroPosIndex = lineup->getEmptyFormationPosIndex(kFillPattern);
    if (outside == m_herolist.end() || lineup->getWorkingHeroCount() >= kqGuideHelper::getMaxHeroFormation()) {
        endInsertion();
        return;
    }
    const int hero = *outside;
    const engine::Vec2 card = cardPoint(m_heroIndex);
    const engine::Vec2 cell = cellPoint(m_heroPosIndex);
    // This places the target that onPress tests the touch against, so it must lie on the card
    // before a press arrives.
    o->setFingerPosition(card, kCardTap, kCardTap);
    o->setBtnDownMoveEndFunc([this] { onPress(); }, [this, hero] { onMove(hero); }, [this, hero] { insertHero(hero); });
    o->startFingerAnimation(card, {cell.x - kCellFingerX, cell.y + kAnimationRise}, kAnimationSlowness);
}

// Reached when no hero is left to offer, the cells are full or there is no lineup. The flag tells
// showGuideFormation to leave out its text, as the overlay is hidden by then.
void kqGuideWarPathInsertion::endInsertion() {
    m_insertionOver = true;
    kqGuideWnd* o = overlay();
    if (o) o->startFingerAnimation(std::nullopt);
    // The player closes the editor with its own button, which asks the hook first.
    if (kqFormationWnd* e = editor()) e->setCloaseFunc([this]() -> std::optional<bool> { return closeGuideFormation(); });
    if (o && o->isShow()) o->hide();
}

void kqGuideWarPathInsertion::onPress() {
    kqGuideWnd* o = overlay();
    if (!o) return;
    m_carrying = false;
    // The card's area counts even though the target is hidden while a drag is offered.
    const engine::Vec2 at = o->lastDownTouch();
    // A press that misses the card leaves the drag flag off, and onMove then ignores the moves
    // that follow.
    const bool onCard = kqUtil::PointInCtrlEx(o->btnTouchFunc(), at.x, at.y);
    o->setTouchDownDrag(onCard);
    if (onCard) o->setNpcDlgVisible(false);
}

void kqGuideWarPathInsertion::onMove(int templateId) {
    kqGuideWnd* o = overlay();
    if (!o || !o->isTouchDownDrag()) return;
    const engine::Vec2 at = o->lastMoveTouch();
    kqUIAnimation* figure = o->editingAnimation();
    if (!o->isAnimationDraging()) {
        const engine::Vec2 from = o->lastDownTouch();
        const float dx = at.x - from.x, dy = at.y - from.y;
        // Squares are compared, which saves the root: a move of 3 by 4 gives 25 and is not yet a
        // drag, 4 by 4 gives 32 and is.
        if (dx * dx + dy * dy <= kDragSquared) return;
        if (figure) {
            figure->refresh(templateId);
            figure->setAnimation(ANIMATION_SEQUENCE_PICKUP, true);
            figure->setVisible(true);
        }
        o->setAnimationDraging(true);
        m_carrying = true;
        o->startFingerAnimation(std::nullopt);
        const engine::Vec2 cell = cellPoint(m_heroPosIndex);
        // The finger's target moves from the card to the offered cell; dropSlotAt relies on this
        // to recognise that cell.
        o->setFingerPosition({cell.x - kCellFingerX, cell.y}, kCellTap, kCellTap);
        o->setTouchFunction(nullptr);
    }
    // The touch is a world point, while the figure is placed in the overlay layer's own space.
    if (figure) figure->setPosition(o->layer()->convertToNodeSpace(at));
    // insertHero asks the same function at the last move point, so the lit slot is the one the
    // drop fills.
    lightSlot(dropSlotAt(at));
}

std::optional<int> kqGuideWarPathInsertion::dropSlotAt(engine::Vec2 world) const {
    kqGuideWnd* o = overlay();
    kqFormationWnd* e = editor();
    if (!o || !e) return std::nullopt;
    // The finger's target is the offered cell, wherever the editor draws that cell.
    if (kqUtil::PointInCtrlEx(o->btnTouchFunc(), world.x, world.y)) return m_heroPosIndex;
    for (const auto& [index, node] : e->getFormationSlots()) {
        const auto* slot = dynamic_cast<const kqFormationSlot*>(node);
        // A partner slot that is not open takes no hero, as in the editor's own drag.
        if (kqUtil::PointInCtrl(node, world.x, world.y) && !(slot && slot->isLock())) return index;
    }
    return std::nullopt;
}

void kqGuideWarPathInsertion::lightSlot(std::optional<int> index) {
    kqFormationWnd* e = editor();
    if (!e) return;
    // An empty index equals no slot number, so passing none hides every tip.
    for (const auto& [at, node] : e->getFormationSlots())
        if (auto* slot = dynamic_cast<kqFormationSlot*>(node); slot && slot->spriteFormatinTip())
            slot->spriteFormatinTip()->setVisible(index == at);
}

// Ends in a new offer whether or not a slot took the hero; after a missed drop the same hero is
// still outside and comes up again.
void kqGuideWarPathInsertion::insertHero(int templateId) {
    kqGuideWnd* o = overlay();
    const std::shared_ptr<kqBaseFormation> lineup = campaignLineup();
    lightSlot(std::nullopt);
    // A press let go without a drag leaves the last move point of an earlier drag: no drop.
    if (o && lineup && m_carrying) {
        if (const std::optional<int> target = dropSlotAt(o->lastMoveTouch())) {
            lineup->replace(*target, templateId);
            lineup->save();
        }
    }
    m_carrying = false;
    startFormationHero();
}
