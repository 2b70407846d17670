#pragma once
// The gem picker of one hole of a piece of equipment: a tab per gem shape, each a grid of the
// bag's gem stacks of that shape, five a row. A tap on a gem of the hole's shape inserts it
// (or puts it in place of the hole's gem) at once and closes the picker; the forge, which
// stepped aside, shows again. Opened by the forge's hole cells and the tip of a filled hole
// (showGemsSelect, wnd/kqEquipOpeners.hpp); made once and kept.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/widgets/cell/kqGemsCard.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"

class Scrollbar;
class kqTableViewHelper;
namespace engine {
class ControlButton;
class Label;
class ScrollView;
}  // namespace engine

// One tab's grid: the gem stacks of one shape. Rows and cards are kept across rebuilds and
// grow in number when the shape has more gems than before.
class kqGemsList {
public:
    static constexpr int kPerRow = 5;
    static constexpr float kPitch = 140, kRowWidth = 700, kRowHeight = 135, kBarLength = 420;

    // The tab's layer (whose size the list takes), its shape, the picker's close button (whose
    // touch priority the list takes), the scroll bar node the tabs share, and the pick the
    // cards act for with what closes the picker after a gem is sent.
    void createGems(engine::Node* layer, int gemShape, engine::ControlButton* btnPriority, engine::Node* scrollNode,
                    const kqGemPick* pick, std::function<void()> onPicked);
    // Rebuilds the grid from the bag; returns whether the shape has any gem.
    bool refresh();
    // Keeps the scroll bar on the list.
    void frame();

    // --- for the window and tests -------------------------------------------------------------
    int gemType() const { return m_gemType; }
    size_t rowCount() const { return m_shownRows; }
    size_t keptRows() const { return m_lines.size(); }
    const std::vector<engine::RefPtr<kqGemsCard>>& items() const { return m_items; }

private:
    engine::Node* m_layer = nullptr;
    int m_gemType = 0;
    engine::ControlButton* m_btnPriority = nullptr;
    engine::Node* m_scrollNode = nullptr;
    const kqGemPick* m_pick = nullptr;
    std::function<void()> m_onPicked;
    std::vector<engine::RefPtr<engine::Node>> m_lines;
    std::vector<engine::RefPtr<kqGemsCard>> m_items;
    size_t m_shownRows = 0;
    engine::ScrollView* m_tableView = nullptr;
    engine::RefPtr<kqTableViewHelper> m_helper;
    engine::RefPtr<Scrollbar> m_scrollBar;
};

class kqGemsSelectWnd : public kqTabWnd {
public:
    static constexpr const char* kLayout = "gems_insert_wnd";
    static constexpr int kShapes = 5;
    // Root children; tab button i is tag kTagTabButton + i, its layer kTagTabLayer + i.
    static constexpr int kTagPanel = 1, kTagTitle = 2, kTagHint = 3, kTagScroll = 4, kTagClose = 31;
    static constexpr int kTagTabButton = 10, kTagTabLayer = 20;
    static constexpr int kStrTitle = 400304;

    static engine::RefPtr<kqGemsSelectWnd> create();
    const char* kindName() const override { return "kqGemsSelectWnd"; }
    bool init();

    // The hole (its entry {HoleShape, TemplateId, ...}), the wearer or null, the piece, the
    // hole's number and the mode (2 insert, 1 change): selects the tab of the hole's shape and
    // rebuilds its grid.
    void setSelectdList(const nlohmann::ordered_json& gemAttribute, const nlohmann::ordered_json& hero,
                        const nlohmann::ordered_json& equip, int holeIndex, int status);
    void onFrameUpdate(double dt) override;

    // --- for tests ----------------------------------------------------------------------------
    const kqGemsList& list(int shape) const { return m_modules[static_cast<size_t>(shape - 1)]; }
    engine::Node* layerTishi() const { return m_layerTishi; }
    engine::Label* title() const { return m_title; }
    const kqGemPick& pick() const { return m_pick; }

private:
    // Every switch is allowed: the player may browse all five shapes.
    bool switchTabCheck(int tab);
    void refreshTab(int tab);

    engine::RefPtr<engine::LayoutReader> m_reader;
    kqGemPick m_pick;
    std::vector<kqGemsList> m_modules;
    engine::Node* m_layerTishi = nullptr;
    engine::Label* m_title = nullptr;
    engine::Node* m_scrollNode = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
