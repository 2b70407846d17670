/*
 * Shows the tasks of one world event as a row of cards, together with eight gate pictures, and
 * starts the fight a card offers. The window's refresh takes a node id, reads that node's task
 * list from the world handler, makes or reuses the cards and hands each its entry, then repaints
 * the gates. A card's button checks that the task before it is won and opens the embattle screen
 * with a target built from the card's task. When the fight's result event arrives, the window
 * refreshes again with the node id it stored, so cards and gates follow the handler's data.
 */
#include "game/gamelogic/world/kqWorldTaskYuanzhengWnd.hpp"

#include <optional>
#include <string>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqRandomUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/world/kqWorldData.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamecore/world/kqWorldScreens.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {
// The window: the cards' place (1), the gates (2 to 9), the title plate (501, its label 1) and
// the close button (31). A card: background (1), food icon (2) and cost (3), name (4),
// description (5), fight button (6), stamp (7), arrow (8).
constexpr int kYwContent = 1, kYwFirstGate = 2, kYwTitle = 501, kYwClose = 31;
constexpr int kYcBg = 1, kYcFoodIcon = 2, kYcCost = 3, kYcName = 4, kYcDesc = 5, kYcFight = 6, kYcStamp = 7, kYcArrow = 8;
constexpr int kYwStrName = 400735, kYwStrGates = 400738, kYwStrNotYet = 500251, kYwStrWin = 600201, kYwStrRounds = 600202;
constexpr const char* kYwGates = "image/icon/yuanzheng/";
constexpr const char* kYwStampMask = "image/world/task/getitem2.jpg";

// Null while there is no player role or the role has no world handler, so callers test the result
// before use.
kqWorldHandler* ywWorld() { return g_Self ? g_Self->kWorldHandler.get() : nullptr; }

// The cast drops the fraction, so 12.0 from the JSON is written as "12" and not as "12.000000".
std::string ywWhole(double v) { return std::to_string(static_cast<long long>(v)); }

// A gate number of the server's data, or nothing outside 1 to 8.
std::optional<int> ywGate(const Json& list, size_t k) {
    if (!list.is_array() || k >= list.size() || !list[k].is_number()) return std::nullopt;
    // Numbers are read as double and then checked to be whole: 3.0 passes as 3, while 3.5, 0 and 9
    // give nothing. The caller can therefore use the result as a gate position without a further
    // range check.
    const double v = list[k].get<double>();
    if (v != static_cast<int>(v) || v < 1 || v > kqWorldTaskYuanzhengWnd::kGates) return std::nullopt;
    return static_cast<int>(v);
}
// Every picture under the node drawn grey, or in colour again.
void ywGrey(engine::Node* node, bool grey) {
    // Null is accepted, so refresh can pass a stamp the layout does not have.
    if (!node) return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setGray(grey);
    if (auto* slice = dynamic_cast<engine::Scale9Sprite*>(node)) slice->setGray(grey);
    // Children are visited whatever the node itself is, so pictures nested in plain containers are
    // reached too.
    for (const auto& c : node->getChildren()) ywGrey(c.get(), grey);
}
}  // namespace

// --- a card --------------------------------------------------------------------------------------------

engine::RefPtr<kqWorldTaskYuanzhengListItem> kqWorldTaskYuanzhengListItem::create(engine::Node* node) {
    // Without a layout node there is no card; the window's loop stops at that null.
    if (!node) return nullptr;
    auto item = engine::make<kqWorldTaskYuanzhengListItem>();
    item->setContentSize({kWidth, kHeight});
    item->setAnchorPoint({0, 0});
    item->addChild(node);
    item->m_bg = child<engine::Scale9Sprite>(node, kYcBg);
    item->m_costIcon = child<engine::Sprite>(node, kYcFoodIcon);
    item->m_cost = child<engine::Label>(node, kYcCost);
    item->m_name = child<engine::Label>(node, kYcName);
    ui::setTTFStroke(item->m_name);
    item->m_desc = child<engine::Label>(node, kYcDesc);
    item->m_btnFight = child<engine::ControlButton>(node, kYcFight);
    ui::setButtonStroke(item->m_btnFight);
    // The button's handler takes the bare pointer. A RefPtr captured here would let the card's own
    // button hold the card, a cycle that would keep both from being freed.
    kqWorldTaskYuanzhengListItem* self = item.get();
    onClick(item->m_btnFight, [self] { self->onFight(); });
    item->m_stamp = child<engine::Sprite>(node, kYcStamp);
    if (item->m_stamp)
        if (engine::RefPtr<engine::Texture> mask = engine::Director::getInstance()->getTextureCache()->addImage(kYwStampMask))
            item->m_stamp->setMaskTexture(mask.get());
    item->m_arrow = node->getChildByTag(kYcArrow);
    // The arrow pulses for as long as the card lives: one second up to full opacity, then 0.8
    // seconds down to 128, about half.
    if (item->m_arrow)
        item->m_arrow->runAction(engine::RepeatForever::create(
                                     engine::Sequence::create({engine::FadeTo::create(1, 255), engine::FadeTo::create(0.8f, 128)}))
                                     .get());
    return item;
}

// Only the value 1 counts as won; any other number leaves the task open.
bool kqWorldTaskYuanzhengListItem::won() const { return kqRecord::number(m_task, "Complete") == 1; }

// Safe to call repeatedly on the same card: every part that depends on the task is set both ways,
// shown or hidden, grey or coloured, so nothing of the former task stays behind.
void kqWorldTaskYuanzhengListItem::refresh(int nodeId, const Json& task, int index) {
    m_nodeId = nodeId;
    // The entry is copied, so the card keeps its own task when the handler's list changes later.
    // The event record below is only pointed to.
    m_task = task;
    m_index = index;
    m_record = getWorldEvent(ETaskEvent::ETaskEvent_Bgz, kqUtil::wholeNumber<int>(kqRecord::number(task, "TaskId")));
    if (m_bg) {
        // The frame picture follows the card's position, not its task: card 2 takes
        // scale9bg_2.png.
        m_bg->setTexture("image/shared/scale9bg_" + std::to_string(index) + ".png");
        m_bg->setPreferredSize({190, 264});
    }
    setVisible(true);
    // A task the event does not list has no cost and no text.
    setShown(m_costIcon, m_record != nullptr);
    setShown(m_cost, m_record != nullptr);
    if (m_costIcon) m_costIcon->setTexture("image/common/money_food.png");
    setText(m_cost, m_record ? ywWhole(kqRecord::number(*m_record, "needFood")) : std::string());
    // The event's name and the card's number word are two words.
    setText(m_name, getStringTable(kYwStrName) + " " + kqUtil::getNumberBig(index));
    // A gate that is missing or not a number becomes empty text while the comma stays: [3, 5]
    // reads "3,5" and [3] reads "3,".
    const Json& gates = kqRecord::at(task, "BgzIndex");
    auto gateText = [&](size_t k) {
        return gates.is_array() && k < gates.size() && gates[k].is_number() ? ywWhole(gates[k].get<double>()) : std::string();
    };
    setText(m_desc, m_record ? getStringTable(kYwStrWin) + ywWhole(kqRecord::number(*m_record, "winRoundNum")) +
                                   getStringTable(kYwStrRounds) + gateText(0) + "," + gateText(1) + getStringTable(kYwStrGates)
                             : std::string());
    const bool done = won();
    if (m_btnFight) m_btnFight->setEnabled(!done);
    setShown(m_stamp, done);
    // A won card is grey, its stamp in colour.
    ywGrey(this, done);
    // This has to come after the call on the whole card, which has just greyed the stamp along
    // with everything else.
    ywGrey(m_stamp, false);
    // The arrow leads on to the next card, so cards 1 to 3 show it and card 4 does not. The limit
    // is kTasks, not the length of the server's list.
    setShown(m_arrow, index < kTasks);
}

void kqWorldTaskYuanzhengListItem::onFight() {
    // Keeps the card alive until the method ends, even if opening the next screen makes the window
    // let go of its cards.
    engine::RefPtr<kqWorldTaskYuanzhengListItem> hold(this);
    // The first card has no task before it and skips the check. The others read the handler's list
    // as it is now, not the card's copy, so a win that arrived since the last refresh already
    // counts.
    if (m_index > 1) {
        const kqWorldHandler* w = ywWorld();
        const Json* tasks = w ? w->getWorldEventTaskList(m_nodeId) : nullptr;
        if (!tasks || !tasks->is_array()) return;
        // A task opens once the one before it in the server's list is won.
        const size_t before = static_cast<size_t>(m_index - 2);
        // Card 3 sits at place 2 of the list, so the task before it is at place 1, which is 3 - 2.
        // A list too short to hold that place is treated like a task not yet won.
        if (before >= tasks->size() || kqRecord::number((*tasks)[before], "Complete") != 1) {
            showToast(kYwStrNotYet);
            return;
        }
    }
    const kqWorldEventCfg* events = kqTables::find<kqWorldEventCfg>();
    const Json* table = events ? events->json.get() : nullptr;
    // The lineups come from the first row of the event table, whichever task the card shows.
    // Without a table or a lineup the button does nothing.
    const Json& lineups = table && table->is_array() && !table->empty() ? kqRecord::at((*table)[0], "npcList") : kqRecord::none();
    if (!lineups.is_array() || lineups.empty()) return;
    // One of the event's lineups at random (the client's own numbers, not a battle's).
    const int k = kqUtil::random(1, static_cast<int>(lineups.size()));
    Json target = Json::object();
    target["nodeId"] = m_nodeId;
    target["TaskId"] = kqRecord::at(m_task, "TaskId");
    // k counts from 1 while the target counts from 0: with k = 3 the index sent is 2, and the
    // lineup put in below is also lineups[2]. The two must stay in step, as they describe the same
    // enemy.
    target["enemyIndex"] = k - 1;
    target["FormationHeroInfo"] = {{"HeroList", lineups[static_cast<size_t>(k - 1)]}};
    kqScreens::show(kqShowEmbattleWorld{EMBATTLE_TYPE_YUANZHENG_TASK, std::move(target)});
}

// --- the window ------------------------------------------------------------------------------------------

engine::RefPtr<kqWorldTaskYuanzhengWnd> kqWorldTaskYuanzhengWnd::create() {
    auto wnd = engine::make<kqWorldTaskYuanzhengWnd>();
    wnd->initBase();
    // A window whose layout could not be loaded is dropped here, so callers have to expect null.
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqWorldTaskYuanzhengWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayoutName, m_reader);
    if (!root) return false;
    m_content = root->getChildByTag(kYwContent);
    if (engine::Node* plate = root->getChildByTag(kYwTitle)) ui::setTTFStroke(child<engine::Label>(plate, 1));
    // Layout tags 2 to 9 fill slots 0 to 7, which stand for gate positions 1 to 8. A picture the
    // layout lacks leaves its slot null.
    for (int i = 0; i < kGates; ++i) m_gates[static_cast<size_t>(i)] = child<engine::Sprite>(root, kYwFirstGate + i);
    m_btnClose = child<engine::ControlButton>(root, kYwClose);
    onClick(m_btnClose, [this] { hide(); });
    useBackground();
    // The handler holds a bare pointer to the window; doDestroy takes it out again by the same
    // owner.
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] { onCompleteTaskAck(); }, kqGameEvent::Event_World_YaunzhengFightResultAck);
    return true;
}

void kqWorldTaskYuanzhengWnd::doDestroy() { kqGameEventMgr::unregisterAllEvents(this); }

// Positions count from 1, slots from 0. The result is null outside the range and also for a
// picture the layout lacks, so callers test it.
engine::Sprite* kqWorldTaskYuanzhengWnd::gate(int position) const {
    return position >= 1 && position <= kGates ? m_gates[static_cast<size_t>(position - 1)] : nullptr;
}

void kqWorldTaskYuanzhengWnd::refresh(int nodeId) {
    // Stored before the checks below, so a later result event asks for this node even if it had no
    // list this time.
    m_nodeId = nodeId;
    const kqWorldHandler* w = ywWorld();
    const Json* tasks = w ? w->getWorldEventTaskList(nodeId) : nullptr;
    if (!tasks || !tasks->is_array()) return;
    // The cards are made again only when their number changes.
    if (m_items.size() != tasks->size() || !m_list) {
        for (auto& item : m_items) item->removeFromParent();
        m_items.clear();
        if (m_list && m_list->getTableView()) m_list->getTableView()->removeFromParent();
        m_list = nullptr;
        if (m_content) {
            const engine::Size area = m_content->getContentSize();
            m_list = kqTableViewHelper::create();
            if (engine::ScrollView* view = m_list->createTableView(area, area, 0, this)) m_content->addChild(view);
            for (size_t i = 0; i < tasks->size(); ++i) {
                engine::RefPtr<engine::Node> node = engine::LayoutReader::create()->readNodeGraphFromFile(kqWorldTaskYuanzhengListItem::kLayout);
                engine::RefPtr<kqWorldTaskYuanzhengListItem> item = kqWorldTaskYuanzhengListItem::create(node.get());
                // A card that cannot be made ends the loop with fewer cards than tasks. The sizes
                // then differ, so the next refresh builds the whole list anew.
                if (!item) break;
                item->refresh(nodeId, (*tasks)[i], static_cast<int>(i) + 1);
                m_list->addCell(item.get());
                m_items.push_back(item);
            }
            m_list->refreshTabelView();
            if (m_btnClose) m_list->setTouchPriority(m_btnClose->getTouchPriority());
        }
    }
    // Bounded by both sizes because the loop above may have stopped early. Cards just made are
    // filled a second time with the same entries.
    for (size_t i = 0; i < m_items.size() && i < tasks->size(); ++i) m_items[i]->refresh(nodeId, (*tasks)[i], static_cast<int>(i) + 1);
    // Asked for before refreshLevel, which reads the passed gates from this same handler.
    if (g_Self && g_Self->kYuanZhengHandler) g_Self->kYuanZhengHandler->refreshYuanzhengData();
    refreshLevel(*tasks);
}

void kqWorldTaskYuanzhengWnd::refreshLevel(const Json& tasks) {
    // Starting from the unknown picture wipes the gates drawn for an earlier node; the later steps
    // draw over it, so a won task's answer has the last word on a position.
    for (engine::Sprite* g : m_gates)
        if (g) g->setTexture(std::string(kYwGates) + "unknow.png");
    if (g_Self && g_Self->kYuanZhengHandler) {
        const std::vector<int>& passed = g_Self->kYuanZhengHandler->seqRankIndex();
        // The place in the list is the position and the value is the gate: {4, 2} draws icon4 at
        // position 1 and icon2 at position 2.
        for (size_t i = 0; i < passed.size() && i < m_gates.size(); ++i)
            if (m_gates[i] && passed[i] >= 1 && passed[i] <= kGates)
                m_gates[i]->setTexture(std::string(kYwGates) + "icon" + std::to_string(passed[i]) + ".png");
    }
    // Positions or gates outside 1 to 8 in the server's data are skipped.
    for (const Json& task : tasks) {
        if (kqRecord::number(task, "Complete") != 1) continue;
        // The two lists are read in pairs: BgzIndex [3, 5] with Answer [7, 1] puts icon7 at
        // position 3 and icon1 at position 5. If either half of a pair is unusable, only that pair
        // is skipped.
        for (size_t k = 0; k < 2; ++k) {
            const std::optional<int> at = ywGate(kqRecord::at(task, "BgzIndex"), k), gateNo = ywGate(kqRecord::at(task, "Answer"), k);
            if (at && gateNo)
                if (engine::Sprite* g = gate(*at)) g->setTexture(std::string(kYwGates) + "icon" + std::to_string(*gateNo) + ".png");
        }
    }
}
