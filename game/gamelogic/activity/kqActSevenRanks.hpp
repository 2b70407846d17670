#pragma once
// The seven-day window's rank pages: the fight-power ranking (the player's own place and
// fight power, the ranking's date and the award bands of the fight-power ranking) and the
// arena ranking (the award bands of the arena settlement, read-only). A band is a run of ranks
// with the same awards, built once from the shipped table; its line shows a medal for the first
// three single ranks, else the band picture with its first and last rank.
#include <array>
#include <vector>

#include "engine/Node.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamelogic/activity/kqActSevenCells.hpp"
#include "game/gamelogic/activity/kqActSevenPage.hpp"
#include "game/gamelogic/activity/kqActivityCommPage.hpp"

class Scrollbar;
namespace engine {
class Label;
class LabelAtlas;
class ScrollView;
class Sprite;
}  // namespace engine

// A band line over "tb_actSevLevel".
class kqActSevPowerLine : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_actSevLevel";
    // In the layout's content (1): the first and last rank (1, 2), the band picture (3), the
    // medal (4) and the cells' places (6 to 8).
    static constexpr int kTagFirst = 1, kTagLast = 2, kTagBand = 3, kTagMedal = 4;
    static constexpr const char* kMedals[] = {"image/rank/top_first.png", "image/rank/top_second.png",
                                              "image/rank/top_third.png"};

    static engine::RefPtr<kqActSevPowerLine> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqActSevPowerLine"; }

    // A band of the table of `kind` (EActivitySevenType Level, Power or Arena: the level,
    // fight-power or arena bands, each carrying that table's awards); the first three awards
    // show.
    void refresh(const kqRankRangeAward& band, int kind);
    void free() {}

    engine::LabelAtlas* lbFirst() const { return m_lbFirst; }
    engine::LabelAtlas* lbLast() const { return m_lbLast; }
    engine::Node* bandImage() const { return m_band; }
    engine::Sprite* medal() const { return m_medal; }
    // The picture the medal was last given, "" while none.
    const std::string& medalPath() const { return m_medalPath; }
    kqActSevPowerItem* cell(int k) const;

private:
    engine::LabelAtlas* m_lbFirst = nullptr;
    engine::LabelAtlas* m_lbLast = nullptr;
    engine::Node* m_band = nullptr;
    engine::Sprite* m_medal = nullptr;
    std::string m_medalPath;
    std::array<engine::RefPtr<kqActSevPowerItem>, 3> m_cells;
};

class kqActSevenWnd_Power : public kqActSevenPage {
public:
    // In the tab layer: title image (1), fight power (2), own rank (3), the not-ranked picture
    // (4), two description texts (5, 6), the list area (7) and the scroll bar's node (8).
    static constexpr int kTagTitle = 1, kTagPower = 2, kTagRank = 3, kTagNoRank = 4, kTagDesc1 = 5, kTagDesc2 = 6,
                         kTagList = 7, kTagBar = 8;
    static constexpr float kHeaderDigitsScale = 0.7f;
    // Bands are added ten at a time as the list is dragged past its end.
    static constexpr int kLoadStep = 10;
    static constexpr int kStrRankDate = 400268, kStrRankAward = 400269;

    static engine::RefPtr<kqActSevenWnd_Power> create(engine::Node* layer, engine::ControlButton* priorityButton);
    // The list made again from the lines kept, for the bands shown so far (the first ten at
    // first); the own rank and the ranking's date when the rank answer is held.
    void refresh() override;
    // The own place and fight power; nothing while the rank answer is not held.
    void refreshRank();
    // Updates the number of bands shown; whether it changed.
    bool refreshLoadItems(bool reset = false);
    // The scroll bar's load-more: the next bands appended, the view kept where it was.
    void loadViewItems();
    void frame() override;
    void free() override;

    int shownCount() const { return m_shown; }
    const std::vector<engine::RefPtr<kqActSevPowerLine>>& lines() const { return m_lines; }
    engine::ScrollView* tableView() const { return m_tableView; }
    engine::LabelAtlas* lbPower() const { return m_lbPower; }
    engine::LabelAtlas* lbRank() const { return m_lbRank; }
    engine::Node* noRank() const { return m_noRank; }
    engine::Label* desc1() const { return m_desc1; }
    Scrollbar* scrollBar() const { return m_scrollBar.get(); }

private:
    const std::vector<kqRankRangeAward>& bands() const;
    void makeLinesUpTo(int count);

    engine::ControlButton* m_btnPriority = nullptr;
    engine::Node* m_listArea = nullptr;
    engine::Node* m_barNode = nullptr;
    engine::LabelAtlas* m_lbPower = nullptr;
    engine::LabelAtlas* m_lbRank = nullptr;
    engine::Node* m_noRank = nullptr;
    engine::Label* m_desc1 = nullptr;
    engine::Label* m_desc2 = nullptr;
    int m_shown = 0;
    std::vector<engine::RefPtr<kqActSevPowerLine>> m_lines;
    engine::RefPtr<kqTableViewHelper> m_helper;
    engine::RefPtr<kqTableViewHelper> m_factory;
    engine::ScrollView* m_tableView = nullptr;
    engine::RefPtr<Scrollbar> m_scrollBar;
};

class kqActSevenWnd_Arena : public kqActSevenPage {
public:
    // In the tab layer: title image (1), two texts (2, 3) and the list area (5).
    static constexpr int kTagTitle = 1, kTagText1 = 2, kTagText2 = 3, kTagList = 5;

    static engine::RefPtr<kqActSevenWnd_Arena> create(engine::Node* layer, engine::ControlButton* priorityButton);
    void refresh() override;
    void free() override;

    const std::vector<engine::RefPtr<kqActSevPowerLine>>& lines() const { return m_list.lines(); }
    engine::ScrollView* tableView() const { return m_list.view(); }

private:
    engine::ControlButton* m_btnPriority = nullptr;
    engine::Node* m_listArea = nullptr;
    kqActivityComm::LineList<kqActSevPowerLine> m_list;
};
