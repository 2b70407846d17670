/*
 * Fills a window with one row for each world task of a node and keeps the count-downs moving. The
 * window takes two lists from the world handler, running and offered, and gives each entry to a
 * row from a pool it reuses. An accepted row holds a copy of its task state but looks up its time
 * left in the handler on each frame, until the time is out and the row becomes collectible. A tap
 * then sends a request and changes nothing on screen; the answer arrives as a game event, on which
 * the window rebuilds its rows from the handler's lists. An offered row opens the detail window
 * instead, with the list hidden behind it.
 */
#include "game/gamelogic/world/kqWorldTaskListWnd.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/world/kqNetMsgWorld.hpp"
#include "game/gamelogic/world/kqWorldLooks.hpp"
#include "game/gamelogic/world/kqWorldTaskHeroItem.hpp"
#include "game/gamelogic/world/kqWorldWnd.hpp"
#include "game/gamelogic/world/kqWorldWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {
// The window: its panel (1) with the title (1), the all-clear label (2), the list's place (3)
// and the close button (31).
constexpr int kTlPanel = 1, kTlTitle = 1, kTlAllClear = 2, kTlContent = 3, kTlClose = 31;
// A row: icon frame, icon, name, description, duration, detail button, award place and count,
// the progress block (count-down, bar place, the three stamps, the rate, hero places 11 to 13),
// the row's own button.
constexpr int kTrIconFrame = 1, kTrIcon = 2, kTrName = 3, kTrDesc = 4, kTrDuration = 5, kTrDetail = 6, kTrAward = 7,
              kTrAwardCount = 8, kTrProgress = 9, kTrRow = 10;
constexpr int kTpCountdown = 1, kTpBar = 2, kTpRunning = 3, kTpDone = 4, kTpFailed = 5, kTpRate = 6, kTpFirstHero = 11;
// The duration text from the string table stands before the time, and refreshState appends the
// closing bracket itself.
constexpr int kTrStrDuration = 400739, kTrStrFailed = 400740;
constexpr const char* kTrBar = "image/herodetail/exp_pre.png";
constexpr const char* kTrRunningMask = "image/world/task/taskGoing2.jpg";
constexpr const char* kTrFailedMask = "image/world/task/taskfail2.jpg";

// Null while there is no lord or the lord has no world handler, so callers test it before use.
kqWorldHandler* tlWorld() { return g_Self ? g_Self->kWorldHandler.get() : nullptr; }

// Drops the fraction, so 2.9 reads "2", and spares the labels the decimals std::to_string gives a
// double.
std::string tlWhole(double v) { return std::to_string(static_cast<long long>(v)); }

// A picture that cannot be loaded leaves the sprite with the mask it had.
void tlMask(engine::Sprite* sprite, const char* picture) {
    if (!sprite) return;
    if (engine::RefPtr<engine::Texture> mask = engine::Director::getInstance()->getTextureCache()->addImage(picture))
        sprite->setMaskTexture(mask.get());
}

// Ids come out of JSON as doubles and are cut to int for the lookup. Null when the table is not
// there or has no such task.
const rvWorldTaskRecord* tlTask(double id) {
    const kqWorldTaskTable* tasks = kqTables::find<kqWorldTaskTable>();
    return tasks ? tasks->getRecord(static_cast<int>(id)) : nullptr;
}
}  // namespace

// --- a row ---------------------------------------------------------------------------------------------

engine::RefPtr<kqWorldTaskListItem> kqWorldTaskListItem::create() {
    auto item = engine::make<kqWorldTaskListItem>();
    if (!item->init()) return nullptr;
    return item;
}

// Only an unreadable layout fails the row. Parts are looked up by tag and may be null, which is
// why later code tests them before calling into them.
bool kqWorldTaskListItem::init() {
    m_reader = engine::LayoutReader::create();
    engine::RefPtr<engine::Node> root = m_reader->readNodeGraphFromFile(kLayoutName);
    if (!root) return false;
    setContentSize({kWidth, kHeight});
    setAnchorPoint({0, 0});
    addChild(root.get());
    m_iconFrame = child<engine::ControlButton>(root.get(), kTrIconFrame);
    // The icon's frame only shows the task's quality: a tap on it is a tap on the row.
    if (m_iconFrame) m_iconFrame->setEnabled(false);
    m_icon = child<engine::Sprite>(root.get(), kTrIcon);
    if (m_icon && MASK_NOMRML_TEX) m_icon->setMaskTexture(MASK_NOMRML_TEX);
    m_name = child<engine::Label>(root.get(), kTrName);
    ui::setTTFStroke(m_name);
    m_desc = child<engine::Label>(root.get(), kTrDesc);
    m_duration = child<engine::Label>(root.get(), kTrDuration);
    m_btnDetail = child<engine::ControlButton>(root.get(), kTrDetail);
    ui::setButtonStroke(m_btnDetail);
    onClick(m_btnDetail, [this] { onShowDetail(); });
    m_btnRow = child<engine::ControlButton>(root.get(), kTrRow);
    if (m_btnRow) {
        // The list scrolls under a finger that slides.
        m_btnRow->setZoomOnTouchDown(false);
        m_btnRow->setSwallowsTouches(false);
        m_btnRow->setMoveThreshold(MOVE_TEST_DELTA);
        onClick(m_btnRow, [this] { onComplete(); });
    }
    // The award cell has a layout of its own and is hung into the place the row keeps for it. If
    // either is absent m_award stays null, and refresh then fills only the count label.
    if (engine::Node* place = root->getChildByTag(kTrAward)) {
        LayoutLoadResult cell = LayoutLoader("tb_rewardItem", engine::LayoutReader::create().get(), true, "", true, true);
        m_award = cell ? kqRewardSingleItem::create(cell.root.get()) : nullptr;
        if (m_award) place->addChild(m_award.get());
    }
    m_awardCount = child<engine::Label>(root.get(), kTrAwardCount);
    m_progress = root->getChildByTag(kTrProgress);
    m_countdown = child<engine::Label>(m_progress, kTpCountdown);
    m_bar = kqWorldBarIn(m_progress ? m_progress->getChildByTag(kTpBar) : nullptr, kTrBar);
    m_stampRunning = child<engine::Sprite>(m_progress, kTpRunning);
    m_stampDone = child<engine::Sprite>(m_progress, kTpDone);
    m_stampFailed = child<engine::Sprite>(m_progress, kTpFailed);
    tlMask(m_stampRunning, kTrRunningMask);
    tlMask(m_stampFailed, kTrFailedMask);
    m_rate = kqWorldDigitsInPlace(child<engine::Label>(m_progress, kTpRate), 0.5f);
    // Hero places are counted from 1 while the array counts from 0: i = 0 takes tag 11 and becomes
    // hero 1, i = 2 takes tag 13 and becomes hero 3.
    for (int i = 0; i < kHeroes; ++i)
        m_heroes[static_cast<size_t>(i)] =
            kqWorldTaskHeroItem::createInPlace(m_progress ? m_progress->getChildByTag(kTpFirstHero + i) : nullptr, i + 1);
    return true;
}

// Counts from 1, so 1 to 3 give an icon place, while 0 and 4 give null.
kqWorldTaskHeroItem* kqWorldTaskListItem::hero(int index) const {
    return index >= 1 && index <= kHeroes ? m_heroes[static_cast<size_t>(index - 1)].get() : nullptr;
}

// Looks the task up afresh on each call, because m_task is a copy and does not follow the handler.
// The pointer leads into the handler's own list, so use it at once and do not store it.
const Json* kqWorldTaskListItem::liveState() const {
    const kqWorldHandler* w = tlWorld();
    const Json* list = w ? w->getWorldDoingTaskList(kqRecord::number(m_task, "NodeId")) : nullptr;
    if (!list || !list->is_array()) return nullptr;
    for (const Json& state : *list)
        if (state.is_object() && kqRecord::number(state, "TaskId") == kqRecord::number(m_task, "TaskId")) return &state;
    return nullptr;
}

// Falls back to the row's own copy when the handler no longer lists the task. A time below 0
// counts as 0, so callers need only ask whether it is above 0.
double kqWorldTaskListItem::leftTime() const {
    const Json* live = liveState();
    return std::max(kqRecord::number(live ? *live : m_task, "LeftTm"), 0.0);
}

// Rows are reused for other tasks, so whatever the last task left behind has to be reset here.
void kqWorldTaskListItem::refresh(const Json& task, bool accepted) {
    m_task = task;
    m_accepted = accepted;
    // refreshState shows again only the heroes the new task has; without this, a task with one
    // hero would keep the second and third of the row's former task.
    for (auto& h : m_heroes) setShown(h.get(), false);
    // The offered branch of refreshState returns without touching this flag, so a row that last
    // showed a finished task would otherwise still answer a tap with a collect request.
    m_complete = false;
    // Must come before the lines below, since it sets the m_record they read.
    refreshState();
    // A task the table lacks shows neither text nor award.
    setShown(m_award.get(), m_record != nullptr);
    if (!m_record) {
        setText(m_name, std::string());
        setText(m_awardCount, std::string());
    } else {
        if (m_icon && !m_record->getIconPath().empty()) m_icon->setTexture(m_record->getIconPath());
        kqColor::refreshEquipFrameTex(m_iconFrame, m_record->quality);
        setText(m_name, m_record->name);
        const std::vector<double>& award = m_record->award;
        if (m_award && award.size() >= 3) {
            m_award->refresh(static_cast<int>(award[0]), static_cast<int>(award[1]), award[2]);
            // The row writes the count in its own label, so the cell's count is hidden.
            setShown(m_award->lbCount(), false);
        }
        // The third award number is the count: 5 gives " X5". An award with fewer than three
        // numbers gives an empty label.
        setText(m_awardCount, award.size() >= 3 ? " X" + tlWhole(award[2]) : std::string());
    }
}

// With 900 of 3600 seconds left the bar stands at floor((1 - 0.25) * 100) = 75. If more time is
// left than the table's length, say 5400, the result is -50 and the clamp makes it 0.
void kqWorldTaskListItem::showRunning(double left) {
    setText(m_countdown, "(" + kqUtil::SprintfHHMMSSNo24(left) + ")");
    // A task of no length is a full bar, never a division by 0.
    const double need = m_record ? m_record->needTime : 0;
    const double percent = need > 0 ? std::floor((1 - left / need) * 100) : 100;
    if (m_bar) m_bar->setPercentage(static_cast<float>(std::clamp(percent, 0.0, 100.0)));
}

// m_task has two shapes: a bare number for an offered task, an object with TaskId and the rest for
// an accepted one. m_accepted tells which, so refresh sets both before calling this.
void kqWorldTaskListItem::refreshState() {
    if (!m_accepted) {
        // Anything but a number is looked up as id 0.
        m_record = tlTask(m_task.is_number() ? m_task.get<double>() : 0);
        setShown(m_desc, true);
        setText(m_desc, m_record ? m_record->description : std::string());
        setShown(m_duration, true);
        setText(m_duration, getStringTable(kTrStrDuration) + kqUtil::SprintfHHMMSSNo24(m_record ? m_record->needTime : 0) + ")");
        setShown(m_btnDetail, true);
        setShown(m_progress, false);
        return;
    }
    m_record = tlTask(kqRecord::number(m_task, "TaskId"));
    setShown(m_desc, false);
    setShown(m_duration, false);
    setShown(m_btnDetail, false);
    setShown(m_progress, true);
    const double left = leftTime();
    if (left > 0) {
        setShown(m_countdown, true);
        setShown(m_stampRunning, true);
        setShown(m_stampDone, false);
        setShown(m_stampFailed, false);
        showRunning(left);
        m_complete = false;
    } else {
        setShown(m_countdown, false);
        setShown(m_stampRunning, false);
        if (m_bar) m_bar->setPercentage(100);
        // Any Result other than 1 gets the failed stamp, the same test onComplete uses for its
        // bubble.
        const bool won = kqRecord::number(m_task, "Result") == 1;
        setShown(m_stampDone, won);
        setShown(m_stampFailed, !won);
        // Ends the per-frame updates of this row and lets a tap collect it.
        m_complete = true;
    }
    const Json& heroes = kqRecord::at(m_task, "HeroTidList");
    // Heroes past the row's three places are left out; places past the end of the list stay
    // hidden, as refresh left them.
    if (heroes.is_array())
        for (size_t i = 0; i < heroes.size() && i < m_heroes.size(); ++i)
            refreshHero(static_cast<int>(i) + 1, kqRecord::whole(heroes[i]));
    if (m_rate) m_rate->setString(tlWhole(kqRecord::number(m_task, "SuccessRate")));
}

void kqWorldTaskListItem::refreshHero(int index, int templateId) {
    kqWorldTaskHeroItem* icon = hero(index);
    if (!icon) return;
    // The icon is drawn from the lord's own hero, so one the lord does not own, or one the hero
    // table lacks, hides its place.
    const Json* owned = g_Self && g_Self->kHeroHandler ? g_Self->kHeroHandler->getHeroByTemplateId(templateId) : nullptr;
    const kqHeroTable* heroes = kqTables::find<kqHeroTable>();
    if (!owned || !heroes || !heroes->getRecord(templateId)) {
        icon->setVisible(false);
        return;
    }
    icon->setVisible(true);
    icon->refresh(owned);
}

// Offered and finished rows have nothing that moves. When the time reaches 0, refreshState swaps
// the count-down for a stamp and sets m_complete, so that change is made once.
void kqWorldTaskListItem::onFrameUpdate() {
    if (!m_accepted || m_complete) return;
    const double left = leftTime();
    if (left > 0)
        showRunning(left);
    else
        refreshState();
}

void kqWorldTaskListItem::onComplete() {
    // A running task cannot be ended early, and nothing is paid to collect.
    if (!m_complete) return;
    // NodeId and TaskId go back just as they came in the task state. The request takes a list of
    // tasks, here a list of one.
    const Json body = {{"NodeId", kqRecord::at(m_task, "NodeId")}, {"TaskIdList", Json::array({kqRecord::at(m_task, "TaskId")})}};
    kqNetMsgWorld::CompleteTask_Req(body);
    // A failed task is collected all the same, to clear it.
    if (kqRecord::number(m_task, "Result") != 1) showToast(kTrStrFailed);
}

void kqWorldTaskListItem::onShowDetail() {
    // An accepted row has no detail to open, and m_record is read below, so a task without a
    // record stops here.
    if (m_accepted || !m_record) return;
    kqBaseWnd* list = kqWndStack::runningWnd(kqWnd::WorldTaskList);
    // Keeps the list window alive until this method ends, whatever the window stack does
    // meanwhile.
    engine::RefPtr<engine::Node> hold(list);
    const int taskId = m_record->templateId;
    onWndStack([&](kqWndStack& stack) {
        kqBaseWnd* detail = kqWnd::showWorldTaskDetail(stack, taskId);
        // The list is hidden only once the detail exists; if it could not be opened, the list
        // stays in view.
        if (!list || !detail) return;
        list->setVisibleWithBackGround(false);
        detail->setPrevWnd(list);
    });
}

// --- the window --------------------------------------------------------------------------------------

engine::RefPtr<kqWorldTaskListWnd> kqWorldTaskListWnd::create() {
    auto wnd = engine::make<kqWorldTaskListWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqWorldTaskListWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayoutName, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kTlPanel) : nullptr;
    if (!panel) return false;
    m_title = child<engine::Label>(panel, kTlTitle);
    ui::setTTFStroke(m_title);
    m_allClear = panel->getChildByTag(kTlAllClear);
    m_content = panel->getChildByTag(kTlContent);
    m_btnClose = child<engine::ControlButton>(panel, kTlClose);
    onClick(m_btnClose, [this] { hide(); });
    useBackground();
    // The callbacks hold a bare this, so doDestroy has to unregister them before the window goes.
    if (g_GameEventMgr) {
        // Heard while hidden too: an accept made in the detail redraws the list behind it.
        g_GameEventMgr->registerEvent(this, [this] { onTaskAnswer(); }, kqGameEvent::Event_World_AcceptTaskAck);
        g_GameEventMgr->registerEvent(this, [this] { onTaskAnswer(); }, kqGameEvent::Event_World_CompleteTaskAck);
    }
    return true;
}

void kqWorldTaskListWnd::doDestroy() { kqGameEventMgr::unregisterAllEvents(this); }

const Json* kqWorldTaskListWnd::getFreeTaskList() const {
    const kqWorldHandler* w = tlWorld();
    return w ? w->getWorldFreeTaskList(m_nodeId) : nullptr;
}

const Json* kqWorldTaskListWnd::getDoingTaskList() const {
    const kqWorldHandler* w = tlWorld();
    return w ? w->getWorldDoingTaskList(m_nodeId) : nullptr;
}

// Builds the whole list anew, for a first showing and after an answer alike. The handler's lists
// are read again each time and their pointers are not kept.
void kqWorldTaskListWnd::refresh(int nodeId) {
    m_nodeId = nodeId;
    if (const rvWorldNodeRecord* node = kqWnd::worldNodeTable().getRecord(nodeId)) setText(m_title, node->name);
    // The rows stay alive for the next list; only the list view is made again.
    for (auto& item : m_items) item->removeFromParent();
    if (m_list && m_list->getTableView()) m_list->getTableView()->removeFromParent();
    m_list = nullptr;
    // Set to 0 before the early returns below, so that onFrameUpdate leaves the pooled rows alone
    // when nothing is shown.
    m_shown = 0;
    const Json* offered = getFreeTaskList();
    const Json* running = getDoingTaskList();
    const size_t nOffered = offered && offered->is_array() ? offered->size() : 0;
    const size_t nRunning = running && running->is_array() ? running->size() : 0;
    const size_t count = nOffered + nRunning;
    setShown(m_allClear, count == 0);
    if (count == 0 || !m_content) return;
    const engine::Size area = m_content->getContentSize();
    m_list = kqTableViewHelper::create();
    // The first size holds all rows and the second is the part in view: 3 rows make 3 * 143 = 429
    // high, whatever the height of the area.
    engine::ScrollView* view =
        m_list->createTableView({area.width, kqWorldTaskListItem::kHeight * static_cast<float>(count)}, area, 1, this);
    if (view) m_content->addChild(view);
    // The pool only grows: after a list of 5, a list of 2 makes no new row and leaves three
    // unused. If a row cannot be made, the list stays empty with m_shown at 0.
    while (m_items.size() < count) {
        engine::RefPtr<kqWorldTaskListItem> item = kqWorldTaskListItem::create();
        if (!item) return;
        m_items.push_back(item);
    }
    // One index runs through both loops, so the offered rows go on in the pool where the running
    // ones end.
    size_t next = 0;
    for (size_t i = 0; i < nRunning; ++i) {
        m_items[next]->refresh((*running)[i], true);
        m_list->addCell(m_items[next++].get());
    }
    for (size_t i = 0; i < nOffered; ++i) {
        m_items[next]->refresh((*offered)[i], false);
        m_list->addCell(m_items[next++].get());
    }
    m_shown = next;
    // Comes after the last addCell, so that the view is laid out with all its rows.
    m_list->refreshTabelView();
    if (m_btnClose) m_list->setTouchPriority(m_btnClose->getTouchPriority());
}

// The frame time is not needed, since each row asks the handler for its time left. Pooled rows
// past m_shown hold old tasks and are skipped.
void kqWorldTaskListWnd::onFrameUpdate(double) {
    for (size_t i = 0; i < m_shown && i < m_items.size(); ++i) m_items[i]->onFrameUpdate();
}

void kqWorldTaskListWnd::onTaskAnswer() {
    refresh(m_nodeId);
    // The map window may not be open, in which case only the list is redrawn.
    if (kqWorldWnd* map = kqWnd::worldWnd()) map->refreshLblInfo();
}
