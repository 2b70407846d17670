/*
 * Fills and closes the window that shows how a legion boss fight ended. showLegionBossBalance
 * opens it through the window stack and passes the answer to refreshResultData, which reads the
 * outcome, applies the wealth and item changes to the player's role and shows the gains collected
 * on the way. The outcome stays in m_won until onReturn, where it decides which event goes with
 * the request to leave the battle. init builds the award cells beforehand; one that could not be
 * made stays null, so later code tests the pointers before use.
 */
#include "game/gamelogic/legion/kqLegionBossBalanceWnd.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/battle/kqBattleOutcome.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqWealthHandler.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;

namespace {

constexpr const char* kTitleMask = "image/balance/title_mask.jpg";
constexpr const char* kBalanceRewardLayout = "tb_rewardItem";
constexpr float kBalanceRewardScale = 0.8f, kDamageScale = 0.8f;

}  // namespace

engine::RefPtr<kqLegionBossBalanceWnd> kqLegionBossBalanceWnd::create() {
    auto wnd = engine::make<kqLegionBossBalanceWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqLegionBossBalanceWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    if (!panel) return false;
    if (auto* title = child<engine::Sprite>(panel, kTagTitleBg)) {
        engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
        if (engine::RefPtr<engine::Texture> mask = textures ? textures->addImage(kTitleMask) : nullptr)
            title->setMaskTexture(mask.get());
    }
    m_damage = kqLegionBattleLooks::digitsInPlace(child<engine::Label>(panel, kTagDamage), kDamageScale);
    m_btnReturn = child<engine::ControlButton>(panel, kTagReturn);
    if (engine::Node* centre = panel->getChildByTag(kTagAwardCentre)) {
        m_rewardCentreX = centre->getPosition().x;
        // A cell that fails to load leaves its slot null and the loop goes on, so slot numbers
        // still match the order of the gains.
        for (size_t i = 0; i < m_rewards.size(); ++i) {
            LayoutLoadResult cellLayout =
                LayoutLoader(kBalanceRewardLayout, engine::LayoutReader::create().get(), true, "", true, true);
            if (!cellLayout) continue;
            engine::RefPtr<kqRewardSingleItem> cell = kqRewardSingleItem::create(cellLayout.root.get());
            if (!cell) continue;
            cell->setScale(kBalanceRewardScale);
            const engine::Size size = cell->getContentSize();
            // Half the scaled height is taken off to centre the cell on the marker: a cell 100
            // high at scale 0.8 goes 40 below it. The x is the bare centre here; refreshResultData
            // passes the corrected one to centerStar.
            cell->setPosition({centre->getPosition().x, centre->getPosition().y - size.height * kBalanceRewardScale / 2});
            cell->setVisible(false);
            panel->addChild(cell.get());
            // The array holds plain pointers for access by slot; m_rewardHold has the counted
            // references that keep the cells alive.
            m_rewards[i] = cell.get();
            m_rewardHold.push_back(cell);
        }
    }
    // A 960 wide screen leaves the return button less room on the right.
    if (m_btnReturn && g_Layout && g_Layout->FRAME_WIDTH == 960 && g_Layout->FRAME_HEIGHT == 640)
        m_btnReturn->setPosition({m_btnReturn->getPosition().x - 80, m_btnReturn->getPosition().y});
    onClick(m_btnReturn, [this] { onReturn(); });
    // The result covers the battle: its controls and heroes step out of sight.
    setShowCallback([] { kqScreens::show(kqHideCombatUI{}); });
    // This is tied to hiding and not to the return button, so the fight state is left whichever
    // code hides the window.
    setHideCallback([] {
        onWndStack([](kqWndStack& stack) { stack.exitFightState(); });
    });
    return true;
}

void kqLegionBossBalanceWnd::refreshResultData(const Json& answer) {
    // An answer that is no object, or an empty one, returns before anything is touched: the
    // previous outcome, damage and cells stay.
    if (!answer.is_object() || answer.empty()) return;
    m_won = kqBattleOutcome::fromAnswer(answer).won();
    if (g_Self) {
        // Collecting has to begin before the two updates, because awardListGet below reads what
        // was gathered while they ran.
        g_Self->beginShowAwardGetList();
        if (g_Self->kWealthHandler) g_Self->kWealthHandler->updateWealth(kqRecord::at(answer, "Wealth"), nullptr, true);
        g_Self->updateBagAndHeroData(kqRecord::at(answer, "DataChange"), true);
    }
    if (m_damage) m_damage->setString(kqLegionBattleLooks::wholeNumber(kqRecord::number(answer, "HpValue")));
    // The window is reused, so the cells of an earlier result are hidden first. With one gain now
    // after three before, two old ones would otherwise remain.
    for (kqRewardSingleItem* cell : m_rewards) setShown(cell, false);
    std::vector<engine::Node*> shown;
    if (g_Self) {
        const kqAwardGetList& gains = g_Self->awardListGet();
        for (size_t i = 0; i < gains.size() && i < m_rewards.size(); ++i) {
            kqRewardSingleItem* cell = m_rewards[i];
            if (!cell) continue;
            cell->refresh(gains[i].awardType, static_cast<int>(gains[i].awardId), static_cast<double>(gains[i].awardNum));
            cell->setVisible(true);
            shown.push_back(cell);
        }
    }
    // Half of one scaled cell: a width of 100 gives 100 * 0.8 / 2 = 40, and the centre moves left
    // by that much. The width comes from the first shown cell, so an empty list has to take the 0.
    const float half = shown.empty() ? 0 : shown.front()->getContentSize().width * kBalanceRewardScale / 2;
    kqUIEffect::centerStar(shown, m_rewardCentreX - half);
}

void kqLegionBossBalanceWnd::onReturn() {
    // hide may let go of the last other reference, and m_won is still read after it.
    engine::RefPtr<kqLegionBossBalanceWnd> hold(this);
    hide();
    // The lineup screen goes back to the boss window, which asks for the list again.
    kqScreens::show(kqLeaveBattle{m_won ? kqGameEvent::Event_BalanceOver_Win : kqGameEvent::Event_BalanceOver_Lose});
    kqNetMsgFamily::sendEvent(kqGameEvent::Event_BalanceOver_WndClose);
    kqNetMsgFamily::sendEvent(kqGameEvent::Event_Update_Bag);
}

namespace kqWnd {

void showLegionBossBalance(kqWndStack& stack, const nlohmann::ordered_json& answer) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqLegionBossBalanceWnd>(LegionBossBalanceLose)) {
        engine::RefPtr<kqLegionBossBalanceWnd> keep(wnd);
        keep->refreshResultData(answer);
    }
}

}  // namespace kqWnd
