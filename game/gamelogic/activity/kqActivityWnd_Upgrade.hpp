#pragma once
// The level gifts page: a row for each level of the shipped gifts list with the gift's three
// awards and a claim button or claimed mark; the server's record tells each gift's state and
// the shipped table, row by row in the same order, its awards.
#include <array>
#include <vector>

#include "engine/Node.hpp"
#include "game/gamelogic/activity/kqActivityPage.hpp"
#include "game/gamelogic/widgets/cell/kqAwardCell.hpp"

class kqTableViewHelper;
namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class ScrollView;
}  // namespace engine

// A level gift's award cell: award k of row i of the shipped gifts table, with the double mark
// of a gift the first hundred claimers get twice.
class kqSignUpgradeItem : public kqAwardCell {
public:
    // The VIP (6) and double (7) marks of the cell layout.
    static constexpr int kTagDouble = 7;
    static engine::RefPtr<kqSignUpgradeItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqSignUpgradeItem"; }
    void refresh(int i, int k);
    void onTouchDown() override;
    void onTouchEnd() override;

    engine::Label* lbCount() const { return m_frame.count; }
    engine::Node* doubleMark() const { return m_double; }

protected:
    // Takes the frame's controls and the double mark of the cell layout.
    void bind(engine::Node* layoutNode);

private:
    FrameControls m_frame;
    engine::Node* m_double = nullptr;
};

class kqSignUpgradeLine : public engine::Node {
public:
    static engine::RefPtr<kqSignUpgradeLine> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqSignUpgradeLine"; }
    void refresh(int i);
    void onGet();

    engine::ControlButton* btnGet() const { return m_btnGet; }
    engine::Node* spriteGeted() const { return m_spriteGeted; }
    engine::LabelAtlas* lbLevel() const { return m_lbLevel; }
    kqSignUpgradeItem* cell(int k) const;

private:
    int m_index = 0;
    engine::LabelAtlas* m_lbLevel = nullptr;
    engine::Node* m_spriteGeted = nullptr;
    engine::ControlButton* m_btnGet = nullptr;
    engine::Node* m_accumTitle = nullptr;
    engine::Node* m_upgradeTitle = nullptr;
    std::array<engine::RefPtr<kqSignUpgradeItem>, 3> m_cells;
};

class kqActivityWnd_Upgrade : public kqActivityPage {
public:
    // In the page layer: the list area (1) and the title (2).
    static constexpr int kTagList = 1, kTagTitle = 2;

    kqActivityWnd_Upgrade();
    ~kqActivityWnd_Upgrade() override;
    void create(engine::Node* layer, engine::ControlButton* priorityButton) override;
    void refresh() override;
    void free() override;

    kqSignUpgradeLine* item(int i) const;
    engine::ScrollView* tableView() const { return m_tableView; }

private:
    void confirmCreateView();
    void refreshItems();

    engine::ControlButton* m_btnPriority = nullptr;
    engine::Node* m_listArea = nullptr;
    std::vector<engine::RefPtr<kqSignUpgradeLine>> m_items;
    engine::RefPtr<kqTableViewHelper> m_tableViewHelper;
    engine::ScrollView* m_tableView = nullptr;
};
