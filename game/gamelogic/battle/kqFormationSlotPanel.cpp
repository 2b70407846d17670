/*
 * Shows the edited lineup as grid and partner slots and turns drags between them into changes of
 * that lineup. A slot stores no hero of its own: it looks up its index in the window's current
 * formation, so an edit changes and saves the formation, and refresh draws what is there. A drag
 * runs through three handlers: the press notes the point, the move lifts the window's shared
 * figure once the finger has gone far enough, and the release looks for a slot or removal area
 * under the finger. The panel creates and owns the slots and also draws the lineup's formation,
 * combat power and treasure.
 */
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/battle/kqFormationSlotPanel.hpp"

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "engine/Touch.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/city/kqTechHandler.hpp"
#include "game/gamecore/kqUIAnimation.hpp"
#include "game/gamelogic/battle/kqFormationKit.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/wnd/kqGodEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqTableViewHelper.hpp"

using kqFormationKit::touchPoint;
using kqNodeKit::child;
using kqNodeKit::setShown;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kStrLastFighter = 500127, kStrSlotNoGodEquip = 500131, kStrSlotFull = 500156;
// Indexed by partner position minus 1: slot 12 is position 3 and takes 500155.
constexpr int kStrPartnerLocked[] = {500153, 500154, 500155};

// Squared distance, compared with the squared threshold kDragSquared, so no root is needed: (0, 0)
// to (3, 4) gives 25.
float squared(engine::Vec2 a, engine::Vec2 b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// The stage button and the hero button get the same three handlers, so a drag may start on either.
// The bare slot pointer avoids a slot being kept alive by its own child.
void routeTouches(engine::ControlButton* button, kqFormationSlot* slot) {
    kqFormationKit::on(button, engine::ControlEvent::TouchDown, [slot] { slot->onTouchDown(); });
    kqFormationKit::on(button, engine::ControlEvent::TouchMove, [slot] { slot->onTouchMove(); });
    kqFormationKit::on(button, engine::ControlEvent::TouchEnd, [slot] { slot->onTouchEnd(); });
}

}  // namespace

// Puts a digit label in the place of a layout label, with the same position, anchor, tag and z
// order, so a later lookup by tag finds the digits. The answer is a bare pointer, since the parent
// holds the new label. On null nothing has been replaced.
engine::LabelAtlas* replaceWithDigits(engine::Label* label, float scale) {
    if (!label || !label->getParent()) return nullptr;
    auto digits = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+');
    if (!digits) return nullptr;
    digits->setPosition(label->getPosition());
    digits->setAnchorPoint(label->getAnchorPoint());
    digits->setScale(scale);
    digits->setTag(label->getTag());
    label->getParent()->addChild(digits.get(), label->getLocalZOrder());
    // Must come last: until here the old label still supplies the parent, place and tag.
    label->removeFromParent();
    return digits.get();
}

// ---- the slot ----------------------------------------------------------------------------------

engine::RefPtr<kqFormationSlot> kqFormationSlot::create(engine::Node* node, int index,
                                                        std::vector<engine::Node*> removalAreas, kqFormationWnd* window) {
    auto slot = engine::make<kqFormationSlot>();
    slot->m_wnd = window;
    slot->m_slotIndex = index;
    slot->m_isPartSlot = index > kqBaseFormation::kCellCount;
    slot->m_garbages = std::move(removalAreas);
    if (node) {
        slot->setContentSize(node->getContentSize());
        slot->addChild(node);
    }
    slot->m_spriteEmpty = child<engine::Sprite>(node, kTagEmpty);
    slot->m_spriteHeroOn = child<engine::Sprite>(node, kTagHeroOn);
    slot->m_spriteFormatinTip = child<engine::Sprite>(node, kTagTip);
    slot->m_spritePartLock = child<engine::Sprite>(node, kTagLock);
    // Hidden once and not kept in a member; onTouchDown tells the needed level in a toast instead.
    setShown(child<engine::Label>(node, kTagLockTip), false);
    slot->m_btnStageTouch = child<engine::ControlButton>(node, kTagStage);
    slot->m_btnHeroTouch = child<engine::ControlButton>(node, kTagHero);
    if (slot->m_isPartSlot && slot->m_spriteHeroOn) slot->m_spriteHeroOn->setTexture(kPartnerStage);
    setShown(slot->m_spriteFormatinTip, false);
    slot->m_animation = createUIAnimation();
    // Turned to face right, standing on the stage.
    slot->m_animation->setScaleX(-1);
    if (const engine::Sprite* on = slot->m_spriteHeroOn) {
        const engine::Size size = on->getContentSize();
        // Centred on the scaled stage picture, then shifted by 13 and 7. A stage of 100 by 40 at
        // scale 1 with y 30 gives x = 50 + 13 = 63 and y = 30 + 20 + 7 = 57.
        slot->m_animation->setPosition({size.width * on->getScaleX() / 2 + 13,
                                        on->getPosition().y + size.height * on->getScaleY() / 2 + 7});
    }
    if (node) node->addChild(slot->m_animation.get(), 5);
    routeTouches(slot->m_btnStageTouch, slot.get());
    routeTouches(slot->m_btnHeroTouch, slot.get());
    return slot;
}

int kqFormationSlot::heldHero() const {
    const kqBaseFormation* lineup = m_wnd ? m_wnd->getCurFormation() : nullptr;
    // Slot indexes start at 1 and the array at 0, so slot 5 reads slots[4]. No window or no lineup
    // gives 0, the same answer as an empty slot.
    return lineup ? lineup->slots[m_slotIndex - 1] : 0;
}

bool kqFormationSlot::isLock() const {
    // A grid cell is never locked. Partner slots 10 to 12 are asked for as positions 1 to 3, and
    // without a player or tech handler they count as locked.
    return m_isPartSlot && !(g_Self && g_Self->kTechHandler && g_Self->kTechHandler->parterEnableByPos(m_slotIndex - 9));
}

bool kqFormationSlot::isEmpty() const { return heldHero() == 0; }

void kqFormationSlot::refresh() {
    setShown(m_spritePartLock, isLock());
    const int hero = heldHero();
    // The hero's table record decides, not the id alone: an id without a record is drawn as empty,
    // although isEmpty still reports the slot as taken. The stage button is left alone, so an
    // empty slot can still be pressed.
    if (!kqFormationKit::heroRecord(hero)) {
        setShown(m_spriteEmpty, true);
        setShown(m_spriteHeroOn, false);
        setShown(m_spriteFormatinTip, false);
        setShown(m_animation.get(), false);
        setShown(m_btnHeroTouch, false);
        return;
    }
    m_animation->refresh(hero);
    m_animation->setAnimation(ANIMATION_SEQUENCE_IDLE, true);
    setShown(m_spriteEmpty, false);
    setShown(m_spriteFormatinTip, false);
    setShown(m_spriteHeroOn, true);
    setShown(m_animation.get(), true);
    setShown(m_btnHeroTouch, true);
}

void kqFormationSlot::showSlotFormationTip(int formationId) {
    if (m_isPartSlot) return;
    const auto& patterns = kqCombatDefine::FormationSlots();
    auto it = patterns.find(formationId);
    if (it == patterns.end()) return;
    // The pattern holds one flag per grid cell, counted from 0. Flagged cells show the mark, the
    // others the empty picture. The hero's figure is not touched, so the fighters remain visible
    // while the pattern is held up.
    const bool flagged = it->second[m_slotIndex - 1] != 0;
    setShown(m_spriteFormatinTip, flagged);
    setShown(m_spriteEmpty, !flagged);
    setShown(m_spriteHeroOn, false);
}

// refresh sets all three pictures that the pattern changed, so no earlier state has to be
// remembered.
void kqFormationSlot::hideSlotFormationTip() { refresh(); }

void kqFormationSlot::onTouchDown() {
    if (isLock()) {
        const int position = m_slotIndex - 9;
        const int level = g_Self && g_Self->kTechHandler ? g_Self->kTechHandler->getParterTechOpenLevel(position) : 0;
        showToast(kqUtil::formatString(getStringTable(kStrPartnerLocked[position - 1]), {level}));
        return;
    }
    m_animationDraging = false;
    // The origin for the distance test in onTouchMove; a press that stays within the threshold
    // never lifts the hero.
    m_lastDownTouch = touchPoint();
}

void kqFormationSlot::onTouchMove() {
    if (isLock() || isEmpty() || !m_wnd) return;
    m_lastMoveTouch = touchPoint();
    kqUIAnimation* figure = m_wnd->editingAnimation();
    // Tested only until the drag has begun; after that the figure follows the finger even back to
    // the starting point. The slot's own figure is hidden meanwhile, so the hero isn't seen twice.
    if (!m_animationDraging && squared(m_lastDownTouch, m_lastMoveTouch) > kDragSquared) {
        figure->refresh(heldHero());
        figure->setAnimation(ANIMATION_SEQUENCE_PICKUP, true);
        figure->setVisible(true);
        m_animationDraging = true;
        setShown(m_animation.get(), false);
    }
    if (!m_animationDraging) return;
    // The touch is in world points, while the figure is placed in the coordinates of the animation
    // layer.
    figure->setPosition(m_wnd->layerAnimation()->convertToNodeSpace(m_lastMoveTouch));
    for (const auto& [index, other] : m_wnd->panelFormationSlots()->slots()) {
        // Each move clears every mark and sets it again only under the finger, so a slot the
        // finger has left loses its mark at once. The slot dragged from and locked slots get none.
        setShown(other->m_spriteFormatinTip, false);
        if (other != this && !other->isLock() && kqUtil::PointInCtrl(other, m_lastMoveTouch.x, m_lastMoveTouch.y))
            setShown(other->m_spriteFormatinTip, true);
    }
}

// Ends a drag, but also a plain tap, which finds its own slot under the finger and just shows the
// figure again. Slots are tried first, removal areas second; a refused drop puts the figure back
// and leaves the lineup unsaved.
void kqFormationSlot::onTouchEnd() {
    if (isLock() || isEmpty() || !m_wnd) return;
    kqBaseFormation* lineup = m_wnd->getCurFormation();
    if (!lineup) return;
    // A counted reference keeps the window from being freed while the edit, the save and the
    // toasts run.
    engine::RefPtr<kqFormationWnd> hold(m_wnd);
    const engine::Vec2 at = touchPoint();
    setShown(m_wnd->editingAnimation(), false);
    m_animationDraging = false;
    const int hero = heldHero();
    bool decided = false;
    for (const auto& [index, target] : m_wnd->panelFormationSlots()->slots()) {
        setShown(target->m_spriteFormatinTip, false);
        // The first unlocked slot under the finger decides. The loop still goes on after that,
        // because the marks of the remaining slots have to be cleared.
        if (decided || target->isLock() || !kqUtil::PointInCtrl(target, at.x, at.y)) continue;
        decided = true;
        if (target == this) {
            setShown(m_animation.get(), true);
        } else if (m_isPartSlot && !target->m_isPartSlot && target->isEmpty() &&
                   lineup->getWorkingHeroCount() >= kqBaseFormation::kFormationHeroes) {
            // A partner dropped on an empty cell would add a fighter, which is refused once the
            // lineup has kFormationHeroes of them. An occupied cell doesn't reach this refusal.
            showToast(getStringTable(kStrSlotFull));
            setShown(m_animation.get(), true);
        } else if (!m_isPartSlot && target->m_isPartSlot && lineup->getWorkingHeroCount() <= 1) {
            // Moving the only fighter to a partner slot is refused, whether or not that slot is
            // occupied.
            showToast(getStringTable(kStrLastFighter));
            setShown(m_animation.get(), true);
        } else {
            // The slot's own figure isn't shown again in this branch: the hero no longer belongs
            // here, and the next refresh draws whoever does.
            lineup->exchange(m_slotIndex, target->m_slotIndex, hero);
            lineup->save();
        }
    }
    // Dropped outside every unlocked slot: the figure returns, unless a removal area below takes
    // the hero out.
    if (!decided) setShown(m_animation.get(), true);
    for (engine::Node* area : m_garbages) {
        if (!kqUtil::PointInCtrl(area, at.x, at.y)) continue;
        // The last fighter may not be removed from a lineup whose leastHero is above 0; with
        // leastHero at 0 the grid may be emptied. Partners are removed without this test.
        if (!m_isPartSlot && lineup->getWorkingHeroCount() <= 1 && lineup->leastHero > 0) {
            showToast(getStringTable(kStrLastFighter));
        } else if (lineup->slots[m_slotIndex - 1] != 0) {
            lineup->remove(m_slotIndex);
            lineup->save();
            setShown(m_animation.get(), false);
        }
        // Only the first area under the finger counts, so overlapping areas can't remove twice.
        break;
    }
}

// ---- the panel ---------------------------------------------------------------------------------

kqFormationSlotPanel::kqFormationSlotPanel(engine::Node* gridHost, engine::Node* treasureNode,
                                           engine::Node* currentNode, engine::Node* powerNode,
                                           std::vector<engine::Node*> removalAreas, kqFormationWnd* window)
    : currentFormationNode(currentNode), m_wnd(window) {
    spriteCurrFormation = child<engine::Sprite>(currentNode, kTagCurImage);
    lbLevel = replaceWithDigits(child<engine::Label>(currentNode, kTagCurLevel), 0.5f);
    btnCurrFormation = child<engine::ControlButton>(currentNode, kTagCurButton);
    lbCombatPower = replaceWithDigits(child<engine::Label>(powerNode, kTagPowerLabel), 0.5f);
    btnGodEquip = child<engine::ControlButton>(treasureNode, kTagGodButton);
    layerCurGod = treasureNode ? treasureNode->getChildByTag(kTagCurGod) : nullptr;
    btnGodFrame = child<engine::ControlButton>(layerCurGod, kTagGodFrame);
    spriteGodIcon = child<engine::Sprite>(layerCurGod, kTagGodIcon);
    lbGodLevel = replaceWithDigits(child<engine::Label>(layerCurGod, kTagGodLevel), 0.45f);
    setShown(child<engine::Label>(layerCurGod, kTagQiHeZhe), false);
    // Both buttons open the same choice, and a layout lacking one of them is fine, as the wiring
    // skips a null control. The handlers hold this panel by bare pointer, so it must outlive the
    // buttons.
    for (engine::ControlButton* b : {btnGodEquip, btnGodFrame})
        kqFormationKit::on(b, engine::ControlEvent::TouchUpInside, [this] { onSelectGodEquip(); });
    kqFormationKit::on(btnCurrFormation, engine::ControlEvent::TouchDown, [this] { onTouchDown(); });
    kqFormationKit::on(btnCurrFormation, engine::ControlEvent::TouchEnd, [this] { onTouchEnd(); });
    // One reading of the slot layout, copied for each slot.
    engine::RefPtr<kqTableViewHelper> builder = kqTableViewHelper::create();
    const bool loaded = builder->loadLayoutFile(kqFormationSlot::kLayout);
    // The order in which the slots join the grid, in steps of three: 1, 4, 7 come first among the
    // siblings and 3, 6, 9 after them. Lookup goes by index and doesn't depend on it.
    for (int index : {1, 4, 7, 2, 5, 8, 3, 6, 9, 10, 11, 12}) {
        engine::Node* place = gridHost ? gridHost->getChildByTag(index) : nullptr;
        engine::RefPtr<engine::Node> copy = loaded ? builder->readLayoutNode() : nullptr;
        engine::RefPtr<kqFormationSlot> slot = kqFormationSlot::create(copy.get(), index, removalAreas, window);
        if (place) {
            // The layout marks each slot's place with a node tagged by the index. The slot takes
            // over its size, anchor and position, which must be read before the placeholder is
            // removed.
            slot->setContentSize(place->getContentSize());
            slot->setAnchorPoint(place->getAnchorPoint());
            slot->setPosition(place->getPosition());
            place->removeFromParent();
        }
        if (gridHost) gridHost->addChild(slot.get());
        m_slots[index] = slot.get();
        // m_slots has bare pointers for lookup by index; this counted reference is what keeps the
        // slot alive, even without a grid to add it to.
        m_held.push_back(slot);
    }
}

kqFormationSlot* kqFormationSlotPanel::slot(int index) const {
    auto it = m_slots.find(index);
    return it == m_slots.end() ? nullptr : it->second;
}

void kqFormationSlotPanel::refresh(bool staggered) {
    const kqBaseFormation* lineup = m_wnd->getCurFormation();
    const kqTechHandler* tech = g_Self ? g_Self->kTechHandler.get() : nullptr;
    // Null when there is no lineup, no player or the formation's science isn't learnt; the
    // formation area then hides. A non-null answer therefore also proves that lineup is set, which
    // the lines below use.
    const Json* learnt = lineup && tech ? tech->getStudyedTech(lineup->techId) : nullptr;
    setShown(currentFormationNode, learnt != nullptr);
    if (learnt) {
        if (spriteCurrFormation)
            spriteCurrFormation->setTexture("image/icon/formation/small_formation_" + std::to_string(lineup->techId) + ".png");
        if (lbLevel) lbLevel->setString(std::to_string(kqRecord::intNumber(*learnt, "Level", 0)));
    }
    refreshSlots(staggered);
    refreshHeroCount();
}

void kqFormationSlotPanel::refreshSlots(bool staggered) {
    float delay = kFirstDelay;
    for (auto& [index, slot] : m_slots) {
        // Empty slots are redrawn at once and take no turn. If only slots 1 and 4 are filled, one
        // of them waits kFirstDelay and the other kFirstDelay + kNextDelay.
        if (!staggered || slot->isEmpty()) {
            slot->refresh();
            continue;
        }
        // Drops a redraw still waiting from an earlier staggered refresh, which would otherwise
        // fire before this slot's new turn.
        slot->stopAllActions();
        // Until its turn the slot stays as the reset left it.
        slot->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::CallFunc::create([s = slot] {
                                                       s->refresh();
                                                   })}).get());
        delay += kNextDelay;
    }
}

void kqFormationSlotPanel::refreshHeroCount() {
    refreshGodEquip();
    const kqBaseFormation* lineup = m_wnd->getCurFormation();
    const double shown = lineup ? lineup->getShownCombatPower() : 0;
    // The power is a double; the cast cuts the fraction, so 1234.9 is shown as 1234.
    if (lbCombatPower) lbCombatPower->setString(std::to_string(static_cast<long long>(shown)));
}

void kqFormationSlotPanel::refreshGodEquip() {
    const kqGodEquipHandler* handler = g_Self ? g_Self->kGodEquipHandler.get() : nullptr;
    const Json* treasure = handler ? handler->getCurGodEqiup() : nullptr;
    // The arena shield lineup has its own treasure, named by GodEquipId in the arena's base info,
    // so the player's current one is replaced here. An absent info or field gives id 0. g_Self
    // needs no test, as handler came from it.
    if (handler && m_wnd->editType() == FormationType_Arena_Shield) {
        const kqArenaHandler* arena = g_Self->kArenaHandler.get();
        const Json id = arena && arena->arenaBaseInfo() ? kqRecord::probe(*arena->arenaBaseInfo(), "GodEquipId") : Json();
        treasure = handler->getGodEquipData(kqRecord::whole<int>(id, 0));
    }
    setShown(layerCurGod, treasure != nullptr);
    if (!treasure) return;
    const int templateId = kqRecord::intNumber(*treasure, "TemplateId", 0);
    const rvGodEquipRecord* record =
        kqTables::find<kqGodEquipTable>() ? kqTables::get<kqGodEquipTable>().getRecord(templateId) : nullptr;
    if (!record) return;
    if (lbGodLevel) lbGodLevel->setString(std::to_string(kqRecord::intNumber(*treasure, "Level", 0)));
    if (spriteGodIcon && !record->icon.empty()) spriteGodIcon->setTexture(record->icon + ".png");
}

void kqFormationSlotPanel::showSlotFormationTip(int formationId) {
    for (auto& [index, slot] : m_slots) slot->showSlotFormationTip(formationId);
}

void kqFormationSlotPanel::hideSlotFormationTip() {
    for (auto& [index, slot] : m_slots) slot->hideSlotFormationTip();
}

void kqFormationSlotPanel::onTouchDown() {
    const kqBaseFormation* lineup = m_wnd->getCurFormation();
    // Without a lineup there is no formation to explain and no tip opens; the release asks to hide
    // it in either case.
    if (lineup) onWndStack([&](kqWndStack& stack) { kqWnd::showFormationTip(stack, lineup->techId); });
}

void kqFormationSlotPanel::onTouchEnd() {
    onWndStack([](kqWndStack& stack) { kqWnd::hideFormationTip(stack); });
}

void kqFormationSlotPanel::onSelectGodEquip() {
    const int owned = g_Self && g_Self->kGodEquipHandler ? g_Self->kGodEquipHandler->getGodEquipCount() : 0;
    if (owned <= 0) {
        showToast(getStringTable(kStrSlotNoGodEquip));
        return;
    }
    // The choice is given the edit type, the same value refreshGodEquip uses to tell the arena
    // shield's treasure from the current one.
    onWndStack([&](kqWndStack& stack) { kqWnd::showEmbattleGodSelect(stack, m_wnd->editType()); });
}
