#pragma once
// The rule text window shared by the features: a scrolling text chosen by a RuleType_ value.
// Opened by kqWnd::showRuleWnd(scene, type), modal, and kept by the main scene; every opening
// fills it anew and scrolls to the first line. A touch that starts outside the panel, or a tap on the
// background outside the panel and the close button, hides it.
//
// Layout rule_common: a background button (tag 0) and the panel (1), which holds the title
// (2), the detail layer (3) with the text label (its child 2) and the close button (31).
#include <optional>
#include <string>

#include "engine/LayoutReader.hpp"
#include "engine/Touch.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

class kqRuleCommonWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "rule_common";
    static constexpr float kWrapWidth = 620, kAndroidWrapWidth = 580, kDetailWidth = 630, kViewHeight = 410;
    static constexpr int kPanelTouchPriority = -10000000;

    static engine::RefPtr<kqRuleCommonWnd> create();
    const char* kindName() const override { return "kqRuleCommonWnd"; }

    // The text of a rule type; none for a type this window has no text for.
    static std::optional<std::string> ruleText(int ruleType);

    void refreshRuleType(int ruleType);
    void onTouchTest() override;
    void onEnter() override;
    void onExit() override;

    engine::Node* layerPanel() const { return m_layerPanel; }
    engine::Node* layerDetail() const { return m_layerDetail; }
    engine::Label* lbText() const { return m_lbText; }
    engine::ControlButton* btnClose() const { return m_btnClose; }
    const engine::RefPtr<engine::ScrollView>& scrollView() const { return m_scrollView; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::TouchDispatcher::HandlerId m_panelHandler = 0;
    engine::Node* m_layerPanel = nullptr;
    engine::Label* m_lbTitle = nullptr;
    engine::Node* m_layerDetail = nullptr;
    engine::Label* m_lbText = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::ControlButton* m_btnBackground = nullptr;
    engine::RefPtr<engine::ScrollView> m_scrollView;
};
