/*
 * Turns filling a lineup by hand into a loop driven by the overlay's touch callbacks.
 * startingFormation gathers the roster, startFormationHero chooses a hero and a cell and gives the
 * overlay its handlers, and insertHero ends by calling startFormationHero again, until
 * showCloseFinger breaks the loop. Progress is kept in the lineup itself, which is asked anew for
 * each offer; the two index members only describe the current one. Overlay, editor and lineup are
 * looked up on each call: an offer or a drop without overlay or lineup gives up the lesson, while
 * a press or move without the overlay is ignored.
 */
#include "game/gamelogic/guide/kqGuideLineupDrag.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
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
#include "game/gamelogic/guide/kqGuideSteps.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace {

// A touch becomes a drag beyond 5 points.
constexpr float kDragSquared = 25;

kqFormationWnd* lineupEditor() { return kqWndStack::runningWnd<kqFormationWnd>(kqWnd::Formation); }

// The editor's slot whose node lies under the point, or none.
std::optional<int> slotUnder(engine::Vec2 at) {
    const kqFormationWnd* editor = lineupEditor();
    if (!editor) return std::nullopt;
    // When slots overlap, the first one in the editor's order wins.
    for (const auto& [index, node] : editor->getFormationSlots())
        if (kqUtil::PointInCtrl(node, at.x, at.y)) return index;
    return std::nullopt;
}

}  // namespace

kqBaseFormation* kqGuideLineupDrag::campaignLineup() {
    return g_Self && g_Self->kWarPathHandler ? g_Self->kWarPathHandler->curEditFormation().get() : nullptr;
}

engine::Vec2 kqGuideLineupDrag::cellPoint(int cell) {
    // Rows step down and to the left: cell 5 has column 1 and row 1, so it lies at (885 - 150 -
    // 75, 510 - 90) = (660, 420).
    const int column = (cell - 1) / 3, row = (cell - 1) % 3;
    return {static_cast<float>(885 - 150 * column - 75 * row), static_cast<float>(510 - 90 * row)};
}

// The range check must come before the lookup, since slot - 1 indexes nine entries. Without a
// pattern even an index outside 1 to 9 passes.
bool kqGuideLineupDrag::admits(int slot) const {
    if (!m_lesson.pattern) return true;
    return slot >= 1 && slot <= 9 && (*m_lesson.pattern)[slot - 1] == 1;
}

void kqGuideLineupDrag::startingFormation() {
    m_heroIndex = 1;
    m_herolist.clear();
    const kqBaseFormation* edited = m_lesson.lineup();
    int standing = 0;
    if (g_Self && g_Self->kHeroHandler)
        for (const nlohmann::ordered_json& hero : g_Self->kHeroHandler->getSortedHerosByType(EHeroType::EHeroType_All)) {
            const int id = kqUtil::wholeNumber<int>(kqRecord::number(hero, "TemplateId"));
            m_herolist.push_back(id);
            if (edited && edited->isInFormation(id)) ++standing;
        }
    // An empty roster does not count as complete; it goes on to startFormationHero, which finds
    // nobody to offer and ends at the close finger too.
    if (!m_herolist.empty() && standing == static_cast<int>(m_herolist.size())) return showCloseFinger();
    startFormationHero();
}

void kqGuideLineupDrag::showCloseFinger() {
    kqGuideWnd* shown = kqGuideSteps::overlay();
    const std::optional<engine::Vec2> close = m_lesson.closePoint();
    if (!shown || !close) return m_lesson.giveUp();
    shown->startFingerAnimation(std::nullopt);
    shown->setFingerPosition(*close, 70, 100);
    shown->setTouchFunction(m_lesson.guard(m_lesson.onClose));
}

void kqGuideLineupDrag::startFormationHero() {
    kqGuideWnd* shown = kqGuideSteps::overlay();
    const kqBaseFormation* edited = m_lesson.lineup();
    if (!shown || !edited) return m_lesson.giveUp();
    // The previous offer's handlers go first, so that none of them stays active when this call
    // ends at the close finger.
    shown->setBtnDownMoveEndFunc(nullptr, nullptr, nullptr);
    if (m_lesson.onOffer) m_lesson.onOffer();
    const auto next = std::find_if(m_herolist.begin(), m_herolist.end(), [edited](int id) { return !edited->isInFormation(id); });
    m_heroPosIndex = m_lesson.pattern ? edited->getEmptyFormationPosIndex(*m_lesson.pattern) : edited->getEmptyPosIndex();
    if (next == m_herolist.end() || edited->getWorkingHeroCount() >= kqGuideHelper::getMaxHeroFormation())
        return showCloseFinger();
    // The index is 1-based and doubles as the card's place in the row: the third hero has index 3
    // and its card x is 210 + 2 * 118 = 446. This holds only while the editor's cards follow the
    // order of m_herolist.
    m_heroIndex = static_cast<int>(next - m_herolist.begin()) + 1;
    const engine::Vec2 card{210.f + (m_heroIndex - 1) * 118.f, 130};
    const engine::Vec2 cell = cellPoint(m_heroPosIndex);
    shown->setFingerPosition(card, 110, 110);
    shown->setBtnDownMoveEndFunc(m_lesson.guard([this] { onDragDown(); }), m_lesson.guard([this] { onDragMove(); }),
                                 m_lesson.guard([this] { insertHero(); }));
    shown->startFingerAnimation(card, {cell.x - 50, cell.y + 20}, 2);
}

// Records whether the press began on the card. A press elsewhere leaves the dialogue standing.
void kqGuideLineupDrag::onDragDown() {
    kqGuideWnd* shown = kqGuideSteps::overlay();
    if (!shown) return;
    const engine::Vec2 at = shown->lastDownTouch();
    // The target hides while the drag is offered; its place still tells where the card lies.
    const bool onCard = kqUtil::PointInCtrlEx(shown->btnTouchFunc(), at.x, at.y);
    shown->setTouchDownDrag(onCard);
    if (onCard) shown->setNpcDlgVisible(false);
}

void kqGuideLineupDrag::onDragMove() {
    kqGuideWnd* shown = kqGuideSteps::overlay();
    if (!shown) return;
    const engine::Vec2 at = shown->lastMoveTouch();
    kqUIAnimation* figure = shown->editingAnimation();
    if (!shown->isAnimationDraging()) {
        const engine::Vec2 down = shown->lastDownTouch();
        const float dx = at.x - down.x, dy = at.y - down.y;
        // Squared lengths are compared: a move of (3, 4) gives 25 and still counts as a press, (4,
        // 4) gives 32 and starts the drag.
        if (dx * dx + dy * dy <= kDragSquared) return;
        if (figure && m_heroIndex >= 1 && m_heroIndex <= static_cast<int>(m_herolist.size())) {
            figure->refresh(m_herolist[m_heroIndex - 1]);
            figure->setAnimation(ANIMATION_SEQUENCE_PICKUP, true);
            figure->setVisible(true);
        }
        // From here on later moves skip this block, so the figure is set up once per drag. The
        // finger then marks the target cell instead of the card.
        shown->setAnimationDraging(true);
        shown->startFingerAnimation(std::nullopt);
        const engine::Vec2 cell = cellPoint(m_heroPosIndex);
        shown->setFingerPosition({cell.x - 50, cell.y}, 100, 100);
        shown->setTouchFunction(nullptr);
    }
    if (figure) figure->setPosition(shown->layer()->convertToNodeSpace(at));
    // The slot under the touch shows its tip; with a pattern, the cells outside it hide theirs
    // and the formation's own tips stay.
    const std::optional<int> under = slotUnder(at);
    if (const kqFormationWnd* editor = lineupEditor())
        for (const auto& [index, node] : editor->getFormationSlots()) {
            auto* slot = dynamic_cast<kqFormationSlot*>(node);
            engine::Sprite* tip = slot ? slot->spriteFormatinTip() : nullptr;
            if (!tip) continue;
            // An empty optional equals no index, so away from the slots nothing is lit here. With
            // a pattern of cells 2 and 5, moving from slot 1 to slot 5 hides tip 1 and leaves tip
            // 2 as it was.
            if (under == index) {
                tip->setVisible(true);
            } else if (!m_lesson.pattern || !admits(index)) {
                tip->setVisible(false);
            }
        }
}

void kqGuideLineupDrag::insertHero() {
    kqGuideWnd* shown = kqGuideSteps::overlay();
    kqBaseFormation* edited = m_lesson.lineup();
    if (!shown || !edited) return m_lesson.giveUp();
    const std::optional<int> slot = slotUnder(shown->lastMoveTouch());
    const bool hero = m_heroIndex >= 1 && m_heroIndex <= static_cast<int>(m_herolist.size());
    // A drop needs a slot, a valid roster index and the pattern's consent; otherwise the lineup
    // stays unchanged and is not saved.
    if (slot && hero && admits(*slot)) {
        edited->replace(*slot, m_herolist[m_heroIndex - 1]);
        edited->save();
    } else if (m_lesson.wrongDropText) {
        shown->setNpcDlgVisible(true);
        shown->setDialogContent(getStringTable(m_lesson.wrongDropText));
    }
    // Runs after a miss as well: the hero is still absent from the lineup, so the search finds the
    // same one and offers it again.
    startFormationHero();
}
