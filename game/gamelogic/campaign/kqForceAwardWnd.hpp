#pragma once
// The star-award window of a force's box: the award's star count as its title, up to three
// award cells and the claim button. It claims only when the force holds the stars; the answer
// hides it (and the force map refreshes its boxes on the same event). A tap outside its panel
// closes it.
//
// Layout forceaward: the full-screen touch catcher (tag 1), the panel (2) with the title (3),
// the cells' places (4: placeholders 1 to 3) and the claim button (5).
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqBalanceItem;
class kqWndStack;

class kqForceAwardWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "forceaward";
    static engine::RefPtr<kqForceAwardWnd> create();
    const char* kindName() const override { return "kqForceAwardWnd"; }

    void refresh(int levelMode, int forceId, int boxNumber);
    void onGetAwardReq();
    void onGetAwardAck();
    void doDestroy() override;

    const std::vector<kqBalanceItem*>& awardItems() const { return m_awardItems; }
    engine::Label* title() const { return m_title; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    int m_levelMode = 0;
    int m_forceId = 0;
    int m_starLevel = 0;
    std::vector<kqBalanceItem*> m_awardItems;
    engine::Label* m_title = nullptr;
    engine::ControlButton* m_btnGetAward = nullptr;
};

namespace kqWnd {
inline constexpr kqWndId ForceAward{"wndForceAward"};
void registerForceAwardWnds(kqWndTable& table);
// The star-award window of a force's box (1 to 3) in a mode.
void showForceAward(kqWndStack& stack, int levelMode, int forceId, int boxNumber);
}  // namespace kqWnd
