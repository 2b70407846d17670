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
    if (!node) return nullptr;
    auto item = engine::make<kqArenaFightRecordItem>();
    item->node = node;
    item->winMark = node->getChildByTag(kTagWin);
    item->lossMark = node->getChildByTag(kTagLoss);
    item->upArrow = node->getChildByTag(kTagUp);
    item->downArrow = node->getChildByTag(kTagDown);
    item->lbChange = child<engine::Label>(node, kTagChange);
    item->lbLevel = child<engine::Label>(node, kTagLevel);
    item->lbName = child<engine::Label>(node, kTagName);
    item->lbTime = child<engine::Label>(node, kTagTime);
    item->frame = child<engine::Sprite>(node, kTagFrame);
    item->head = child<engine::Sprite>(node, kTagHead);
    item->btnReplay = child<engine::ControlButton>(node, kTagReplay);
    // The row's drag area lets the list scroll under it; a slide is no tap.
    for (engine::ControlButton* b : {child<engine::ControlButton>(node, kTagDrag), item->btnReplay}) {
        if (!b) continue;
        b->setSwallowsTouches(false);
        b->setMoveThreshold(MOVE_TEST_DELTA);
    }
    for (engine::Label* label : {item->lbChange, item->lbLevel, item->lbName, item->lbTime}) ui::setTTFStroke(label);
    kqArenaFightRecordItem* self = item.get();
    onClick(item->btnReplay, [self] { self->onReplay(); });
    return item;
}

double kqArenaFightRecordItem::secondsAgo(double recordTm, double serverNow) {
    return std::max(0.0, serverNow - recordTm - TIME_DELT);
}

void kqArenaFightRecordItem::refresh(const Json& r) {
    report = r;
    hasReport = true;
    node->setVisible(true);
    const double result = kqRecord::number(report, "BattleResult", -1);
    setShown(winMark, result == 1);
    setShown(lossMark, result == 0);
    const double change = kqRecord::number(report, "ChangeRank");
    setShown(upArrow, change > 0);
    setShown(downArrow, change < 0);
    setText(lbChange, change == 0 ? getStringTable(kStrRankKept) : std::to_string(std::llround(std::abs(change))));
    kqUIEffect::refreshHeadFrameIcon(kqRecord::intNumber(report, "HeadIconId"), frame, head);
    const Json& name = kqRecord::at(report, "PlayerName");
    setText(lbName, name.is_string() ? name.get<std::string>() : "");
    setText(lbLevel, std::to_string(std::llround(kqRecord::number(report, "PlayerLevel"))));
    setText(lbTime, kqUtil::getPassTime(secondsAgo(kqRecord::number(report, "RecordTm"), currentServerTime())));
}

void kqArenaFightRecordItem::onReplay() {
    if (hasReport) kqNetMsgArena::FightReportInfo_Req(kqRecord::at(report, "Id"));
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
    panel = root->getChildByTag(kTagPanel);
    if (!panel) return false;
    hint = panel->getChildByTag(kTagHint);
    listArea = panel->getChildByTag(kTagList);
    btnClose = child<engine::ControlButton>(panel, kTagClose);
    onClick(btnClose, [this] { hide(); });
    bindTouchTest(child<engine::ControlButton>(root, kTagTouch), panel, btnClose);
    useBackground(true, true);
    return true;
}

void kqArenaFightRecordWnd::doDestroy() {
    if (list) list->clear();
    rows.clear();
}

namespace {
const Json* reportList() {
    const kqArenaHandler* h = g_Self ? g_Self->kArenaHandler.get() : nullptr;
    if (!h || !h->fightReportListAckData()) return nullptr;
    const Json& reports = kqRecord::at(*h->fightReportListAckData(), "FightReportList");
    return reports.is_array() ? &reports : nullptr;
}
}  // namespace

void kqArenaFightRecordWnd::refresh() {
    confirmCreateView();
    refreshItems();
}

void kqArenaFightRecordWnd::confirmCreateView() {
    const Json* reports = reportList();
    if (!reports) return;
    if (rows.size() == reports->size() && listView) return;
    if (list) list->clear();
    rows.clear();
    if (listView) listView->removeFromParentAndCleanup(true);
    listView = nullptr;
    setShown(hint, reports->empty());
    if (!listArea) return;
    const engine::Size area = listArea->getContentSize();
    list = kqTableViewHelper::create();
    listView = list->createTableView({kqArenaFightRecordItem::kWidth, kqArenaFightRecordItem::kHeight *
                                                                          static_cast<float>(reports->size())},
                                     area, 1, this);
    if (!listView) return;
    listView->setPosition({0, 0});
    listArea->addChild(listView);
    if (!list->loadLayoutFile(kqArenaFightRecordItem::kLayout)) return;
    for (const Json& report : *reports) {
        engine::RefPtr<kqArenaFightRecordItem> row = kqArenaFightRecordItem::create(list->readLayoutNode().get());
        if (!row) continue;
        row->refresh(report);
        list->addCell(row->node.get());
        rows.push_back(row);
    }
    list->refreshTabelView();
    if (btnClose) list->setTouchPriority(btnClose->getTouchPriority());
}

void kqArenaFightRecordWnd::refreshItems() {
    const Json* reports = reportList();
    if (!reports) return;
    for (size_t i = 0; i < rows.size() && i < reports->size(); ++i) rows[i]->refresh((*reports)[i]);
}
