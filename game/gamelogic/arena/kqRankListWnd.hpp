#pragma once
// The rank list window (the main scene's wndRankList): four rankings of the game server, one a
// tab: the arena, the players' fight power, the legions and single heroes. The three player
// rankings stand places 1 to 3 on a podium (kqRankTopItem) and the rest in a list (kqRankList)
// whose first row is the player's own line in the arena and fight-power rankings; the legion
// ranking shows its own panel (kqRankLegionList) instead. Each ranking is asked again only
// after its interval since it was last drawn (15 s for the arena, 300 s for the others);
// within it the kept answer is drawn at once. An answer draws its ranking whichever tab is
// selected, and carries the marker to its tab.
//
// Layout rank: the podium placeholders (tags 1 to 3), the list node (10) with the list area
// (11) and the masks shown while rows lie above (12) and below (13), the tab bar (20) with the
// marker (21) and the arena, fight-power, legion and hero tabs (22 to 25), the legion panel
// node (30) and the close button (31).
#include <array>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "engine/Ref.hpp"
#include "game/gamelogic/arena/kqRankItems.hpp"
#include "game/gamelogic/arena/kqRankLegionList.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"
#include "native/kqTableViewHelper.hpp"

namespace engine {
class ControlButton;
}

class kqWndStack;

// The list of the player rankings: the own line and the places from 4 down.
class kqRankList : public engine::Ref {
public:
    void create(engine::Node* listArea, engine::Node* upMask, engine::Node* downMask, engine::ControlButton* close,
                engine::Vec2 listPoint);
    void refreshArena();
    void refreshCombatPower();
    void refreshSingleHero();
    // Rows kept (and only refilled) while their number stays; else a new list of that many.
    void confirmCreateView(size_t rows);

    engine::ScrollView* listView() const { return m_listView; }
    size_t rowCount() const { return m_items.size(); }
    kqRankItem* row(size_t k) const { return k < m_items.size() ? m_items[k].get() : nullptr; }

private:
    engine::Node* m_listArea = nullptr;
    engine::Node* m_upMask = nullptr;
    engine::Node* m_downMask = nullptr;
    engine::ControlButton* m_close = nullptr;
    engine::Vec2 m_listPoint;
    std::vector<engine::RefPtr<kqRankItem>> m_items;
    engine::RefPtr<kqTableViewHelper> m_list;
    engine::ScrollView* m_listView = nullptr;
};

class kqRankListWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "rank";
    static constexpr int kTagTop1 = 1, kTagList = 10, kTagListArea = 11, kTagUpMask = 12, kTagDownMask = 13,
                         kTagTabs = 20, kTagMarker = 21, kTagFirstTab = 22, kTagLegionPanel = 30, kTagClose = 31;
    static constexpr double kArenaInterval = 15, kOtherInterval = 300;
    // The stamps start this long before the window was made, so every first look asks.
    static constexpr double kStampsBefore = 100000;
    static constexpr float kMaskFadeSeconds = 1.5f;
    static constexpr const char* kTabImages[4] = {"image/rank/btn_arena.png", "image/rank/btn_combatpower.png",
                                                  "image/rank/btn_legion_fight.png", "image/rank/btn_singlehero.png"};

    static engine::RefPtr<kqRankListWnd> create();
    const char* kindName() const override { return "kqRankListWnd"; }

    // Selects a ranking kind (ERankListType): asks for it when its interval has passed, else
    // draws the kept answer.
    void refresh(int kind);
    void onRankArena();
    void onRankCombatPower();
    void onRankLegionFight();
    void onRankSingleHero();
    void onRankArenaAck();
    void onRankCombatPowerAck();
    void onRankLegionFightAck();
    void onTopHeroListAck();
    void onArenaShowTipAck();
    void onHeroRankDataAck();
    void setElementVis(bool shown);
    void onFrameUpdate(double dt) override;
    void doDestroy() override;

    int rankType() const { return m_rankType; }
    kqRankTopItem* topRank(int place) const { return place >= 1 && place <= 3 ? m_top[place - 1].get() : nullptr; }
    kqRankList* rankList() const { return m_rankList.get(); }
    kqRankLegionList* legionPanel() const { return m_legion.get(); }
    engine::Node* listNode() const { return m_listNode; }
    engine::Node* marker() const { return m_marker; }
    engine::ControlButton* tab(int k) const { return k >= 0 && k < 4 ? m_tabs[k] : nullptr; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();
    void onTab(int kind);
    void moveMarker(int kind);
    // Shows the podium and the list, or the legion panel.
    void showPlayerRanking(bool players);
    double& stampOf(int kind);

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::RefPtr<engine::LayoutReader> m_topReader;
    std::array<engine::RefPtr<kqRankTopItem>, 3> m_top;
    engine::RefPtr<kqRankList> m_rankList;
    engine::RefPtr<kqRankLegionList> m_legion;
    engine::Node* m_listNode = nullptr;
    engine::Node* m_legionNode = nullptr;
    engine::Node* m_marker = nullptr;
    std::array<engine::ControlButton*, 4> m_tabs{};
    engine::ControlButton* m_btnClose = nullptr;
    int m_rankType = -1;
    bool m_firstOpen = true;
    double m_lastArenaTime = 0, m_lastCombatPowerTime = 0, m_lastLegionPowerTime = 0, m_lastSingleHeroTime = 0;
};

namespace kqWnd {

inline constexpr kqWndId RankList{"wndRankList"};

}  // namespace kqWnd
