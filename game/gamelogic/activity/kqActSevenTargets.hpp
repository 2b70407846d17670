#pragma once
// The seven-day window's target pages: the total recharge, the tower floors and the campaign
// stars reached in the first days of a new server, each target claimed once. One line class
// draws the three kinds; a page makes its lines again only when the number of targets changes
// and scrolls to the first target not claimed. The recharge page also shows the total bought.
//
// kqActSevenWnd_Expense is a page on the same lines that no window makes: one blank line per
// level gift of the welfare record.
#include <array>

#include "engine/Node.hpp"
#include "game/gamelogic/activity/kqActSevenCells.hpp"
#include "game/gamelogic/activity/kqActSevenPage.hpp"
#include "game/gamelogic/activity/kqActivityCommPage.hpp"

namespace engine {
class Label;
class LabelAtlas;
}  // namespace engine

class kqActSevExpenseLine : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_actSevExpence";
    // In the layout's content (1): the claimed stamp (2), the claim button (3), the cells'
    // places (6 to 8) and the three kinds' nodes (21 recharge, 22 tower, 23 campaign stars),
    // each with its number (1).
    static constexpr int kTagGeted = 2, kTagGet = 3, kTagRecharge = 21, kTagPata = 22, kTagWarStar = 23, kTagNumber = 1;

    static engine::RefPtr<kqActSevExpenseLine> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqActSevExpenseLine"; }

    // Draws the entry as a target of `kind` (EActivitySevenType Recharge, Pata or WarStar) and
    // shows only that kind's node; another kind draws nothing. No entry hides the line.
    void refresh(const nlohmann::ordered_json* entry, int kind);
    void refreshRecharge(const nlohmann::ordered_json* entry);
    void refreshPata(const nlohmann::ordered_json* entry);
    void refreshWarStar(const nlohmann::ordered_json* entry);
    // Sends the claim of the kind drawn, only when its test passes.
    void onGet();

    int kind() const { return m_kind; }
    engine::ControlButton* btnGet() const { return m_btnGet; }
    engine::Node* spriteGeted() const { return m_spriteGeted; }
    engine::Node* kindNode(int kind) const;
    engine::LabelAtlas* lbNumber(int kind) const;
    kqActSevExpenseItem* cell(int k) const;

private:
    // The parts every kind draws alike; false without an entry.
    bool drawCommon(const nlohmann::ordered_json* entry, const char* targetKey, int kind);
    int m_kind = 0;
    int m_target = 0;
    int m_state = 0;
    bool m_hasEntry = false;
    engine::Node* m_content = nullptr;
    engine::Node* m_spriteGeted = nullptr;
    engine::ControlButton* m_btnGet = nullptr;
    std::array<engine::Node*, 3> m_kindNodes{};
    std::array<engine::LabelAtlas*, 3> m_numbers{};
    std::array<engine::RefPtr<kqActSevExpenseItem>, 3> m_cells;
};

// A target page of one kind.
class kqActSevenTargetPage : public kqActSevenPage {
public:
    // In the tab layer: the title image (1), two texts (2, 3), the recharge page's total (4)
    // and the list area (5).
    static constexpr int kTagTitle = 1, kTagText1 = 2, kTagText2 = 3, kTagTotal = 4, kTagList = 5;

    void refresh() override;
    void free() override;

    int kind() const { return m_kind; }
    const std::vector<engine::RefPtr<kqActSevExpenseLine>>& lines() const { return m_list.lines(); }
    engine::ScrollView* tableView() const { return m_list.view(); }
    engine::Label* lbTotal() const { return m_lbTotal; }

protected:
    void build(engine::Node* layer, engine::ControlButton* priorityButton, int kind, const char* part, const char* listKey,
               const char* event);

private:
    void confirmCreateView();
    void refreshItems();
    const nlohmann::ordered_json& entries() const;

    int m_kind = 0;
    const char* m_part = "";
    const char* m_listKey = "";
    const char* m_event = "";
    engine::ControlButton* m_btnPriority = nullptr;
    engine::Node* m_listArea = nullptr;
    engine::Label* m_lbTotal = nullptr;
    kqActivityComm::LineList<kqActSevExpenseLine> m_list;
};

class kqActSevenWnd_Recharge : public kqActSevenTargetPage {
public:
    static engine::RefPtr<kqActSevenWnd_Recharge> create(engine::Node* layer, engine::ControlButton* priorityButton);
};
class kqActSevenWnd_Pata : public kqActSevenTargetPage {
public:
    static engine::RefPtr<kqActSevenWnd_Pata> create(engine::Node* layer, engine::ControlButton* priorityButton);
};
class kqActSevenWnd_WarStar : public kqActSevenTargetPage {
public:
    static engine::RefPtr<kqActSevenWnd_WarStar> create(engine::Node* layer, engine::ControlButton* priorityButton);
};

class kqActSevenWnd_Expense : public kqActSevenPage {
public:
    // In its layer: one text (1) and the list area (2).
    static constexpr int kTagText = 1, kTagList = 2;
    static engine::RefPtr<kqActSevenWnd_Expense> create(engine::Node* layer, engine::ControlButton* priorityButton);
    // The whole list made again at every call.
    void refresh() override;
    void free() override;

    const std::vector<engine::RefPtr<kqActSevExpenseLine>>& lines() const { return m_lines; }
    engine::ScrollView* tableView() const { return m_tableView; }

private:
    engine::ControlButton* m_btnPriority = nullptr;
    engine::Node* m_listArea = nullptr;
    std::vector<engine::RefPtr<kqActSevExpenseLine>> m_lines;
    engine::RefPtr<kqTableViewHelper> m_helper;
    engine::ScrollView* m_tableView = nullptr;
};
