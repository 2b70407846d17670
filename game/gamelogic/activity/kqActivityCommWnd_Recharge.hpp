#pragma once
// The recharge reward page of the timed activities window and its line: the cumulative-login
// awards listed on the shared layer, one line per login-award entry with that entry's three
// awards. The window lists no tab for it, so nothing makes it; it is kept whole for the day a
// recharge activity is given its tab.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Ref.hpp"
#include "game/gamelogic/activity/kqActivityCommPage.hpp"
#include "game/gamelogic/activity/kqSignAccumItem.hpp"

// A line of the fund's layout whose three award places show the awards of the login-award
// entry of its number; its description, amount and stamp stay as the layout draws them, and
// its claim button claims nothing.
class kqActRechargeLine : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_activecommItem";
    static constexpr int kTagGet = 5;
    // Taller than the layout (108): the layout sits centred in it.
    static constexpr float kHeight = 138;

    static engine::RefPtr<kqActRechargeLine> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqActRechargeLine"; }
    // Cells 1 to 3 show awards 1 to 3 of the entry whose AwardDays is k; a missing award hides
    // its cell.
    void refresh(int k);
    void onGet() {}
    void free() {}

    int index() const { return m_index; }
    // Cell k from 1, or null.
    kqSignAccumItem* cell(int k) const;
    engine::ControlButton* btnGet() const { return m_btnGet; }

private:
    int m_index = 0;
    engine::ControlButton* m_btnGet = nullptr;
    std::array<engine::RefPtr<kqSignAccumItem>, 3> m_cells;
};

class kqActivityCommWnd_Recharge : public kqActivityCommPage {
public:
    // Takes the content area, the time label and the description label of the shared layer;
    // listens to no event.
    static engine::RefPtr<kqActivityCommWnd_Recharge> create(engine::Node* layer, engine::ControlButton* priorityControl);
    // The period text given in the time label, text 400259 and the amount in the description,
    // and one line per entry of LoginAwardInfo.LoginAwardList (made again only when their
    // number changed), line k showing the entry of day count k.
    void refresh(const std::string& periodText, const std::string& amount);
    // Draws again with what was given last.
    void refresh() override;
    void free() override;
    engine::Node* tableView() const override { return m_lines.view(); }

    const std::vector<engine::RefPtr<kqActRechargeLine>>& lines() const { return m_lines.lines(); }
    engine::Label* lbTime() const { return m_lbTime; }
    engine::Label* lbDesc() const { return m_lbDesc; }

    static constexpr int kStrTotal = 400259;

private:
    std::optional<int> m_priority;
    engine::Node* m_content = nullptr;
    engine::Label* m_lbTime = nullptr;
    engine::Label* m_lbDesc = nullptr;
    std::string m_periodText, m_amount;
    kqActivityComm::LineList<kqActRechargeLine> m_lines;
};
