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

    engine::Node* node() const { return m_node.get(); }
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbLevel() const { return m_lbLevel; }
    engine::LabelAtlas* lbRank() const { return m_lbRank.get(); }
    engine::LabelAtlas* lbPower() const { return m_lbPower.get(); }
    engine::LabelAtlas* lbBadge() const { return m_lbBadge.get(); }
    engine::Node* badge() const { return m_badge; }
    engine::ControlButton* btnBody() const { return m_btnBody; }
    engine::ControlButton* btnFight() const { return m_btnFight; }
    kqUIAnimation2* figure() const { return m_figure.get(); }

private:
    engine::RefPtr<engine::Node> m_node;
    Json m_playerInfo;
    engine::Label* m_lbName = nullptr;
    engine::Label* m_lbLevel = nullptr;
    engine::RefPtr<engine::LabelAtlas> m_lbRank, m_lbPower, m_lbBadge;
    engine::Node* m_figurePlace = nullptr;
    engine::Node* m_badge = nullptr;
    engine::ControlButton* m_btnBody = nullptr;
    engine::ControlButton* m_btnFight = nullptr;
    engine::RefPtr<kqUIAnimation2> m_figure;
    engine::RefPtr<engine::Node> m_pedestal, m_shadow;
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

    Slot slot() const { return m_slot; }
    engine::LabelAtlas* lbCombat() const { return m_lbCombat.get(); }
    engine::LabelAtlas* lbPower() const { return m_lbPower.get(); }
    engine::Label* lbCooldown() const { return m_lbCooldown; }
    engine::ControlButton* btnChangeAll() const { return m_btnChangeAll; }
    engine::ControlButton* btnRefresh() const { return m_btnRefresh; }
    engine::ControlButton* btnReset() const { return m_btnReset; }
    engine::ControlButton* btnRank() const { return m_btnRank; }
    engine::ControlButton* btnRule() const { return m_btnRule; }
    engine::ControlButton* btnShop() const { return m_btnShop; }
    engine::ControlButton* btnRecord() const { return m_btnRecord; }
    // The defence lineup's button.
    engine::ControlButton* btnFormation() const { return m_btnFormation; }
    const std::array<engine::RefPtr<kqArenaChallengeItem>, kChallengers>& challengers() const { return m_challengers; }
    const std::array<engine::RefPtr<kqArenaHeroItem>, kDefenceCards>& heroCards() const { return m_heroCards; }

private:
    Slot m_slot = Slot::ChangeAll;
    engine::Sprite* m_headFrame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Label* m_lbLevel = nullptr;
    engine::RefPtr<engine::LabelAtlas> m_lbRank, m_lbPower, m_lbCombat;
    engine::Node* m_rankPanel = nullptr;
    engine::Node* m_awardPanel = nullptr;
    engine::Label* m_lbAwardDiamond = nullptr;
    engine::Label* m_lbAwardArena = nullptr;
    engine::Node* m_godEquipPanel = nullptr;
    engine::Sprite* m_godEquipIcon = nullptr;
    engine::Label* m_godEquipLevel = nullptr;
    engine::Label* m_lbCooldown = nullptr;
    std::unique_ptr<kqTimeLabel> m_cooldown;
    engine::ControlButton* m_btnChangeAll = nullptr;
    engine::ControlButton* m_btnRefresh = nullptr;
    engine::ControlButton* m_btnReset = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::ControlButton* m_btnRank = nullptr;
    engine::ControlButton* m_btnRule = nullptr;
    engine::ControlButton* m_btnRecord = nullptr;
    engine::ControlButton* m_btnShop = nullptr;
    engine::ControlButton* m_btnFormation = nullptr;
    engine::Node* m_recordNotify = nullptr;
    std::array<engine::RefPtr<kqArenaChallengeItem>, kChallengers> m_challengers;
    std::array<engine::RefPtr<kqArenaHeroItem>, kDefenceCards> m_heroCards;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    bool init();
    void doHide();

    engine::RefPtr<engine::LayoutReader> m_reader;
    // Whether the label shows the used-up text, kept until the next count-down starts.
    bool m_usedUpShown = false;
};
