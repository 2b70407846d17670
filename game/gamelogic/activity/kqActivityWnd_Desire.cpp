/*
 * Runs the wish wheel, from the paid request to the pointer's stop and the display of the awards.
 * begin checks the period and the diamonds, notes the run type and sends the request; the answer's
 * event reaches toTurn, which starts the single or the ten-turn show. Both turn the pointer
 * through spin, which remembers the stop angle in m_preAngle for the next turn. While m_touchFlag
 * is set, onFrame lights the slot under the pointer. The callbacks queued on the pointer and the
 * board use this page, so free must stop them before it is deleted.
 */
#include "game/gamelogic/activity/kqActivityWnd_Desire.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqRandomUtil.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamecore/shop/kqGiftHandler.hpp"
#include "game/gamecore/shop/kqNetMsgGift.hpp"
#include "game/gamelogic/widgets/cell/kqTbItem.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using kqNodeKit::child;
using kqNodeKit::setShown;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kStrRunClosed = 500080;
constexpr float kSlotScale = 0.65f, kResultScale = 0.8f, kResultRestScale = 0.7f, kPulseScale = 1.2f, kStepSeconds = 0.2f;
constexpr float kEaseRate = 2;
constexpr engine::Vec2 kEffectPos{228, 228};
// Degrees a stop keeps from its sector's borders.
constexpr int kBorderKeep = 3, kSector = 45;
// The pointer draws above every cell of the wheel.
constexpr int kPointerZ = 100;

// This record holds the offer (slots, prices, periods) and runInfo the result of a run. Both are
// looked up again at each use, because a new answer can replace them between two steps of an
// animation.
const Json& slotInfo() { return g_GameData ? kqRecord::at(*g_GameData, "SlotMachineInfo") : kqRecord::none(); }
const Json& runInfo() { return g_GameData ? kqRecord::at(*g_GameData, "SlotMachineRun") : kqRecord::none(); }

std::string timeText(const Json& record, const char* key) {
    const Json& v = kqRecord::at(record, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

// A count that toTurn compares with m_shownRuns to tell a new result from a repeated event;
// without a role it is 0.
int storedRuns() {
    const kqGiftHandler* gifts = g_Self ? g_Self->kGiftHandler.get() : nullptr;
    return gifts ? gifts->slotMachineRuns() : 0;
}

void styleTurnButton(engine::ControlButton* button) {
    if (!button) return;
    ui::setButtonStroke(button, engine::Color3B::white(), 22, BTN_YELLOW_STOKE_COLOR);
    button->setZoomOnTouchDown(true);
    button->setSwallowsTouches(false);
    button->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
}

void setIconOpacity(kqTbItem* cell, uint8_t opacity) {
    if (cell && cell->icon()) cell->icon()->setOpacity(opacity);
}

// The cell of the layout place `tag` of `parent`, in the place's stead and centred on it.
engine::RefPtr<kqTbItem> cellAt(engine::Node* parent, int tag, kqTableViewHelper& cells, bool loaded, std::optional<int> priority,
                                float scale) {
    engine::Node* place = parent ? parent->getChildByTag(tag) : nullptr;
    // A layout is read only when the place exists, and a failure here returns null with the
    // layout's own node left where it was.
    engine::RefPtr<engine::Node> layout = loaded && place ? cells.readLayoutNode() : nullptr;
    engine::RefPtr<kqTbItem> cell = layout ? kqTbItem::create(layout.get(), priority) : nullptr;
    if (!cell) return nullptr;
    cell->setAnchorPoint({0.5f, 0.5f});
    cell->setScale(scale);
    cell->setPosition(place->getPosition());
    parent->addChild(cell.get(), place->getLocalZOrder());
    // The place goes last, because its position and draw order are still needed above and removal
    // may free it.
    place->removeFromParent();
    return cell;
}

}  // namespace

// Stop angles are drawn through m_draw, so the source of the numbers can be exchanged without
// touching the spin.
kqActivityWnd_Desire::kqActivityWnd_Desire() : m_draw([](int low, int high) { return kqUtil::random(low, high); }) {}
kqActivityWnd_Desire::~kqActivityWnd_Desire() = default;

// Slots, results and rows are numbered from 1, as in the records; a number out of range gives
// null, so a bad slot number in a result is skipped by callers that test for it.
kqTbItem* kqActivityWnd_Desire::slotCell(int k) const { return k >= 1 && k <= kSlots ? m_slots[static_cast<size_t>(k - 1)].get() : nullptr; }
kqTbItem* kqActivityWnd_Desire::resultCell(int k) const {
    return k >= 1 && k <= kResults ? m_results[static_cast<size_t>(k - 1)].get() : nullptr;
}
engine::Node* kqActivityWnd_Desire::rankRow(int k) const { return k >= 1 && k <= kRows ? m_rows[static_cast<size_t>(k - 1)] : nullptr; }
engine::Label* kqActivityWnd_Desire::rowName(int k) const { return child<engine::Label>(rankRow(k), kTagRowName); }
engine::Label* kqActivityWnd_Desire::rowValue(int k) const { return child<engine::Label>(rankRow(k), kTagRowValue); }

void kqActivityWnd_Desire::create(engine::Node* layer, engine::ControlButton* priorityButton) {
    m_layer = layer;
    // A result held before the page was made is no spin of this page.
    m_shownRuns = storedRuns();
    if (!layer) return;
    // Stays empty when there is no sign-in button, and the cells are then made without a given
    // priority.
    std::optional<int> priority;
    if (priorityButton) priority = priorityButton->getTouchPriority();
    engine::RefPtr<kqTableViewHelper> cells = kqTableViewHelper::create();
    const bool loaded = cells->loadLayoutFile(kCellLayout);

    m_wheel = layer->getChildByTag(kTagWheel);
    if (m_wheel) {
        if (engine::Node* bg = m_wheel->getChildByTag(kTagWheelBg)) {
            m_effect = createUIAnimation2();
            m_effect->refresh(std::string(kEffect) + ".json", std::string(kEffect) + ".atlas");
            m_effect->setAnimation("animation", true);
            m_effect->setPosition(kEffectPos);
            // Hidden until a ten-turn run shows it; endTen hides it again.
            m_effect->setVisible(false);
            bg->addChild(m_effect.get());
        }
        for (int s = 1; s <= kSlots; ++s)
            m_slots[static_cast<size_t>(s - 1)] = cellAt(m_wheel, kTagSlotFirst + s - 1, *cells, loaded, priority, kSlotScale);
        m_pointer = child<engine::Sprite>(m_wheel, kTagPointer);
        // The cells were added with their places' draw orders, so the pointer is raised to stay
        // above them.
        if (m_pointer) m_pointer->setLocalZOrder(kPointerZ);
    }

    m_rankPanel = layer->getChildByTag(kTagRank);
    m_lbDate = child<engine::Label>(m_rankPanel, kTagDate);
    ui::setTTFStroke(m_lbDate);
    for (int k = 1; k <= kRows; ++k) {
        engine::Node* row = m_rankPanel ? m_rankPanel->getChildByTag(kTagRowFirst + k - 1) : nullptr;
        m_rows[static_cast<size_t>(k - 1)] = row;
        // Rows start hidden and appear when refreshRank has an entry for them, so an empty ranking
        // shows no blank lines.
        setShown(row, false);
        for (int tag : {1, kTagRowName, kTagRowValue}) ui::setTTFStroke(child<engine::Label>(row, tag));
    }

    m_board = layer->getChildByTag(kTagBoard);
    m_btnReturn = child<engine::ControlButton>(m_board, kTagReturn);
    for (int k = 1; k <= kResults; ++k) {
        engine::RefPtr<kqTbItem> cell = cellAt(m_board, kTagResultFirst + k - 1, *cells, loaded, priority, kResultScale);
        // The result cells are made once and used again by each ten-turn run; between runs they
        // stay in place under the hidden board.
        if (cell) cell->setVisible(false);
        m_results[static_cast<size_t>(k - 1)] = cell;
    }

    m_oneGroup = layer->getChildByTag(kTagOne);
    m_tenGroup = layer->getChildByTag(kTagTen);
    m_lbOnePrice = child<engine::Label>(m_oneGroup, kTagPrice);
    m_lbTenPrice = child<engine::Label>(m_tenGroup, kTagPrice);
    m_btnOne = child<engine::ControlButton>(m_oneGroup, kTagButton);
    m_btnTen = child<engine::ControlButton>(m_tenGroup, kTagButton);
    ui::setTTFStroke(m_lbOnePrice);
    ui::setTTFStroke(m_lbTenPrice);
    for (engine::ControlButton* b : {m_btnOne, m_btnTen, m_btnReturn}) styleTurnButton(b);
    kqNodeKit::onClick(m_btnOne, [this] { toBeginOne(); });
    kqNodeKit::onClick(m_btnTen, [this] { toBeginTen(); });
    kqNodeKit::onClick(m_btnReturn, [this] { toReturn(); });

    if (g_GameEventMgr) {
        // The layer, not the page, is the key of these registrations, and free has to pass the
        // same layer to remove them.
        g_GameEventMgr->registerEvent(layer, [this] { toTurn(); }, kqGameEvent::Event_WishTurn_Ack);
        g_GameEventMgr->registerEvent(layer, [this] { refreshRank(); }, kqGameEvent::Event_SlotMachineRank_Ack);
    }
}

bool kqActivityWnd_Desire::getTime(const std::string& start, const std::string& end) {
    return g_Self && g_Self->kSeasonHandler && g_Self->kSeasonHandler->isActivityPeriod(start, end);
}

// Puts the page back to its resting view, with the board closed and the run buttons and ranking
// shown, before the record is tested, so this happens even when no wheel data is held.
void kqActivityWnd_Desire::refresh() {
    setShown(m_board, false);
    setShown(m_rankPanel, true);
    setShown(m_oneGroup, true);
    setShown(m_tenGroup, true);
    const Json& info = slotInfo();
    if (!info.is_object()) return;
    const Json& list = kqRecord::at(info, "SlotAwardList");
    for (int s = 1; s <= kSlots; ++s) {
        kqTbItem* cell = slotCell(s);
        if (!cell) continue;
        // A slot the record lacks stays empty.
        if (!list.is_array() || static_cast<size_t>(s) > list.size()) {
            cell->refresh(std::nullopt, -1, std::nullopt);
            continue;
        }
        const Json& award = kqRecord::at(list[static_cast<size_t>(s - 1)], "SlotItem");
        cell->refresh(kqRecord::intNumber(award, "AwardType"), kqRecord::intNumber(award, "AwardId"),
                      kqRecord::number(award, "AwardCount"));
        // Slots rest dim; onFrame brightens the one under the pointer during a run.
        setIconOpacity(cell, kIconDim);
    }
    kqNodeKit::setText(m_lbOnePrice, std::to_string(kqRecord::intNumber(info, "OneTimesDiamond")));
    kqNodeKit::setText(m_lbTenPrice, std::to_string(kqRecord::intNumber(info, "TenTimesDiamond")));
    // Grey is a look only: a press outside the run window still says why.
    const bool open = getTime(timeText(info, "StartTime"), timeText(info, "EndTime"));
    kqNodeKit::setGray(m_btnOne, !open);
    kqNodeKit::setGray(m_btnTen, !open);
    kqNodeKit::setText(m_lbDate, kqUtil::SprintfMMDDCh(timeText(info, "StartTime")) + " - " +
                                     kqUtil::SprintfMMDDCh(timeText(info, "EndTime")));
    refreshRank();
}

// Without a ranking record the rows keep what they showed. With one, the rows are hidden first, so
// a shorter list leaves no old entries below it.
void kqActivityWnd_Desire::refreshRank() {
    const Json& rank = g_GameData ? kqRecord::at(*g_GameData, "WishTurnRankListInfo") : kqRecord::none();
    if (!rank.is_object()) return;
    for (engine::Node* row : m_rows) setShown(row, false);
    size_t k = 0;
    // Past the tenth entry there is no row.
    kqRecord::forEach(kqRecord::at(rank, "SlotMachineRankList"), [&](const Json& entry) {
        if (k >= m_rows.size()) return;
        // The index moves on even when the row is missing from the layout, so later entries still
        // land on the row of their own rank.
        engine::Node* row = m_rows[k++];
        if (!row) return;
        kqNodeKit::setText(child<engine::Label>(row, kTagRowName), timeText(entry, "RoleName"));
        // A total sent as text is shown unchanged; otherwise it is read as a whole number.
        const Json& total = kqRecord::at(entry, "Total");
        kqNodeKit::setText(child<engine::Label>(row, kTagRowValue),
                           total.is_string() ? total.get<std::string>() : std::to_string(kqRecord::intNumber(entry, "Total")));
        row->setVisible(true);
    });
}

void kqActivityWnd_Desire::toBeginOne() { begin(1); }
void kqActivityWnd_Desire::toBeginTen() { begin(10); }

// A run type of 1 means one turn and other values mean ten. The period is tested before the price,
// so a closed wheel gives the closed message and does not offer diamonds.
void kqActivityWnd_Desire::begin(int runType) {
    const Json& info = slotInfo();
    if (!getTime(timeText(info, "StartTime"), timeText(info, "EndTime"))) {
        if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrRunClosed));
        return;
    }
    // Without game data the holding counts as 0, so a positive price leads to the diamond tip and
    // no request is sent.
    const double held = g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "MoneyDiamond") : 0;
    // A price equal to the diamonds held is paid.
    if (kqRecord::number(info, runType == 1 ? "OneTimesDiamond" : "TenTimesDiamond") > held) {
        onWndStack([](kqWndStack& stack) { kqWnd::popupTipBuyDiamond(stack); });
        return;
    }
    // Kept for toTurn, whose event brings no run type; it decides which of the two shows the
    // answer starts.
    m_runType = runType;
    // Ten turns go as 2.
    kqNetMsgGift::SlotMachineRun_Req(runType == 1 ? 1 : 2);
}

void kqActivityWnd_Desire::toTurn() {
    // The daily refresh raises this event too, without a run: only a result not yet shown spins.
    const int runs = storedRuns();
    if (!runInfo().is_object() || runs == m_shownRuns) return;
    // Marked before the show starts, so a second event for the same run cannot spin again. A
    // result whose show returns early, for example with an empty award list, counts as shown too.
    m_shownRuns = runs;
    if (m_runType == 1) toTurnOne();
    else toTurnTen();
}

// Slot 1 covers 0 to 45 degrees and is drawn between 3 and 42; slot 3 covers 90 to 135 and is
// drawn between 93 and 132. The margin keeps the pointer from stopping on a border, where the slot
// it shows would be in doubt.
int kqActivityWnd_Desire::drawStopAngle(int slot) const {
    return m_draw(kSector * (slot - 1) + kBorderKeep, kSector * slot - kBorderKeep);
}

// The turn is relative, so the last stop is taken off. From 20 to a stop at 110 with 720 full
// degrees it turns 810 and ends at 830, which is 110 again after two rounds. A stop lower than the
// last one just shortens the turn. fullTurns must be a multiple of 360, or the pointer ends beside
// the won slot.
void kqActivityWnd_Desire::spin(float fullTurns, int slot, bool eased) {
    if (!m_pointer) return;
    const int stop = drawStopAngle(slot);
    engine::RefPtr<engine::ActionInterval> turn = engine::RotateBy::create(kSpinSeconds, fullTurns + static_cast<float>(stop - m_preAngle));
    if (eased) turn = engine::EaseInOut::create(turn, kEaseRate);
    m_pointer->runAction(turn.get());
    // Set when the turn starts, not when it ends, so the value is right only if the turn is
    // allowed to finish.
    m_preAngle = stop;
}

void kqActivityWnd_Desire::setTurnsEnabled(bool on) {
    if (m_btnOne) m_btnOne->setEnabled(on);
    if (m_btnTen) m_btnTen->setEnabled(on);
}

void kqActivityWnd_Desire::toTurnOne() {
    const Json& won = kqRecord::at(runInfo(), "SlotAwardList");
    // A run without its slot has nowhere to stop.
    if (!won.is_array() || won.empty() || !m_pointer) return;
    // Both buttons stay off until the pointer stops; a second run in between would add its
    // rotation to the one in progress.
    setTurnsEnabled(false);
    m_touchFlag = true;
    spin(kOneTurnDegrees, kqRecord::intNumber(won[0], "SoltType"), true);
    // This sequence runs beside the rotation on the same node and waits the same kSpinSeconds, so
    // its callback comes as the pointer stops. The ranking and the award list are held back until
    // then, so they do not give the result away early.
    m_pointer->runAction(engine::Sequence::create({engine::DelayTime::create(kSpinSeconds), engine::CallFunc::create([this] {
                                                      setTurnsEnabled(true);
                                                      refreshRank();
                                                      if (g_Self) g_Self->endShowAwardGetList();
                                                      m_touchFlag = false;
                                                  })})
                             .get());
}

// The run buttons are hidden with their groups instead of disabled, and the return button is
// locked until endTen so that the board cannot be left halfway through.
void kqActivityWnd_Desire::toTurnTen() {
    const Json& won = kqRecord::at(runInfo(), "SlotAwardList");
    if (!won.is_array() || won.empty() || !m_board) return;
    setShown(m_oneGroup, false);
    setShown(m_tenGroup, false);
    setShown(m_rankPanel, false);
    setShown(m_board, true);
    if (m_btnReturn) m_btnReturn->setEnabled(false);
    for (auto& cell : m_results) setShown(cell.get(), false);
    m_touchFlag = true;
    setShown(m_effect.get(), true);
    // A short list stops on its last slot and reveals what it holds.
    const int count = static_cast<int>(std::min<size_t>(won.size(), kResults));
    // The whole show is one sequence on the board. The spin step only starts the rotation and ends
    // at once, so the delays count from the start of the spin: result k appears after
    // kTenRevealFirst + (k - 1) * kTenRevealStep seconds.
    std::vector<engine::ActionPtr> steps;
    // The slot number is copied into the callback, so the step needs no reference into the run
    // record when it later executes.
    steps.push_back(engine::CallFunc::create([this, slot = kqRecord::intNumber(won[static_cast<size_t>(count - 1)], "SoltType")] {
        spin(kTenTurnDegrees, slot, false);
    }));
    steps.push_back(engine::DelayTime::create(kTenRevealFirst));
    // Steps are queued for kResults results even when the list is shorter; revealResult ignores
    // the surplus, and endTen comes at the same time either way.
    for (int k = 1; k <= kResults; ++k) {
        if (k > 1) steps.push_back(engine::DelayTime::create(kTenRevealStep));
        steps.push_back(engine::CallFunc::create([this, k] { revealResult(k); }));
    }
    steps.push_back(engine::CallFunc::create([this] { endTen(); }));
    m_board->runAction(engine::Sequence::create(steps).get());
}

// Shows result k flying from its slot on the wheel to its place on the board. The record is read
// afresh, as this runs some time after toTurnTen queued it.
void kqActivityWnd_Desire::revealResult(int k) {
    const Json& won = kqRecord::at(runInfo(), "SlotAwardList");
    kqTbItem* cell = resultCell(k);
    if (!cell || !won.is_array() || static_cast<size_t>(k) > won.size() || !m_board) return;
    const Json& entry = won[static_cast<size_t>(k - 1)];
    const Json& award = kqRecord::at(entry, "SlotItem");
    cell->refresh(kqRecord::intNumber(award, "AwardType"), kqRecord::intNumber(award, "AwardId"), kqRecord::number(award, "AwardCount"));
    // The resting place has to be read before the cell is moved to the slot, since it is the
    // target of the MoveTo below.
    const engine::Vec2 home = cell->getPosition();
    kqTbItem* from = slotCell(kqRecord::intNumber(entry, "SoltType"));
    // Slot and result cell have different parents, so the position goes through world space. A
    // result with an unknown slot simply appears in its place.
    if (from && from->getParent()) cell->setPosition(m_board->convertToNodeSpace(from->getParent()->convertToWorldSpace(from->getPosition())));
    cell->stopAllActions();
    cell->setScale(kResultScale);
    // The cell flies for 0.2 seconds, then rests 0.2 seconds, because it is already at
    // kResultScale and the first ScaleTo changes nothing, and then shrinks from 0.8 to 0.7.
    cell->runAction(engine::Sequence::create({engine::MoveTo::create(kStepSeconds, home), engine::ScaleTo::create(kStepSeconds, kResultScale),
                                              engine::ScaleTo::create(kStepSeconds, kResultRestScale)})
                        .get());
    // The pulse is put on the slot's content, which returns to scale 1, so the cell's own
    // kSlotScale is left alone.
    if (engine::Node* content = from ? from->content() : nullptr)
        content->runAction(
            engine::Sequence::create({engine::ScaleTo::create(kStepSeconds, kPulseScale), engine::ScaleTo::create(kStepSeconds, 1)}).get());
}

// Clearing m_touchFlag freezes the light on the last slot reached, and the return button becomes
// usable now that the results have been revealed.
void kqActivityWnd_Desire::endTen() {
    m_touchFlag = false;
    if (m_btnReturn) m_btnReturn->setEnabled(true);
    setShown(m_effect.get(), false);
    refreshRank();
}

// Only switches what is visible; the awards, prices and ranking were kept up to date behind the
// board and need no redraw.
void kqActivityWnd_Desire::toReturn() {
    setShown(m_oneGroup, true);
    setShown(m_tenGroup, true);
    setShown(m_rankPanel, true);
    setShown(m_board, false);
}

void kqActivityWnd_Desire::onFrame() {
    if (!m_touchFlag || !m_pointer) return;
    // The rotation keeps growing over the runs, so it is reduced to one round first: 830 gives
    // 110, and 110 / 45 + 1 is slot 3. The remainder of a negative rotation is negative in C++, so
    // -50 is lifted to 310, which is slot 7.
    int turned = static_cast<int>(m_pointer->getRotation()) % 360;
    if (turned < 0) turned += 360;
    const int lit = turned / kSector + 1;
    for (int s = 1; s <= kSlots; ++s) setIconOpacity(slotCell(s), s == lit ? kIconLit : kIconDim);
}

// Has to come before the page is deleted. It copes with a page whose create returned early for
// want of a layer: the nodes are then null and no listener was registered.
void kqActivityWnd_Desire::free() {
    // The spins call back into this page, which goes with the window.
    for (engine::Node* n : {static_cast<engine::Node*>(m_pointer), m_board})
        if (n) n->stopAllActions();
    // The result cells run their own fly-in actions, which stopping the board's sequence does not
    // end.
    for (auto& cell : m_results)
        if (cell) cell->stopAllActions();
    if (g_GameEventMgr && m_layer) {
        g_GameEventMgr->unregisterEvent(m_layer, kqGameEvent::Event_WishTurn_Ack);
        g_GameEventMgr->unregisterEvent(m_layer, kqGameEvent::Event_SlotMachineRank_Ack);
    }
}
