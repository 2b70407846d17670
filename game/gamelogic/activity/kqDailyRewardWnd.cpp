/*
 * Shows a board of reward tasks that the player can accept, give up, follow or collect. The window
 * makes its rows once and refills them from RewardTaskList each time the task event comes. A row
 * keeps its own copy of its task for the buttons to read, while the finish counts and the search
 * for another accepted task use the live record. The button handlers send requests or open windows
 * and leave the record alone, so a change shows only when the event brings a redraw.
 */
#include "game/gamelogic/activity/kqDailyRewardWnd.hpp"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/activity/kqDailyRewardHandler.hpp"
#include "game/gamecore/activity/kqNetMsgTask.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/widgets/rule/kqRuleWnds.hpp"
#include "game/gamelogic/wnd/kqActivityOpeners.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqQuickLink.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kBountyStrUsedUp = 400618, kBountyStrOtherAccepted = 400700, kBountyStrOtherAcceptedTail = 400701,
              kBountyStrNotDone = 500218, kBountyStrAskTitle = 400238, kBountyStrAskText = 400702;
constexpr float kBountyDigitScale = 0.5f, kBountyAwardScale = 0.7f;
// Tags within a row. The content and the first frame can both be 1 because they are looked up
// under different parents: the content in the layout, the rest in the content. Frames, stars and
// awards are runs that count up from their first tag.
constexpr int kBountyTagContent = 1, kBountyTagFrame1 = 1, kBountyTagPicture = 4, kBountyTagStar1 = 5, kBountyTagName = 10,
              kBountyTagDesc = 11, kBountyTagProgress = 12, kBountyTagAward1 = 13, kBountyTagFinished = 16,
              kBountyTagAccept = 17, kBountyTagGiveUp = 18, kBountyTagGoto = 19, kBountyTagGet = 20;
constexpr int kBountyTagPanel = 1, kBountyTagLeft = 2, kBountyTagTime = 3, kBountyTagCost = 4, kBountyTagRule = 5,
              kBountyTagRefresh = 6, kBountyTagClose = 7, kBountyTagRow1 = 11;
// The centre of the star row when the layout has fewer than three stars to take it from.
constexpr float kBountyMidStarX = 132;
// The middle and the foot of a tb_rewardItem cell.
constexpr float kBountyCellMid = 55, kBountyCountY = 4;

// The pictures of the twelve bounty kinds, by kind (1 to 12).
constexpr int ERewardTaskTypePath[] = {1, 2, 3, 4, 6, 7, 8, 9, 30, 20, 31, 32};

// Null while there is no role, so each caller tests it and goes on without the handler's texts.
kqDailyRewardHandler* bountyHandler() { return g_Self ? g_Self->kDailyRewardHandler.get() : nullptr; }

const Json& bountyRecord() {
    return g_GameData ? kqRecord::at(*g_GameData, {"TaskInfo", "RewardTask"}) : kqRecord::none();
}

double bountyNumber(const Json& record, const char* key) { return kqRecord::number(record, key); }

// True once the finished count equals the maximum: 10 of 10 stops accepting and refreshing, 9 of
// 10 does not.
bool bountiesUsedUp() {
    const Json& r = bountyRecord();
    return bountyNumber(r, "CurFinishCount") == bountyNumber(r, "CurMaxFinishCount");
}

void bountyBubble(const std::string& text) {
    if (g_Bubble) g_Bubble->bubbleInfo(text);
}

}  // namespace

// ---- kqDailyRewardItem ----------------------------------------------------------------------

engine::RefPtr<kqDailyRewardItem> kqDailyRewardItem::create(engine::Node* layoutNode) {
    auto item = engine::make<kqDailyRewardItem>();
    item->setContentSize({DailyRewardItem_Width, DailyRewardItem_Height});
    // Without a layout the result is an empty row of the right size and not null; the window
    // relies on this when it places the row without a test.
    if (!layoutNode) return item;
    item->addChild(layoutNode);
    engine::Node* c = layoutNode->getChildByTag(kBountyTagContent);
    for (int i = 0; i < 3; ++i) item->m_frames[i] = child<engine::Sprite>(c, kBountyTagFrame1 + i);
    item->m_spritebg = child<engine::Sprite>(c, kBountyTagPicture);
    for (int i = 0; i < kStarCount; ++i)
        if (auto* star = child<engine::Sprite>(c, kBountyTagStar1 + i)) item->m_spriteStars.push_back(star);
    // The third star's place is read once, before any refresh centres the stars, since a later
    // reading could give a position that has already been shifted.
    item->m_centerPositionX = item->m_spriteStars.size() > 2 ? item->m_spriteStars[2]->getPositionX() : kBountyMidStarX;
    item->m_lbName = child<engine::Label>(c, kBountyTagName);
    item->m_lbiDesc = child<engine::Label>(c, kBountyTagDesc);
    item->m_lbFinishProgress = kqRankDigits::replace(c ? c->getChildByTag(kBountyTagProgress) : nullptr, kBountyDigitScale);
    for (int i = 0; i < kAwardCount; ++i) {
        engine::Node* place = c ? c->getChildByTag(kBountyTagAward1 + i) : nullptr;
        auto node = engine::LayoutReader::create()->readNodeGraphFromFile("tb_rewardItem");
        auto cell = kqRewardSingleItem::create(node ? node.get() : nullptr);
        if (!cell) continue;
        // The cell takes over the position, parent and drawing order of the place node. All three
        // are read before the place is removed, as removal can free it. A cell without a place
        // stays in the list but has no parent, so it isn't drawn.
        if (place && place->getParent()) {
            cell->setPosition(place->getPosition());
            place->getParent()->addChild(cell.get(), place->getLocalZOrder());
            place->removeFromParent();
        }
        // The count under the picture, where it runs into nothing at the row's scale.
        if (engine::Label* count = cell->lbCount()) {
            count->setAnchorPoint({0.5f, 1});
            count->setPosition({kBountyCellMid, kBountyCountY});
        }
        item->m_items.push_back(cell);
    }
    item->m_spriteFinished = child<engine::Sprite>(c, kBountyTagFinished);
    item->m_btnAccept = child<engine::ControlButton>(c, kBountyTagAccept);
    item->m_btnGiveUp = child<engine::ControlButton>(c, kBountyTagGiveUp);
    item->m_btnGoto = child<engine::ControlButton>(c, kBountyTagGoto);
    item->m_btnGetAward = child<engine::ControlButton>(c, kBountyTagGet);
    kqDailyRewardItem* self = item.get();
    // The button's callback keeps a plain pointer, as a counted one would let the row's own button
    // keep the row alive for good. The reference is taken at the click instead, so the row lasts
    // until the handler is done even if the handler closes the window.
    auto wire = [self](engine::ControlButton* b, void (kqDailyRewardItem::*op)()) {
        onClick(b, [self, op] {
            engine::RefPtr<kqDailyRewardItem> hold(self);
            (self->*op)();
        });
    };
    wire(item->m_btnAccept, &kqDailyRewardItem::onAccept);
    wire(item->m_btnGiveUp, &kqDailyRewardItem::onGiveUp);
    wire(item->m_btnGoto, &kqDailyRewardItem::onLink);
    wire(item->m_btnGetAward, &kqDailyRewardItem::onGetReward);
    return item;
}

void kqDailyRewardItem::refresh(const Json& task, int) {
    // A copy and not a reference, because the record's list can be replaced between this refresh
    // and a button press.
    m_task = task;
    const int stars = kqUtil::wholeNumber<int>(bountyNumber(task, "TaskStar"));
    std::vector<engine::Node*> starNodes;
    for (size_t i = 0; i < m_spriteStars.size(); ++i) {
        // With 3 stars the indexes 0 to 2 show. The hidden stars are passed on to the centring as
        // well.
        m_spriteStars[i]->setVisible(static_cast<int>(i) < stars);
        starNodes.push_back(m_spriteStars[i]);
    }
    kqUIEffect::centerStar(starNodes, m_centerPositionX);

    const int type = kqUtil::wholeNumber<int>(bountyNumber(task, "RewardTaskType"));
    // The list starts at kind 1, so type 9 reads element 8 and loads task30_1.png. A type outside
    // the list keeps the picture the row had before.
    if (m_spritebg && type >= 1 && type <= static_cast<int>(std::size(ERewardTaskTypePath)))
        m_spritebg->setTexture("image/icon/dailytask/task" + std::to_string(ERewardTaskTypePath[type - 1]) + "_1.png");

    const long long cur = static_cast<long long>(bountyNumber(task, "CurCount"));
    const long long max = static_cast<long long>(bountyNumber(task, "MaxCount"));
    if (kqDailyRewardHandler* b = bountyHandler()) {
        auto [title, desc] = b->getRewardTaskDetail(type, max);
        kqNodeKit::setText(m_lbName, title);
        kqNodeKit::setText(m_lbiDesc, desc);
    }
    if (m_lbFinishProgress) m_lbFinishProgress->setString(std::to_string(cur) + "/" + std::to_string(max));

    // Up to 2 stars give the first frame, 3 or 4 the second, 5 or more the third.
    const int frame = stars <= 2 ? 0 : stars <= 4 ? 1 : 2;
    for (int i = 0; i < 3; ++i) kqNodeKit::setShown(m_frames[i], i == frame);

    const Json& awards = kqRecord::at(task, "AwardItemList");
    for (size_t i = 0; i < m_items.size(); ++i) {
        // Hidden first, so that a task with fewer awards than the one before leaves none of the
        // old ones in view; only a cell with an entry in the list is shown again.
        m_items[i]->setVisible(false);
        m_items[i]->setScale(kBountyAwardScale);
        if (!awards.is_array() || i >= awards.size()) continue;
        const Json& a = awards[i];
        m_items[i]->refresh(kqUtil::wholeNumber<int>(bountyNumber(a, "AwardType")), kqUtil::wholeNumber<int>(bountyNumber(a, "AwardId")),
                            bountyNumber(a, "AwardCount"));
        m_items[i]->setVisible(true);
    }

    const int state = kqUtil::wholeNumber<int>(bountyNumber(task, "TaskState"));
    // Finished is judged by the counts and not by TaskState. A task under way at 5 of 5 shows the
    // finished mark and the collect button and loses the give up and go buttons. The accept button
    // goes by the state alone.
    const bool done = cur >= max;
    kqNodeKit::setShown(m_spriteFinished, done);
    kqNodeKit::setShown(m_btnAccept, state == ERewardTaskStateType::ERewardTask_UnAccept);
    const bool underWay = state == ERewardTaskStateType::ERewardTask_UnComplete && !done;
    kqNodeKit::setShown(m_btnGiveUp, underWay);
    kqNodeKit::setShown(m_btnGoto, underWay);
    kqNodeKit::setShown(m_btnGetAward, done);
}

// The checks run in order and the first that fails ends the click: the day's count, the age of the
// list, this task's own state, then any other task already taken.
void kqDailyRewardItem::onAccept() {
    if (bountiesUsedUp()) {
        bountyBubble(getStringTable(kBountyStrUsedUp));
        return;
    }
    kqDailyRewardHandler* b = bountyHandler();
    // When the list is due for renewal the click fetches it and accepts nothing; the player has to
    // choose again from the new rows.
    if (b && b->isNeedRefresh()) {
        kqNetMsgTask::RefreshRewardTaskDataList();
        return;
    }
    if (kqUtil::wholeNumber<int>(bountyNumber(m_task, "TaskState")) != ERewardTaskStateType::ERewardTask_UnAccept) return;
    // Any state other than unaccepted blocks, so a task that is finished but not collected also
    // counts. This keeps the player to one taken task at a time.
    const Json* other = kqRecord::findEntry(kqRecord::at(bountyRecord(), "RewardTaskList"), [](const Json& t) {
        return kqUtil::wholeNumber<int>(bountyNumber(t, "TaskState")) != ERewardTaskStateType::ERewardTask_UnAccept;
    });
    if (other) {
        // Only the title of the pair is used, so the count handed in for the description can be 0.
        const std::string title =
            b ? b->getRewardTaskDetail(kqUtil::wholeNumber<int>(bountyNumber(*other, "RewardTaskType")), 0).first : "";
        bountyBubble(getStringTable(kBountyStrOtherAccepted) + title + getStringTable(kBountyStrOtherAcceptedTail));
        return;
    }
    kqNetMsgTask::RewardTaskAccept_Req(kqUtil::wholeNumber<int>(bountyNumber(m_task, "RewardTaskIndex")));
}

void kqDailyRewardItem::onGiveUp() {
    // Sent at once without asking the player; the row keeps its look until the task event redraws
    // it.
    kqNetMsgTask::RewardTaskCancel_Req(kqUtil::wholeNumber<int>(bountyNumber(m_task, "RewardTaskIndex")));
}

void kqDailyRewardItem::onLink() {
    kqDailyRewardHandler* b = bountyHandler();
    const int type = kqUtil::wholeNumber<int>(bountyNumber(m_task, "RewardTaskType"));
    const std::string link = b ? b->getRewardTaskLink(type) : "";
    // Leaves before any window is hidden, so a task without a link doesn't take the board away
    // from the player.
    if (link.empty()) return;
    // The two exchanges open gold touch over the board, which stays beneath it.
    if (type != ERewardTaskType::ERewardTaskType_ExchangeGold && type != ERewardTaskType::ERewardTaskType_ExchangeFood)
        onWndStack([](kqWndStack& stack) { stack.setWndListHide(); });
    // Comes after the hiding, since a window opened by the link before it could be hidden along
    // with the rest.
    if (g_QuickLink) g_QuickLink->execLink(link);
}

void kqDailyRewardItem::onGetReward() {
    // The collect button is shown by the counts alone, so a task that was never accepted can get
    // here when its counts are full; it is turned away with a bubble.
    if (kqUtil::wholeNumber<int>(bountyNumber(m_task, "TaskState")) == ERewardTaskStateType::ERewardTask_UnAccept) {
        bountyBubble(getStringTable(kBountyStrNotDone));
        return;
    }
    // A local copy, as opening the award window may redraw this row and overwrite m_task. The
    // lambda takes it by reference, which needs onWndStack() to run it before returning.
    const Json task = m_task;
    onWndStack([&task](kqWndStack& stack) {
        kqWnd::showCommonItemAward(stack, EGiftBoxAwardType::RewardAward, kqRecord::at(task, "AwardItemList"), task);
    });
}

// ---- kqDailyRewardWnd -----------------------------------------------------------------------

engine::RefPtr<kqDailyRewardWnd> kqDailyRewardWnd::create() {
    auto wnd = engine::make<kqDailyRewardWnd>();
    wnd->initBase();
    // A window whose layout fails is released here as the local reference ends, and the caller
    // gets null.
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Both failing returns come before the event is registered, so a window that couldn't be built
// leaves no callback behind. The rows and labels have to exist before the first fill further down.
bool kqDailyRewardWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kBountyTagPanel);
    if (!panel) return false;
    for (int i = 0; i < kRowCount; ++i) {
        engine::Node* place = panel->getChildByTag(kBountyTagRow1 + i);
        auto node = engine::LayoutReader::create()->readNodeGraphFromFile(kqDailyRewardItem::kLayout);
        auto row = kqDailyRewardItem::create(node ? node.get() : nullptr);
        // The place only lends its position and stays in the panel, unlike the award places within
        // a row, which are removed.
        if (place) row->setPosition(place->getPosition());
        panel->addChild(row.get());
        m_taskItems.push_back(row);
    }
    m_lbFinishedCount = kqRankDigits::replace(panel->getChildByTag(kBountyTagLeft), kBountyDigitScale);
    m_lbRefreshTime = child<engine::Label>(panel, kBountyTagTime);
    m_lbRefreshCost = child<engine::Label>(panel, kBountyTagCost);
    m_btnRuleDesc = child<engine::ControlButton>(panel, kBountyTagRule);
    m_btnRefresh = child<engine::ControlButton>(panel, kBountyTagRefresh);
    m_btnClose = child<engine::ControlButton>(panel, kBountyTagClose);
    // Shared by the close button and the money panel. The reference is held because hide() may
    // release the window while this callback is still running.
    auto close = [this] {
        engine::RefPtr<kqDailyRewardWnd> hold(this);
        hide();
    };
    onClick(m_btnClose, close);
    onClick(m_btnRuleDesc, [this] { onOpenRule(); });
    onClick(m_btnRefresh, [this] {
        engine::RefPtr<kqDailyRewardWnd> hold(this);
        onRefresh();
    });
    m_moneyPanel = createMoneyPanel({EResIconType::Food, EResIconType::Gold, EResIconType::Diamond}, close);
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    useBackground(false, false);
    // The first fill uses the record as it stands, so the board has content before any task event
    // arrives.
    onRefreshTaskItem();
    setHideCallback([] {});
    // The cost is a constant, so it is written once here and not at each redraw.
    kqNodeKit::setText(m_lbRefreshCost, std::to_string(kRefreshCost));
    // The callback captures this, which is why doDestroy() has to unregister it.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { onRefreshTaskItem(); }, kqGameEvent::Event_Task_RewardTask);
    return true;
}

void kqDailyRewardWnd::onRefreshTaskItem() {
    // All rows are hidden first, so a list that has become shorter leaves no old row in view. With
    // two tasks the rows from the third on stay hidden, and tasks beyond the number of rows are
    // not drawn.
    for (auto& row : m_taskItems) row->setVisible(false);
    const Json& list = kqRecord::at(bountyRecord(), "RewardTaskList");
    if (list.is_array())
        for (size_t i = 0; i < list.size() && i < m_taskItems.size(); ++i) {
            m_taskItems[i]->refresh(list[i], static_cast<int>(i + 1));
            m_taskItems[i]->setVisible(true);
        }
    refreshDailyTimes();
}

void kqDailyRewardWnd::refreshDailyTimes() {
    const Json& r = bountyRecord();
    const long long max = static_cast<long long>(bountyNumber(r, "CurMaxFinishCount"));
    const long long done = static_cast<long long>(bountyNumber(r, "CurFinishCount"));
    // Shows what is left and not what is done: with a maximum of 10 and 3 finished it reads 7/10.
    if (m_lbFinishedCount) m_lbFinishedCount->setString(std::to_string(max - done) + "/" + std::to_string(max));
    if (kqDailyRewardHandler* b = bountyHandler()) kqNodeKit::setText(m_lbRefreshTime, b->getNextRefreshTime());
}

void kqDailyRewardWnd::onOpenRule() {
    onWndStack([](kqWndStack& stack) { kqWnd::showRuleWnd(stack, RuleType_Reward); });
}

void kqDailyRewardWnd::onRefresh() {
    if (bountiesUsedUp()) {
        bountyBubble(getStringTable(kBountyStrUsedUp));
        return;
    }
    // While m_refreshFirst is set the player is asked before the refresh is sent. Once the
    // question has been agreed to, later presses send at once, as they do when there is no message
    // box to ask with.
    if (!m_refreshFirst || !g_MessageBox) {
        kqNetMsgTask::RefreshRewardTaskData_Req();
        return;
    }
    // The box outlives the question; the window is looked up again when it is answered.
    g_MessageBox->showYesNo(getStringTable(kBountyStrAskTitle), getStringTable(kBountyStrAskText), [] {
        // The flag is cleared only if the window is still there, but the request goes out either
        // way because the player has agreed to it.
        if (auto* wnd = kqWndStack::runningWnd<kqDailyRewardWnd>(kqWnd::DailyReward)) wnd->m_refreshFirst = false;
        kqNetMsgTask::RefreshRewardTaskData_Req();
    });
}

void kqDailyRewardWnd::doDestroy() {
    // The panel is freed while its node is still attached, then the node is taken out, and the
    // pointer is dropped last because both steps go through it.
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Task_RewardTask);
}
