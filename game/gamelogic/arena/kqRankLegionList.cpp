/*
 * Builds and fills the scrolling rows of the legion ranking from the entries kept in
 * g_Self->kRankHandler. createRankLegionPanel only takes hold of the layout's nodes; refresh
 * copies the kept entries, lets confirmCreateView rebuild the list when the row count no longer
 * fits, then writes entry k into row k. onFrame drives the scroll bar, which exists only after a
 * build. The node pointers are plain ones, so the layout must stay alive while the panel is in
 * use.
 */
#include "game/gamelogic/arena/kqRankLegionList.hpp"

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/widgets/cell/kqLegionEmblem.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

constexpr const char* kLegionRankBadges[3] = {"image/rank/top_first.png", "image/rank/top_second.png",
                                              "image/rank/top_third.png"};

}  // namespace

engine::RefPtr<kqRankLegionListItem> kqRankLegionListItem::create(engine::Node* node) {
    if (!node) return nullptr;
    auto item = engine::make<kqRankLegionListItem>();
    item->setContentSize({node->getContentSize().width, kHeight});
    item->addChild(node);
    item->m_emblem = child<engine::Sprite>(node, kTagEmblem);
    item->m_badge = child<engine::Sprite>(node, kTagBadge);
    item->m_place = kqRankDigits::replace(node->getChildByTag(kTagPlace), kNumberScale);
    item->m_name = child<engine::Label>(node, kTagName);
    item->m_level = child<engine::Label>(node, kTagLevel);
    item->m_members = child<engine::Label>(node, kTagMembers);
    item->m_power = kqRankDigits::replace(node->getChildByTag(kTagPower), kNumberScale);
    item->m_btnTouch = child<engine::ControlButton>(node, kTagTouch);
    if (item->m_btnTouch) {
        // The button covers part of a scrolling list, so it lets touches through: a drag that
        // begins on a row can still move the list.
        item->m_btnTouch->setSwallowsTouches(false);
        item->m_btnTouch->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
    }
    // A plain pointer on purpose: a RefPtr captured here would make the item own itself through
    // its own button and never be released.
    kqRankLegionListItem* self = item.get();
    onClick(item->m_btnTouch, [self] { self->onTouch(); });
    return item;
}

void kqRankLegionListItem::refresh(kqRankHandler::LegionEntry& entry) {
    m_legionId = entry.legionId;
    // This test also bounds the badge index below: rank 2 takes kLegionRankBadges[1], while rank 0
    // or rank 4 shows the number instead.
    const bool medal = entry.rank >= 1 && entry.rank <= 3;
    setShown(m_badge, medal);
    setShown(m_place, !medal);
    if (medal && m_badge) m_badge->setTexture(kLegionRankBadges[entry.rank - 1]);
    if (!medal) kqRankDigits::show(m_place, entry.rank);
    setText(m_name, entry.name);
    setText(m_level, "Lv." + std::to_string(entry.level));
    setText(m_members, std::to_string(entry.memberCount) + "/" + std::to_string(entry.maxMemberCount));
    kqRankDigits::show(m_power, static_cast<long long>(entry.fightValue));
    if (entry.iconId == 0) entry.iconId = 1;
    kqLegionEmblem::set(m_emblem, entry.iconId);
}

engine::RefPtr<kqRankLegionList> kqRankLegionList::createRankLegionPanel(engine::Node* layer, engine::ControlButton* close) {
    auto panel = engine::make<kqRankLegionList>();
    panel->m_layer = layer;
    panel->m_mainLayer = layer ? layer->getChildByTag(kTagList) : nullptr;
    panel->m_scrollNode = layer ? layer->getChildByTag(kTagScrollBar) : nullptr;
    panel->m_close = close;
    return panel;
}

void kqRankLegionList::refresh() {
    if (!g_Self || !g_Self->kRankHandler) return;
    // Taken as a copy because a row's refresh may write the emblem id back into its entry; the
    // handler's own ranking stays as received.
    std::vector<kqRankHandler::LegionEntry> entries = g_Self->kRankHandler->legionList();
    confirmCreateView(entries);
    for (size_t k = 0; k < m_items.size() && k < entries.size(); ++k) m_items[k]->refresh(entries[k]);
}

void kqRankLegionList::confirmCreateView(std::vector<kqRankHandler::LegionEntry>& entries) {
    // An empty ranking with no rows yet also returns here, so no list view exists until there is a
    // legion to show.
    if (m_items.size() == entries.size()) return;
    if (m_list) m_list->clear();
    for (const auto& item : m_items)
        if (item->getParent()) item->removeFromParentAndCleanup(true);
    m_items.clear();
    if (m_listView) m_listView->removeFromParentAndCleanup(true);
    m_listView = nullptr;
    // The bar was made for the view just removed, so it goes too; otherwise onFrame would go on
    // updating it when the build stops early below.
    m_scroolBar = nullptr;
    if (!m_mainLayer) return;
    const engine::Size area = m_mainLayer->getContentSize();
    m_list = kqTableViewHelper::create();
    // The content height is given up front from the row count: 5 legions make 5 * 110 = 550.
    m_listView = m_list->createTableView({area.width, kRowSpacing * static_cast<float>(entries.size())}, area, 1, this);
    if (!m_listView) return;
    m_listView->setPosition({0, 0});
    m_mainLayer->addChild(m_listView);
    auto rows = kqTableViewHelper::create();
    if (rows->loadLayoutFile(kqRankLegionListItem::kLayout)) {
        for (auto& entry : entries) {
            // The node read from the layout is held only by a temporary until this statement ends;
            // by then create has made it a child of the item.
            engine::RefPtr<kqRankLegionListItem> item = kqRankLegionListItem::create(rows->readLayoutNode().get());
            if (!item) continue;
            item->refresh(entry);
            m_list->addCell(item.get());
            m_items.push_back(item);
        }
    }
    m_list->refreshTabelView();
    m_scroolBar = ui::createScrollBarView(m_listView, m_scrollNode, kScrollBarLength);
    if (m_close) m_list->setTouchPriority(m_close->getTouchPriority());
}

void kqRankLegionList::onFrame() {
    if (m_scroolBar) m_scroolBar->update();
}
