#pragma once
// The legion battle rule window: the rules with the registration and fight schedule of the
// legion battle settings, and three award tables (legion leader, legion rank, member rank) of
// nine rank brackets each. Opened by kqWnd::showRuleLegionWnd(scene, type), modal, and
// kept by the main scene. It closes only through its close button.
//
// Layout rule_legion (and rule_legionBoss, which shares the frame): the panel (root tag 1)
// holds the touch-test layer (11), the scroll view (2), the title node (501) with its label
// (1), the detail layer (1), the close button (100) and a touch button (10). The detail layer
// holds the text label (1) and, here, the three tables (10, 11, 12) of nine rows (100, 200, ...
// 900) with three count labels each (1, 2, 3).
#include <string>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

class kqRuleLegionWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "rule_legion";
    static constexpr float kViewHeight = 420;
    static constexpr int kTableCount = 3, kRowCount = 9, kCountsPerRow = 3;

    static engine::RefPtr<kqRuleLegionWnd> create();
    const char* kindName() const override { return "kqRuleLegionWnd"; }

    // The registration and fight schedule of the legion battle settings, built once per run
    // (the string and data tables are loaded long before).
    static const std::string& scheduleText();
    // The schedule text of the settings as they are now.
    static std::string buildScheduleText();

    virtual void refreshRuleType(int ruleType);

    engine::ScrollView* scrollView() const { return m_scrollView; }
    engine::Node* layerDetail() const { return m_layerDetail; }
    engine::Label* lbText() const { return m_lbText; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

protected:
    // Loads the layout and sets up the frame both legion rule windows share.
    bool initFrame(const std::string& layoutName);

private:
    engine::RefPtr<engine::LayoutReader> m_reader;

protected:
    engine::Node* m_layerPanel = nullptr;
    engine::Node* m_layerTouchTest = nullptr;
    engine::ScrollView* m_scrollView = nullptr;
    engine::Label* m_lbTitle = nullptr;
    engine::Node* m_layerDetail = nullptr;
    engine::Label* m_lbText = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;
};
