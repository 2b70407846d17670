/*
 * Turns the world log into a scrolling list inside a drawer that slides in from the left edge. A
 * tap on expand either asks the server for the log or opens at once with the data held; the answer
 * arrives as Event_World_RefreshLog, and both ways end in onRefreshLog, which rebuilds the list
 * and starts the slide. While a slide runs, m_moving holds off further taps, and the callback at
 * its end clears it and swaps the buttons. Each row keeps its own copy of its entry and moves the
 * map to the area of its node when touched.
 */
#include "game/gamelogic/world/kqWorldLogWnd.hpp"

#include <algorithm>
#include <string>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/battle/kqBattleOutcome.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/rule/kqRuleWnds.hpp"
#include "game/gamelogic/world/kqNetMsgWorld.hpp"
#include "game/gamelogic/world/kqWorldWnd.hpp"
#include "game/gamelogic/world/kqWorldWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;

namespace {
// The row layout: background, time, name, touch button.
constexpr int kLogRowBg = 1, kLogRowTime = 2, kLogRowName = 3, kLogRowButton = 4;
// The drawer: background, expand, collapse, content, handle (its red mark), catcher; the rule
// group: rule button, info button.
constexpr int kDrawerBg = 1, kDrawerExpand = 2, kDrawerCollapse = 3, kDrawerContent = 4, kDrawerHandle = 5, kDrawerRedTag = 1,
              kDrawerCatcher = 6, kRuleButton = 1, kInfoButton = 2;
constexpr int kCatcherPriority = -13;
constexpr int kLogStrTask = 400728, kStrCityBy = 400732, kStrCityLost = 400729, kStrCityWon = 400725, kLogStrRobbed = 400731;
constexpr int kLogStrBgz = 400733, kLogStrCityBox = 400734, kLogStrDiamond = 400041, kLogStrGold = 400043, kLogStrFood = 400045;
constexpr float kLogMoveTest2 = 2500;  // MOVE_TEST_DELTA

// Null before there is a player or a world handler; callers test for it.
kqWorldHandler* logWorld() { return g_Self ? g_Self->kWorldHandler.get() : nullptr; }

// A missing field or one that is no string reads as empty text.
std::string logText(const Json& record, const char* key) {
    const Json& v = kqRecord::at(record, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}
}  // namespace

// EWorldLogType, as the server numbers its log kinds.
namespace EWorldLogType {
// background() also knows kinds 6 and 7, which have no name here: their line is the node's name
// alone.
inline constexpr int ResFight = 1, CityFight = 2, Task = 3, BgzTask = 4, CityBox = 5;
}

// --- a row ---------------------------------------------------------------------------------------------

engine::RefPtr<kqWorldLogListItem> kqWorldLogListItem::create(kqWorldWnd& map) {
    // The row keeps a plain pointer to the map, so the map must outlive it. Null is returned when
    // the layout can't be read.
    auto item = engine::make<kqWorldLogListItem>();
    item->m_map = &map;
    if (!item->init()) return nullptr;
    return item;
}

bool kqWorldLogListItem::init() {
    m_reader = engine::LayoutReader::create();
    engine::RefPtr<engine::Node> root = m_reader->readNodeGraphFromFile(kLayoutName);
    if (!root) return false;
    setContentSize({kWidth, kHeight});
    // Anchored at its lower left corner, so the list can place a row by the height of the rows
    // below it.
    setAnchorPoint({0, 0});
    setPosition({0, 0});
    addChild(root.get());
    m_bg = child<engine::Scale9Sprite>(root.get(), kLogRowBg);
    m_time = child<engine::Label>(root.get(), kLogRowTime);
    m_name = child<engine::Label>(root.get(), kLogRowName);
    m_button = child<engine::ControlButton>(root.get(), kLogRowButton);
    if (m_button) {
        // The list scrolls under a finger that slides.
        m_button->setSwallowsTouches(false);
        m_button->setMoveThreshold(kLogMoveTest2);
        onClick(m_button, [this] { onTouch(); });
    }
    return true;
}

const char* kqWorldLogListItem::background(int logType) {
    switch (logType) {
    case 1: return "image/world/worldlog/resfight.png";
    case 2: return "image/world/worldlog/cityfight.png";
    case 3: return "image/world/worldlog/finishTask.png";
    case 4: case 5: case 6: case 7: return "image/world/worldlog/secretpoint.png";
    default: return "";
    }
}

void kqWorldLogListItem::refresh(const Json* log) {
    // The entry is copied, so the row doesn't depend on the handler's list after this call. The
    // node is cleared first and set only when the table knows it, which leaves a row without a
    // known node deaf to touches.
    m_log = log ? *log : Json();
    m_worldNode = nullptr;
    if (!log) return;
    const rvWorldNodeRecord* node = kqWnd::worldNodeTable().getRecord(static_cast<int>(kqRecord::id(*log, "NodeId")));
    if (!node) return;
    m_worldNode = node;
    const int kind = kqUtil::wholeNumber<int>(kqRecord::number(*log, "LogType"));
    // A kind outside 1 to 7 draws no background.
    if (m_bg) {
        const std::string bg = background(kind);
        m_bg->setVisible(!bg.empty());
        if (!bg.empty()) {
            m_bg->setTexture(bg);
            m_bg->setPreferredSize({kWidth, 100});
        }
    }
    std::string line = node->name;
    const Json& extra = kqRecord::probe(*log, "ExtraInfo");
    switch (kind) {
    case EWorldLogType::Task: line += getStringTable(kLogStrTask); break;
    case EWorldLogType::CityFight:
        // ExtraInfo can be absent; the line then stays at the node's name. The closing bracket
        // after the player's name is added here, so the text of kStrCityBy and this line have to
        // be changed together.
        if (extra.is_object())
            line += getStringTable(kStrCityBy) + logText(extra, "PlayerName") + "]" +
                    getStringTable(kqRecord::number(extra, "Result") == EBattleResult::EBattleResult_fail ? kStrCityLost : kStrCityWon);
        break;
    case EWorldLogType::ResFight:
        if (extra.is_object()) {
            line += getStringTable(kLogStrRobbed);
            const double count = kqRecord::number(extra, "RobCount");
            // An amount is added only when something was taken. A count of 350 with the gold type
            // adds "350" and the gold text; a type that is neither gold nor diamond reads as food.
            if (count > 0) {
                const int type = kqUtil::wholeNumber<int>(kqRecord::number(extra, "RobType"));
                line += std::to_string(static_cast<long long>(count)) +
                        getStringTable(type == EAwardType_Gold ? kLogStrGold : type == EAwardType_Diamond ? kLogStrDiamond : kLogStrFood);
            }
        }
        break;
    case EWorldLogType::BgzTask: line += getStringTable(kLogStrBgz); break;
    case EWorldLogType::CityBox: line += getStringTable(kLogStrCityBox); break;
    default: break;
    }
    kqNodeKit::setText(m_name, line);
    // The last server time received, not moved on by the local clock.
    const double server = g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->qwServerTime() : 0;
    // The age is worked out once per refresh and doesn't tick while the drawer is open. With a
    // server time of 10000 and an event at 9400, it is 600 less TIME_DELT.
    kqNodeKit::setText(m_time, kqUtil::getPassTime(server - kqRecord::number(*log, "EventTm") - TIME_DELT));
}

// The map goes to the position of the node's area, not of the node itself. Both table lookups can
// fail, and then the touch does nothing.
void kqWorldLogListItem::onTouch() {
    if (!m_map || !m_worldNode) return;
    const rvWorldAreaRecord* area = kqWnd::worldAreaTable().getRecord(m_worldNode->areaId);
    if (!area) return;
    m_map->gotoPosition(static_cast<float>(area->pos.x), static_cast<float>(area->pos.y));
}

// --- the drawer --------------------------------------------------------------------------------------

kqWorldLogWnd::kqWorldLogWnd(engine::Node* root, engine::Node* ruleGroup, kqWorldWnd& map)
    : m_layer(root), m_ruleGroup(ruleGroup), m_map(map), m_listener(engine::Node::create()) {
    engine::Node* bg = root ? root->getChildByTag(kDrawerBg) : nullptr;
    m_btnExpand = child<engine::ControlButton>(root, kDrawerExpand);
    m_btnCollapse = child<engine::ControlButton>(root, kDrawerCollapse);
    m_content = root ? root->getChildByTag(kDrawerContent) : nullptr;
    engine::Node* handle = root ? root->getChildByTag(kDrawerHandle) : nullptr;
    m_redTag = handle ? handle->getChildByTag(kDrawerRedTag) : nullptr;
    if (m_redTag) {
        // The mark's scaling action is started while it is hidden, so showing it later takes no
        // more than making it visible.
        m_redTag->setVisible(false);
        kqUIEffect::createNotifyTagScaleAction(m_redTag);
    }
    // The catcher lies in the content, which shows only while the drawer is open.
    if (auto* catcher = child<engine::ControlButton>(m_content, kDrawerCatcher)) catcher->setTouchPriority(kCatcherPriority);
    m_ruleBtn = child<engine::ControlButton>(ruleGroup, kRuleButton);
    m_infoBtn = child<engine::ControlButton>(ruleGroup, kInfoButton);
    if (m_infoBtn) {
        m_infoBtn->addHandler(engine::eventMask(engine::ControlEvent::TouchDown), [this](engine::Control*, engine::ControlEvent) { onTouchDown(); });
        // The info text stays up only while the button is held. All three ways a touch can end are
        // handled, or the text would remain after a finger slid off or the touch was cancelled.
        m_infoBtn->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside) | engine::eventMask(engine::ControlEvent::TouchUpOutside) |
                                  engine::eventMask(engine::ControlEvent::TouchCancel),
                              [this](engine::Control*, engine::ControlEvent) { onTouchEnd(); });
    }
    onClick(m_ruleBtn, [this] { onRule(); });
    onClick(m_btnExpand, [this] { onExpand(); });
    onClick(m_btnCollapse, [this] { onCollapse(); });
    // The background's width as scaled by itself and by the root: 400 wide at scales 1 and 0.8
    // gives 320, so the closed drawer stands at x = -320. It must be known before
    // immediateCollapse, which uses it.
    m_collapseWidth = bg && root ? bg->getContentSize().width * bg->getScaleX() * root->getScaleX() : 0;
    immediateCollapse();
    // The listener node serves as the key of this registration. The handler captures this, so it
    // has to be removed before the drawer goes away.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(m_listener.get(), [this] { onRefreshLog(); }, kqGameEvent::Event_World_RefreshLog);
}

kqWorldLogWnd::~kqWorldLogWnd() { free(); }

// Can be called more than once: the listener is dropped the first time, and later calls, the
// destructor's among them, find nothing to unregister.
void kqWorldLogWnd::free() {
    if (g_GameEventMgr && m_listener) g_GameEventMgr->unregisterEvent(m_listener.get(), kqGameEvent::Event_World_RefreshLog);
    m_listener = nullptr;
}

// The content is already visible while the drawer slides, so m_moving is needed to tell a drawer
// at rest from one on its way in or out.
bool kqWorldLogWnd::isOpen() const { return m_content && m_content->isVisible() && !m_moving; }

void kqWorldLogWnd::immediateCollapse() {
    setShown(m_btnExpand, true);
    setShown(m_btnCollapse, false);
    if (m_layer) {
        // This also drops the callback of a slide under way. That callback would have cleared
        // m_moving and set the buttons, so both are done by hand here.
        m_layer->stopAllActions();
        m_layer->setPosition({-m_collapseWidth, m_layer->getPosition().y});
    }
    m_moving = false;
    setShown(m_ruleGroup, true);
    setShown(m_content, false);
}

void kqWorldLogWnd::refresh() {
    // The rows are taken out of the old list before it is dropped, because they are kept in
    // m_items and used again. This happens before the data is tested, so a missing log leaves an
    // empty drawer rather than old rows.
    for (auto& item : m_items) item->removeFromParent();
    if (m_tableView) m_tableView->removeFromParent();
    m_tableView = nullptr;
    m_shown = 0;
    const kqWorldHandler* w = logWorld();
    const Json& list = w ? w->getWorldLogData() : kqRecord::none();
    if (!list.is_array() || !m_content) return;
    const size_t n = list.size();
    const engine::Size view = m_content->getContentSize();
    m_tableView = engine::ScrollView::create(view);
    m_tableView->setDirection(engine::ScrollDirection::Vertical);
    m_tableView->setContentSize({view.width, kRowHeight * static_cast<float>(n)});
    m_tableView->setPosition({0, 0});
    m_tableView->setTouchPriority(kCatcherPriority);
    m_content->addChild(m_tableView.get());
    // The store of rows only grows. After a log of 30 entries, one of 10 uses the first ten rows
    // and leaves the rest unattached.
    while (m_items.size() < n) {
        engine::RefPtr<kqWorldLogListItem> item = kqWorldLogListItem::create(m_map);
        if (!item) return;
        m_items.push_back(item);
    }
    engine::Node* container = m_tableView->getContainer();
    // With three entries the rows stand at 2, 1 and 0 row heights, as y grows upward.
    for (size_t i = 0; i < n; ++i) {
        m_items[i]->refresh(&list[i]);
        // The first entry on top.
        m_items[i]->setPosition({0, kRowHeight * static_cast<float>(n - 1 - i)});
        container->addChild(m_items[i].get());
    }
    m_shown = n;
    // Opens the list at its upper end, where the first entry is.
    m_tableView->setContentOffset(m_tableView->minContainerOffset());
}

void kqWorldLogWnd::onExpand() {
    // A tap during a slide is ignored. When a request goes out, nothing moves until its answer
    // raises the event. A log received empty is an array, not null, so it isn't asked for again
    // without a notice.
    if (m_moving) return;
    kqWorldHandler* w = logWorld();
    if (!w) return;
    // Asked for when none was received, or when the server announced new entries.
    if (w->getWorldLogData().is_null() || w->hasNotice(kqWorldHandler::Notice::Log))
        kqNetMsgWorld::GetWorldLog_Req();
    else
        onRefreshLog();
}

// Runs as the event's handler too, so the drawer opens whenever the event is raised, not just
// after a tap. The content is shown before the slide so that the rows come in with it.
void kqWorldLogWnd::onRefreshLog() {
    refresh();
    setShown(m_ruleGroup, false);
    setShown(m_map.lblInfo(), false);
    setShown(m_content, true);
    // Tested before m_moving is set: without a layer no callback would ever clear it again, and
    // the drawer would stop answering.
    if (!m_layer) return;
    m_moving = true;
    m_layer->stopAllActions();
    // Open means x = 0, and the height is kept. The buttons change places only on arrival, so
    // collapse can't be tapped halfway.
    m_layer->runAction(engine::Sequence::create({engine::MoveTo::create(kSlideTime, {0, m_layer->getPosition().y}), engine::CallFunc::create([this] {
                                                     m_moving = false;
                                                     setShown(m_btnExpand, false);
                                                     setShown(m_btnCollapse, true);
                                                 })})
                           .get());
}

void kqWorldLogWnd::onCollapse() {
    if (m_moving || !m_layer) return;
    m_moving = true;
    m_layer->stopAllActions();
    // The opening slide in reverse: the content stays visible until the drawer is out of the way,
    // then it is hidden and the rule group returns.
    m_layer->runAction(engine::Sequence::create({engine::MoveTo::create(kSlideTime, {-m_collapseWidth, m_layer->getPosition().y}),
                                                 engine::CallFunc::create([this] {
                                                     m_moving = false;
                                                     setShown(m_btnExpand, true);
                                                     setShown(m_btnCollapse, false);
                                                     setShown(m_ruleGroup, true);
                                                     setShown(m_content, false);
                                                 })})
                           .get());
}

void kqWorldLogWnd::onRule() {
    onWndStack([](kqWndStack& stack) { kqWnd::showRuleWnd(stack, RuleType_World); });
}

// The info label belongs to the map; onRefreshLog hides it as well, so it can't stay up over an
// opening drawer.
void kqWorldLogWnd::onTouchDown() { setShown(m_map.lblInfo(), true); }

void kqWorldLogWnd::onTouchEnd() { setShown(m_map.lblInfo(), false); }
