/*
 * Shows a won battle's stars and awards and leads the player out of the battle. init() must find
 * all the stars, buttons and award cells, so the later methods use them without null checks.
 * refreshResultData() fills the window and clears m_left; onReturn() and onNext() share that flag,
 * so one of them acts once per refresh. Both close through leave() and then send their events, and
 * next goes on to the level's dialog.
 */
#include "game/gamelogic/battle/kqBalanceWinWnd.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/battle/kqBattleOutcome.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/widgets/cell/kqBalanceItem.hpp"

namespace {
constexpr int kWinPanelTag = 1, kFirstStarTag = 1, kAwardsTag = 4, kWinReturnTag = 5, kNextTag = 6, kWinDamageTag = 7;

engine::ControlButton* buttonOf(engine::Node* panel, int tag) {
    return dynamic_cast<engine::ControlButton*>(panel->getChildByTag(tag));
}
}  // namespace

engine::RefPtr<kqBalanceWinWnd> kqBalanceWinWnd::create() {
    auto wnd = engine::make<kqBalanceWinWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqBalanceWinWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    engine::Node* panel = layout.root->getChildByTag(kWinPanelTag);
    if (!panel) return false;
    // Stars are collected in tag order 1, 2, 3, which makes the index in m_spriteStars the star's
    // rank. A missing one is skipped here and caught by the size check below.
    for (int k = 0; k < kStarCount; ++k)
        if (engine::Node* star = panel->getChildByTag(kFirstStarTag + k)) m_spriteStars.push_back(star);
    m_btnReturn = buttonOf(panel, kWinReturnTag);
    m_btnNext = buttonOf(panel, kNextTag);
    m_btnDamage = buttonOf(panel, kWinDamageTag);
    if (m_spriteStars.size() != kStarCount || !m_btnReturn || !m_btnNext || !m_btnDamage) return false;
    if (!kqBalanceItem::placeOnPlaceholders(panel->getChildByTag(kAwardsTag), kAwardCount, true, m_awardCells))
        return false;
    const auto up = engine::eventMask(engine::ControlEvent::TouchUpInside);
    m_btnReturn->addHandler(up, [this](engine::Control*, engine::ControlEvent) { onReturn(); });
    m_btnNext->addHandler(up, [this](engine::Control*, engine::ControlEvent) { onNext(); });
    m_btnDamage->addHandler(up, [this](engine::Control*, engine::ControlEvent) { onDamageStat(); });
    addChild(layout.root.get());
    // The callback looks up the running stack when the window hides, so no stack pointer is kept
    // in the window.
    setHideCallback([] {
        onWndStack([](kqWndStack& stack) { stack.exitFightState(); });
    });
    return true;
}

void kqBalanceWinWnd::refreshResultData(const kqBattleOutcome& outcome, std::optional<std::string> event) {
    echo("kqBalanceWinWnd.refreshResultData(" + std::to_string(outcome.result) + ")");
    m_event = std::move(event);
    m_left = false;
    m_level = kqCombatCalls::levelOfBattle();
    // The clamp keeps the loop within the three stars: a result of 2 shows indexes 0 and 1, a
    // result of 5 shows all three, and a negative one shows none.
    const int stars = std::clamp(outcome.result, 0, kStarCount);
    for (int k = 0; k < kStarCount; ++k) m_spriteStars[static_cast<size_t>(k)]->setVisible(k < stars);
    // All cells are hidden first, so that a battle with fewer awards does not show leftovers of an
    // earlier one.
    for (kqBalanceItem* cell : m_awardCells) cell->setVisible(false);
    // Awards beyond the cells are dropped: with six awards and four cells only the first four are
    // shown.
    const size_t shown = std::min(outcome.awards.size(), m_awardCells.size());
    for (size_t cell = 0; cell < shown; ++cell) {
        const kqBattleAward& award = outcome.awards[cell];
        m_awardCells[cell]->refresh(award.type, award.id, award.count);
    }
}

int kqBalanceWinWnd::shownStars() const {
    return static_cast<int>(std::count_if(m_spriteStars.begin(), m_spriteStars.end(), [](engine::Node* s) { return s->isVisible(); }));
}

int kqBalanceWinWnd::shownAwards() const {
    return static_cast<int>(std::count_if(m_awardCells.begin(), m_awardCells.end(), [](kqBalanceItem* c) { return c->isVisible(); }));
}

// Does not test m_left itself; the callers set it first. Without a running stack there is no
// battle screen to leave, and the answer is true, as for a played battle.
bool kqBalanceWinWnd::leave() {
    engine::RefPtr<kqBalanceWinWnd> hold(this);
    hide();
    kqWndStack* stack = kqWndStack::running();
    if (!stack) return true;
    // Keeps the stack's holder alive while the battle's windows are hidden and switched.
    engine::RefPtr<engine::Ref> holdStack(&stack->stackHolder());
    return kqWnd::leaveBattle(*stack, kqGameEvent::Event_BalanceOver_Win);
}

void kqBalanceWinWnd::onReturn() {
    if (m_left) return;
    m_left = true;
    const bool played = leave();
    // After a replay `played` is false and the given event is held back; the two events below
    // still go out.
    if (played && m_event) kqNetMsgFamily::sendEvent(*m_event);
    kqNetMsgFamily::sendEvent(kqGameEvent::Event_BalanceOver_WndClose);
    kqNetMsgFamily::sendEvent(kqGameEvent::Event_Update_Bag);
}

void kqBalanceWinWnd::onNext() {
    if (m_left) return;
    m_left = true;
    // m_event and m_level are read after leave() has hidden the window, so the window must outlive
    // that call.
    engine::RefPtr<kqBalanceWinWnd> hold(this);
    leave();
    if (m_event) kqNetMsgFamily::sendEvent(*m_event);
    kqNetMsgFamily::sendEvent(kqGameEvent::Event_BalanceOver_WndClose);
    kqNetMsgFamily::sendEvent(kqGameEvent::Event_Update_Bag);
    // Tested only after the events are sent, so staying in the city skips the dialog but none of
    // the notifications.
    if (!m_level || kqNewFuncs::keepsPlayerInCity()) return;
    onWndStack([this](kqWndStack& stack) {
        kqWnd::showLevelDialog(stack, m_level->levelMode, m_level->forceMapId, m_level->forceLevelId);
    });
}

void kqBalanceWinWnd::onDamageStat() {
    onWndStack([](kqWndStack& stack) { kqWnd::showDamageStat(stack); });
}
