#pragma once
// The timed activities window: the activities the server switches on for a while (limited
// hero, fund, all-server reward, lucky cat, diamond consumption, serial days, single buy,
// limited packs, item exchange, hero reset), then the server's notices and double-drop events,
// as a vertical list of tabs beside the page of the selected tab, under a money bar whose close
// button hides the window.
//
// The tabs are fixed when the window is made, from the activity data held then: the ten fixed
// kinds keep their indexes 1 to 10 (EActivityCommonType) whether listed or not; the fund and the
// all-server reward are always listed, another kind only while its record's show period holds
// the moment of making; the notice tabs follow from 11, then the double-drop tabs, one per
// entry of their lists. Each page is made the first time its tab is selected (tab 1's when the
// window is made, as the tab base selects it) and refreshed on every selection; an opening
// selects the limited hero's tab while its record is held, else the fund's.
#include <map>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/activity/kqActivityCommPage.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"

class kqMoneyPanel;
class kqTableViewHelper;

// A tab of the list: the button in a content node of the layout tb_activeCommBtn, which the
// cell takes the size of.
class kqActivityCommBtn : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_activeCommBtn";
    static constexpr int kTagContent = 1, kTagButton = 1;
    // `kind` 0 (a notice or double-drop tab) takes `title`; a fixed kind's title is set by the
    // window when it is listed.
    static engine::RefPtr<kqActivityCommBtn> create(engine::Node* layoutNode, int kind, const std::string& title);
    const char* kindName() const override { return "kqActivityCommBtn"; }

    engine::ControlButton* btnFrame() const { return m_btnFrame; }
    engine::Node* layerContent() const { return m_layerContent; }

private:
    engine::Node* m_layerContent = nullptr;
    engine::ControlButton* m_btnFrame = nullptr;
};

class kqActivityCommWnd : public kqTabWnd {
public:
    static constexpr const char* kLayout = "activitycommon";
    // Tags of the layout: the tab list's area and its two scroll hints; the six page layers.
    static constexpr int kTagTabArea = 2, kTagHintUp = 3, kTagHintDown = 4;
    static constexpr int kTagLayerHero = 10, kTagLayerFund = 11, kTagLayerCat = 12, kTagLayerExchange = 13,
                         kTagLayerDrop = 14, kTagLayerCommon = 15;
    static constexpr float kTabHeight = 90;
    static constexpr int kStrFund = 600397, kStrAllReward = 600398;

    static engine::RefPtr<kqActivityCommWnd> create();
    const char* kindName() const override { return "kqActivityCommWnd"; }

    // Selects the limited hero's tab while its record is held, else the fund's, and refreshes
    // that page (also when it is current already).
    void refresh();
    // Whether the activity moment (kqSeasonHandler::activityMoment) lies in [start, end], both
    // included, compared as texts.
    static bool getTime(const std::string& start, const std::string& end);
    // Makes the page of tab i on its first selection, refreshes it; never refuses.
    bool switchTabCheck(int index);
    void doSelectTab() override;
    // The limited hero's and the lucky cat's count, then the red dots.
    void onFrameUpdate(double dt) override;
    void doDestroy() override;

    // --- what tests read ------------------------------------------------------------------
    // The page of a tab index, or null while it is not made.
    kqActivityCommPage* page(int index) const;
    template <class P>
    P* pageAs(int index) const {
        return dynamic_cast<P*>(page(index));
    }
    // The tab indexes in the list, in list order.
    const std::vector<int>& listedTabs() const { return m_listed; }
    // The cell of a tab index, or null.
    kqActivityCommBtn* tabCell(int index) const;
    // The red dot of a fixed kind, or null for a kind without one.
    engine::Sprite* notifyOf(int kind) const;
    int noticeBegin() const { return m_noticeBegin; }
    int noticeEnd() const { return m_noticeEnd; }
    int doubleBegin() const { return m_doubleBegin; }
    int doubleEnd() const { return m_doubleEnd; }
    engine::Node* layerOf(int tag) const;
    kqMoneyPanel* moneyPanel() const { return m_moneyPanel.get(); }

private:
    bool init();
    void addTab(int index, engine::RefPtr<kqActivityCommBtn> cell, bool listed);
    engine::RefPtr<kqActivityCommPage> makePage(int index);

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_root = nullptr;
    std::map<int, engine::RefPtr<kqActivityCommPage>> m_modules;
    std::map<int, engine::RefPtr<kqActivityCommBtn>> m_cells;
    std::vector<engine::ControlButton*> m_buttons;
    std::vector<engine::Node*> m_layers;
    std::vector<int> m_listed;
    std::map<int, engine::RefPtr<engine::Sprite>> m_notify;
    int m_buttonNum = 1;
    int m_noticeBegin = 0, m_noticeEnd = 0, m_noticeNum = 0;
    int m_doubleBegin = 0, m_doubleEnd = 0, m_doubleNum = 0;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    engine::RefPtr<kqTableViewHelper> m_tabHelper;
};
