#pragma once
// The attribute explanation page: what each attribute of the Detail tab means, in a page that
// scrolls vertically and opens at its top. Its close button or a tap beside its panel hides it.
#include "engine/LayoutReader.hpp"
#include "engine/Node.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class ScrollView;
}  // namespace engine

class kqAttrExplainWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "attr_explain_wnd";
    // The full-screen touch behind the panel, the panel, and in the panel the title, the text
    // layer and the close button.
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagTitle = 2, kTagText = 3, kTagClose = 31;
    static constexpr float kViewHeight = 390;

    static engine::RefPtr<kqAttrExplainWnd> create();
    const char* kindName() const override { return "kqAttrExplainWnd"; }
    bool init();
    // Hides the page when the world point lies outside its panel.
    void onTouchTest(engine::Vec2 worldPoint);

    engine::Node* panel() const { return m_panel; }
    engine::ScrollView* scrollView() const { return m_scrollView.get(); }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_panel = nullptr;
    engine::RefPtr<engine::ScrollView> m_scrollView;
    engine::ControlButton* m_btnClose = nullptr;
};
