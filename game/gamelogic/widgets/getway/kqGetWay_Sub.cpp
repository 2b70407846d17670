/*
 * Fills the detail panel of the where-to-obtain windows from the item and hero tables, the
 * player's fragment and bag counts and the list of ways. Creation binds the panel to nodes already
 * in the layout, so later refreshes write into the same labels and icon cell. Both the item and
 * the hero path store the template id and then rebuild the list, whose ways help decide whether
 * the thing is presented as a fragment or as a whole. The list view is new at each refresh, while
 * its rows and way items stay in two parallel vectors for reuse.
 */
#include "game/gamelogic/widgets/getway/kqGetWay_Sub.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/bag/kqGetWayHandler.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamelogic/widgets/cell/kqTbItem.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayItem.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamelogic/widgets/kqRounding.hpp"

namespace {

constexpr int kWayTitleTag = 1, kWayNameTag = 2, kNumTag = 3, kTempTag = 4, kZhuTag = 5, kCiTag = 6, kWayDescTag = 7,
              kEmptyTag = 8, kWayListTag = 9, kWayIconTag = 10;
// A long name gives up at most this much of its designed size before it keeps to its room; the
// room ends this far short of the panel's right edge.
constexpr float kNameShrink = 8, kNameMargin = 20;

engine::Label* labelAt(engine::Node* node, int tag) { return dynamic_cast<engine::Label*>(node->getChildByTag(tag)); }

using kqRounding::roundHalfUp;

// The casts drop any fraction, so 12.0 held of 30.0 needed gives "(12/30)".
std::string countText(double held, double needed) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%lld/%lld)", static_cast<long long>(held), static_cast<long long>(needed));
    return buf;
}

// True when at least one way hands the thing out as this award type; an empty list gives false.
bool givesAs(const kqItemWays& ways, int awardType) {
    return std::any_of(ways.ways.begin(), ways.ways.end(),
                       [awardType](const kqItemWay& w) { return w.itemType == awardType; });
}

// Without a player or a get-way handler the result still carries the requested id but no ways, so
// the list shows its empty text.
kqItemWays waysOf(int templateId) {
    if (g_Self && g_Self->kGetWayHandler) return g_Self->kGetWayHandler->getWays(templateId);
    kqItemWays none;
    none.templateId = templateId;
    return none;
}

void showLabel(engine::Label* label, bool on) {
    if (label) label->setVisible(on);
}

// The close button of the where-to-obtain window on screen: the item window's when it is
// visible, else the hero window's.
engine::Node* visibleCloseButton() {
    for (kqWndId field : {kqWnd::FragGetWay, kqWnd::NewHeroGetWay}) {
        kqBaseWnd* wnd = kqWndStack::runningWnd(field);
        // The first visible window decides, even when its touchTestClose gives null; the hero
        // window is not asked after that.
        if (wnd && wnd->isShow() && wnd->isVisible()) return wnd->touchTestClose();
    }
    return nullptr;
}

}  // namespace

// The node owns the panel as its child, so the panel keeps plain pointers to the node and the
// labels. A label that is missing or of another type becomes null here, which is why later writes
// test for it.
engine::RefPtr<kqGetWay_Sub> kqGetWay_Sub::create(engine::Node* node) {
    if (!node) return nullptr;
    auto sub = engine::make<kqGetWay_Sub>();
    sub->m_panelNode = node;
    node->addChild(sub.get());
    sub->m_lbtitle = labelAt(node, kWayTitleTag);
    sub->m_lbItemName = labelAt(node, kWayNameTag);
    sub->m_lbNum = labelAt(node, kNumTag);
    sub->m_lbTemp = labelAt(node, kTempTag);
    sub->m_lbZhu = labelAt(node, kZhuTag);
    sub->m_lbCi = labelAt(node, kCiTag);
    sub->m_lbDesc = labelAt(node, kWayDescTag);
    sub->m_lbEmpty = labelAt(node, kEmptyTag);
    sub->m_layerWayList = node->getChildByTag(kWayListTag);
    if (engine::Node* icon = node->getChildByTag(kWayIconTag)) {
        // The cell takes the icon node as its content, in the icon node's place.
        engine::RefPtr<engine::Node> hold(icon);
        // The extra reference keeps the icon alive between leaving its parent and joining the
        // cell. Its place moves to the cell: an icon at (60, 80) ends at (0, 0) inside a cell at
        // (60, 80).
        const engine::Vec2 at = icon->getPosition();
        icon->removeFromParentAndCleanup(false);
        icon->setPosition({0, 0});
        sub->m_detailItem = kqTbItem::create(icon);
        if (sub->m_detailItem) {
            sub->m_detailItem->setPosition(at);
            // The cell inherits the icon's tag, so a lookup by that tag on the panel node now
            // finds the cell.
            node->addChild(sub->m_detailItem.get(), 0, kWayIconTag);
        }
    }
    for (engine::Label* label : {sub->m_lbtitle, sub->m_lbItemName, sub->m_lbNum, sub->m_lbTemp, sub->m_lbZhu, sub->m_lbCi,
                                 sub->m_lbDesc, sub->m_lbEmpty})
        setLabel(label);
    // The font size is read once, before any name has been fitted. The room follows from the
    // layout: a panel 400 wide with the name at x 130 leaves 400 - 130 - 20 = 250.
    if (sub->m_lbItemName) {
        sub->m_nameFontSize = sub->m_lbItemName->getFontSize();
        sub->m_nameRoom = node->getContentSize().width - sub->m_lbItemName->getPositionX() - kNameMargin;
    }
    return sub;
}

// Fitting starts from the designed size each time, so the shrinking for one long name does not
// carry over to the next. A designed size of 26 has 26 - 8 = 18 as its lower limit.
void kqGetWay_Sub::showName(const std::string& name, const engine::Color3B& color) {
    if (!m_lbItemName) return;
    m_lbItemName->setString(name);
    m_lbItemName->setTextColor(color);
    ui::fitLabelWidth(m_lbItemName, m_nameRoom, m_nameFontSize, m_nameFontSize - kNameShrink);
}

void kqGetWay_Sub::setLabel(engine::Label* label) {
    if (label) ui::setTTFStroke(label);
}

// The list is rebuilt before the record is looked up, so an id without a record still gets its
// ways, while the name, icon and numbers keep their earlier content.
void kqGetWay_Sub::refreshEquipWay(int id) {
    m_templateId = id;
    const kqItemWays ways = refreshWaylist();
    bool frags = givesAs(ways, EAwardType_ItemFrag);

    const rvItemRecord* record = kqModelTables::item(id);
    if (!record) return;
    showName(record->name, kqColor::getEquipColor(static_cast<int>(record->quality.value_or(0))).first);

    const int itemClass = static_cast<int>(record->itemClass.value_or(0));
    const int subClass = static_cast<int>(record->subClass.value_or(0));
    const std::string attr = getItemPropStr(static_cast<int>(record->mainPropType.value_or(0)));
    double held = 0;
    kqFragHandler* fragHandler = g_Self ? g_Self->kFragHandler.get() : nullptr;
    switch (itemClass) {
    case EItemType::EItemType_Equip: {
        if (fragHandler) held = fragHandler->getEquipFragCount(id);
        std::string value;
        // Mounts and books show a percentage: relative values of 0.25 and 0.25 add up to 0.5 and
        // are shown as 50 with a percent sign. Other equipment shows the rounded sum of value and
        // growth, 120 and 4 giving 124.
        if (subClass == EEquipType::EEquipType_Mount || subClass == EEquipType::EEquipType_Book)
            value = kqNumberText((record->mainPropRelaBasePer.value_or(0) + record->mainPropRelaGroupPer.value_or(0)) *
                                 100) +
                    "%";
        else
            value = kqNumberText(roundHalfUp(record->mainPropValue.value_or(0) + record->mainPropGrouth.value_or(0)));
        if (m_lbZhu) {
            m_lbZhu->setString(attr + "+" + value);
            m_lbZhu->setVisible(true);
        }
        break;
    }
    case EItemType::EItemType_GodEquipPart:
        if (m_lbZhu) {
            m_lbZhu->setString(attr + "+" + kqNumberText(roundHalfUp(record->mainPropValue.value_or(0))));
            m_lbZhu->setVisible(true);
        }
        if (fragHandler) held = fragHandler->getEquipFragCount(id);
        // A god-equipment part is presented as a fragment whatever its ways give.
        frags = true;
        break;
    case EItemType::EItemType_Gem:
        if (m_lbZhu) {
            m_lbZhu->setString(attr + "+" + kqNumberText(record->mainPropRelaBasePer.value_or(0) * 100) + "%");
            m_lbZhu->setVisible(true);
        }
        // Gems are counted in the bag, not by the fragment handler.
        if (g_Self && g_Self->kBagHandler) held = g_Self->kBagHandler->getItemCountByTemplateId(id);
        break;
    case EItemType::EItemType_Res:
    case EItemType::EItemType_Other: showLabel(m_lbZhu, false); break;
    // A class not named above leaves the main attribute label as the previous fill set it.
    default: break;
    }

    if (m_detailItem) m_detailItem->refresh(frags ? EAwardType_ItemFrag : EAwardType_Item, id, std::nullopt);
    // The count and its caption make sense only for fragments, so both follow the same flag as the
    // icon.
    showLabel(m_lbNum, frags);
    showLabel(m_lbTemp, frags);
    // The text is written even while the label is hidden. Without a fragment handler the needed
    // side is 0.
    if (m_lbNum) m_lbNum->setString(countText(held, fragHandler ? fragHandler->getEquipComposeNeeds(id).first : 0));

    // Each entry adds its name, a plus sign, its value and two spaces. The text is set even when
    // there are no entries, which clears what the previous item left.
    if (m_lbCi) {
        std::string text;
        if (record->subPropValue)
            for (const kqAwardEntry& entry : *record->subPropValue)
                text += getItemPropStr(static_cast<int>(entry.type.value_or(0))) + "+" +
                        kqNumberText(entry.value.value_or(0)) + "  ";
        m_lbCi->setString(text);
    }
}

// The icon and the count need only the id and the fragment handler, so they are filled before the
// hero record is looked up. Without a record only the name and description stay as they were.
void kqGetWay_Sub::refreshHeroWay(int id) {
    m_templateId = id;
    const kqItemWays ways = refreshWaylist();
    const bool frags = givesAs(ways, EAwardType_HeroFrag);
    kqFragHandler* fragHandler = g_Self ? g_Self->kFragHandler.get() : nullptr;
    const double held = fragHandler ? fragHandler->getHeroFragCount(id) : 0;
    if (m_detailItem) m_detailItem->refresh(frags ? EAwardType_HeroFrag : EAwardType_Hero, id, std::nullopt);
    if (fragHandler && m_lbNum) m_lbNum->setString(countText(held, fragHandler->getHeroComposeNeeds(id).needFrag));

    const rvHeroRecord* record = kqModelTables::hero(id);
    if (!record) return;
    showName(record->name, kqColor::getHeroColor(static_cast<int>(record->quality.value_or(0))).first);
    if (m_lbDesc) m_lbDesc->setString(record->description);
}

kqItemWays kqGetWay_Sub::refreshWaylist() {
    // Rows leave the old view before it is removed with cleanup, so the removal does not reach
    // them; m_lines holds the references that keep them alive.
    for (auto& line : m_lines) line->removeFromParentAndCleanup(false);
    if (m_tableView) {
        if (m_tableViewHelper) m_tableViewHelper->clear();
        m_tableView->removeFromParentAndCleanup(true);
        m_tableView = nullptr;
    }
    m_tableViewHelper = kqTableViewHelper::create();
    const engine::Size area = m_layerWayList ? m_layerWayList->getContentSize() : engine::Size{0, 0};
    m_tableView = m_tableViewHelper->createTableView(area, area, 1, this);
    m_tableViewHelper->createListView(kLineLayout);
    if (m_layerWayList) {
        m_tableView->setPosition({0, 0});
        m_layerWayList->addChild(m_tableView);
    }

    const kqItemWays ways = waysOf(m_templateId);
    const size_t n = ways.ways.size();
    showLabel(m_lbEmpty, n == 0);

    // Existing rows are put back first and only the shortfall is built: with 2 rows and 5 ways, 2
    // are re-added and 3 created. With 5 rows and 3 ways the last 2 stay outside the view.
    for (size_t k = 0; k < std::min(n, m_lines.size()); ++k) m_tableViewHelper->addCell(m_lines[k].get());
    while (m_lines.size() < n) {
        engine::RefPtr<engine::Node> row = m_tableViewHelper->addListItem();
        // A plain node stands in when no line can be made from the list layout, so the row can
        // still be sized and added.
        if (!row) row = engine::Node::create();
        row->setContentSize({kqGetWayItem::GetWayItem_Width, kqGetWayItem::GetWayItem_Height});
        row->setAnchorPoint({0, 0});
        m_tableViewHelper->addCell(row.get());
        auto layout = engine::LayoutReader::create()->readNodeGraphFromFile(kqGetWayItem::kLayoutName);
        engine::RefPtr<kqGetWayItem> item = kqGetWayItem::create(layout.get(), this);
        // When no item comes from the layout, one is made over an empty node. A row and an item
        // are pushed together in each pass, so index k means the same line in both vectors.
        if (!item) item = kqGetWayItem::create(engine::Node::create().get(), this);
        item->setPosition({0, 0});
        row->addChild(item.get());
        m_lines.push_back(row);
        m_items.push_back(item);
    }
    for (auto& line : m_lines) line->setContentSize({kqGetWayItem::GetWayItem_Width, kqGetWayItem::GetWayItem_Height});

    // Item k shows way k; items past the last way are hidden and keep their old data until a
    // longer list needs them.
    for (size_t k = 0; k < m_items.size(); ++k) {
        if (k < n) {
            m_items[k]->refresh(ways.ways[k]);
            m_items[k]->setVisible(true);
        } else {
            m_items[k]->setVisible(false);
        }
    }
    m_tableViewHelper->refreshTabelView();
    // The list takes the touch priority of the close button on screen, so a window should be shown
    // before its panel is filled. With no such button the helper's priority is not set here.
    if (auto* close = dynamic_cast<engine::ControlButton*>(visibleCloseButton()))
        m_tableViewHelper->setTouchPriority(close->getTouchPriority());
    return ways;
}
