#pragma once
// The academy's science window: four tabs (hero, function, formation, support), each a panel
// of science icons placed where its layer's placeholders stand (a placeholder's tag is its
// science id), and below them one detail panel for the science selected. The formation tab
// opens at player level 15 and never shows a red dot. The upgrade answer finds the window in
// the main scene's wndTech to play its effect and redraw the detail.
//
// Each tab remembers its own selection for the life of the window; a window made again after
// the city freed it for a battle makes new panels with new items.
#include <array>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/city/kqTechItem.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"

class kqMoneyPanel;
class kqTechWnd_New;

// One tab's panel (a plain object over the tab's layer of the window layout).
class kqTechPanel : public engine::Ref {
public:
    // Tag of the selection frame on a panel layer.
    static constexpr int kTagSelect = 99;

    // Makes one item for every science of the panel's kind, each in its placeholder's place
    // (the placeholder goes), and selects `firstId` without showing it.
    void create(kqTechWnd_New* wnd, engine::Node* layer, int techType, int firstId);
    // Refreshes every item; true when one can rise.
    virtual bool refresh();
    // Shows the panel's current science in the detail.
    void ontouch();
    // The selection frame moves to the item, which becomes currId and shows in the detail.
    void select(kqTechItem* item);

    const std::vector<engine::RefPtr<kqTechItem>>& items() const { return m_items; }

protected:
    kqTechWnd_New* m_wnd = nullptr;
    engine::Node* m_node = nullptr;
    int m_currId = 0;
    int m_techType = 0;
    std::vector<engine::RefPtr<kqTechItem>> m_items;
    engine::Node* m_spriteSelect = nullptr;
};

// The hero tab also shows the five totals (1001 to 1005) at their learnt levels.
class kqTechWnd_Hero : public kqTechPanel {
public:
    static constexpr int kTagTotals = 101;  // 101..105 for 1001..1005
    bool refresh() override;
    const std::array<engine::Label*, 5>& totals() const { return m_totals; }

private:
    std::array<engine::Label*, 5> m_totals{};
};
class kqTechWnd_Func : public kqTechPanel {};
// Below level 15 the formation tab does nothing and gives false.
class kqTechWnd_Formation : public kqTechPanel {
public:
    bool refresh() override;
};
class kqTechWnd_Support : public kqTechPanel {};

class kqTechWnd_New : public kqTabWnd {
public:
    static constexpr const char* kLayout = "academy_new";
    // Tags of the layout: the tab buttons 11..14 and their layers 21..24 (by ETechTab), the
    // detail layer.
    static constexpr int kTagTabButton = 11, kTagTabLayer = 21, kTagDetail = 30;
    static constexpr int kFormationLevel = 15;

    static engine::RefPtr<kqTechWnd_New> create();
    ~kqTechWnd_New() override;
    const char* kindName() const override { return "kqTechWnd_New"; }

    bool init();
    void onFrameUpdate(double dt) override;
    // While shown: the current tab's panel refreshes and, but for the formation tab, its
    // red dot shows the result.
    void onRefreshData();
    // The formation tab below level 15: bubble string 400706, refused.
    bool switchTabCheck(int tab);
    void doShow();
    void doSelectTab() override;
    void doDestroy() override;
    // The level-up success effect of the upgrade answer.
    void playerUpgradeEffect();

    kqTechPanel* panel(int tab) const;

    const engine::RefPtr<kqTechItemDetail>& techItemDetail() const { return m_techItemDetail; }
    const std::array<engine::RefPtr<engine::Sprite>, 4>& notify() const { return m_notify; }

private:
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::RefPtr<kqTechItemDetail> m_techItemDetail;
    std::array<engine::RefPtr<engine::Sprite>, 4> m_notify;
    std::array<engine::RefPtr<kqTechPanel>, 4> m_layerList;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
};

// The academy menu: the science entry (from level 6) and the hero-training entry (from 16),
// each with its red dot; a tap beside them closes it.
class kqTechMenuWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "academy_menu";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagTech = 2, kTagTrain = 3;

    static engine::RefPtr<kqTechMenuWnd> create();
    ~kqTechMenuWnd() override;
    const char* kindName() const override { return "kqTechMenuWnd"; }

    bool init();
    // The red dots: TechUpgrade on the science entry, HeroSkillUpgrade on the training one.
    void refresh();
    void onShowTech();
    void onShowTrain();
    void doDestroy() override;

    const engine::RefPtr<engine::Sprite>& notifyTech() const { return m_notifyTech; }
    const engine::RefPtr<engine::Sprite>& notifyHeroTrain() const { return m_notifyHeroTrain; }

private:
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::ControlButton* m_btnTech = nullptr;
    engine::ControlButton* m_btnTrain = nullptr;
    engine::ControlButton* m_btntouch = nullptr;
    engine::RefPtr<engine::Sprite> m_notifyTech;
    engine::RefPtr<engine::Sprite> m_notifyHeroTrain;
};
