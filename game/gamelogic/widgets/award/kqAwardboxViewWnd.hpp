#pragma once
// The award box preview: every reward a world city node can yield, as rows of six cells in a
// scrolling list, so that the player sees what occupying or robbing the city may bring. Rows
// and cells grow to the largest count ever shown and are reused; the list itself is remade on
// every refresh.
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamelogic/widgets/award/kqAwardboxviewItem.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "native/kqTableViewHelper.hpp"

namespace engine {
class ControlButton;
class Label;
class ScrollView;
}  // namespace engine

class kqAwardboxViewWnd : public kqBaseWnd {
public:
    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqAwardboxViewWnd> create();
    const char* kindName() const override { return "kqAwardboxViewWnd"; }

    // Rebuilds the list for the city node: its rewards, best item quality first.
    void refresh(int nodeId);
    void doHide() { hide(); }
    void onFrameUpdate(double dt) override;
    void doDestroy() override;

    static constexpr int kCellsPerRow = 6;
    static constexpr float EquipCard_WidthSel = 130;
    static constexpr float EquipCard_HeightSel = 130;
    static constexpr float kScrollBarHeight = 410;
    static constexpr const char* kLayoutName = "awardbox_preview";
    static constexpr const char* kCellLayout = "tb_balance_item_scale";
    static constexpr const char* kRowLayout = "tb_line";

    const std::vector<engine::RefPtr<engine::Node>>& lines() const { return m_lines; }
    const std::vector<engine::RefPtr<kqAwardboxviewItem>>& items() const { return m_items; }
    const engine::RefPtr<kqTableViewHelper>& tableViewHelper() const { return m_tableViewHelper; }
    engine::Node* scrollNode() const { return m_scrollNode; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    // --- state ----------------------------------------------------------------------------
    std::vector<engine::RefPtr<engine::Node>> m_lines;
    std::vector<engine::RefPtr<kqAwardboxviewItem>> m_items;
    engine::ScrollView* m_tableView = nullptr;
    engine::RefPtr<kqTableViewHelper> m_tableViewHelper;
    engine::Node* m_scrollNode = nullptr;
    engine::RefPtr<Scrollbar> m_scrollBar;
    engine::Node* m_layerItem = nullptr;
    engine::Label* m_title = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
