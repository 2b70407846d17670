#pragma once
// A window with one row of tab buttons and one content layer per tab. Tabs are numbered from
// 1. After a selection, the selected tab is the only one whose button is disabled and whose
// layer is visible; the selected tab survives hide and show.
//
// A window calls initTab from its init (which selects tab 1, so its doSelectTab runs there),
// overrides doSelectTab to fill the newly selected tab (reading currTab), and may refuse a
// tab by overriding bopen or through the switch callback (returning false, with its own
// bubble): the base shows no message.
#include <functional>
#include <optional>
#include <vector>

#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqTabWnd : public kqBaseWnd {
public:
    // Called with the tab to select; exactly false refuses it, anything else (true or
    // nothing) accepts.
    using SwitchCallback = std::function<std::optional<bool>(int tab)>;

    const char* kindName() const override { return "kqTabWnd"; }

    // Stores the buttons, the layers (parallel to the buttons; a tab without a layer has
    // nothing to show) and the callback, wires each button's touch-up-inside to onSwitchTab,
    // and selects tab 1. Lists of different lengths log "kqTabWnd.initTab invalid tabcount"
    // and the number of buttons is the tab count.
    void initTab(const std::vector<engine::ControlButton*>& buttons, const std::vector<engine::Node*>& layers,
                 SwitchCallback switchCallback = nullptr);
    // Selects the tab of the touched button.
    void onSwitchTab(engine::Control* button);
    // In order: nothing when i is out of 1..tabCount or is the current tab, when bopen(i)
    // refuses it or when the switch callback returns false; else enables every button and
    // hides every layer, disables button i and shows layer i, sets currTab and calls
    // doSelectTab().
    void selectTab(int i);
    // Windows lock a tab by returning false.
    virtual bool bopen(int i) { return true; }
    virtual void doSelectTab() {}
    // The first tab whose button is disabled, or -1.
    int getSelectIndex() const;
    // Shows or hides the button and the layer of tab i (currTab is not changed); out of range
    // is ignored.
    void setTabVisible(int i, bool visible);
    // The button only.
    void setTabButtonVisible(int i, bool visible);

    int tabCount() const { return m_tabCount; }
    int currTab() const { return m_currTab; }
    // The button of tab i (1..tabCount), or nullptr.
    engine::ControlButton* buttonAt(int i) const;

private:
    engine::Node* layerAt(int i) const;

protected:
    // --- state ----------------------------------------------------------------------------
    std::vector<engine::RefPtr<engine::ControlButton>> m_tabButtons;
    std::vector<engine::RefPtr<engine::Node>> m_tabLayers;
    int m_tabCount = 0;
    int m_currTab = -1;
    SwitchCallback m_switchCB;
};
