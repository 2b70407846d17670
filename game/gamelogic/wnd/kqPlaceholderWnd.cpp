#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"

#include <set>
#include <string_view>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/Scene.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace {

// The windows that belong to the city layer or float above everything.
const std::set<std::string_view> kMainLayerClasses = {
    "kqMainWnd",          "kqBubble_Broadcast",    "kqCommonAwardShowWnd", "kqUpgradeAwardShowWnd",
    "kqEffectUIPlayWnd",  "kqFightPowerUpWnd",     "kqTipEventCompleteWnd",
    "kqWelcomebackWnd",
};

// The windows that darken the city and keep its head panel and money bar.
const std::set<std::string_view> kDarkKeepClasses = {
    "kqAwardboxViewWnd",       "kqDecomposeListWnd",
    "kqEquipDecomposeSelectWnd", "kqEquipDecomposeWnd",      "kqEquipSelectWnd",        "kqFirstRechargeWnd",
    "kqGemsDecomposeSelectWnd",  "kqGemsDecomposeWnd",       "kqGemsSelectWnd",         "kqGodEquipDetailWnd",
    "kqGodEquipLevelupWnd",      "kqGodEquipStoveWnd",       "kqGodEquipUpgradeWnd",    "kqHeroBackWnd",
    "kqHeroDecomposeWnd",        "kqHeroNewShowWnd",         "kqHeroSelectWnd",         "kqHeroTrainSelectWnd",
    "kqLegionMemberInfoWnd",     "kqLegionMemberManage",     "kqNicknameWnd",           "kqRoleHeadIconWnd",
    "kqRoleWnd",                 "kqSettingWnd",             "kqShopListWnd",           "kqTechMenuWnd",
    "kqTipNetResponseFailedWnd", "kqWorldNodeEmptyWnd",      "kqWorldNodeMainCityWnd",  "kqWorldTaskDetailWnd",
    "kqWorldTaskHeroSelectWnd",  "kqWorldTaskListWnd",       "kqWorldTaskYuanzhengWnd",
};

// The windows that darken the city and hide its head panel and money bar.
const std::set<std::string_view> kDarkHideClasses = {
    "kqActivenessWnd",
    "kqBagWnd",
    "kqBuildingWnd",
    "kqChatWnd",
    "kqDailyRewardWnd",
    "kqEquipForgeBagWnd",
    "kqEquipForgeDetailWnd",
    "kqEquipShowWnd",
    "kqFormationWnd",
    "kqFriendInfoWnd",
    "kqFriendJiaohuWnd",
    "kqFriendWnd",
    "kqGodEquipNewWnd",
    "kqGodEquipViewWnd",
    "kqHeroDecomposeHeroSelectWnd",
    "kqHeroDetailWnd",
    "kqHeroPreviewWnd",
    "kqHeroTrialDetailWnd",
    "kqHeroTrialWnd",
    "kqHeroWnd",
    "kqLegionNoWnd",
    "kqLegionSignatureChangeWnd",
    "kqLegionWnd",
    "kqMailContentWnd",
    "kqMailWnd",
    "kqMoneyGetWayWnd",
    "kqPatajifenAwardWnd",
    "kqPatajifenRankWnd",
    "kqSelFriendWnd",
    "kqShopWnd",
    "kqSpecialSubjectWnd",
    "kqTaskWnd",
    "kqTechWnd_New",
    "kqVipLevelUpWnd",
    "kqVipRechargeWnd",
    "kqWorldCitySetTeamWnd",
    "kqWorldPlayerCityFormationWnd",
    "kqWorldPlayerCityNodeInfoWnd",
    "kqWorldPlayerNodeInfoWnd",
    "kqWorldResNodeInfoWnd",
    "kqWorldRobNodeInfoWnd",
    "kqWorldSelfCityNodeInfoWnd",
    "kqYanwuchangWnd",
    "kqYuanZhengWnd",
};

}  // namespace

engine::RefPtr<kqPlaceholderWnd> kqPlaceholderWnd::create(const std::string& className) {
    auto wnd = engine::make<kqPlaceholderWnd>();
    wnd->initBase();
    wnd->m_className = className;
    wnd->setName(className);
    wnd->setMainLayer(kMainLayerClasses.contains(className));
    if (kDarkKeepClasses.contains(className)) wnd->useBackground();
    if (kDarkHideClasses.contains(className)) wnd->useBackground(false, false);
    wnd->buildPanel();
    echo("kqPlaceholderWnd: " + className + " is not built yet");
    return wnd;
}

void kqPlaceholderWnd::buildPanel() {
    // A plain titled panel with a close button, centred on the screen, so a person who opens a
    // window that is not built yet sees which one it is and can leave it.
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    constexpr float kWidth = 520, kHeight = 240;
    auto panel = engine::LayerColor::create(engine::Color4B{40, 32, 24, 230}, kWidth, kHeight);
    panel->setName("placeholderPanel");
    panel->setPosition({(screen.width - kWidth) / 2, (screen.height - kHeight) / 2});
    addChild(panel.get());
    m_panel = panel.get();

    auto title = ui::createLabel({kWidth - 40, 60}, "Arial", 26);
    title->setName("placeholderTitle");
    title->setString(m_className);
    title->setPosition({kWidth / 2, kHeight - 70});
    panel->addChild(title.get());

    auto close = ui::createButton("image/common/btn_yellow.png", "image/common/btn_yellow.png", [this] {
        engine::RefPtr<kqPlaceholderWnd> keep(this);
        if (isShow()) hide();
        // A copy runs: the action may free this window.
        if (auto action = m_closeAction) action();
    });
    close->setName("placeholderClose");
    // Asked before the panel, which is asked before the city's controls (see onEnter).
    close->setTouchPriority(kPanelTouchPriority - 1);
    close->setTitleForState("X", engine::ControlState::Normal);
    close->setPosition({kWidth / 2, 60});
    panel->addChild(close.get());
    m_closeButton = close.get();
    setBackKeyButton(m_closeButton);
}

void kqPlaceholderWnd::onEnter() {
    // Registered before the close button enters, so that under a modal layer, where both are
    // asked at the layer's priority, the button is asked first.
    if (!m_panelHandler && m_panel) registerPanelTouch();
    kqBaseWnd::onEnter();
}

void kqPlaceholderWnd::registerPanelTouch() {
    // A window that is not modal has no layer to keep its touches from what lies beneath, and
    // the city's buildings let their touches through to the map behind them: a touch on the
    // panel, its close button's included, is the window's alone, so closing it presses nothing
    // under it and turns no city.
    engine::TouchCallbacks callbacks;
    callbacks.began = [this](engine::Touch& touch) {
        return isShow() && ui::PointInCtrl(m_panel, touch.location.x, touch.location.y);
    };
    m_panelHandler = engine::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(
        m_panel, kPanelTouchPriority, true, std::move(callbacks));
}

void kqPlaceholderWnd::onExit() {
    if (m_panelHandler)
        if (engine::Director* d = engine::Director::peekInstance()) d->getTouchDispatcher()->removeHandler(m_panelHandler);
    m_panelHandler = 0;
    kqBaseWnd::onExit();
}

void kqPlaceholderWnd::call(const std::string& method) {
    m_calls.push_back(method);
    echo("kqPlaceholderWnd: " + m_className + "." + method);
}

void kqPlaceholderWnd::popup(engine::Node* parent) {
    call("popup");
    if (m_className == "kqWelcomebackWnd" && (!g_Self || g_Self->name().empty())) return;
    show(parent);
}

void whenPlaceholderClosed(kqBaseWnd* wnd, std::function<void()> onClose) {
    if (auto* stand = dynamic_cast<kqPlaceholderWnd*>(wnd)) {
        // Once: a later opening of the same window by another opener leads nowhere.
        stand->setCloseAction([stand, onClose = std::move(onClose)] {
            stand->setCloseAction(nullptr);
            if (onClose) onClose();
        });
    } else if (onClose) {
        onClose();
    }
}

namespace kqWnd {

void askPlaceholder(kqBaseWnd* wnd, PlaceholderCalls calls) {
    if (auto* stand = dynamic_cast<kqPlaceholderWnd*>(wnd))
        for (const char* method : calls) stand->call(method);
}

kqBaseWnd* openPlaceholder(kqWndStack& stack, kqWndId id, PlaceholderCalls after, PlaceholderCalls before) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (before.size() > 0) askPlaceholder(stack.getOrMakeWnd(id), before);
    kqBaseWnd* wnd = stack.openWnd(id);
    askPlaceholder(wnd, after);
    return wnd;
}

}  // namespace kqWnd
