#pragma once
// The legion battle's sign-up window (the main scene's wndLegionBattleSign), full screen. While
// sign-up is open and the member has not signed up: the sign-up period and last week's three
// best legions, and the sign button to the set-team window. Once signed up: when the fights
// begin and the count-down to them, the sign button to the set-team window with the teams the
// server holds; at 0 it closes (with the rules and last week's ranking opened from it) and the
// fight window opens. Made on first use, kept until the main scene frees it.
#include <array>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqLegionBattle_Sign : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "legionbattle_sign";
    static constexpr int kSlots = 3;
    static constexpr int kTagPanel = 1, kTagClose = 2, kTagLastWeek = 3, kTagRule = 4, kTagSign = 5, kTagDesc = 6,
                         kTagSignUpPart = 7, kTagSignedPart = 8, kTagFirstSlot = 11;
    // In the sign-up part: the no-ranking label; in a slot: emblem, name, level; in the signed
    // part: the count-down.
    static constexpr int kTagNoRanking = 4, kTagEmblem = 1, kTagName = 2, kTagLevel = 3, kTagCountDown = 1;

    static engine::RefPtr<kqLegionBattle_Sign> create();
    const char* kindName() const override { return "kqLegionBattle_Sign"; }

    // The handler's state: the sign-up part, the signed part (straight on to the fight window
    // when the fights have opened), or nothing for another state. Nothing without a state.
    void refresh();
    // Once a second while shown: the count-down to the fights.
    void onFrameUpdate(double dt) override;
    void onSign();
    void onRule();
    void doDestroy() override;

    // --- what the window shows -----------------------------------------------------------
    // The seconds to the fights, once the signed part has shown.
    double secondsLeft() const { return m_secondsLeft; }
    bool countingDown() const { return m_counting; }
    engine::Label* description() const { return m_lbDesc; }
    engine::Node* signUpPart() const { return m_signUpPart; }
    engine::Node* signedPart() const { return m_signedPart; }
    engine::Node* noRankingLabel() const { return m_noRanking; }
    engine::Label* countDownLabel() const { return m_lbCountDown; }
    engine::ControlButton* btnSign() const { return m_btnSign; }
    engine::ControlButton* btnLastWeek() const { return m_btnLastWeek; }
    engine::ControlButton* btnRule() const { return m_btnRule; }
    engine::ControlButton* btnClose() const { return m_btnClose; }
    // Slot 1 to 3.
    engine::Node* slot(int n) const { return at(n).node; }
    engine::Sprite* slotEmblem(int n) const { return at(n).emblem; }
    engine::Label* slotName(int n) const { return at(n).name; }
    engine::Label* slotLevel(int n) const { return at(n).level; }

private:
    struct Slot {
        engine::Node* node = nullptr;
        engine::Sprite* emblem = nullptr;
        engine::Label* name = nullptr;
        engine::Label* level = nullptr;
    };

    bool init();
    const Slot& at(int n) const;
    void showSignUp();
    void showSigned();
    // The fights have opened: the state says so, this window and those opened from it close,
    // and the fight window is asked for.
    void fightsOpen();

    engine::RefPtr<engine::LayoutReader> m_reader;
    std::array<Slot, kSlots> m_slots{};
    engine::Label* m_lbDesc = nullptr;
    engine::Node* m_signUpPart = nullptr;
    engine::Node* m_signedPart = nullptr;
    engine::Node* m_noRanking = nullptr;
    engine::Label* m_lbCountDown = nullptr;
    engine::ControlButton* m_btnSign = nullptr;
    engine::ControlButton* m_btnLastWeek = nullptr;
    engine::ControlButton* m_btnRule = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    Json m_state;
    double m_secondsLeft = 0;
    double m_lastStep = 0;
    bool m_counting = false;
};
