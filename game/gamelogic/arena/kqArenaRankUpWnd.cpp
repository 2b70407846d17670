/*
 * Plays the popup that counts the rank down and fills the best-rank popup, both from the arena
 * handler's old rank and the Rank field of its base info. In the first, refresh() takes the two
 * ranks and runs the drop, the drop's last action calls doShowPower() to set the step, and
 * onFrameUpdate() lowers the number to the target and starts the exit. m_gotoEnd separates these
 * stages: while it is true the frame handler does nothing. The second popup has no stages; its
 * refresh() fills it at once and the close button hides it. Both create() methods return null when
 * the layout or its panel is missing, so later code uses m_panel unchecked.
 */
#include "game/gamelogic/arena/kqArenaRankUpWnd.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/data/kqArenaLegionAwardTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;

namespace {

// The digits atlas in place of a layout's plain label, anchored at its left middle.
engine::RefPtr<engine::LabelAtlas> rankDigits(engine::Node* place, float scale, bool leftMiddle) {
    if (!place) return nullptr;
    // The atlas maps characters upwards from '+', so '0' is its sixth cell, after '+', ',', '-',
    // '.' and '/'.
    engine::RefPtr<engine::LabelAtlas> digits = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+');
    if (!digits) return nullptr;
    digits->setScale(scale);
    ui::replaceCtrl(place, digits.get());
    // Anchored at the left, the number keeps its start and grows to the right, whether it reads 7
    // or 1200.
    if (leftMiddle) digits->setAnchorPoint({0, 0.5f});
    return digits;
}

const kqArenaHandler* rankHandler() { return g_Self ? g_Self->kArenaHandler.get() : nullptr; }

// The rank now held, or 0 when there is no role, no handler or no arena data yet.
long long heldRank() {
    const kqArenaHandler* h = rankHandler();
    return h && h->arenaBaseInfo() ? kqUtil::wholeNumber<long long>(kqRecord::number(*h->arenaBaseInfo(), "Rank")) : 0;
}

// A move of the panel to `dy` above its place.
engine::RefPtr<engine::FiniteTimeAction> moveTo(engine::Vec2 place, float dy, float seconds) {
    return engine::MoveTo::create(seconds, {place.x, place.y + dy});
}

}  // namespace

// ---- the rank-up popup -----------------------------------------------------------------------------

engine::RefPtr<kqArenaRankUpWnd> kqArenaRankUpWnd::create() {
    auto wnd = engine::make<kqArenaRankUpWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqArenaRankUpWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_panel = root->getChildByTag(kTagPanel);
    if (!m_panel) return false;
    // The resting place is read once. Each later move is an absolute position reckoned from it, so
    // repeated showings do not drift.
    m_initPos = m_panel->getPosition();
    if (engine::Node* place = m_panel->getChildByTag(kTagRank)) {
        // The layout's label stands where the number starts; it stays out of sight.
        place->setVisible(false);
        m_lbRank = rankDigits(place, 1, true);
    }
    // Above everything, passed over by the main scene's hide-all.
    setMainLayer(true);
    setLocalZOrder(ZORDER_TOP);
    return true;
}

void kqArenaRankUpWnd::showNumber() {
    if (m_lbRank) m_lbRank->setString(std::to_string(m_curPower));
}

void kqArenaRankUpWnd::refresh() {
    // Stops the frame handler until doShowPower() opens it again; otherwise the number would start
    // to run during the drop.
    m_gotoEnd = true;
    const kqArenaHandler* h = rankHandler();
    m_maxPower = heldRank();
    m_curPower = h ? h->oldRank() : 0;
    // A smaller number is the better rank: 50 to 40 is counted, while 40 to 40 or 40 to 50 hides.
    // Without a handler both values are 0, which hides too.
    if (m_curPower <= m_maxPower) {
        hide();
        return;
    }
    showNumber();
    // Ends a drop or exit left from an earlier showing, whose last action would start the count or
    // hide the window in the middle of this one.
    m_panel->stopAllActions();
    m_panel->setPosition({m_initPos.x, m_initPos.y + 120});
    // The closing action holds a reference, so the window still exists when the action runs.
    engine::RefPtr<kqArenaRankUpWnd> self(this);
    // From 120 above its place the panel falls to 40 below and settles at 20 below. With the pause
    // of 0.2 s the moves take 0.75 s before the count starts.
    m_panel->runAction(engine::Sequence::create({moveTo(m_initPos, 90, 0.15f), moveTo(m_initPos, 70, 0.12f),
                                               moveTo(m_initPos, 40, 0.1f), moveTo(m_initPos, -40, 0.08f),
                                               moveTo(m_initPos, -20, 0.1f), engine::DelayTime::create(0.2f),
                                               engine::CallFunc::create([self] { self->doShowPower(); })})
                         .get());
}

void kqArenaRankUpWnd::doShowPower() {
    // A difference of 100 gives 2.5, rounded up to a step of 3, so the count ends in the 34th
    // frame. A difference of 10 gives 0.25, rounded up to 1, and takes 10 frames.
    m_step = std::max<long long>(1, static_cast<long long>(std::ceil((m_curPower - m_maxPower) * kStepShare)));
    m_gotoEnd = false;
}

// Takes one step a frame whatever time has passed, so the speed of the count follows the frame
// rate.
void kqArenaRankUpWnd::onFrameUpdate(double) {
    if (m_gotoEnd || m_curPower == m_maxPower) return;
    // The last step is cut at the target: with target 1 and step 3, a shown 2 becomes 1 and not
    // -1. The equality tests here rely on that exact landing.
    m_curPower = std::max(m_maxPower, m_curPower - m_step);
    showNumber();
    if (m_curPower != m_maxPower) return;
    // Closes the gate again, so the exit below is started once for a count.
    m_gotoEnd = true;
    engine::RefPtr<kqArenaRankUpWnd> self(this);
    // The final number stands for 0.6 s, then the panel dips to 50 below its place, rises to 100
    // above and hides, 1.02 s in all.
    m_panel->runAction(engine::Sequence::create({engine::DelayTime::create(0.6f), moveTo(m_initPos, -50, 0.15f),
                                               moveTo(m_initPos, -10, 0.12f), moveTo(m_initPos, 40, 0.1f),
                                               moveTo(m_initPos, 100, 0.05f),
                                               engine::CallFunc::create([self] { self->hide(); })})
                         .get());
}

// ---- the best-rank popup ---------------------------------------------------------------------------

engine::RefPtr<kqArenaHistoryRankUpWnd> kqArenaHistoryRankUpWnd::create() {
    auto wnd = engine::make<kqArenaHistoryRankUpWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqArenaHistoryRankUpWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_panel = root->getChildByTag(kTagPanel);
    if (!m_panel) return false;
    constexpr float kRankScale = 0.7f, kAwardScale = 0.45f;
    m_oldRank = rankDigits(m_panel->getChildByTag(kTagOldRank), kRankScale, false);
    m_newRank = rankDigits(m_panel->getChildByTag(kTagNewRank), kRankScale, false);
    m_oldDiamond = rankDigits(m_panel->getChildByTag(kTagOldDiamond), kAwardScale, true);
    m_oldArena = rankDigits(m_panel->getChildByTag(kTagOldArena), kAwardScale, true);
    m_newDiamond = rankDigits(m_panel->getChildByTag(kTagNewDiamond), kAwardScale, true);
    m_newArena = rankDigits(m_panel->getChildByTag(kTagNewArena), kAwardScale, true);
    // The slots have the tags 7 and 8. The light has 9 on the same panel, so a third slot would
    // collide with it.
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = m_slots[static_cast<size_t>(i)];
        slot.node = m_panel->getChildByTag(kTagSlotFirst + i);
        // A slot absent from the layout keeps null parts, which refresh() tests before use.
        if (!slot.node) continue;
        slot.icon = child<engine::Sprite>(slot.node, kTagSlotIcon);
        slot.count = rankDigits(slot.node->getChildByTag(kTagSlotCount), kAwardScale, true);
    }
    m_light = m_panel->getChildByTag(kTagLight);
    // One full turn in 5 seconds, repeated without end from the moment the window is built.
    if (m_light) m_light->runAction(engine::RepeatForever::create(engine::RotateBy::create(5, 360)).get());
    m_btnClose = child<engine::ControlButton>(m_panel, kTagClose);
    onClick(m_btnClose, [this] { hide(); });
    useBackground(false, false);
    return true;
}

void kqArenaHistoryRankUpWnd::refresh() {
    if (g_Audio) g_Audio->playSound(kSound);
    const kqArenaHandler* h = rankHandler();
    const long long before = h ? h->oldRank() : 0, now = heldRank();
    if (m_oldRank) m_oldRank->setString(std::to_string(before));
    if (m_newRank) m_newRank->setString(std::to_string(now));
    const kqarenaDailyAwardTable* daily = kqTables::find<kqarenaDailyAwardTable>();
    // Writes the daily award of one rank into a pair of numbers. A missing table, record or amount
    // is written as 0.
    auto award = [&](long long rank, engine::LabelAtlas* diamonds, engine::LabelAtlas* coins) {
        const kqarenaDailyAwardRecord* r = daily ? daily->getRecord(static_cast<double>(rank)) : nullptr;
        if (diamonds) diamonds->setString(std::to_string(r ? std::llround(r->money_diamond.value_or(0)) : 0));
        if (coins) coins->setString(std::to_string(r ? std::llround(r->money_Arena.value_or(0)) : 0));
    };
    award(before, m_oldDiamond.get(), m_oldArena.get());
    award(now, m_newDiamond.get(), m_newArena.get());
    // Both slots are hidden before the list is looked at, so a shorter or missing list leaves no
    // reward of an earlier showing.
    for (Slot& slot : m_slots) setShown(slot.node, false);
    // The conditional makes a temporary value, which the reference keeps alive to the end of the
    // function.
    const Json& list = h ? kqRecord::at(h->rewardData(), "ItemList") : Json();
    if (!list.is_array()) return;
    // An award of another kind shows the picture of the one before it, the diamond first.
    std::string picture = "image/common/diamond.png";
    // Stops at the shorter of the list and the slots; a third reward would not be drawn.
    for (size_t i = 0; i < list.size() && i < m_slots.size(); ++i) {
        const int type = kqRecord::intNumber(list[i], "AwardType");
        if (type == EAwardType_Diamond) picture = "image/common/diamond.png";
        if (type == EAwardType_Rank) picture = "image/common/money_arena.png";
        Slot& slot = m_slots[i];
        if (slot.icon) slot.icon->setTexture(picture);
        if (slot.count) slot.count->setString(std::to_string(kqUtil::wholeNumber<long long>(kqRecord::number(list[i], "AwardCount"))));
        setShown(slot.node, true);
    }
}
