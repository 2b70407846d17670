#pragma once
// The detail panel of the where-to-obtain windows: the thing shown (icon, name in its quality
// colour, attributes or description, the fragments held against those needed) over the list
// of its sources. It lives on a node of its window's layout, whose children it fills.
//
// Layout (children of the panel node, by tag): 1 title, 2 name, 3 count "(held/needed)",
// 4 the count's caption, 5 main attribute, 6 secondary attributes, 7 description, 8 the text
// shown when there are no ways, 9 the list area, 10 the icon cell (a reward-cell layout).
// A layout may lack any label; absent ones are skipped.
#include <string>
#include <vector>

#include "engine/Node.hpp"
#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "native/kqTableViewHelper.hpp"

namespace engine {
class Label;
class ScrollView;
}  // namespace engine
class kqGetWayItem;
class kqTbItem;

class kqGetWay_Sub : public engine::Node {
public:
    static constexpr const char* kLineLayout = "tb_line";

    // Null without a node. The panel becomes a child of the node.
    static engine::RefPtr<kqGetWay_Sub> create(engine::Node* node);
    const char* kindName() const override { return "kqGetWay_Sub"; }

    // An item template (equipment, god-equipment part, gem, other item).
    void refreshEquipWay(int templateId);
    // A hero template.
    void refreshHeroWay(int templateId);
    // Rebuilds the list of ways of templateId; rows and items are reused and only grow. Gives
    // the ways it listed, so that the fills need not ask for them again.
    kqItemWays refreshWaylist();
    // The standard stroke, when the label is present.
    static void setLabel(engine::Label* label);
    // The width the name may take on its line, from its place; a longer name shrinks to it.
    // At first it runs to near the panel's right edge.
    void setNameRoom(float width) { m_nameRoom = width; }
    float nameRoom() const { return m_nameRoom; }

    engine::Node* panelNode() const { return m_panelNode; }
    const engine::RefPtr<kqTbItem>& detailItem() const { return m_detailItem; }
    engine::Label* lbItemName() const { return m_lbItemName; }
    engine::Label* lbNum() const { return m_lbNum; }
    engine::Label* lbZhu() const { return m_lbZhu; }
    engine::Label* lbDesc() const { return m_lbDesc; }
    engine::Label* lbEmpty() const { return m_lbEmpty; }
    engine::ScrollView* tableView() const { return m_tableView; }
    const std::vector<engine::RefPtr<kqGetWayItem>>& items() const { return m_items; }

private:
    void showName(const std::string& name, const engine::Color3B& color);

    int m_templateId = -1;
    float m_nameRoom = 0, m_nameFontSize = 0;
    engine::Node* m_panelNode = nullptr;
    engine::RefPtr<kqTbItem> m_detailItem;
    engine::Label* m_lbtitle = nullptr;
    engine::Label* m_lbItemName = nullptr;
    engine::Label* m_lbNum = nullptr;
    engine::Label* m_lbTemp = nullptr;
    engine::Label* m_lbZhu = nullptr;
    engine::Label* m_lbCi = nullptr;
    engine::Label* m_lbDesc = nullptr;
    engine::Label* m_lbEmpty = nullptr;
    engine::Node* m_layerWayList = nullptr;
    engine::ScrollView* m_tableView = nullptr;
    engine::RefPtr<kqTableViewHelper> m_tableViewHelper;
    std::vector<engine::RefPtr<engine::Node>> m_lines;
    std::vector<engine::RefPtr<kqGetWayItem>> m_items;
};
