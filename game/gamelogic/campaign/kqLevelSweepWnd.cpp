/*
 * Plays the result of a campaign sweep as a list of award rows that appear one after another, and
 * serves as the base for other sweep windows. A window first calls initSweepLayout, then
 * showRewards, which fills pooled rows and passes them to reveal. reveal queues every step on one
 * animation node, so stopping that node stops the whole show; its last step unlocks the list and
 * calls finishButtons, where each window decides its own buttons. kqLevelSweepWnd adds the level
 * being swept, the purchase of tries and what follows on closing.
 */
#include "game/gamelogic/campaign/kqLevelSweepWnd.hpp"

#include <algorithm>

#include "engine/Action.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/campaign/kqCampaignScreens.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/campaign/kqLevelWnd.hpp"
#include "game/gamelogic/warpath/kqNetMsgWarPath.hpp"
#include "game/gamelogic/widgets/cell/kqBalanceItem.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kSwRowTitle = 1, kSwRowCells = 2, kSwRowAward = 1, kSwRowExtra = 2;
constexpr int kSwTagCatcher = 1, kSwTagPanel = 2, kSwTagList = 3, kSwTagExpSprite = 4, kSwTagExp = 5,
              kSwTagButtonRow = 6, kSwTagContinue = 7, kSwTagReset = 8, kSwTagClose = 9;
constexpr float kSwCellScale = 0.9f;
constexpr int kSwStrSingle = 400630, kSwStrRound = 400631;

int swWhole(const Json& record, const char* key) { return kqUtil::wholeNumber<int>(kqRecord::number(record, key)); }

// A cell's pop: up to a scale and back, each half of the step.
engine::ActionPtr swPop(float scale) {
    // The two halves add up to one kStep, the time reveal allows for the title before the first
    // cell starts.
    const float half = kqSweepResultWnd::kStep / 2;
    return engine::Sequence::create({engine::ScaleTo::create(half, scale), engine::ScaleTo::create(half, 1)});
}

}  // namespace

// ---- kqLevelSweepAward --------------------------------------------------------------------------

engine::RefPtr<kqLevelSweepAward> kqLevelSweepAward::create() {
    auto layout = engine::LayoutReader::create()->readNodeGraphFromFile(kLayout);
    if (!layout) return nullptr;
    auto row = engine::make<kqLevelSweepAward>();
    row->addChild(layout.get());
    // The award and extra layers have the same inner tags, so one loop binds both. A layer without
    // its node or its place holder node keeps an empty cell list, and the refreshes then put
    // nothing in it.
    for (auto [tag, layer] : {std::pair{kSwRowAward, &row->m_award}, std::pair{kSwRowExtra, &row->m_extra}}) {
        layer->node = layout->getChildByTag(tag);
        layer->title = child<engine::Label>(layer->node, kSwRowTitle);
        if (engine::Node* places = layer->node ? layer->node->getChildByTag(kSwRowCells) : nullptr) {
            kqBalanceItem::placeOnPlaceholders(places, kCells, true, layer->cells);
            for (kqBalanceItem* cell : layer->cells) cell->setScale(kSwCellScale);
        }
    }
    if (row->m_award.node) row->setContentSize(row->m_award.node->getContentSize());
    return row;
}

// Rows are reused, so cells of an earlier sweep must be hidden before a refill. Visibility also
// decides what shownCells returns, and with it the timing of the reveal.
void kqLevelSweepAward::hideCells(Layer& layer) {
    for (kqBalanceItem* cell : layer.cells) cell->setVisible(false);
}

// Fills the row as one round. index counts from 1 and is used only in the numbered title.
void kqLevelSweepAward::refresh(const Json& entry, int index, bool single) {
    setShown(m_award.node, true);
    setShown(m_extra.node, false);
    setText(m_award.title, single ? getStringTable(kSwStrSingle)
                                : kqUtil::formatString(getStringTable(kSwStrRound), {static_cast<long long>(index)}));
    hideCells(m_award);
    size_t used = 0;
    kqRecord::forEach(kqRecord::at(entry, "ItemList"), [&](const Json& item) {
        // Items beyond the last cell are dropped without a message.
        if (used >= m_award.cells.size()) return;
        m_award.cells[used++]->refresh(swWhole(item, "AwardType"), swWhole(item, "AwardId"), kqRecord::number(item, "AwardCount"));
    });
    const double gold = kqRecord::number(entry, "AwardGold");
    // Gold is not in the item list, so it takes the first free cell after the items: with three
    // items it goes to the fourth. It is left out when the cells are full or the amount is 0.
    if (used < m_award.cells.size() && gold > 0) m_award.cells[used]->refresh(EAwardType_Gold, -1, gold);
}

void kqLevelSweepAward::refreshExtra(const Json& list) {
    setShown(m_award.node, false);
    setShown(m_extra.node, true);
    hideCells(m_extra);
    size_t used = 0;
    kqRecord::forEach(list, [&](const Json& item) {
        if (used >= m_extra.cells.size()) return;
        m_extra.cells[used++]->refresh(swWhole(item, "AwardType"), swWhole(item, "AwardId"), kqRecord::number(item, "AwardCount"));
    });
}

// Only one layer shows at a time, so the extra layer's visibility tells which kind of row this is.
// The title and the cells are chosen by the same test.
engine::Node* kqLevelSweepAward::shownLayer() const { return m_extra.node && m_extra.node->isVisible() ? m_extra.node : m_award.node; }

engine::Label* kqLevelSweepAward::shownTitle() const { return shownLayer() == m_extra.node ? m_extra.title : m_award.title; }

// reveal uses the size of this list for its waiting time and revealRow its order for the delays,
// so both must see the same cells.
std::vector<kqBalanceItem*> kqLevelSweepAward::shownCells() const {
    std::vector<kqBalanceItem*> shown;
    for (kqBalanceItem* cell : shownLayer() == m_extra.node ? m_extra.cells : m_award.cells)
        if (cell->isVisible()) shown.push_back(cell);
    return shown;
}

// ---- kqSweepResultWnd ---------------------------------------------------------------------------

bool kqSweepResultWnd::initSweepLayout() {
    // Everything else here needs this to succeed first: the animation node is made only at the
    // end, and reveal uses it without a test.
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kSwTagPanel);
    m_touchCatcher = child<engine::ControlButton>(root, kSwTagCatcher);
    m_listArea = panel ? panel->getChildByTag(kSwTagList) : nullptr;
    m_expSprite = child<engine::Sprite>(panel, kSwTagExpSprite);
    m_lbExp = child<engine::Label>(panel, kSwTagExp);
    m_buttonRow = panel ? panel->getChildByTag(kSwTagButtonRow) : nullptr;
    m_btnSweedContinue = child<engine::ControlButton>(panel, kSwTagContinue);
    m_btnReset = child<engine::ControlButton>(panel, kSwTagReset);
    m_btnClose = child<engine::ControlButton>(panel, kSwTagClose);
    onClick(m_btnSweedContinue, [this] { onContinueSweep(); });
    onClick(m_btnClose, [this] {
        // Keeps the window alive until hide() has returned, even if closing releases it elsewhere.
        engine::RefPtr<kqSweepResultWnd> hold(this);
        hide();
    });
    bindTouchTest(m_touchCatcher, panel, m_btnClose);
    useBackground(false, false);
    m_animNode = engine::make<engine::Node>();
    addChild(m_animNode.get());
    return true;
}

// One row is made for each round and one more for the extra awards, so 3 rounds give 4 rows, and
// at a rowScroll of 225 a content height of 900. An answer without a RewardList array still gives
// the extra row. The fields a derived finishButtons reads must be set before this call, because
// with no rows the reveal ends inside it.
void kqSweepResultWnd::showRewards(const Json& rewardData, bool numberAlways, std::optional<double> roleExp, float rowScroll) {
    m_rowScroll = rowScroll;
    // The rows stay in the pool; only the list is made anew.
    for (auto& row : m_items) row->removeFromParentAndCleanup(false);
    if (m_list && m_list->getTableView()) m_list->getTableView()->removeFromParent();
    const Json& rounds = kqRecord::at(rewardData, "RewardList");
    const int roundCount = rounds.is_array() ? static_cast<int>(rounds.size()) : 0;
    const int rows = roundCount + 1;
    const engine::Size area = m_listArea ? m_listArea->getContentSize() : engine::Size{620, 346};
    m_list = kqTableViewHelper::create();
    engine::ScrollView* view = m_list->createTableView({area.width, rowScroll * rows}, area, 1, this);
    if (m_listArea && view) m_listArea->addChild(view);
    // The pool only grows. Rows left over from a longer sweep stay in it but are not added to the
    // new list.
    while (static_cast<int>(m_items.size()) < rows) {
        engine::RefPtr<kqLevelSweepAward> row = kqLevelSweepAward::create();
        if (!row) break;
        m_items.push_back(row);
    }
    // If a row's layout failed to load, the pool is shorter than asked, so only the rows that
    // exist are filled and counted.
    const int made = std::min(rows, static_cast<int>(m_items.size()));
    for (int i = 0; i < made; ++i) {
        if (i < roundCount)
            m_items[i]->refresh(rounds[i], i + 1, roundCount == 1 && !numberAlways);
        else
            m_items[i]->refreshExtra(kqRecord::at(rewardData, "ExtraRewardList"));
        m_list->addCell(m_items[i].get());
    }
    // This count includes the extra row, so one round counts as 2.
    m_sweepCount = made;
    m_list->refreshTabelView();
    if (m_btnSweedContinue) m_list->setTouchPriority(m_btnSweedContinue->getTouchPriority());
    // Must come after the rows are filled, since the waiting times are taken from their visible
    // cells.
    reveal(m_sweepCount);
    setShown(m_lbExp, roleExp.has_value());
    setShown(m_expSprite, roleExp.has_value());
    // The fraction is cut off: 120.7 shows as "+120".
    if (roleExp) setText(m_lbExp, "+" + std::to_string(static_cast<long long>(*roleExp)));
}

// Can be started again at any time: the old queue is stopped and rows, buttons and touch catcher
// are hidden first. With the close button and the catcher hidden, the player gets them back only
// in finishReveal.
void kqSweepResultWnd::reveal(int rows) {
    m_animNode->stopAllActions();
    m_revealed = false;
    for (int i = 0; i < rows; ++i) m_items[i]->setVisible(false);
    for (engine::Node* n : std::initializer_list<engine::Node*>{m_btnSweedContinue, m_btnReset, m_buttonRow, m_btnClose, m_touchCatcher})
        setShown(n, false);
    if (engine::ScrollView* view = m_list ? m_list->getTableView() : nullptr) {
        // The list is locked so that a drag cannot disturb the offset that scrollOneRow builds on.
        view->setCanMove(false);
        view->setBounceable(false);
    }
    std::vector<engine::ActionPtr> steps;
    for (int i = 0; i < rows; ++i) {
        steps.push_back(engine::CallFunc::create([this, i] { revealRow(i); }));
        // Waits for exactly the row's own animation. With 3 cells the pops start after 1, 2 and 3
        // steps and each takes one, so the last ends at step 4, which is 1 + 3.
        steps.push_back(engine::DelayTime::create(kStep * (1 + static_cast<float>(m_items[i]->shownCells().size()))));
        steps.push_back(engine::CallFunc::create([this] { scrollOneRow(); }));
        // The last row ends the show at once in place of the pause that gives the other rows time
        // to scroll.
        if (i + 1 == rows)
            steps.push_back(engine::CallFunc::create([this] { finishReveal(); }));
        else
            steps.push_back(engine::DelayTime::create(kStep));
    }
    if (steps.empty()) {
        // With no rows there is no step to call finishReveal, so it is called here; otherwise the
        // close button would stay hidden.
        finishReveal();
        return;
    }
    m_animNode->runAction(engine::Sequence::create(steps).get());
}

// Runs as a queued step of reveal, with index inside the pool. The title pops at once and the
// cells follow, one kStep apart.
void kqSweepResultWnd::revealRow(int index) {
    kqLevelSweepAward& row = *m_items[index];
    row.setVisible(true);
    if (engine::Label* title = row.shownTitle()) {
        title->setVisible(true);
        title->setScale(1);
        title->runAction(swPop(1.2f).get());
    }
    const std::vector<kqBalanceItem*> cells = row.shownCells();
    for (size_t k = 0; k < cells.size(); ++k) {
        // The scale is set back first, because a pop cut short by an earlier reveal could have
        // left the cell at another size. The pop then goes from 0.9 to 0.99 and back.
        cells[k]->setScale(kSwCellScale);
        cells[k]->runAction(engine::Sequence::create({engine::DelayTime::create(kStep * static_cast<float>(k + 1)),
                                                      engine::ScaleTo::create(kStep / 2, kSwCellScale * 1.1f),
                                                      engine::ScaleTo::create(kStep / 2, kSwCellScale)})
                                .get());
    }
}

void kqSweepResultWnd::scrollOneRow() {
    engine::ScrollView* view = m_list ? m_list->getTableView() : nullptr;
    if (!view) return;
    const engine::Vec2 at = view->getContentOffset();
    // The offset rises towards 0, the end of the list, and is held there. In a view 346 high with
    // 900 of content, an offset of -554 goes to -329, then -104, then 0 instead of 121.
    view->setContentOffsetInDuration({at.x, std::min(at.y + m_rowScroll, 0.0f)}, kStep);
}

// The window's own buttons come last, so finishButtons has the final word on what is shown.
void kqSweepResultWnd::finishReveal() {
    m_revealed = true;
    setShown(m_btnClose, true);
    setShown(m_touchCatcher, true);
    if (engine::ScrollView* view = m_list ? m_list->getTableView() : nullptr) {
        view->setCanMove(true);
        view->setBounceable(true);
    }
    finishButtons();
}

// Ends the queued steps only. Pops already started run on their own titles and cells. The test
// allows a call before initSweepLayout has made the node.
void kqSweepResultWnd::stopReveal() {
    if (m_animNode) m_animNode->stopAllActions();
}

void kqSweepResultWnd::doDestroy() { stopReveal(); }

// ---- kqLevelSweepWnd ----------------------------------------------------------------------------

engine::RefPtr<kqLevelSweepWnd> kqLevelSweepWnd::create() {
    auto wnd = engine::make<kqLevelSweepWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqLevelSweepWnd::init() {
    if (!initSweepLayout()) return false;
    onClick(m_btnReset, [this] { onResetEliteLevel(); });
    setHideCallback([this] { onHideCallback(); });
    // The answer to a purchase of tries arrives as this event, and updateSweep then swaps the
    // buttons.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { updateSweep(); }, kqGameEvent::Event_ResetEliteLevel_Ack);
    return true;
}

// The level and event are stored before showRewards, since finishButtons reads them and may run
// within that call.
void kqLevelSweepWnd::refresh(int mode, int force, int level, const Json& rewards, std::optional<double> roleExp,
                              std::optional<std::string> event) {
    m_levelMode = mode;
    m_forceId = force;
    m_levelId = level;
    m_eventId = std::move(event);
    showRewards(rewards, false, roleExp, kRowScroll);
}

// Two rows mean one round plus the extra row, so one round passes the limit and two rounds, with 3
// rows, do not. Used-up tries are tested last and override this: the reset button then shows even
// after a batch or with an event waiting.
void kqLevelSweepWnd::finishButtons() {
    // A batch of rounds offers no continue; one round does unless an event waits.
    const bool offer = m_sweepCount <= 2 && !m_eventId;
    setShown(m_btnSweedContinue, offer);
    setShown(m_buttonRow, offer);
    setShown(m_btnReset, false);
    if (kqLevelRules::triesUsedUp(m_levelMode, m_forceId, m_levelId)) {
        setShown(m_btnSweedContinue, false);
        setShown(m_btnReset, true);
        setShown(m_buttonRow, true);
    }
}

// refuseSingleSweep stops the request when it returns true. The repeat is always for one round,
// whatever the first sweep was.
void kqLevelSweepWnd::onContinueSweep() {
    if (kqLevelRules::refuseSingleSweep(m_levelMode, m_forceId, m_levelId)) return;
    kqNetMsgWarPath::SaoDang_Req(m_levelMode, m_forceId, m_levelId, 1);
}

void kqLevelSweepWnd::onResetEliteLevel() { kqLevelRules::askBuyTries(m_levelMode, m_forceId, m_levelId); }

// Changes nothing in normal mode or for a negative mode. Otherwise exactly one of continue and
// reset is shown, by whether tries are left, and the row around them is made visible.
void kqLevelSweepWnd::updateSweep() {
    if (m_levelMode == ELevelMode::ELevelMode_Normal || m_levelMode < 0) return;
    const bool usedUp = kqLevelRules::triesUsedUp(m_levelMode, m_forceId, m_levelId);
    setShown(m_btnSweedContinue, !usedUp);
    setShown(m_btnReset, usedUp);
    setShown(m_buttonRow, true);
}

// A waiting event replaces the return to the level dialog: it is sent and nothing is reopened
// here.
void kqLevelSweepWnd::onHideCallback() {
    stopReveal();
    if (m_eventId) {
        if (g_GameEventMgr) g_GameEventMgr->sendEvent(*m_eventId);
        return;
    }
    // Copied to locals so that the callback does not depend on this window, which is closing.
    const int m = m_levelMode, f = m_forceId, l = m_levelId;
    onWndStack([m, f, l](kqWndStack& stack) { kqWnd::showLevelDialog(stack, m, f, l); });
}

// The event is removed here and the base then stops the reveal; leaving out either would let a
// callback reach a destroyed window.
void kqLevelSweepWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_ResetEliteLevel_Ack);
    kqSweepResultWnd::doDestroy();
}

namespace kqWnd {

void registerLevelSweepWnds(kqWndTable& table) {
    table.add({
        {LevelSweep, "kqLevelSweepWnd", kqMadeBy<kqLevelSweepWnd>, {}},
    });
}

void showLevelSweep(kqWndStack& stack, int levelMode, int forceId, int levelId, const Json& rewardData,
                    std::optional<double> roleExp, std::optional<std::string> eventId) {
    // The window must be open before it is filled; if the stack gives none, the answer is not
    // shown.
    if (auto* wnd = stack.openWnd<kqLevelSweepWnd>(LevelSweep))
        wnd->refresh(levelMode, forceId, levelId, rewardData, roleExp, std::move(eventId));
}

}  // namespace kqWnd
