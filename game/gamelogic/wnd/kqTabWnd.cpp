/*
 * Keeps a row of tab buttons and their content layers in step, with tabs numbered from 1 over
 * vectors indexed from 0. A touch goes to onSwitchTab, which turns the button into its number, and
 * on to selectTab, which asks bopen and then the callback before it changes anything. initTab has
 * to run first: until then m_tabCount is 0 and selectTab turns down every number.
 */
#include "game/gamelogic/wnd/kqTabWnd.hpp"

#include "game/gamebase/GlobalVars.hpp"

void kqTabWnd::initTab(const std::vector<engine::ControlButton*>& buttons, const std::vector<engine::Node*>& layers,
                       SwitchCallback switchCallback) {
    if (buttons.size() != layers.size()) echo("kqTabWnd.initTab invalid tabcount");
    m_switchCB = std::move(switchCallback);
    m_tabCount = static_cast<int>(buttons.size());
    m_tabButtons.assign(buttons.begin(), buttons.end());
    m_tabLayers.assign(layers.begin(), layers.end());
    for (engine::ControlButton* button : buttons) {
        if (!button) continue;
        // The buttons are part of the window, so the window outlives their handlers.
        button->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                           [this](engine::Control* sender, engine::ControlEvent) {
                               // Keeps the window alive until the handler returns, in case the
                               // callback or doSelectTab drops the last other reference.
                               engine::RefPtr<kqTabWnd> hold(this);
                               onSwitchTab(sender);
                           });
    }
    // -1 matches no tab, so selectTab(1) is not taken for a repeat when initTab runs again. If tab
    // 1 is refused, currTab stays -1.
    m_currTab = -1;
    selectTab(1);
}

void kqTabWnd::onSwitchTab(engine::Control* button) {
    for (int i = 1; i <= static_cast<int>(m_tabButtons.size()); ++i) {
        if (m_tabButtons[i - 1].get() == button) {
            selectTab(i);
            return;
        }
    }
}

void kqTabWnd::selectTab(int i) {
    if (i < 1 || i > m_tabCount || i == m_currTab) return;
    if (!bopen(i)) return;
    if (m_switchCB) {
        std::optional<bool> accepted = m_switchCB(i);
        // An empty optional counts as consent; a refusal leaves here before any button or layer
        // has changed.
        if (accepted.has_value() && !*accepted) return;
    }
    for (int t = 1; t <= m_tabCount; ++t) {
        if (engine::ControlButton* button = buttonAt(t)) button->setEnabled(true);
        if (engine::Node* layer = layerAt(t)) layer->setVisible(false);
    }
    if (engine::ControlButton* button = buttonAt(i)) button->setEnabled(false);
    if (engine::Node* layer = layerAt(i)) layer->setVisible(true);
    m_currTab = i;
    doSelectTab();
}

int kqTabWnd::getSelectIndex() const {
    // Reads the buttons, not m_currTab: with buttons 1 and 3 both disabled the answer is 1.
    for (int i = 1; i <= m_tabCount; ++i)
        if (engine::ControlButton* button = buttonAt(i); button && !button->isEnabled()) return i;
    return -1;
}

void kqTabWnd::setTabVisible(int i, bool visible) {
    if (i < 1 || i > m_tabCount) return;
    if (engine::ControlButton* button = buttonAt(i)) button->setVisible(visible);
    if (engine::Node* layer = layerAt(i)) layer->setVisible(visible);
}

void kqTabWnd::setTabButtonVisible(int i, bool visible) {
    if (i < 1 || i > m_tabCount) return;
    if (engine::ControlButton* button = buttonAt(i)) button->setVisible(visible);
}

engine::ControlButton* kqTabWnd::buttonAt(int i) const {
    return i >= 1 && i <= static_cast<int>(m_tabButtons.size()) ? m_tabButtons[i - 1].get() : nullptr;
}

engine::Node* kqTabWnd::layerAt(int i) const {
    // Checked against the layer list's own length: with 3 buttons and 2 layers, layerAt(3) is
    // nullptr and tab 3 can still be selected.
    return i >= 1 && i <= static_cast<int>(m_tabLayers.size()) ? m_tabLayers[i - 1].get() : nullptr;
}
