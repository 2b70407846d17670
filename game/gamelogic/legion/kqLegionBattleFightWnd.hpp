#pragma once
// The legion battle's fight window (the main scene's wndLegionBattleFight): the rank and score of
// the member's legion, the free fights left today or the price of the next one, the time left
// until the fights close and up to three matched legions, each with its fight button. A fight
// is against a member of the chosen legion, fought with the member's three teams; the window
// hides as it starts. Its other buttons lead to the member ranking, the rules, the fight log
// and the set-team window. Made on first use, kept until the main scene frees it.
#include <array>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine

class kqLegionBattle_Fight : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "legionbattle_fight";
    static constexpr int kOpponents = 3;
    static constexpr int kTagPanel = 1, kTagClose = 2, kTagMemberRank = 3, kTagRule = 4, kTagLog = 5, kTagSetTeam = 6,
                         kTagLegionRank = 7, kTagLegionScore = 8, kTagTimeLeft = 9, kTagFreeGroup = 10, kTagFree = 11,
                         kTagExtraGroup = 12, kTagPrice = 13, kTagNoOpponents = 14, kTagFirstOpponent = 21;
    // In an opponent's panel.
    static constexpr int kTagEmblem = 1, kTagName = 2, kTagLevel = 3, kTagRank = 4, kTagWinGrade = 5, kTagGrade = 6,
                         kTagFight = 7;

    static engine::RefPtr<kqLegionBattle_Fight> create();
    const char* kindName() const override { return "kqLegionBattle_Fight"; }

    // The matched-legions answer with the handler's state: the fights, the time left, the own
    // legion and the opponents. Nothing without a state.
    void refresh(const Json& answer);
    // The opposing legions (at most three shown, in list order).
    void refreshFightLegionList(const Json& list);
    // Once a second while shown: the time left runs down; at 0 the fight buttons grey.
    void onFrameUpdate(double dt) override;
    // The fight button of opponent 1 to 3.
    void onFight(int opponent);
    void onSetTeam();
    void onRule();
    void doDestroy() override;

    // --- what the window shows -----------------------------------------------------------
    double secondsLeft() const { return m_secondsLeft; }
    // The price of the next fight, held once the free fights are used up.
    std::optional<int> nextPrice() const { return m_price; }
    const Json& opponents() const { return m_legions; }
    engine::Node* freeGroup() const { return m_freeGroup; }
    engine::Label* freeLabel() const { return m_lbFree; }
    engine::Node* extraGroup() const { return m_extraGroup; }
    engine::Label* priceLabel() const { return m_lbPrice; }
    engine::Label* timeLeftLabel() const { return m_lbTimeLeft; }
    engine::Label* legionRankLabel() const { return m_lbLegionRank; }
    engine::Label* legionScoreLabel() const { return m_lbLegionScore; }
    engine::Node* noOpponentsLabel() const { return m_lbNoOpponents; }
    engine::ControlButton* btnClose() const { return m_btnClose; }
    engine::ControlButton* btnMemberRank() const { return m_btnMemberRank; }
    engine::ControlButton* btnRule() const { return m_btnRule; }
    engine::ControlButton* btnLog() const { return m_btnLog; }
    engine::ControlButton* btnSetTeam() const { return m_btnSetTeam; }
    // Opponent 1 to 3.
    engine::Node* opponentPanel(int opponent) const { return at(opponent).panel; }
    engine::Sprite* opponentEmblem(int opponent) const { return at(opponent).emblem; }
    engine::Label* opponentName(int opponent) const { return at(opponent).name; }
    engine::Label* opponentLevel(int opponent) const { return at(opponent).level; }
    engine::Label* opponentRank(int opponent) const { return at(opponent).rank; }
    engine::Label* opponentWinGrade(int opponent) const { return at(opponent).winGrade; }
    engine::LabelAtlas* opponentGrade(int opponent) const { return at(opponent).grade; }
    engine::ControlButton* btnFight(int opponent) const { return at(opponent).fight; }

private:
    struct Opponent {
        engine::Node* panel = nullptr;
        engine::Sprite* emblem = nullptr;
        engine::Label* name = nullptr;
        engine::Label* level = nullptr;
        engine::Label* rank = nullptr;
        engine::Label* winGrade = nullptr;
        engine::LabelAtlas* grade = nullptr;
        engine::ControlButton* fight = nullptr;
    };

    bool init();
    const Opponent& at(int opponent) const;
    void showTimeLeft();
    void sendFight(long long legionId);

    engine::RefPtr<engine::LayoutReader> m_reader;
    std::array<Opponent, kOpponents> m_opponents{};
    engine::Node* m_freeGroup = nullptr;
    engine::Node* m_extraGroup = nullptr;
    engine::Label* m_lbFree = nullptr;
    engine::Label* m_lbPrice = nullptr;
    engine::Label* m_lbTimeLeft = nullptr;
    engine::Label* m_lbLegionRank = nullptr;
    engine::Label* m_lbLegionScore = nullptr;
    engine::Node* m_lbNoOpponents = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::ControlButton* m_btnMemberRank = nullptr;
    engine::ControlButton* m_btnRule = nullptr;
    engine::ControlButton* m_btnLog = nullptr;
    engine::ControlButton* m_btnSetTeam = nullptr;
    Json m_state;
    Json m_legions = Json::array();
    double m_secondsLeft = 0;
    double m_lastStep = 0;
    std::optional<int> m_price;
};
