#pragma once
// The screens' side of what the player model shows: popups go to the main scene, bubbles
// and the ticker to the shared bubble layers, game events on to the banner tracker and the
// tutorial. Each call does nothing while its target does not exist (no city yet, no bubbles).
#include "game/gamecore/kqUiPresenter.hpp"

class kqScreenPresenter : public kqUiPresenter {
public:
    // The one presenter of the screens, put in place for the model (start-up calls it; so do
    // the tests that run the model with windows).
    static void install();

    void showCommonAwardShow(const kqAwardGetList& list, double extra) override;
    void showUpgradeAwardShow(const kqAwardGetList& list, double extra) override;
    void showEffectUIPlay(int effectId, std::optional<double> critValue) override;
    void showFightPower() override;
    void refreshTechDetail(int scienceId) override;
    void popupEventComplete(const std::string& text) override;
    void showHeroDeatilXilianResult(const nlohmann::ordered_json& heroData) override;
    void showUseItemResult(int kind, int templateId, double count, double delay) override;
    void showGodEquip() override;
    void showGodequipUpgrade(const nlohmann::ordered_json& godEquipInfo) override;
    void showHeroNewShowWnd(const nlohmann::ordered_json& heroList) override;
    kqMusicScreens musicScreens() override;
    void showChatpalyerTouchPopTip(engine::Vec2 touchPos, const nlohmann::ordered_json& baseInfo) override;
    void rotateScene(double angle, bool animated, std::optional<double> duration) override;
    void bubbleInfo(const std::string& text) override;
    void bubbleNoticeInfo(const std::string& text) override;
    void bubbleBroadcast(const nlohmann::ordered_json& record) override;
    void bubbleSystemNotice(std::function<std::optional<nlohmann::ordered_json>()> source) override;
    void showCombat() override;
    void hideEmbattle() override;
    bool isGuidePowerOn() override;
    void showCombatTalk(const std::vector<std::string>& texts, std::function<void()> onClose) override;
    bool showAutoCombatPointer(const std::string& text, std::function<void()> onTap) override;
    void showBalance(const kqBattleOutcome& outcome) override;
    void startCombatTalk(int section) override;
    void finishCombatTalk() override;
    bool roundCombatTalk(int wave, int round) override;
    void gatherEnergyBallImmediate() override;
    void spawnEnergyBall(int side, engine::Vec2 position, double energy) override;
    void playLegendEnergyGetFx() override;
    bool isCombatTalkShown() override;
    bool showFormationEffect() override;
    void refreshHeroUIList() override;
    void showBossWarning() override;
    void refreshBoss() override;
    void followGameEvent(const std::string& name) override;

    void showHeroNewShowWnd(const nlohmann::ordered_json& heroList, std::function<void()> onClose) override;
    void showNewRoleLevel(std::function<void()> onClose) override;
    void showNewRoleLevelSweep(const nlohmann::ordered_json& sweepAnswer, std::function<void()> onClose) override;
    void showPata() override;
    void showPataBalanceWin(const nlohmann::ordered_json& answer, bool sweep) override;
    void showArena() override;
    void showArenaFightRecord() override;
    void showHeroTrial() override;
    void showYuanZheng() override;
    void showFeatureWnd(kqFeatureWnd wnd) override;
    bool isFeatureWndShowing(kqFeatureWnd wnd) override;
    void callFeatureWnd(kqFeatureWnd wnd, const std::string& method) override;
};
