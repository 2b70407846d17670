#pragma once
// The arena (the main scene's wndArena): the player's rank, the daily award of that rank, the
// defence team as five hero cards with its fight power and god equipment, the challenges left
// and the cool-down between challenges, the four challengers, and the ways to the rank list,
// the rules, the fight records, the arena shop and the defence lineup editor. One action slot
// resets the challenges, clears the cool-down or changes the challengers, by the state of the
// day's challenges. The window keeps no arena data: it reads the arena handler, and hears the
// arena's events also while hidden (the end of a fight or replay opens the result window).
#include <array>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine
class kqArenaHeroItem;
class kqMoneyPanel;
class kqTimeLabel;
class kqUIAnimation2;

// A challenger of the arena window, on a node of the cell layout: name, level, rank, fight
// power, the figure of his avatar on its pedestal and shadow, the diamonds beating him would
// bring as a new best rank, his body (his info window) and the challenge button.
class kqArenaChallengeItem : public engine::Ref {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "tb_arena_challenge";
    static constexpr int kTagName = 1, kTagLevel = 2, kTagRank = 3, kTagPower = 4, kTagFigure = 5, kTagBadge = 6,
                         kTagBody = 7, kTagFight = 8;
    static constexpr int kTagBadgeCount = 1;
    // The figure's pedestal and its shadow, both looping their one sequence.
    static constexpr const char* kPedestal = "animation/misc/arena_dizuo/arena_dizuo";
    static constexpr const char* kShadow = "animation/misc/arena_shadow/arena_shadow";

    // Null without the cell's controls.
    static engine::RefPtr<kqArenaChallengeItem> create(engine::Node* node);

    // Keeps the record and draws it (makes the figure, pedestal and shadow when missing).
    void refresh(const Json& playerInfo);
    // The figure of an avatar: the avatar table's record (its fallback for an id it lacks);
    // without even that, the log line "warning: hero avatar not exist: " and the old figure.
    void refreshAvatar(int avatarId);
    // Releases the figure, the pedestal and the shadow (the window's hide).
    void free();
    // The cell body: the challenger's info window.
    void onChallengeShowTips();
    // The challenge button: the lineup window against this challenger, when a challenge may start.
    void onChallengeFight();

    engine::RefPtr<engine::Node> node;
    Json playerInfo;
    engine::Label* lbName = nullptr;
    engine::Label* lbLevel = nullptr;
    engine::RefPtr<engine::LabelAtlas> lbRank, lbPower, lbBadge;
    engine::Node* figurePlace = nullptr;
    engine::Node* badge = nullptr;
    engine::ControlButton* btnBody = nullptr;
    engine::ControlButton* btnFight = nullptr;
    engine::RefPtr<kqUIAnimation2> figure;
    engine::RefPtr<engine::Node> pedestal, shadow;
};

class kqArenaWnd : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "arena";
    static constexpr int kChallengers = 4, kDefenceCards = 5;
    static constexpr float kCardScale = 0.8f;

    // What the action slot offers: a new round of challenges, the end of the cool-down, or
    // other challengers.
    enum class Slot { Reset, ClearCd, ChangeAll };

    static engine::RefPtr<kqArenaWnd> create();
    const char* kindName() const override { return "kqArenaWnd"; }

    void refresh();
    // The challengers, the defence cards and the player's level.
    void refreshTableView();
    void refreshRoleInfo();
    void refreshGodEquip();
    void refreshCombatInfo();
    void refreshBtnVisible();
    void refreshMyFormation();
    // The cool-down cleared by its answer: the held count's last challenge forgotten, the
    // label idle, the challenges redrawn.
    void clearCombatCDInfo();
    // Whether a challenge may start now; else the bubble of why not.
    bool canChanllenge();
    // The challenge button of the cell at index 1 to 4 (the arena tutorial); none: nothing.
    void onArenaChallengerByIdndex(int index);

    // The three actions of the slot.
    void onArenaChallengerRefresh();
    void onArenaCountReset();
    void onArenaChangeAll();
    // The navigation buttons.
    void onFightRecord();
    void onRule();
    void onFormation();
    void onRank();
    void onArenaShop();
    // The end of an arena fight or of a replay opens the result window; the won fight's way
    // back opens the rank-up popups when the rank improved.
    void onArenaBattleEnd();
    void onArenaBattleRecordEnd();
    void onBalanceOverWin();

    void onFrameUpdate(double dt) override;
    void doDestroy() override;

    // The state of the slot from the held counts, by the server clock: used up, cooling or
    // ready (a cool-down of `left` seconds).
    static Slot slotState(const Json& combatInfo, double serverNow, double* left = nullptr);
    // The diamonds of the n-th reset (from 0): the price list's entry, its last one beyond it.
    static double resetPrice(const Json& prices, int resetCount);
    // The defence's fight power from the server's hero list: the heroes of the first five
    // places standing in battle cells, those the player still owns; each support adds its
    // share times the cards shown; 0 without a card, else the science and the current god
    // equipment added. `cards` is the number of cards shown.
    static long long defencePower(const Json& heroList, int* cards = nullptr);

    Slot slot = Slot::ChangeAll;
    engine::Sprite* headFrame = nullptr;
    engine::Sprite* head = nullptr;
    engine::Label* lbLevel = nullptr;
    engine::RefPtr<engine::LabelAtlas> lbRank, lbPower, lbCombat;
    engine::Node* rankPanel = nullptr;
    engine::Node* awardPanel = nullptr;
    engine::Label* lbAwardDiamond = nullptr;
    engine::Label* lbAwardArena = nullptr;
    engine::Node* godEquipPanel = nullptr;
    engine::Sprite* godEquipIcon = nullptr;
    engine::Label* godEquipLevel = nullptr;
    engine::Label* lbCooldown = nullptr;
    std::unique_ptr<kqTimeLabel> cooldown;
    engine::ControlButton* btnChangeAll = nullptr;
    engine::ControlButton* btnRefresh = nullptr;
    engine::ControlButton* btnReset = nullptr;
    engine::ControlButton* btnClose = nullptr;
    engine::ControlButton* btnRank = nullptr;
    engine::ControlButton* btnRule = nullptr;
    engine::ControlButton* btnRecord = nullptr;
    engine::ControlButton* btnShop = nullptr;
    engine::ControlButton* btnFormation = nullptr;
    engine::Node* recordNotify = nullptr;
    std::array<engine::RefPtr<kqArenaChallengeItem>, kChallengers> challengers{};
    std::array<engine::RefPtr<kqArenaHeroItem>, kDefenceCards> heroCards{};
    engine::RefPtr<kqMoneyPanel> moneyPanel;

private:
    bool init();
    void doHide();

    engine::RefPtr<engine::LayoutReader> m_reader;
    // Whether the label shows the used-up text, kept until the next count-down starts.
    bool m_usedUpShown = false;
};
