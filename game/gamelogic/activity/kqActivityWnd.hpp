#pragma once
// The welfare window: the daily and standing rewards every player collects (weekly login,
// daily sign-in, luxury sign-in, the wish wheel, stamina meals, cumulative login, level gifts,
// gift codes). A tab window whose tabs sit in a horizontally scrolling strip; each tab is drawn
// by a page (kqActivityPage) made the first time its tab is selected, which holds the rules of
// its rewards. The window owns the strip, which tabs it shows, the switch checks, the tabs' red
// dots, the money bar and the wish-wheel page's frame tick.
//
// Which tabs show is decided once per window life: the wish wheel only when its record was
// held at creation, the VIP sign-in never. The red dots change only at refresh,
// refreshExchange and the answers' events, never at a tab switch.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/activity/kqActivityBtn.hpp"
#include "game/gamelogic/activity/kqActivityPage.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"

class kqMoneyPanel;
class kqTableViewHelper;
namespace engine {
class ScrollView;
class Sprite;
}  // namespace engine

class kqActivityWnd : public kqTabWnd {
public:
    static constexpr const char* kLayout = "activity";
    // In the layout's content (1): the nine page layers (tags 1 to 9, one a kind) and the strip
    // (10) with its left and right edge markers (1, 2).
    static constexpr int kTagContent = 1, kTagStrip = 10, kTagLeft = 1, kTagRight = 2;
    static constexpr int kKinds = 9;
    // One tab of the strip.
    static constexpr float kTabWidth = 110;

    static engine::RefPtr<kqActivityWnd> create();
    ~kqActivityWnd() override;
    const char* kindName() const override { return "kqActivityWnd"; }

    // Opens on the weekly login tab, or on the gift-code tab with the strip scrolled to it;
    // both redraw the page and the red dots.
    void refresh();
    void refreshExchange();
    void refreshNotify();
    // The switch check of every tab selection; true lets it happen.
    bool switchTabCheck(int kind);
    // The activity moment lies within start..end, both included.
    static bool getTime(const std::string& start, const std::string& end);
    void doSelectTab() override;
    void onFrameUpdate(double dt) override;
    void doDestroy() override;

    // --- what tests and the pages read ------------------------------------------------------
    // The kinds in the strip, left to right.
    std::vector<int> stripKinds() const;
    bool isHidden(int kind) const;
    kqMoneyPanel* moneyPanel() const { return m_moneyPanel.get(); }
    engine::ControlButton* tabButton(int kind) const;
    engine::Node* tabLayer(int kind) const;
    // The red dot of a kind's tab; null for the VIP sign-in and gift-code tabs.
    engine::Sprite* notifyOf(int kind) const;
    // The page of a kind once made, else null.
    kqActivityPage* page(int kind) const;
    bool created(int kind) const;
    engine::ScrollView* strip() const;
    const kqActivityBtn* item(int position) const;

private:
    bool init();
    // Makes the page of a kind when it was not made yet; null for a kind without one.
    kqActivityPage* ensurePage(int kind);
    void onAck();
    // The strip's offset that brings a kind's tab into view.
    void scrollStripTo(int kind);

    engine::RefPtr<engine::LayoutReader> m_reader;
    std::array<std::unique_ptr<kqActivityPage>, kKinds + 1> m_modules;
    std::array<bool, kKinds + 1> m_first{};
    std::vector<int> m_hideBtn;
    std::vector<engine::RefPtr<kqActivityBtn>> m_items;
    std::array<engine::ControlButton*, kKinds + 1> m_tabButtons{};
    std::array<engine::Node*, kKinds + 1> m_tabLayers{};
    engine::RefPtr<kqTableViewHelper> m_tableViewHelper;
    engine::ScrollView* m_tableView = nullptr;
    engine::Node* m_spriteLeft = nullptr;
    engine::Node* m_spriteRight = nullptr;
    std::array<engine::RefPtr<engine::Sprite>, kKinds + 1> m_notify;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
};
