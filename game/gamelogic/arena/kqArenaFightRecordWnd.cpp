/*
 * Shows the report list held by the arena handler as scrolling rows. refresh first lets
 * confirmCreateView bring the number of rows in line with the reports, then refreshItems writes
 * the data into them by position. Rows and list share the same nodes: a row binds and fills a
 * node, and the table helper places it. A replay tap sends the report's Id to the server, and the
 * answer is not handled here.
 */
#include "game/gamelogic/arena/kqArenaFightRecordWnd.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/arena/kqNetMsgArena.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {
constexpr int kStrRankKept = 400433;
}  // namespace

// ---- a row -----------------------------------------------------------------------------------------

engine::RefPtr<kqArenaFightRecordItem> kqArenaFightRecordItem::create(engine::Node* node) {
    // A row cannot exist without a node, so refresh uses m_node untested. The other controls may
    // be null.
    if (!node) return nullptr;
    auto item = engine::make<kqArenaFightRecordItem>();
    item->m_node = node;
    item->m_winMark = node->getChildByTag(kTagWin);
    item->m_lossMark = node->getChildByTag(kTagLoss);
    item->m_upArrow = node->getChildByTag(kTagUp);
    item->m_downArrow = node->getChildByTag(kTagDown);
    item->m_lbChange = child<engine::Label>(node, kTagChange);
    item->m_lbLevel = child<engine::Label>(node, kTagLevel);
    item->m_lbName = child<engine::Label>(node, kTagName);
    item->m_lbTime = child<engine::Label>(node, kTagTime);
    item->m_frame = child<engine::Sprite>(node, kTagFrame);
    item->m_head = child<engine::Sprite>(node, kTagHead);
    item->m_btnReplay = child<engine::ControlButton>(node, kTagReplay);
    // The row's drag area lets the list scroll under it; a slide is no tap.
    for (engine::ControlButton* b : {child<engine::ControlButton>(node, kTagDrag), item->m_btnReplay}) {
        if (!b) continue;
        b->setSwallowsTouches(false);
        b->setMoveThreshold(MOVE_TEST_DELTA);
    }
    for (engine::Label* label : {item->m_lbChange, item->m_lbLevel, item->m_lbName, item->m_lbTime}) ui::setTTFStroke(label);
    // A plain pointer, because the row owns the node and the node holds the button; an owning
    // capture would keep all three alive for good. The node must therefore not take taps after its
    // row is gone.
    kqArenaFightRecordItem* self = item.get();
    onClick(item->m_btnReplay, [self] { self->onReplay(); });
    return item;
}

// Takes TIME_DELT off the plain difference of the two times. A result below zero, as for a stamp
// ahead of the server clock, becomes 0.
double kqArenaFightRecordItem::secondsAgo(double recordTm, double serverNow) {
    return std::max(0.0, serverNow - recordTm - TIME_DELT);
}

// Keeps its own copy of the report, so onReplay does not depend on the handler's list still
// holding it.
void kqArenaFightRecordItem::refresh(const Json& r) {
    m_report = r;
    m_hasReport = true;
    m_node->setVisible(true);
    // The default of -1 matches neither mark, so a report without a result shows no win and no
    // loss.
    const double result = kqRecord::number(m_report, "BattleResult", -1);
    setShown(m_winMark, result == 1);
    setShown(m_lossMark, result == 0);
    const double change = kqRecord::number(m_report, "ChangeRank");
    setShown(m_upArrow, change > 0);
    setShown(m_downArrow, change < 0);
    // The arrow carries the sign and the label only the size: -3 shows the down arrow and "3". No
    // change shows the rank-kept text and neither arrow.
    setText(m_lbChange, change == 0 ? getStringTable(kStrRankKept) : std::to_string(std::llround(std::abs(change))));
    kqUIEffect::refreshHeadFrameIcon(kqRecord::intNumber(m_report, "HeadIconId"), m_frame, m_head);
    const Json& name = kqRecord::at(m_report, "PlayerName");
    setText(m_lbName, name.is_string() ? name.get<std::string>() : "");
    setText(m_lbLevel, std::to_string(std::llround(kqRecord::number(m_report, "PlayerLevel"))));
    setText(m_lbTime, kqUtil::getPassTime(secondsAgo(kqRecord::number(m_report, "RecordTm"), currentServerTime())));
}

// Does nothing until refresh has stored a report, as there is no Id to send before that.
void kqArenaFightRecordItem::onReplay() {
    if (m_hasReport) kqNetMsgArena::FightReportInfo_Req(kqRecord::at(m_report, "Id"));
}

// ---- the window ------------------------------------------------------------------------------------

engine::RefPtr<kqArenaFightRecordWnd> kqArenaFightRecordWnd::create() {
    auto wnd = engine::make<kqArenaFightRecordWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqArenaFightRecordWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_panel = root->getChildByTag(kTagPanel);
    if (!m_panel) return false;
    m_hint = m_panel->getChildByTag(kTagHint);
    m_listArea = m_panel->getChildByTag(kTagList);
    m_btnClose = child<engine::ControlButton>(m_panel, kTagClose);
    // The window owns this button through its panel, so the callback takes a plain this.
    onClick(m_btnClose, [this] { hide(); });
    bindTouchTest(child<engine::ControlButton>(root, kTagTouch), m_panel, m_btnClose);
    useBackground(true, true);
    return true;
}

// The list is cleared before the rows are released, because the replay buttons in its cells call
// back into those rows.
void kqArenaFightRecordWnd::doDestroy() {
    if (m_list) m_list->clear();
    m_rows.clear();
}

namespace {
// Null means no report list has arrived yet, and the window is then left as it is. An empty array
// is a real answer and is returned, so that the hint can show.
const Json* reportList() {
    const kqArenaHandler* h = g_Self ? g_Self->kArenaHandler.get() : nullptr;
    if (!h || !h->fightReportListAckData()) return nullptr;
    const Json& reports = kqRecord::at(*h->fightReportListAckData(), "FightReportList");
    return reports.is_array() ? &reports : nullptr;
}
}  // namespace

// The order matters: the second step fills only rows that the first has already made.
void kqArenaFightRecordWnd::refresh() {
    confirmCreateView();
    refreshItems();
}

void kqArenaFightRecordWnd::confirmCreateView() {
    const Json* reports = reportList();
    if (!reports) return;
    // The view is tested as well as the count: on the first call with no reports both sizes are 0,
    // and without that test the hint would never be set.
    if (m_rows.size() == reports->size() && m_listView) return;
    if (m_list) m_list->clear();
    m_rows.clear();
    // The old view is taken off the list area before a new one is added, or the two would lie over
    // each other.
    if (m_listView) m_listView->removeFromParentAndCleanup(true);
    m_listView = nullptr;
    setShown(m_hint, reports->empty());
    if (!m_listArea) return;
    const engine::Size area = m_listArea->getContentSize();
    m_list = kqTableViewHelper::create();
    // The content is as high as all rows together: 5 reports at 120 give 600. What exceeds the
    // list area is reached by scrolling.
    m_listView = m_list->createTableView({kqArenaFightRecordItem::kWidth, kqArenaFightRecordItem::kHeight *
                                                                          static_cast<float>(reports->size())},
                                     area, 1, this);
    if (!m_listView) return;
    m_listView->setPosition({0, 0});
    m_listArea->addChild(m_listView);
    if (!m_list->loadLayoutFile(kqArenaFightRecordItem::kLayout)) return;
    for (const Json& report : *reports) {
        engine::RefPtr<kqArenaFightRecordItem> row = kqArenaFightRecordItem::create(m_list->readLayoutNode().get());
        // A report whose row could not be made is skipped, so m_rows can be shorter than the
        // report list.
        if (!row) continue;
        row->refresh(report);
        m_list->addCell(row->node());
        m_rows.push_back(row);
    }
    // Runs once after the last cell is added, so the list is laid out with its full set of rows.
    m_list->refreshTabelView();
    // Gives the list the close button's touch priority, so the two are ranked alike when touches
    // are handed out.
    if (m_btnClose) m_list->setTouchPriority(m_btnClose->getTouchPriority());
}

void kqArenaFightRecordWnd::refreshItems() {
    const Json* reports = reportList();
    if (!reports) return;
    // When the number of reports is unchanged, this is the only step that brings in new data. Both
    // sizes bound the loop, as the lists can differ in length.
    for (size_t i = 0; i < m_rows.size() && i < reports->size(); ++i) m_rows[i]->refresh((*reports)[i]);
}
