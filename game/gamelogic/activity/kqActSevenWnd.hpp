#pragma once
// The seven-day window of a new game server: a tab window of seven pages (level targets, the
// fight-power ranking, recharge targets, half-price packs, tower targets, campaign-star targets
// and the arena ranking), under a money bar whose close button hides it. It holds no rule of
// the activities: it owns the tabs, the red dots of the four target tabs and the two rank
// requests, sent once per window life. Every opening follows a fresh seven-day record and
// shows the half-price tab.
//
// A page is made the first time its tab is selected (the level page when the window is made,
// as the tab base selects tab 1 at once) and refreshed at every selection; the pages live as
// long as the window and are freed with it. The tab kinds are EActivitySevenType, whose value
// is the tab's index.
#include <array>

#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/activity/kqActSevenPage.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"

class kqMoneyPanel;

class kqActSevenWnd : public kqTabWnd {
public:
    static constexpr const char* kLayout = "activityseven";
    static constexpr int kKinds = 7;
    // In the layout: the tab bar (1) with the seven buttons (1 to 7), the selected tab's
    // highlight (20) and the two arrows (21, 22); the page layer of kind k (10 + k).
    static constexpr int kTagBar = 1, kTagSelBg = 20, kTagArrowLeft = 21, kTagArrowRight = 22, kLayerTagBase = 10;

    static engine::RefPtr<kqActSevenWnd> create();
    const char* kindName() const override { return "kqActSevenWnd"; }

    // Selects the half-price tab (redrawing its page unless it is current already), then the
    // red dots.
    void refresh();
    void refreshNotify();
    // Makes the kind's page on its first selection and refreshes it; never refuses.
    bool switchTabCheck(int kind);
    void doSelectTab() override;
    // The fight-power page's frame, shown or hidden.
    void onFrameUpdate(double dt) override;
    void doDestroy() override;

    // --- what tests read ------------------------------------------------------------------
    kqActSevenPage* page(int kind) const;
    template <class P>
    P* pageAs(int kind) const {
        return dynamic_cast<P*>(page(kind));
    }
    bool created(int kind) const;
    engine::ControlButton* tabButton(int kind) const;
    engine::Node* tabLayer(int kind) const;
    // The red dot of the level, recharge, tower and campaign-star tabs; null for the others.
    engine::Sprite* notifyOf(int kind) const;
    engine::Node* selBtnBg() const { return m_selBtnBg; }
    kqMoneyPanel* moneyPanel() const { return m_moneyPanel.get(); }

private:
    bool init();
    engine::RefPtr<kqActSevenPage> makePage(int kind);

    engine::RefPtr<engine::LayoutReader> m_reader;
    std::array<engine::RefPtr<kqActSevenPage>, kKinds + 1> m_modules;
    std::array<bool, kKinds + 1> m_first{};
    std::array<engine::ControlButton*, kKinds + 1> m_buttons{};
    std::array<engine::Node*, kKinds + 1> m_layers{};
    std::array<engine::RefPtr<engine::Sprite>, kKinds + 1> m_notify;
    engine::Node* m_selBtnBg = nullptr;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
};
