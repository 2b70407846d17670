/*
 * Draws each area of the world map and keeps it in step with the lord's progress. The manager
 * makes one kqWorldArea for each record of the area table, adds fog, titles and rob points to the
 * shared layer, then refreshes them all; later events of wealth, science and opening run the same
 * refresh. An area stores little beyond its nodes: refreshState reads the scouting level, lord
 * level and world data again each time. Answers to requests are read from the world handler when
 * their events arrive. A tap goes through onSelect and canOpen to the popup.
 */
#include "game/gamelogic/world/kqWorldAreaMgr.hpp"

#include <cmath>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Log.hpp"
#include "engine/Scene.hpp"
#include "engine/Sprite.hpp"
#include "engine/SpriteSheet.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/battle/kqBattleOutcome.hpp"
#include "game/gamecore/city/kqTechHandler.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqWealthHandler.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamelogic/world/kqNetMsgWorld.hpp"
#include "game/gamelogic/world/kqWorldDlgOpenAreaNode.hpp"
#include "game/gamelogic/world/kqWorldNodeRob.hpp"
#include "game/gamelogic/world/kqWorldWnd.hpp"
#include "game/gamelogic/world/kqWorldWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;

namespace {
constexpr engine::Color3B kTitleColour{176, 244, 242};
constexpr engine::Color3B kCostColour{0, 255, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr uint8_t kTitleOpacity = 200;
constexpr float kLabelScale = 0.7f;
constexpr int kStrNeedLord = 400708, kStrNeedScouting = 400709, kStrToUpgrade = 400405;
constexpr const char* kFogSheets[] = {"ui/image/plist/fog1.plist", "ui/image/plist/fog2.plist"};

kqWorldHandler* areasWorld() { return g_Self ? g_Self->kWorldHandler.get() : nullptr; }
const Json* areasWorldData() { return areasWorld() ? areasWorld()->getWorldData() : nullptr; }

std::string areaWhole(double v) { return std::to_string(static_cast<long long>(v)); }

// The learnt scouting level, or none.
std::optional<int> areaScoutingLevel() {
    // No learnt record gives nothing rather than 0, because refreshState and canOpen treat a lord
    // without the science by other rules than one who has it.
    const kqTechHandler* tech = g_Self ? g_Self->kTechHandler.get() : nullptr;
    const Json* learnt = tech ? tech->getStudyedTech(kqWorldArea::kScoutingScience) : nullptr;
    if (!learnt) return std::nullopt;
    return kqUtil::wholeNumber<int>(kqRecord::number(*learnt, "Level"));
}

int areaLordLevel() { return g_Self ? g_Self->getLevel() : 0; }
}  // namespace

// --- an area --------------------------------------------------------------------------------------

int kqWorldArea::areaId() const { return m_record.templateId; }

engine::Vec2 kqWorldArea::mapPos() const {
    return ui::PSToGL({static_cast<float>(m_record.pos.x), static_cast<float>(m_record.pos.y)},
                      {static_cast<float>(WORLD_MAP_SIZE.x), static_cast<float>(WORLD_MAP_SIZE.y)});
}

// Gives the point where the title stands: a map position of (300, 400) and a title offset of (10,
// -20) make (310, 380).
engine::Vec2 kqWorldArea::popupAnchor() const {
    const engine::Vec2 p = mapPos();
    return {p.x + static_cast<float>(m_record.titlePos.x), p.y + static_cast<float>(m_record.titlePos.y)};
}

// Makes just the nodes the area needs now: an award box if it holds no world nodes, fog if it is
// still closed, neither without a world handler. The pointers of the rest stay null, so the other
// methods check them. Fog of an area opened later is hidden, not removed.
void kqWorldArea::initFog() {
    engine::Layer* layer = m_mgr.layer();
    const kqWorldHandler* w = areasWorld();
    const engine::Vec2 at = mapPos();
    if (w && !w->hasNodeInArea(areaId())) {
        m_awardBoxRoot = engine::Node::create();
        m_awardBoxRoot->setAnchorPoint({0.5f, 0.5f});
        m_awardBoxRoot->setPosition(at);
        m_effect = engine::Sprite::create("image/warpath/forcedetail/box_effect.png");
        if (m_effect) {
            m_effect->setPosition({-10, -5});
            m_effect->setScale(0.8f);
            m_awardBoxRoot->addChild(m_effect.get());
        }
        m_box = ui::createButton("image/icon/task/giftbox21.png", "image/icon/task/giftbox21.png", [this] { btnOpenBox(); });
        if (m_box) {
            m_box->setScale(0.6f);
            m_box->setSwallowsTouches(false);
            m_awardBoxRoot->addChild(m_box.get());
        }
        m_awardBoxRoot->setVisible(false);
        layer->addChild(m_awardBoxRoot.get());
    }
    if (w && !w->isAreaOpen(areaId())) {
        // The fog picture is looked up by frame name, so the sheets that hold it have to be loaded
        // first.
        for (const char* sheet : kFogSheets) engine::SpriteSheet::load(sheet);
        m_fog = engine::Sprite::createWithSpriteFrameName(m_record.getIconPath());
        if (m_fog) {
            m_fog->setAnchorPoint({0.5f, 0.5f});
            m_fog->setPosition(at);
            m_fog->setScale(2);
            layer->addChild(m_fog.get());
        }
    }
}

void kqWorldArea::initTitle() {
    engine::Layer* layer = m_mgr.layer();
    m_titleRoot = engine::Node::create();
    // The root carries the title offset and its children the map position, so together they land
    // on popupAnchor's point.
    m_titleRoot->setPosition({static_cast<float>(m_record.titlePos.x), static_cast<float>(m_record.titlePos.y)});
    const engine::Vec2 at = mapPos();
    m_title = ui::createLabel({0, 0}, DefaultFontTypeName, 24);
    m_title->setColor(kTitleColour);
    m_title->setAnchorPoint({0.5f, 0.5f});
    m_title->setPosition(at);
    m_title->setScale(kLabelScale);
    m_costIcon = engine::Sprite::create(WEALTH_ICON_FOOD);
    if (m_costIcon) {
        m_costIcon->setPosition(at);
        m_costIcon->setScale(kLabelScale);
    }
    m_costValue = ui::createLabel({0, 0}, DefaultFontTypeName, 24);
    m_costValue->setColor(kCostColour);
    m_costValue->setAnchorPoint({0, 0.5f});
    m_costValue->setPosition({at.x + 13, at.y});
    m_costValue->setScale(kLabelScale);
    m_button = ui::createButton("image/common/button_transparent.png", "image/common/button_transparent.png", [this] { onSelect(); });
    if (m_button) {
        m_button->setPreferredSize({150, 90});
        m_button->setPosition(at);
        // A drag that starts on an area still moves the map.
        m_button->setSwallowsTouches(false);
        m_titleRoot->addChild(m_button.get());
    }
    for (engine::Node* n : {static_cast<engine::Node*>(m_title.get()), static_cast<engine::Node*>(m_costIcon.get()),
                            static_cast<engine::Node*>(m_costValue.get())})
        if (n) m_titleRoot->addChild(n);
    layer->addChild(m_titleRoot.get());
}

// Makes a rob point from the first entry of this area and stops, so an area has one at most.
// refreshState calls it again while there is none, which is how a point that comes into the world
// data later gets onto the map.
void kqWorldArea::initRandResInfo() {
    const Json* data = areasWorldData();
    if (!data) return;
    const Json& list = kqRecord::at(kqRecord::at(*data, "AreaRandResInfo"), "AreaRandResList");
    if (!list.is_array()) return;
    for (const Json& entry : list) {
        if (kqRecord::number(entry, "AreaId") != areaId()) continue;
        m_robNode = kqWorldNodeRob::create();
        if (!m_robNode) return;
        m_robNode->setPosition(mapPos());
        m_robNode->refresh(&entry);
        m_mgr.layer()->addChild(m_robNode.get(), 10);
        return;
    }
}

// Hides the texts and clears the highlight, but leaves the fog's visibility and the select button
// alone; refreshState starts from this and sets those two itself.
void kqWorldArea::reset() {
    for (engine::Node* n : {static_cast<engine::Node*>(m_title.get()), static_cast<engine::Node*>(m_costIcon.get()),
                            static_cast<engine::Node*>(m_costValue.get())})
        if (n) n->setVisible(false);
    if (m_fog) m_fog->setColor(kWhite);
}

// Showing works the state out again instead of just making the nodes visible, since which text
// applies, if any, depends on levels that may have changed.
void kqWorldArea::showTitle(bool show) {
    if (show)
        refreshState();
    else
        reset();
    if (m_robNode && m_robNode->layer()) m_robNode->layer()->setVisible(show);
}

// Hides the box first and shows it again only if the award list still names the area, so a box
// already taken, or one with no world data behind it, goes away.
void kqWorldArea::refreshAllState() {
    refreshState();
    hideAwardBox();
    const Json* data = areasWorldData();
    if (!data) return;
    const Json& awards = kqRecord::at(kqRecord::at(*data, "AreaAwardInfo"), "AreaAwardList");
    if (!awards.is_array()) return;
    for (const Json& a : awards)
        if (kqRecord::number(a, "AreaId") == areaId()) {
            showAwardBox();
            return;
        }
}

void kqWorldArea::refreshState() {
    reset();
    const std::optional<int> scouting = areaScoutingLevel();
    const int t = static_cast<int>(m_record.unlockTechLevel), r = static_cast<int>(m_record.unlockRoleLevel);
    const int p = areaLordLevel();
    auto showCost = [&] {
        if (m_costIcon) m_costIcon->setVisible(true);
        m_costValue->setString(areaWhole(m_record.unlockCost));
        m_costValue->setVisible(true);
    };
    auto showTitleText = [&](int stringId, int level) {
        m_title->setString(getStringTable(stringId) + std::to_string(level) + getStringTable(kStrToUpgrade));
        m_title->setAnchorPoint({0.5f, 0.5f});
        m_title->setOpacity(kTitleOpacity);
        m_title->setVisible(true);
    };
    // Learnt: up to its level the cost (or the lord level missing), one level short the
    // scouting level asked for, further short nothing. Not learnt: the same from level 0.
    const int have = scouting ? *scouting : 0;
    // With scouting 3 and lord level 20 asked for: scouting 3 and lord 25 show the cost, scouting
    // 3 and lord 18 ask for lord level 20, scouting 2 asks for scouting 3, and scouting 1 shows
    // nothing. Without the science, an area asking for scouting 0 counts as reached and one asking
    // for 1 shows that need.
    const bool reach = scouting ? have >= t : t == 0;
    if (reach) {
        if (p >= r)
            showCost();
        else
            showTitleText(kStrNeedLord, r);
    } else if ((scouting && have + 1 == t) || (!scouting && t == 1)) {
        showTitleText(kStrNeedScouting, t);
    }
    const kqWorldHandler* w = areasWorld();
    const bool open = w && w->isAreaOpen(areaId());
    if (m_fog) {
        m_fog->setColor(kWhite);
        m_fog->setVisible(!open);
    }
    if (m_button) m_button->setVisible(!open);
    // Has to come after the texts are chosen, as it takes them away again from an area that is
    // already open.
    if (open) reset();
    if (!m_robNode) initRandResInfo();
}

// Tests the same conditions under which refreshState shows the cost, so the two must change
// together. The cost itself is not compared with the lord's wealth here.
bool kqWorldArea::canOpen() const {
    const std::optional<int> scouting = areaScoutingLevel();
    const int t = static_cast<int>(m_record.unlockTechLevel), r = static_cast<int>(m_record.unlockRoleLevel);
    const bool science = scouting ? *scouting >= t : t == 0;
    return science && areaLordLevel() >= r;
}

bool kqWorldArea::onSelect() {
    if (!canOpen()) return false;
    if (kqWorldDlgOpenAreaNode* popup = m_mgr.wnd().dlgOpenAreaInfo()) popup->show(*this, m_record);
    return true;
}

void kqWorldArea::showAwardBox() {
    if (!m_awardBoxRoot) return;
    if (m_effect) {
        // Each refresh of a waiting box comes through here, so the old turn is stopped first;
        // otherwise the rotations would pile up and the glow would spin faster each time.
        m_effect->stopAllActions();
        m_effect->setVisible(true);
        m_effect->runAction(engine::RepeatForever::create(engine::RotateBy::create(5, 360)).get());
    }
    m_awardBoxRoot->setVisible(true);
}

void kqWorldArea::hideAwardBox() {
    if (!m_awardBoxRoot) return;
    if (m_effect) m_effect->stopAllActions();
    m_awardBoxRoot->setVisible(false);
}

void kqWorldArea::btnOpenBox() {
    // Only while the box waits: an opened one has lost its glow.
    if (!m_effect || !m_effect->isVisible() || !m_awardBoxRoot || !m_awardBoxRoot->isVisible()) return;
    kqNetMsgWorld::GetAreaAward_Req(areaId());
}

// Shows the opened box, which then fades out over two seconds. Hiding the glow also makes
// btnOpenBox ignore further taps, and dropping the award from the world handler keeps
// refreshAllState from bringing the box back.
void kqWorldArea::recieveAwardBox() {
    if (m_box) ui::setButtonPicEx(m_box.get(), "image/icon/task/giftbox22.png");
    if (m_effect) {
        m_effect->stopAllActions();
        m_effect->setVisible(false);
    }
    if (m_box) m_box->runAction(engine::FadeOut::create(2).get());
    if (kqWorldHandler* w = areasWorld()) w->removeAreaAwardBox(areaId());
}

// Clearing the pointer lets the next refreshState make a point again if the world data still lists
// one for this area.
void kqWorldArea::removeRobNode() {
    if (!m_robNode) return;
    m_robNode->removeFromParent();
    m_robNode = nullptr;
}

void kqWorldArea::setHightlight(bool on) {
    if (m_fog) m_fog->setColor(on ? kTitleColour : kWhite);
}

// --- the manager -----------------------------------------------------------------------------------

kqWorldAreaMgr::kqWorldAreaMgr(kqWorldWnd& wnd, engine::Layer* layer) : m_wnd(wnd), m_layer(layer), m_listener(engine::Node::create()) {
    // Ahead of the map's buttons and never swallowing: the end of a touch hides the popup
    // first, and then an area's select button or the popup's own button acts on it.
    layer->setTouchEnabled(true);
    layer->setSwallowsTouches(false);
    layer->setTouchPriority(engine::Control::kDefaultTouchPriority - 1);
    engine::TouchCallbacks touches;
    touches.began = [this](engine::Touch& t) { return onTouchBegan(t.location); };
    touches.ended = [this](engine::Touch& t) { onTouchEnded(t.location); };
    layer->setTouchCallbacks(std::move(touches));
    if (g_GameEventMgr) {
        // m_listener stands for the manager as the owner of these callbacks, and free removes them
        // by the same node. A name added here has to be added there too, as the callbacks hold a
        // plain pointer to the manager.
        for (auto name : {kqGameEvent::Event_Update_Wealth, kqGameEvent::Event_Science_Upgrade, kqGameEvent::Event_World_OpenAreaAck})
            g_GameEventMgr->registerEvent(m_listener.get(), [this] { onRefreshAreaState(); }, name);
        g_GameEventMgr->registerEvent(m_listener.get(), [this] { onGetAreaAwardAck(); }, kqGameEvent::Event_World_GetAreaAwarAck);
        g_GameEventMgr->registerEvent(m_listener.get(), [this] { onRefreshRobArea(); }, kqGameEvent::Event_World_GiveupRob);
    }
    for (const auto& [id, record] : kqWnd::worldAreaTable().records)
        m_areas[id] = std::make_unique<kqWorldArea>(*this, record);
    // Separate passes, so that all the fog is added before the first title; in a single loop the
    // fog of a later area could cover the title of an earlier neighbour.
    for (auto& [id, area] : m_areas) area->initFog();
    for (auto& [id, area] : m_areas) area->initTitle();
    for (auto& [id, area] : m_areas) area->initRandResInfo();
    // Until this call the cost icon shows on each area, because initTitle hides nothing.
    onRefreshAreaState();
}

kqWorldAreaMgr::~kqWorldAreaMgr() { free(); }

void kqWorldAreaMgr::free() {
    if (!g_GameEventMgr || !m_listener) return;
    for (auto name : {kqGameEvent::Event_Update_Wealth, kqGameEvent::Event_Science_Upgrade, kqGameEvent::Event_World_OpenAreaAck,
                      kqGameEvent::Event_World_GetAreaAwarAck, kqGameEvent::Event_World_GiveupRob})
        g_GameEventMgr->unregisterEvent(m_listener.get(), name);
}

void kqWorldAreaMgr::resetAreas() {
    for (auto& [id, area] : m_areas) area->reset();
}

void kqWorldAreaMgr::showTitle(bool show) {
    for (auto& [id, area] : m_areas) area->showTitle(show);
}

kqWorldArea* kqWorldAreaMgr::getAreaInfo(int areaId) const {
    auto it = m_areas.find(areaId);
    return it == m_areas.end() ? nullptr : it->second.get();
}

void kqWorldAreaMgr::onRefreshAreaState() {
    for (auto& [id, area] : m_areas) area->refreshAllState();
}

// The callback gets no data, so the area comes from the answer the world handler holds; with none
// held, nothing happens.
void kqWorldAreaMgr::onGetAreaAwardAck() {
    const kqWorldHandler* w = areasWorld();
    const kqWorldHandler::HeldAnswer* answer = w ? w->heldAnswer(kqWorldHandler::Answer::AreaAward) : nullptr;
    if (!answer) return;
    if (kqWorldArea* area = getAreaInfo(static_cast<int>(answer->areaId))) area->recieveAwardBox();
}

// A point given up leaves the map at once, and the result window then opens with null in place of
// a battle record.
void kqWorldAreaMgr::onRefreshRobArea() {
    const kqWorldHandler* w = areasWorld();
    const kqWorldHandler::HeldAnswer* answer = w ? w->heldAnswer(kqWorldHandler::Answer::GiveUpRandResource) : nullptr;
    if (!answer) return;
    kqWorldArea* area = getAreaInfo(static_cast<int>(answer->areaId));
    if (!area) return;
    area->removeRobNode();
    onWndStack([](kqWndStack& stack) { kqWnd::showWorldNodeOccupyResult(stack, {E_WORLD_NODE_TYPE::E_ROB, nullptr, nullptr}); });
}

void kqWorldAreaMgr::onFinishFightRanRob() {
    const kqWorldHandler* w = areasWorld();
    const kqWorldHandler::HeldAnswer* answer = w ? w->heldAnswer(kqWorldHandler::Answer::RandResourceFightResult) : nullptr;
    if (!answer) return;
    // A lost rob keeps its point.
    if (answer->result != EBattleResult::EBattleResult_fail)
        if (kqWorldArea* area = getAreaInfo(static_cast<int>(answer->areaId))) area->removeRobNode();
    const Json record = answer->record;
    onWndStack([&](kqWndStack& stack) { kqWnd::showWorldNodeOccupyResult(stack, {E_WORLD_NODE_TYPE::E_ROB, &record, nullptr}); });
}

bool kqWorldAreaMgr::onTouchBegan(engine::Vec2 at) {
    m_beganTouchPos = at;
    return true;
}

// Any release closes the popup, drags included. A touch counts as a tap while neither axis has
// moved more than kTapTolerance; moving exactly that far still passes.
void kqWorldAreaMgr::onTouchEnded(engine::Vec2 at) {
    if (kqWorldDlgOpenAreaNode* popup = m_wnd.dlgOpenAreaInfo()) popup->hide();
    if (std::abs(at.x - m_beganTouchPos.x) > kTapTolerance || std::abs(at.y - m_beganTouchPos.y) > kTapTolerance) return;
    m_wnd.isTouchOnUI(at.x, at.y);
}

// Only keeps the layer; the fog over an area is made, tinted and hidden by its kqWorldArea.
kqWorldFogMgr::kqWorldFogMgr(engine::Layer* layer) : m_layer(layer) {}
