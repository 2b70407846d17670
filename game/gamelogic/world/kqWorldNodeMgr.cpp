/*
 * Puts the markers of resource, city, task and event nodes on the world map and keeps them in step
 * with the world data. The manager walks the node table, makes markers for nodes in open areas and
 * hands them their state through reset and refresh. A tap runs from the marker's button through
 * the tap check to showInfo, which opens a window, sends a request or shows a toast. Server
 * answers reach the manager as game events or direct calls; it reads the answer held by the world
 * handler, finds the marker by node id and refreshes it.
 */
#include "game/gamelogic/world/kqWorldNodeMgr.hpp"

#include <cmath>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Log.hpp"
#include "engine/Scene.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/battle/kqBattleOutcome.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/world/kqNetMsgWorld.hpp"
#include "game/gamelogic/world/kqWorldWnd.hpp"
#include "game/gamelogic/world/kqWorldWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqTutorial.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::setShown;

namespace {
// Tags count within their parent, so the same numbers recur: the view is 1 under the template's
// root, button 1 and plate 2 sit under the view, name 1 and notify mark 2 under the plate.
constexpr int kNodeTagView = 1;
constexpr int kNodeTagButton = 1, kNodeTagPlate = 2, kNodeTagName = 1, kNodeTagNotify = 2;
// kTagHolderLevel is looked up inside the holder pop; the other tags here are children of the view
// itself, numbered on from its button and plate.
constexpr int kTagHarvestPop = 3, kTagNpcPop = 4, kTagHolderPop = 5, kTagHolderLevel = 1, kTagEffect = 6;
constexpr const char* kFightPlate = "ui/image/world/title_fight.png";
constexpr const char* kEffectSkeleton = "effect/spine/ui_shijielihua/ui_shijielihua.json";
constexpr const char* kEffectAtlas = "effect/spine/ui_shijielihua/ui_shijielihua.atlas";
// Two whole hours since the last harvest bring the harvest pop.
constexpr double kHarvestHours = 1;
constexpr int kStrComingSoon = 400412, kStrClueEvent = 400735, kStrBandits = 400736;

// Null without a lord or without its world handler; callers test the result before they use it.
kqWorldHandler* nodesWorld() { return g_Self ? g_Self->kWorldHandler.get() : nullptr; }
const Json* nodesWorldData() { return nodesWorld() ? nodesWorld()->getWorldData() : nullptr; }

// A fresh copy of a marker layout's view layer, taken off its template.
engine::RefPtr<engine::Node> readNodeView(const char* layout) {
    auto reader = engine::LayoutReader::create();
    engine::RefPtr<engine::Node> root = reader->readNodeGraphFromFile(layout);
    if (!root) return nullptr;
    // The counted reference has to be taken before removeFromParent, because leaving the root
    // drops the root's own hold on the view.
    engine::RefPtr<engine::Node> view(root->getChildByTag(kNodeTagView));
    if (!view) return nullptr;
    view->removeFromParent();
    if (auto* colour = dynamic_cast<engine::LayerColor*>(view.get())) colour->setOpacity(0);
    return view;
}

// One round is 20 up in a second and 20 down in the next. Both moves are relative and cancel out,
// so the endless repeat keeps the pop around the place the layout gave it.
void bobNodePop(engine::Node* pop) {
    if (!pop) return;
    pop->runAction(engine::RepeatForever::create(
                       engine::Sequence::create({engine::MoveBy::create(1, {0, 20}), engine::MoveBy::create(1, {0, -20})}))
                       .get());
}

// The mark starts hidden with its scale action already set up, so later code only has to switch
// its visibility.
void addNodeNotifyPulse(engine::Node* mark) {
    if (!mark) return;
    mark->setVisible(false);
    kqUIEffect::createNotifyTagScaleAction(mark);
}
}  // namespace

// --- what the markers share --------------------------------------------------------------------------

kqWorldNodeMarker::kqWorldNodeMarker(engine::Node* layer, kqWorldNodeMgr& mgr, const rvWorldNodeRecord& record)
    : m_layer(layer), m_mgr(mgr), m_record(record) {
    m_button = child<engine::ControlButton>(layer, kNodeTagButton);
    m_name = child<engine::Label>(layer ? layer->getChildByTag(kNodeTagPlate) : nullptr, kNodeTagName);
}

int kqWorldNodeMarker::nodeId() const { return m_record.templateId; }

// Also false without a world handler: the marker then hides at its next reset or refresh, and
// showInfo opens nothing.
bool kqWorldNodeMarker::areaOpen() const {
    const kqWorldHandler* w = nodesWorld();
    return w && w->isAreaOpen(m_record.areaId);
}

// Touch down and each move feed the finger's place to m_tap, and the click gets through to
// showInfo only if isTap still agrees. The handlers capture this, so the marker has to live as
// long as its button can be touched.
void kqWorldNodeMarker::bindButton() {
    if (!m_button) return;
    // A drag that starts on a marker still moves the map.
    m_button->setSwallowsTouches(false);
    m_button->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                         [this](engine::Control* c, engine::ControlEvent) { onTouchDown(static_cast<engine::ControlButton*>(c)->getTouchLocation()); });
    m_button->addHandler(engine::eventMask(engine::ControlEvent::TouchMove),
                         [this](engine::Control* c, engine::ControlEvent) { onTouchMove(static_cast<engine::ControlButton*>(c)->getTouchLocation()); });
    kqNodeKit::onClick(m_button, [this] {
        if (isTap()) showInfo();
    });
}

void kqWorldNodeMarker::onTouchDown(engine::Vec2 at) { m_tap.down(at); }

void kqWorldNodeMarker::onTouchMove(engine::Vec2 at) { m_tap.moved(at); }

// While the tutorial is guiding, a click counts whatever m_tap says, so a finger that slid a
// little does not lose the guided step.
bool kqWorldNodeMarker::isTap() const { return m_tap.touchDown || kqTutorial::isGuiding(); }

// --- resource and city markers ------------------------------------------------------------------------

std::string kqWorldNodeRes::platePicture(int nodeSubType) {
    // Whatever is neither diamond nor gold falls through to food, so a new sub type shows as food
    // until it gets a line here and in popPicture.
    if (nodeSubType == EAwardType_Diamond) return "ui/image/world/title_diamond.png";
    if (nodeSubType == EAwardType_Gold) return "ui/image/world/title_gold.png";
    return "ui/image/world/title_food.png";
}

std::string kqWorldNodeRes::popPicture(int nodeSubType) {
    if (nodeSubType == EAwardType_Diamond) return "ui/image/world/pop_diamond.png";
    if (nodeSubType == EAwardType_Gold) return "ui/image/world/pop_gold.png";
    return "ui/image/world/pop_food.png";
}

kqWorldNodeRes::kqWorldNodeRes(engine::Node* layer, kqWorldNodeMgr& mgr, const rvWorldNodeRecord& record)
    : kqWorldNodeMarker(layer, mgr, record) {
    ui::setButtonPicEx(m_button, record.getIconPath());
    m_plate = child<engine::Sprite>(layer, kNodeTagPlate);
    m_notify = m_plate ? m_plate->getChildByTag(kNodeTagNotify) : nullptr;
    addNodeNotifyPulse(m_notify);
    m_harvestPop = child<engine::Sprite>(layer, kTagHarvestPop);
    m_npcPop = layer->getChildByTag(kTagNpcPop);
    m_holderPop = layer->getChildByTag(kTagHolderPop);
    m_holderLevel = child<engine::Label>(m_holderPop, kTagHolderLevel);
    for (engine::Node* pop : {static_cast<engine::Node*>(m_harvestPop), m_npcPop, m_holderPop}) bobNodePop(pop);
    m_effectLayer = layer->getChildByTag(kTagEffect);
    // The skeleton is loaded once and its layer kept hidden until playEffect. A layout without the
    // effect tag leaves both members unset, which playEffect tests for.
    if (m_effectLayer) {
        m_effect = createUIAnimation2();
        m_effect->refresh(kEffectSkeleton, kEffectAtlas);
        m_effectLayer->addChild(m_effect.get());
        m_effectLayer->setVisible(false);
    }
    kqNodeKit::setText(m_name, record.name);
    bindButton();
}

// Takes the marker back to no state: entry dropped, pops hidden, plate shown. refresh begins here,
// so each state only has to switch on what it needs.
void kqWorldNodeRes::reset() {
    m_type = E_WORLD_NODE_STATE::kNone;
    m_info = Json();
    // A marker in no state opens nothing: it takes no tap until a state is given, and a drag
    // that starts on it still moves the map, which its button never kept to itself.
    if (m_button) m_button->setEnabled(false);
    setShown(m_plate, true);
    for (engine::Node* pop : {static_cast<engine::Node*>(m_harvestPop), m_npcPop, m_holderPop}) setShown(pop, false);
    setShown(m_layer.get(), areaOpen());
}

void kqWorldNodeRes::refresh(const Json* info, int state) {
    // This empties m_info before the entry is copied into it, so info must not point at the
    // marker's own m_info. The copy also means that the caller's entry need not outlive the call.
    reset();
    m_type = state;
    if (m_button) m_button->setEnabled(true);
    m_info = info ? *info : Json();
    setShown(m_notify, false);
    // The three resource states get a plate by sub type; the city states and the empty city get
    // the fight plate.
    const bool resource = state == E_WORLD_NODE_TYPE::E_SELF_OCCUPY_RES || state == E_WORLD_NODE_TYPE::E_PLAYER_OCCUPY_RES ||
                          state == E_WORLD_NODE_TYPE::E_NPC_OCCUPY_RES;
    if (m_plate) m_plate->setTexture(resource ? platePicture(m_record.nodeSubType) : std::string(kFightPlate));
    switch (state) {
    case E_WORLD_NODE_TYPE::E_SELF_OCCUPY_RES: {
        const double now = g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : 0;
        // Seconds since the last harvest less TIME_DELT, with a negative span counted as 0. At
        // 7199 seconds the whole hours are 1 and no pop shows; at 7200 they are 2, which is above
        // kHarvestHours.
        const double passed = std::floor(std::max(now - kqRecord::number(m_info, "LastGainTm") - TIME_DELT, 0.0));
        // From two whole hours on, not one.
        if (std::floor(passed / 3600) > kHarvestHours && m_harvestPop) {
            m_harvestPop->setTexture(popPicture(m_record.nodeSubType));
            m_harvestPop->setVisible(true);
        }
        break;
    }
    case E_WORLD_NODE_TYPE::E_SELF_OCCUPY_CITY:
        // The mark shows while BoxLeftTm is below 1: an entry with 0 is marked, one with 30 is
        // not.
        setShown(m_notify, kqRecord::number(m_info, "BoxLeftTm") < 1);
        break;
    case E_WORLD_NODE_TYPE::E_EMPTY:
    case E_WORLD_NODE_TYPE::E_NPC_OCCUPY_RES: setShown(m_npcPop, true); break;
    case E_WORLD_NODE_TYPE::E_PLAYER_OCCUPY_RES:
    case E_WORLD_NODE_TYPE::E_PLAYER_OCCUPY_CITY: {
        setShown(m_holderPop, true);
        // A city without its holder's record is an empty one.
        const Json& player = kqRecord::probe(m_info, "PlayerInfo");
        if (player.is_object())
            kqNodeKit::setText(m_holderLevel, "Lv." + std::to_string(kqUtil::wholeNumber<long long>(kqRecord::number(player, "Level"))));
        break;
    }
    default: break;
    }
    setShown(m_layer.get(), areaOpen());
}

// Acts on the state and entry that refresh stored. On an own resource a visible harvest pop turns
// the tap into a harvest request; otherwise the info window opens. Own cities and other players'
// resources send a request and open no window here. A state without a case does nothing. The
// result is false on every path, and the button's handler ignores it.
bool kqWorldNodeRes::showInfo() {
    if (!areaOpen()) return false;
    const int id = nodeId();
    switch (m_type) {
    case E_WORLD_NODE_TYPE::E_SELF_OCCUPY_RES:
        if (m_harvestPop && m_harvestPop->isVisible())
            kqNetMsgWorld::GainResource_Req(id);
        else
            onWndStack([&](kqWndStack& stack) { kqWnd::showWorldNodeResInfo(stack, m_record, m_info); });
        break;
    case E_WORLD_NODE_TYPE::E_SELF_OCCUPY_CITY: kqNetMsgWorld::GetOccupyCity_Req(id); break;
    case E_WORLD_NODE_TYPE::E_EMPTY:
    case E_WORLD_NODE_TYPE::E_NPC_OCCUPY_RES:
        onWndStack([&](kqWndStack& stack) { kqWnd::showWorldNodeEmpty(stack, m_record, m_info, m_type); });
        break;
    case E_WORLD_NODE_TYPE::E_PLAYER_OCCUPY_RES: kqNetMsgWorld::PlayerResource_Req(id); break;
    case E_WORLD_NODE_TYPE::E_PLAYER_OCCUPY_CITY:
        onWndStack([&](kqWndStack& stack) { kqWnd::showWorldPlayerCityInfo(stack, m_record, m_info); });
        break;
    default: break;
    }
    return false;
}

void kqWorldNodeRes::settagNotify(bool visible) { setShown(m_notify, visible); }

void kqWorldNodeRes::playEffect() {
    if (m_effect) m_effect->setAnimation("animation", false);
    if (m_effectLayer) m_effectLayer->setVisible(true);
    // The holder pop is preferred to the NPC pop, and a hidden one is never picked; with neither
    // visible only the skeleton effect plays.
    engine::Node* pop = m_holderPop && m_holderPop->isVisible() ? m_holderPop : m_npcPop && m_npcPop->isVisible() ? m_npcPop : nullptr;
    if (pop) {
        // The bob repeats forever and would go on moving the pop, so it is stopped before the grow
        // and the fade, which run one after the other for 0.4 seconds in all.
        pop->stopAllActions();
        pop->runAction(engine::Sequence::create({engine::ScaleTo::create(0.2f, 3), engine::FadeOut::create(0.2f)}).get());
    }
    if (m_effectLayer) {
        // Drops a hide still pending from an earlier play, which would otherwise cut this one
        // short; the layer then hides 0.8333 seconds from now.
        m_effectLayer->stopAllActions();
        m_effectLayer->runAction(engine::Sequence::create({engine::DelayTime::create(0.8333f), engine::Hide::create()}).get());
    }
}

// The state is the one the node had before it was taken, and it selects which held answer the
// result window gets. With another state, or when no such answer is held, the window still opens
// but receives a null record.
void kqWorldNodeRes::onOccupyResult(int state) {
    const kqWorldHandler* w = nodesWorld();
    using Answer = kqWorldHandler::Answer;
    const kqWorldHandler::HeldAnswer* held = nullptr;
    if (w && state == E_WORLD_NODE_TYPE::E_NPC_OCCUPY_RES) held = w->heldAnswer(Answer::NpcResourceFightResult);
    if (w && state == E_WORLD_NODE_TYPE::E_PLAYER_OCCUPY_RES) held = w->heldAnswer(Answer::PlayerResourceFightResult);
    if (w && state == E_WORLD_NODE_TYPE::E_EMPTY) held = w->heldAnswer(Answer::OccupiedEmptyCity);
    // A local copy: the pointer handed to the window below is good only until this function
    // returns.
    const Json info = held ? held->record : Json();
    onWndStack([&](kqWndStack& stack) {
        kqWnd::showWorldNodeOccupyResult(stack, {state, held ? &info : nullptr, &m_record});
    });
}

// --- task posts ---------------------------------------------------------------------------------------

kqWorldNodeTask::kqWorldNodeTask(engine::Node* layer, kqWorldNodeMgr& mgr, const rvWorldNodeRecord& record)
    : kqWorldNodeMarker(layer, mgr, record) {
    ui::setButtonPicEx(m_button, record.getIconPath());
    engine::Node* plate = layer->getChildByTag(kNodeTagPlate);
    m_notify = plate ? plate->getChildByTag(kNodeTagNotify) : nullptr;
    addNodeNotifyPulse(m_notify);
    kqNodeKit::setText(m_name, record.name);
    bindButton();
}

// The mark is polled on each update instead of being driven by an event, so it goes out on the
// first update after the node has left notifyTaskList.
void kqWorldNodeTask::onFrameUpdate() {
    const kqWorldHandler* w = nodesWorld();
    setShown(m_notify, w && w->notifyTaskList().count(nodeId()) > 0);
}

void kqWorldNodeTask::reset() { setShown(m_layer.get(), areaOpen()); }

// A task post has no occupation state: entry and state are both ignored, and the area alone
// decides whether it shows.
void kqWorldNodeTask::refresh(const Json*, int) { setShown(m_layer.get(), areaOpen()); }

// Needs only the node's id. Unlike the other markers it answers true once the task list has been
// asked for.
bool kqWorldNodeTask::showInfo() {
    if (!areaOpen()) return false;
    const int id = nodeId();
    onWndStack([id](kqWndStack& stack) { kqWnd::showWorldTaskList(stack, id); });
    return true;
}

// --- the event post --------------------------------------------------------------------------------------

kqWorldNodeEvent::kqWorldNodeEvent(engine::Node* layer, kqWorldNodeMgr& mgr, const rvWorldNodeRecord& record)
    : kqWorldNodeMarker(layer, mgr, record) {
    // The order counts. The record's icon and name go on first and m_isOpen is set; reset then
    // runs refreshShow, which may put the event's picture and name over them, and its second
    // refreshOpenState finds m_isOpen set and leaves that picture alone.
    refreshOpenState();
    kqNodeKit::setText(m_name, record.name);
    bindButton();
    reset();
}

// The record's icon is put on once, by the first call that finds the area open. Visibility is set
// on each call and rests on the lord's level: hidden below OPEN_BGZ_LEVEL and hidden without a
// lord.
void kqWorldNodeEvent::refreshOpenState() {
    if (areaOpen() && !m_isOpen) {
        ui::setButtonPicEx(m_button, m_record.getIconPath());
        m_isOpen = true;
    }
    setShown(m_layer.get(), g_Self && g_Self->getLevel() >= OPEN_BGZ_LEVEL);
}

// A clue task list goes before bandit data when the node has both, and with neither the post
// hides. In a closed area nothing is touched, so picture, name and visibility stay as they were.
void kqWorldNodeEvent::refreshShow() {
    if (!areaOpen()) return;
    const kqWorldHandler* w = nodesWorld();
    if (w && w->getWorldEventTaskList(nodeId())) {
        setShown(m_layer.get(), true);
        ui::setButtonPicEx(m_button, "image/world/node/node_6001.png");
        kqNodeKit::setText(m_name, getStringTable(kStrClueEvent));
    } else if (w && w->getWorldEventDaoFeiData(nodeId())) {
        setShown(m_layer.get(), true);
        ui::setButtonPicEx(m_button, "image/world/node/node_6002.png");
        kqNodeKit::setText(m_name, getStringTable(kStrBandits));
    } else {
        setShown(m_layer.get(), false);
    }
}

// refreshOpenState comes last, so after a reset the lord's level settles whether the post shows,
// over what refreshShow chose; after a plain refresh the choice of refreshShow stands.
void kqWorldNodeEvent::reset() {
    refreshShow();
    refreshOpenState();
}

void kqWorldNodeEvent::refresh(const Json*, int) { refreshShow(); }

// Only a clue task list opens a window. With bandit data or no event at all the tap brings the
// toast.
bool kqWorldNodeEvent::showInfo() {
    if (!areaOpen()) return false;
    const kqWorldHandler* w = nodesWorld();
    const int id = nodeId();
    if (w && w->getWorldEventTaskList(id))
        onWndStack([id](kqWndStack& stack) { kqWnd::showWorldYuanzhengTaskList(stack, id); });
    else
        showToast(kStrComingSoon);
    return false;
}

// --- the manager ------------------------------------------------------------------------------------------

kqWorldNodeMgr::kqWorldNodeMgr(kqWorldWnd& wnd, engine::Node* layer) : m_wnd(wnd), m_layer(layer), m_listener(engine::Node::create()) {
    // The markers are made even when there is no event manager; the answers registered below then
    // do not arrive, and the markers change only through direct calls.
    addNewOpenNode();
    if (!g_GameEventMgr) return;
    // m_listener is the key the handlers are registered under. They capture this, so they must be
    // gone before the manager is, which the destructor ensures through free. An event added here
    // has to join the list in free as well.
    g_GameEventMgr->registerEvent(m_listener.get(), [this] { onOccupyEmptyCity(); }, kqGameEvent::Event_World_OccupyEmptyCityAck);
    g_GameEventMgr->registerEvent(m_listener.get(), [this] { refreshPlayerResNode(); }, kqGameEvent::Event_Wolrd_RefreshPlayerResNode);
    g_GameEventMgr->registerEvent(m_listener.get(), [this] { refreshPlayerCityNode(); }, kqGameEvent::Event_Wolrd_RefreshPlayerCityNode);
    g_GameEventMgr->registerEvent(m_listener.get(), [this] { gainResourceAck(); }, kqGameEvent::Event_World_GainResourceAck);
    g_GameEventMgr->registerEvent(m_listener.get(), [this] { refreshNodes(); }, kqGameEvent::Event_World_OpenAreaAck);
}

kqWorldNodeMgr::~kqWorldNodeMgr() { free(); }

// Clearing m_listener lets a second call, such as the destructor's after an explicit free, skip
// the unregistering. The markers are left in place.
void kqWorldNodeMgr::free() {
    if (g_GameEventMgr && m_listener)
        for (auto name : {kqGameEvent::Event_World_OccupyEmptyCityAck, kqGameEvent::Event_Wolrd_RefreshPlayerResNode,
                          kqGameEvent::Event_Wolrd_RefreshPlayerCityNode, kqGameEvent::Event_World_GainResourceAck,
                          kqGameEvent::Event_World_OpenAreaAck})
            g_GameEventMgr->unregisterEvent(m_listener.get(), name);
    m_listener = nullptr;
}

// Can be called again at any time: a node that has its marker is skipped, so only newly opened
// areas gain some. A layout that cannot be read leaves no entry in m_nodes, and the next call
// tries that node again.
void kqWorldNodeMgr::addNewOpenNode() {
    const kqWorldHandler* w = nodesWorld();
    if (!w || !m_layer) return;
    for (const auto& [id, record] : kqWnd::worldNodeTable().records) {
        if (m_nodes.count(id) || !w->isAreaOpen(record.areaId)) continue;
        // Types other than task and event, cities among them, use the resource layout. The choice
        // of class further down has to branch the same way, because each constructor looks up the
        // tags of its own layout.
        const char* layout = record.type == EAreaNodeType::EAreaNodeType_Task    ? "ccbi/world_node_task.ccbi"
                             : record.type == EAreaNodeType::EAreaNodeType_Event ? "ccbi/world_node_event.ccbi"
                                                                                 : "ccbi/world_node_res.ccbi";
        engine::RefPtr<engine::Node> view = readNodeView(layout);
        if (!view) continue;
        // A record at (0, 0) has no place of its own and goes to the area's centre. Other records
        // count y down from the top of the map while the layer counts it up: were kWorldMapHeight
        // 2000, a record at (300, 200) would land at (300, 1800).
        const kqWorldPoint centre = record.pos.x == 0 && record.pos.y == 0 ? w->getAreaCenterPos(record.areaId)
                                                                           : kqWorldPoint{record.pos.x, kWorldMapHeight - record.pos.y};
        view->setAnchorPoint({0.5f, 0.5f});
        view->setPosition({static_cast<float>(centre.x), static_cast<float>(centre.y)});
        m_layer->addChild(view.get());
        std::unique_ptr<kqWorldNodeMarker> marker;
        if (record.type == EAreaNodeType::EAreaNodeType_Task)
            marker = std::make_unique<kqWorldNodeTask>(view.get(), *this, record);
        else if (record.type == EAreaNodeType::EAreaNodeType_Event)
            marker = std::make_unique<kqWorldNodeEvent>(view.get(), *this, record);
        else
            marker = std::make_unique<kqWorldNodeRes>(view.get(), *this, record);
        m_nodes[id] = std::move(marker);
    }
}

void kqWorldNodeMgr::onFrameUpdate() {
    for (auto& [id, marker] : m_nodes) marker->onFrameUpdate();
}

void kqWorldNodeMgr::resetNodes() {
    for (auto& [id, marker] : m_nodes) marker->reset();
}

// The reset comes first, so a node that has left the lists falls back to no state. New markers are
// added before the lists are read and so get their state in the same pass. Without world data the
// work ends there.
void kqWorldNodeMgr::refreshNodes() {
    resetNodes();
    addNewOpenNode();
    const Json* data = nodesWorldData();
    if (!data) return;
    struct ListState {
        const char* holder;
        const char* list;
        int state;
    };
    // The later list wins for a node listed twice.
    const ListState lists[] = {{"OccupyResInfo", "OccupyResList", E_WORLD_NODE_TYPE::E_SELF_OCCUPY_RES},
                               {"NpcResInfo", "NpcResList", E_WORLD_NODE_TYPE::E_NPC_OCCUPY_RES},
                               {"PlayerResInfo", "PlayerResList", E_WORLD_NODE_TYPE::E_PLAYER_OCCUPY_RES},
                               {"OccupyCityInfo", "OccupyCityList", E_WORLD_NODE_TYPE::E_SELF_OCCUPY_CITY},
                               {"PlayerCityInfo", "PlayerCityList", E_WORLD_NODE_TYPE::E_PLAYER_OCCUPY_CITY}};
    for (const ListState& l : lists) {
        const Json& entries = kqRecord::at(kqRecord::at(*data, l.holder), l.list);
        if (!entries.is_array()) continue;
        for (const Json& entry : entries) {
            const long long id = kqRecord::id(entry, "NodeId");
            auto it = m_nodes.find(static_cast<int>(id));
            if (it == m_nodes.end()) {
                // A node without a marker is skipped either way. Only an id that the node table
                // lacks is logged, since a known node may simply lie in an area that is not open
                // yet.
                if (!kqWnd::worldNodeTable().getRecord(static_cast<int>(id)))
                    echo("nodesWorld map: node " + std::to_string(id) + " has no record; skipped");
                continue;
            }
            int state = l.state;
            // A city entry without its PlayerInfo object counts as empty, so the marker shows the
            // NPC pop and a tap opens the window for empty nodes instead of the holder's.
            if (state == E_WORLD_NODE_TYPE::E_PLAYER_OCCUPY_CITY && !kqRecord::probe(entry, "PlayerInfo").is_object())
                state = E_WORLD_NODE_TYPE::E_EMPTY;
            // refresh starts from reset, so nothing of an earlier list remains: a resource node 12
            // in both NpcResList and PlayerResList first shows the NPC pop, then ends with the
            // holder pop alone.
            it->second->refresh(&entry, state);
        }
    }
}

void kqWorldNodeMgr::setnodeNotifyVisible(int nodeId, bool visible) {
    if (kqWorldNodeRes* marker = resMarker(nodeId)) marker->settagNotify(visible);
}

// The marker stays owned by m_nodes, so the caller must neither delete the pointer nor keep it
// longer than the manager lives.
kqWorldNodeMarker* kqWorldNodeMgr::getNodeInfo(int nodeId) const {
    auto it = m_nodes.find(nodeId);
    return it == m_nodes.end() ? nullptr : it->second.get();
}

// Null for a node without a marker and also for task and event posts, so callers need one test for
// both. The id is narrowed to the int that keys m_nodes.
kqWorldNodeRes* kqWorldNodeMgr::resMarker(long long nodeId) const {
    return dynamic_cast<kqWorldNodeRes*>(getNodeInfo(static_cast<int>(nodeId)));
}

void kqWorldNodeMgr::showNode(bool visible) { setShown(m_layer, visible); }

// Asks only for an entry from getNodeResInfo; occupied cities are not looked at here, and without
// a world handler the answer is true.
bool kqWorldNodeMgr::isCanOccupy(int nodeId) const {
    const kqWorldHandler* w = nodesWorld();
    return !(w && w->getNodeResInfo(nodeId));
}

// The event brings no data along: the held answer names the node, and its entry is then looked up
// by that id. With no held answer, or no resource marker for the node, nothing changes. The other
// answer handlers below follow the same path.
void kqWorldNodeMgr::refreshPlayerResNode() {
    const kqWorldHandler* w = nodesWorld();
    const auto* held = w ? w->heldAnswer(kqWorldHandler::Answer::PlayerResource) : nullptr;
    if (!held) return;
    if (kqWorldNodeRes* marker = resMarker(held->nodeId))
        marker->refresh(w->getPlayerResInfo(static_cast<double>(held->nodeId)), E_WORLD_NODE_TYPE::E_PLAYER_OCCUPY_RES);
}

void kqWorldNodeMgr::refreshPlayerCityNode() {
    const kqWorldHandler* w = nodesWorld();
    const auto* held = w ? w->heldAnswer(kqWorldHandler::Answer::PlayerCity) : nullptr;
    if (!held) return;
    if (kqWorldNodeRes* marker = resMarker(held->nodeId))
        marker->refresh(w->getPlayerCityInfo(static_cast<double>(held->nodeId)), E_WORLD_NODE_TYPE::E_PLAYER_OCCUPY_CITY);
}

void kqWorldNodeMgr::gainResourceAck() {
    const kqWorldHandler* w = nodesWorld();
    const auto* held = w ? w->heldAnswer(kqWorldHandler::Answer::GainResource) : nullptr;
    if (!held) return;
    const Json* entry = w->getNodeResInfo(static_cast<double>(held->nodeId));
    // The info window is brought up to date only if the node has both a record and an entry. The
    // marker is refreshed in either case and works out its harvest pop again from the entry's
    // LastGainTm.
    if (const rvWorldNodeRecord* record = kqWnd::worldNodeTable().getRecord(static_cast<int>(held->nodeId)))
        if (entry) kqWnd::refreshWorldNodeResInfo(*record, *entry);
    if (kqWorldNodeRes* marker = resMarker(held->nodeId)) marker->refresh(entry, E_WORLD_NODE_TYPE::E_SELF_OCCUPY_RES);
}

void kqWorldNodeMgr::onOccupyEmptyCity() {
    const kqWorldHandler* w = nodesWorld();
    const auto* held = w ? w->heldAnswer(kqWorldHandler::Answer::OccupiedEmptyCity) : nullptr;
    if (!held) return;
    kqWorldNodeRes* marker = resMarker(held->nodeId);
    if (!marker) return;
    // The id is copied before the result window opens, and nothing after that reads held. The
    // marker turns into an own city at once from the handler's entry, and the request at the end
    // is the same one a tap on that city sends.
    const long long node = held->nodeId;
    marker->onOccupyResult(E_WORLD_NODE_TYPE::E_EMPTY);
    marker->refresh(w->getOccupyCityInfo(static_cast<double>(node)), E_WORLD_NODE_TYPE::E_SELF_OCCUPY_CITY);
    m_wnd.refreshLblInfo();
    kqNetMsgWorld::GetOccupyCity_Req(static_cast<int>(node));
}

// The shared end of both resource fights. onOccupyResult picks its answer by state, so answerKind
// and state have to name the same kind of fight. A lost fight still opens the result window but
// leaves the marker as it was.
void kqWorldNodeMgr::afterResourceFight(int answerKind, int state) {
    const kqWorldHandler* w = nodesWorld();
    const auto* held = w ? w->heldAnswer(static_cast<kqWorldHandler::Answer>(answerKind)) : nullptr;
    if (!held) return;
    kqWorldNodeRes* marker = resMarker(held->nodeId);
    if (!marker) return;
    const long long node = held->nodeId;
    // Any result other than fail counts as won. It is read here, before the window opens, together
    // with the node's id.
    const bool won = held->result != EBattleResult::EBattleResult_fail;
    marker->onOccupyResult(state);
    if (!won) return;
    m_wnd.refreshLblInfo();
    // playEffect chooses its pop by what is visible, so it has to run before refresh, whose reset
    // hides all three pops.
    marker->playEffect();
    marker->refresh(w->getNodeResInfo(static_cast<double>(node)), E_WORLD_NODE_TYPE::E_SELF_OCCUPY_RES);
}

void kqWorldNodeMgr::onOccupyPlayerResNode() {
    afterResourceFight(static_cast<int>(kqWorldHandler::Answer::PlayerResourceFightResult), E_WORLD_NODE_TYPE::E_PLAYER_OCCUPY_RES);
}

void kqWorldNodeMgr::finishOccupyNpcResNode() {
    afterResourceFight(static_cast<int>(kqWorldHandler::Answer::NpcResourceFightResult), E_WORLD_NODE_TYPE::E_NPC_OCCUPY_RES);
}

// Unlike the resource fights this opens no result window, and a lost fight ends here without any
// change. A won city takes its entry from getOccupyCityInfo, not from the resource entries.
void kqWorldNodeMgr::onOccupyPlayerCityNode() {
    const kqWorldHandler* w = nodesWorld();
    const auto* held = w ? w->heldAnswer(kqWorldHandler::Answer::PlayerCityFightResult) : nullptr;
    if (!held || held->result == EBattleResult::EBattleResult_fail) return;
    kqWorldNodeRes* marker = resMarker(held->nodeId);
    if (!marker) return;
    m_wnd.refreshLblInfo();
    marker->playEffect();
    marker->refresh(w->getOccupyCityInfo(static_cast<double>(held->nodeId)), E_WORLD_NODE_TYPE::E_SELF_OCCUPY_CITY);
}
