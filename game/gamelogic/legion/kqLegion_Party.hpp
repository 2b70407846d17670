#pragma once
// The legion party (the main scene's wndLegionParty), opened by the hot spring: an officer opens
// a normal or a luxury party for diamonds; while it goes on members join it; a member's stamina
// grows with the minutes from joining to the end, up to a cap, and is collected after the end
// or at once for diamonds by the minutes left. The server keeps the party; the window draws its
// state, counts down to the end, prices the early finish and sends the player's actions. Its
// times run 28800 s behind the server clock. Made on first use and kept; every party answer
// refreshes it, shown or not; the scene's frame update drives the count-down's end.
//
// Layout legionbattle_party: the touch button (tag 0), the panel (1) with the background (2),
// the status (3), the stamina hint (4), the party part (5: the kind's picture 1, the time 2),
// the buttons to open a normal (6) or a luxury party (7), to join (8), to finish now (9) and to
// collect (10), the three price parts (11 to 13: the currency 1, the number 2) and the close
// button (31).
#include <array>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqTimeLabel;
class kqWndStack;

class kqLegion_Party : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "legionbattle_party";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagBg = 2, kTagUnOpen = 3, kTagHint = 4, kTagPartyType = 5,
                         kTagOpenNormal = 6, kTagOpenLuxury = 7, kTagJoin = 8, kTagFinish = 9, kTagGet = 10,
                         kTagMoneyBase = 10, kTagClose = 31;
    // In the party part and in a price part.
    static constexpr int kTagTypePicture = 1, kTagTime = 2, kTagMoneyIcon = 1, kTagMoneyCount = 2;
    // The party's times run this far behind the server clock.
    static constexpr double kTimeShift = 28800;

    static engine::RefPtr<kqLegion_Party> create();
    ~kqLegion_Party() override;
    const char* kindName() const override { return "kqLegion_Party"; }

    // Whole minutes of `seconds` (rounded, half up) within the hour, the remainder never
    // negative; unless `uncapped`, at most 30, and 30 from an hour on.
    static int getMinute(double seconds, bool uncapped);
    // The early finish's diamonds for `secondsLeft` of party: a started minute costs 1/60 of
    // the kind's justEndCostDiamond; a time left below zero counts as none.
    double finishPrice(double secondsLeft) const;

    void refresh();
    void onFrameUpdate(double dt) override;
    void onPartyOpenNormal() { onPartyOpen(1); }
    void onPartyOpenLuxury() { onPartyOpen(2); }
    void onPartyFinish();
    void onPartyJoin();
    void onPartyGet();
    void doDestroy() override;

    // --- what tests read -----------------------------------------------------------------
    engine::ControlButton* btnOpen(int kind) const { return kind == 1 ? m_btnOpenNormal : kind == 2 ? m_btnOpenLuxury : nullptr; }
    engine::ControlButton* btnJoin() const { return m_btnJoin; }
    engine::ControlButton* btnFinish() const { return m_btnFinish; }
    engine::ControlButton* btnGet() const { return m_btnGet; }
    engine::Node* nodeMoney(int k) const { return k >= 1 && k <= 3 ? m_nodeMoney[k - 1] : nullptr; }
    engine::Label* lbMoneyCount(int k) const { return k >= 1 && k <= 3 ? m_lbMoneyCount[k - 1] : nullptr; }
    engine::Sprite* spriteBg() const { return m_spriteBg; }
    engine::Label* lbPartyUnOpen() const { return m_lbPartyUnOpen; }
    engine::Label* lbPartyHint() const { return m_lbPartyHint; }
    engine::Node* nodePartyType() const { return m_nodePartyType; }
    engine::Label* lbPartyTime() const { return m_lbPartyTime; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();
    void onPartyOpen(int kind);
    // The server clock, rounded up to a whole second.
    static double getServerTime();
    const Json& party() const;
    void showPartyType(int kind);

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::ControlButton* m_btnOpenNormal = nullptr;
    engine::ControlButton* m_btnOpenLuxury = nullptr;
    engine::ControlButton* m_btnJoin = nullptr;
    engine::ControlButton* m_btnFinish = nullptr;
    engine::ControlButton* m_btnGet = nullptr;
    std::array<engine::Node*, 3> m_nodeMoney{};
    std::array<engine::Sprite*, 3> m_spriteMoney{};
    std::array<engine::Label*, 3> m_lbMoneyCount{};
    engine::Sprite* m_spriteBg = nullptr;
    engine::Label* m_lbPartyUnOpen = nullptr;
    engine::Label* m_lbPartyHint = nullptr;
    engine::Node* m_nodePartyType = nullptr;
    engine::Sprite* m_spritePartyType = nullptr;
    engine::Label* m_lbPartyTime = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    std::unique_ptr<kqTimeLabel> m_timeLabelHelper;
    // The dinnerTypeList row of the party's kind, set by each refresh.
    Json m_dinnerType;
    // Seconds since the last state request sent at the end of the count (negative: none sent
    // since the count last had time left).
    double m_freshTime = -1;
};

namespace kqWnd {

inline constexpr kqWndId LegionParty{"wndLegionParty"};

// Made once and kept, modal, shown and refreshed with the stored party state.
void showLegionPartyWnd(kqWndStack& stack);

}  // namespace kqWnd
