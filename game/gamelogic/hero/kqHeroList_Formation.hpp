#pragma once
// The standing lineups of the player in a list, one row each: its title, up to five of its
// heroes, its fight power and the adjust button that opens the lineup editor on it. A row shows
// only from the player level its mode opens at. The roster carries the list on its own tab.
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.hpp"

class kqArenaHeroItem;
class kqBaseFormation;
class kqTableViewHelper;
namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class ScrollView;
}  // namespace engine

// One row's data: the title, the lineup and its type (FormationType_).
struct kqHeroFormationRow {
    std::string name;
    std::shared_ptr<const kqBaseFormation> curFormation;
    int editType = 0;
};

// The rows at a player level: the campaign's always, the tower's from 15, the arena's two from
// 18 and the expedition's from 25, each only while its lineup exists.
std::vector<kqHeroFormationRow> heroFormationRows(int playerLevel);

// One row, over the layout "tb_heroList_formation".
class kqHeroList_Formation : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_heroList_formation";
    static constexpr float kWidth = 752, kHeight = 152, kScale = 0.9f, kCellScale = 0.8f;
    // Tags of the layout: the title, the power's place, the adjust button and the five cells'
    // places.
    static constexpr int kTagName = 1, kTagPower = 2, kTagAdjust = 3, kTagCell = 11;
    static constexpr int kCells = 5, kSlotsWalked = 10;

    static engine::RefPtr<kqHeroList_Formation> create(engine::Node* layoutNode);
    ~kqHeroList_Formation() override;
    const char* kindName() const override { return "kqHeroList_Formation"; }

    // Without data only hides the cells.
    void refresh(const kqHeroFormationRow* data);
    void onTouch();
    void free();

    engine::Label* name() const { return m_name; }
    engine::LabelAtlas* power() const { return m_power; }
    engine::ControlButton* btnAdjust() const { return m_adjust; }
    const std::vector<engine::RefPtr<kqArenaHeroItem>>& cells() const { return m_cells; }
    int shownCells() const;

private:
    kqHeroFormationRow m_data;
    bool m_hasData = false;
    engine::Label* m_name = nullptr;
    engine::LabelAtlas* m_power = nullptr;
    engine::ControlButton* m_adjust = nullptr;
    std::vector<engine::RefPtr<kqArenaHeroItem>> m_cells;
};

class kqHeroList_FormationList {
public:
    // `priorityButton`: the roster's close button, whose touch priority the list takes.
    kqHeroList_FormationList(engine::Node* layer, engine::ControlButton* priorityButton);
    ~kqHeroList_FormationList();
    void refresh();
    void frame() {}

    const std::vector<engine::RefPtr<kqHeroList_Formation>>& items() const { return m_items; }
    size_t rowCount() const { return m_rowCount; }

private:
    engine::Node* m_layer = nullptr;
    engine::ControlButton* m_priorityButton = nullptr;
    std::vector<engine::RefPtr<kqHeroList_Formation>> m_items;
    std::vector<kqHeroFormationRow> m_rows;
    size_t m_rowCount = 0;
    engine::ScrollView* m_tableView = nullptr;
    engine::RefPtr<kqTableViewHelper> m_tableViewHelper;
};

std::unique_ptr<kqHeroList_FormationList> createHeroFormationList(engine::Node* layer,
                                                                  engine::ControlButton* priorityButton);
