/*
 * Shows the main tasks as a scrolling list and sends the player's claims and link jumps. The
 * window finds its nodes in the layout and hands them to one list panel, which reads the task
 * entries straight from the shared game data, sorts them in place and fills a pool of row items by
 * position. A main-task event rebuilds the list, and the scroll bar asks for more rows through
 * loadViewItems. The panel registers itself with the event manager by bare pointer, so free has to
 * run before it is released; doDestroy sees to that.
 */
#include "game/gamelogic/city/kqTaskWnd.hpp"

#include <algorithm>

#include "engine/Director.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/activity/kqActivityScreens.hpp"
#include "game/gamecore/activity/kqNetMsgTask.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/activity/kqTaskHandler.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/wnd/kqQuickLink.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamecore/kqRecord.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using Json = nlohmann::ordered_json;
using ETaskStateType::ETaskStateType_Complete;

namespace {

constexpr int kTagContent = 1, kTagIcon = 1, kTagTitle = 2, kTagDesc = 3, kTagAward1 = 4, kTagMark = 7, kTagGo = 8,
              kTagProgress = 9;

// Gives 0 for an entry that is no object, lacks the key or holds something other than a number, so
// callers need no checks of their own.
int taskNumber(const Json& entry, const char* key) {
    return entry.is_object() && entry.contains(key) && entry[key].is_number() ? kqRecord::whole(entry[key]) : 0;
}

bool finished(const Json& entry) { return taskNumber(entry, "TaskState") == ETaskStateType_Complete; }

kqTaskHandler* tasks() { return g_Self ? g_Self->kTaskHandler.get() : nullptr; }

// Joins a task entry to its configuration row by TaskId. The result is null without a player as
// well as for an unknown task, and callers treat both as "no row".
const kqCsvRecord* recordOf(const Json& entry) {
    kqTaskHandler* t = tasks();
    return t ? t->getAchiveTaskRecord(taskNumber(entry, "TaskId")) : nullptr;
}

// Row buttons let the list take a drag and ignore a press that moved.
void listButton(engine::ControlButton* button) {
    if (!button) return;
    button->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
    button->setSwallowsTouches(false);
}

}  // namespace

// ---- kqMainTaskItem -------------------------------------------------------------------------

engine::RefPtr<kqMainTaskItem> kqMainTaskItem::create(engine::Node* layoutNode) {
    // A missing layout still gives an item of the full row size, with every node pointer null. The
    // list then keeps its spacing, and the other methods test each pointer before using it.
    auto item = engine::make<kqMainTaskItem>();
    item->setContentSize({kTaskItemWidth, TaskItem_Height});
    if (!layoutNode) return item;
    item->addChild(layoutNode);
    engine::Node* c = layoutNode->getChildByTag(kTagContent);
    item->m_taskIcon = child<engine::Sprite>(c, kTagIcon);
    item->m_title = child<engine::Label>(c, kTagTitle);
    item->m_desc = child<engine::Label>(c, kTagDesc);
    for (int k = 0; k < 3; ++k) {
        AwardSlot& slot = item->m_awards[k];
        // The slots sit at consecutive tags, so k = 0, 1, 2 finds the children 4, 5 and 6.
        slot.node = c ? c->getChildByTag(kTagAward1 + k) : nullptr;
        slot.frame = child<engine::Sprite>(slot.node, 1);
        slot.icon = child<engine::Sprite>(slot.node, 2);
        slot.count = child<engine::Label>(slot.node, 3);
    }
    item->m_btnAward = child<engine::ControlButton>(c, kTagMark);
    item->m_btnGo = child<engine::ControlButton>(c, kTagGo);
    item->m_progress = child<engine::Label>(c, kTagProgress);
    // The layout position is kept once, as the fixed point refresh measures from. Measuring from
    // the label's current place would lower it by another 30 at each refresh.
    if (item->m_progress) item->m_progressPosition = item->m_progress->getPosition();
    // The handlers capture a bare pointer because the item owns the buttons; a counted reference
    // stored in them would make a cycle and the item would never be freed. The reference taken
    // inside each handler keeps the item alive until the call returns, even if the list lets go of
    // it meanwhile.
    kqMainTaskItem* self = item.get();
    listButton(item->m_btnAward);
    listButton(item->m_btnGo);
    onClick(item->m_btnAward, [self] {
        engine::RefPtr<kqMainTaskItem> hold(self);
        self->onGetAward();
    });
    onClick(item->m_btnGo, [self] {
        engine::RefPtr<kqMainTaskItem> hold(self);
        self->onGotoTask();
    });
    return item;
}

void kqMainTaskItem::refresh(const Json& taskEntry) {
    const kqCsvRecord* row = recordOf(taskEntry);
    // The check comes before any assignment, so m_task and m_record always belong to the same
    // task.
    if (!row) return;
    m_task = taskEntry;
    m_record = row;
    if (m_title) m_title->setString(row->text("title").value_or(""));
    if (m_desc) m_desc->setString(row->text("desc").value_or(""));
    // Rows are reused for other tasks, so slots left over from a task with more awards must be
    // hidden first.
    for (AwardSlot& slot : m_awards)
        if (slot.node) slot.node->setVisible(false);
    if (const kqAwardList* list = row->awards("awardItem")) {
        // A row has three slots; a fourth award and later ones are not drawn, though onGetAward
        // still looks through the whole list for heroes.
        for (size_t k = 0; k < list->size() && k < 3; ++k) {
            const kqAwardEntry& award = (*list)[k];
            AwardSlot& slot = m_awards[k];
            if (!slot.node) continue;
            slot.node->setVisible(true);
            kqAwardHelper::setMiniAwardIcon(static_cast<int>(award.type.value_or(0)), static_cast<int>(award.value.value_or(0)),
                                            award.number, slot.count, slot.icon, slot.frame);
        }
    }
    if (m_taskIcon) {
        m_taskIcon->setTexture(row->text("taskIcon").value_or(""));
        if (MASK_NOMRML_TEX) m_taskIcon->setMaskTexture(MASK_NOMRML_TEX);
    }
    if (m_progress)
        m_progress->setString(std::to_string(taskNumber(taskEntry, "CurFinishCount")) + "/" +
                            std::to_string(taskNumber(taskEntry, "AimFinishCount")));
    // Three layouts follow. A finished task shows the award mark alone. An unfinished one with a
    // link shows the go button and the progress at its layout position. An unfinished one without
    // a link shows just the progress, 30 points lower, so a layout y of 80 becomes 50.
    const bool done = finished(taskEntry);
    const bool hasLink = !row->text("linkUrl").value_or("").empty();
    if (m_btnAward) m_btnAward->setVisible(done);
    if (m_btnGo) m_btnGo->setVisible(!done && hasLink);
    if (m_progress) {
        m_progress->setVisible(!done);
        // Without a go button the progress takes its room.
        m_progress->setPosition(hasLink ? m_progressPosition : engine::Vec2{m_progressPosition.x, m_progressPosition.y - kProgressDrop});
    }
}

void kqMainTaskItem::onGetAward() {
    // Checked again at the press, since the claim works on the entry copied at the last refresh.
    if (!m_record || !finished(m_task)) return;
    if (kqTaskHandler* t = tasks()) {
        // Collects the heroes among the awards as {TemplateId, Star}. Other award types and heroes
        // unknown to the hero table are skipped, and a hero without a starting star counts as 1.
        // The list is handed over before the request goes out, so it is in place when the answer
        // arrives.
        Json heroes = Json::array();
        if (const kqAwardList* list = m_record->awards("awardItem"))
            for (const kqAwardEntry& award : *list) {
                if (award.type.value_or(0) != static_cast<double>(EAwardType_Hero)) continue;
                const int templateId = static_cast<int>(award.value.value_or(0));
                const rvHeroRecord* hero =
                    kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(templateId) : nullptr;
                if (!hero) continue;
                heroes.push_back({{"TemplateId", templateId}, {"Star", hero->startNum.value_or(1)}});
            }
        t->holdAwardHeroes(std::move(heroes));
    }
    kqNetMsgTask::MainTaskAward_Req(taskNumber(m_task, "TaskId"));
}

void kqMainTaskItem::onGotoTask() {
    if (!m_record) return;
    const std::string link = m_record->text("linkUrl").value_or("");
    // The window is hidden only after the link has been followed; a link that leads nowhere leaves
    // the list open.
    if (!g_QuickLink || !g_QuickLink->execLink(link)) return;
    if (kqBaseWnd* wnd = kqWndStack::runningWnd(kqWnd::Task)) wnd->hide();
}

// ---- kqTaskWnd_MainTask ---------------------------------------------------------------------

engine::RefPtr<kqTaskWnd_MainTask> kqTaskWnd_MainTask::createMainTask(engine::Node* listLayer, engine::Node* upMask,
                                                                      engine::Node* downMask, engine::Node* scrollBarNode,
                                                                      engine::ControlButton* priorityButton) {
    // The nodes are borrowed from the window's layout and must be set before init, which builds
    // the list at once.
    auto panel = engine::make<kqTaskWnd_MainTask>();
    panel->m_listLayer = listLayer;
    panel->m_upMask = upMask;
    panel->m_downMask = downMask;
    panel->m_scrollBarNode = scrollBarNode;
    panel->m_priorityButton = priorityButton;
    panel->init();
    return panel;
}

void kqTaskWnd_MainTask::init() {
    m_haveLoadTaskNum = 0;
    refresh();
    // The callback holds a bare pointer to this panel, and the same pointer is the key that free
    // uses to unregister it.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_Task_MainTask);
}

// Returns the list inside the game data and not a copy, so sorting it reorders the stored tasks.
// When a level of the path is missing or has the wrong type, the caller gets a shared empty array
// instead. That array is emptied at every call, so nothing written to it can last.
Json& kqTaskWnd_MainTask::taskList() {
    static Json none;
    none = Json::array();
    if (!g_GameData || !g_GameData->is_object()) return none;
    Json& info = (*g_GameData)["TaskInfo"];
    if (!info.is_object()) return none;
    Json& main = info["MainTask"];
    if (!main.is_object()) return none;
    Json& list = main["MainTaskList"];
    if (!list.is_array()) return none;
    return list;
}

// With A and C unfinished and B and D finished, the order A, B, C, D becomes B, D, A, C.
void kqTaskWnd_MainTask::sortTask(Json& list) {
    if (!list.is_array()) return;
    // Stable, so a claim does not reshuffle the rows the player was reading.
    std::stable_partition(list.begin(), list.end(), [](const Json& entry) { return finished(entry); });
}

// With 12 tasks the first refresh loads 5, and the following pulls give 10 and then 12; a further
// pull changes nothing and returns false. If the list shrinks to 8 after that, a refresh with keep
// lowers the number to 8.
bool kqTaskWnd_MainTask::refreshLoadItems(bool keep) {
    const int total = static_cast<int>(taskList().size());
    const int before = m_haveLoadTaskNum;
    if (keep)
        m_haveLoadTaskNum = m_haveLoadTaskNum > 0 ? std::min(m_haveLoadTaskNum, total) : std::min(total, kPageSize);
    else
        m_haveLoadTaskNum = std::min(m_haveLoadTaskNum + kPageSize, total);
    return m_haveLoadTaskNum != before;
}

// The pool only grows here. Items beyond the loaded number stay for later, and the item at index k
// always serves list position k.
void kqTaskWnd_MainTask::makeItems(size_t count) {
    while (m_items.size() < count) {
        auto node = engine::LayoutReader::create()->readNodeGraphFromFile(kqMainTaskItem::kLayout);
        m_items.push_back(kqMainTaskItem::create(node ? node.get() : nullptr));
    }
}

// Needs makeItems to have run for at least the rows added, because m_items is indexed without a
// check of its own.
void kqTaskWnd_MainTask::addRows(int from, int to) {
    const Json& list = taskList();
    for (int k = from; k < to && k < static_cast<int>(list.size()); ++k) {
        // A task without a row is left out; its place stays empty at the bottom.
        if (!recordOf(list[k])) continue;
        m_items[k]->refresh(list[k]);
        m_tableViewHelper->addCell(m_items[k].get());
    }
}

void kqTaskWnd_MainTask::refresh() {
    // The rows are taken out before the old list is destroyed with cleanup. They are detached
    // without cleanup, and m_items keeps them alive, so they can go into the new list with their
    // buttons still working.
    for (auto& item : m_items)
        if (item->getParent()) item->removeFromParentAndCleanup(false);
    if (m_tableView) {
        if (m_tableViewHelper) m_tableViewHelper->clear();
        m_tableView->removeFromParentAndCleanup(true);
        m_tableView = nullptr;
    }
    if (!m_listLayer) return;
    // Sorting has to come before rows are added, since positions in the list decide which item
    // shows which task.
    sortTask(taskList());
    refreshLoadItems(true);
    const engine::Size area = m_listLayer->getContentSize();
    m_tableViewHelper = kqTableViewHelper::create();
    // The content is as high as the loaded rows, at 143 each: five rows make 715. The visible area
    // stays the size of the list layer.
    m_tableView = m_tableViewHelper->createTableView({area.width, kqMainTaskItem::TaskItem_Height * m_haveLoadTaskNum}, area, 1, this);
    m_tableView->setPosition({0, 0});
    m_listLayer->addChild(m_tableView);
    m_tableViewHelper->setMaskPanel(nullptr, nullptr, m_upMask, m_downMask);
    makeItems(static_cast<size_t>(m_haveLoadTaskNum));
    addRows(0, m_haveLoadTaskNum);
    m_tableViewHelper->refreshTabelView();
    // The bar is tied to one scroll view, so each rebuild needs a new one.
    m_scrollBar = ui::createScrollBarView(m_tableView, m_scrollBarNode, kScrollBarHeight, [this] { loadViewItems(); });
    if (m_priorityButton) m_tableViewHelper->setTouchPriority(m_priorityButton->getTouchPriority());
}

void kqTaskWnd_MainTask::loadViewItems() {
    // Remembered before refreshLoadItems raises the number, so that just the new positions are
    // added; going from 5 to 10 adds 5 to 9 and leaves the earlier rows alone.
    const int before = m_haveLoadTaskNum;
    if (!refreshLoadItems() || !m_tableViewHelper) return;
    makeItems(static_cast<size_t>(m_haveLoadTaskNum));
    addRows(before, m_haveLoadTaskNum);
    m_tableViewHelper->refreshTabelView();
    if (m_scrollBar) m_scrollBar->refreshViewOffset();
    if (m_priorityButton) m_tableViewHelper->setTouchPriority(m_priorityButton->getTouchPriority());
}

void kqTaskWnd_MainTask::frame() {
    if (m_scrollBar) m_scrollBar->update();
}

void kqTaskWnd_MainTask::free() {
    // Unregistered first, so no task event can rebuild the list while it is being taken apart.
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Task_MainTask);
    if (m_tableViewHelper) m_tableViewHelper->clear();
    m_items.clear();
    m_scrollBar = nullptr;
}

// ---- kqTaskWnd ------------------------------------------------------------------------------

engine::RefPtr<kqTaskWnd> kqTaskWnd::create() {
    auto wnd = engine::make<kqTaskWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqTaskWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    if (!panel) return false;
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    onClick(m_btnClose, [this] {
        engine::RefPtr<kqTaskWnd> hold(this);
        hide();
    });
    useBackground(false, false);
    // One way out: the panel's own close button, which the task guide points at. A money bar
    // with a close action of its own would put a second one beside it.
    m_moneyPanel = createMoneyPanel({EResIconType::Food, EResIconType::Gold, EResIconType::Diamond});
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    // The close button also serves as the list's touch-priority reference, so it must be looked up
    // before this call. The panel fills its list during creation.
    m_module[ETaskTab::MainTask] = kqTaskWnd_MainTask::createMainTask(panel->getChildByTag(kTagList), nullptr, nullptr,
                                                                    panel->getChildByTag(kTagScrollBar), m_btnClose);
    return true;
}

void kqTaskWnd::onFrameUpdate(double) {
    // A hidden window is kept, not destroyed, so its scroll bar is left idle until it shows again.
    if (!isShow()) return;
    for (auto& [tab, panel] : m_module)
        if (panel) panel->frame();
}

void kqTaskWnd::doDestroy() {
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
    // Each panel is freed before the map drops it; releasing the reference alone would leave its
    // event callback registered.
    for (auto& [tab, panel] : m_module)
        if (panel) panel->free();
    m_module.clear();
}

namespace kqWnd {

void registerTaskWnds(kqWndTable& table) {
    table.add({
        {Task, "kqTaskWnd", kqMadeBy<kqTaskWnd>, {.update = 33, .fullScreen = true}},
    });
}

void registerTaskScreens() {
    openOnWndStack<kqShowTask>([](kqWndStack& stack, auto&) { stack.openWnd(Task); });
}

}  // namespace kqWnd
