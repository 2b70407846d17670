/*
 * Runs the lost-battle screen from loading its layout to the player's way out. create() builds the
 * window and init() binds the buttons; refreshResultData() then arms it for a battle by clearing
 * m_left and taking the level fought. Return, retry and the shortcuts all go through leave(),
 * which lets only the first of them act until the next refresh. The damage button does not use up
 * that one exit.
 */
#include "game/gamelogic/battle/kqBalanceLoseWnd.hpp"

#include "engine/ControlButton.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/battle/kqBattleOutcome.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/arena/kqArenaWnds.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqPubOpeners.hpp"

namespace {
// Tag 1 occurs twice without a clash because the lookups have different parents: the panel is
// sought under the layout root, the return button under the panel.
constexpr int kLosePanelTag = 1, kLoseReturnTag = 1, kRetryTag = 2, kRecruitTag = 3, kHeroesTag = 4, kForgeTag = 5,
              kScienceTag = 6, kLoseDamageTag = 7;
}  // namespace

engine::RefPtr<kqBalanceLoseWnd> kqBalanceLoseWnd::create() {
    auto wnd = engine::make<kqBalanceLoseWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqBalanceLoseWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    engine::Node* panel = layout.root->getChildByTag(kLosePanelTag);
    if (!panel) return false;
    // The cast gives null both for a missing child and for a child of another class, so the single
    // null check below covers both cases and fails init().
    auto button = [panel](int tag) { return dynamic_cast<engine::ControlButton*>(panel->getChildByTag(tag)); };
    m_btnReturn = button(kLoseReturnTag);
    m_btnRetry = button(kRetryTag);
    m_btnRecruit = button(kRecruitTag);
    m_btnHeroes = button(kHeroesTag);
    m_btnForge = button(kForgeTag);
    m_btnScience = button(kScienceTag);
    m_btnDamage = button(kLoseDamageTag);
    if (!m_btnReturn || !m_btnRetry || !m_btnRecruit || !m_btnHeroes || !m_btnForge || !m_btnScience || !m_btnDamage) return false;
    const auto up = engine::eventMask(engine::ControlEvent::TouchUpInside);
    m_btnReturn->addHandler(up, [this](engine::Control*, engine::ControlEvent) { onReturn(); });
    m_btnRetry->addHandler(up, [this](engine::Control*, engine::ControlEvent) { onRetry(); });
    m_btnRecruit->addHandler(up, [this](engine::Control*, engine::ControlEvent) { onShortcut(Shortcut::Recruit); });
    m_btnHeroes->addHandler(up, [this](engine::Control*, engine::ControlEvent) { onShortcut(Shortcut::Heroes); });
    m_btnForge->addHandler(up, [this](engine::Control*, engine::ControlEvent) { onShortcut(Shortcut::EquipForge); });
    m_btnScience->addHandler(up, [this](engine::Control*, engine::ControlEvent) { onShortcut(Shortcut::Science); });
    m_btnDamage->addHandler(up, [this](engine::Control*, engine::ControlEvent) { onDamageStat(); });
    addChild(layout.root.get());
    setHideCallback([] {
        onWndStack([](kqWndStack& stack) { stack.exitFightState(); });
    });
    return true;
}

void kqBalanceLoseWnd::refreshResultData(const kqBattleOutcome& outcome) {
    echo("kqBalanceLoseWnd.refreshResultData(" + std::to_string(outcome.result) + ")");
    m_left = false;
    // The level is read here, while the window is being filled, because leave() later ends the
    // battle through kqCombatCalls::finish().
    m_level = kqCombatCalls::levelOfBattle();
    m_btnRetry->setVisible(m_level.has_value());
}

bool kqBalanceLoseWnd::leave() {
    if (m_left) return false;
    // Set before hide(), so a second tap or a nested call gets false and the closing events go out
    // once.
    m_left = true;
    // Keeps the window alive through hiding and the event listeners, but only until leave()
    // returns.
    engine::RefPtr<kqBalanceLoseWnd> hold(this);
    hide();
    // The result is not needed: for a replay leaveBattle() itself holds back the lose event, while
    // the close event below is sent either way.
    onWndStack([&](kqWndStack& stack) { kqWnd::leaveBattle(stack, kqGameEvent::Event_BalanceOver_Lose); });
    kqNetMsgFamily::sendEvent(kqGameEvent::Event_BalanceOver_WndClose);
    return true;
}

void kqBalanceLoseWnd::onReturn() { leave(); }

void kqBalanceLoseWnd::onRetry() {
    // A local copy, since nothing holds the window once leave() has returned. Testing it first
    // also means that a battle without a level leaves the window open.
    const std::optional<kqCombatCalls::LevelOfBattle> level = m_level;
    if (!level || !leave()) return;
    onWndStack([&](kqWndStack& stack) { kqWnd::showLevelDialog(stack, level->levelMode, level->forceMapId, level->forceLevelId); });
}

void kqBalanceLoseWnd::onShortcut(Shortcut to) {
    if (!leave()) return;
    // Captures only the target and not the window, which may be gone by now.
    onWndStack([to](kqWndStack& stack) {
        for (kqWndId id : {kqWnd::WarForce, kqWnd::Arena, kqWnd::YuanZheng, kqWnd::World})
            if (kqBaseWnd* wnd = stack.getWnd(id); wnd && wnd->isShow()) wnd->hide();
        switch (to) {
        case Shortcut::Recruit: kqWnd::showPub(stack); break;
        case Shortcut::Heroes: kqWnd::showHero(stack); break;
        case Shortcut::EquipForge: kqWnd::showEquipForgeBag(stack); break;
        case Shortcut::Science: kqWnd::showTechMenuWnd(stack); break;
        }
    });
}

void kqBalanceLoseWnd::onDamageStat() {
    onWndStack([](kqWndStack& stack) { kqWnd::showDamageStat(stack); });
}
