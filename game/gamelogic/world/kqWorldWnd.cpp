/*
 * Runs the world map: a scroll view whose content holds the picture tiles, the main city, the
 * areas and the nodes. init finds the layout's parts, builds the tiles and controls, makes the
 * area and node managers and then resets the view, which needs both managers. Zooming, focusing
 * and resetting share the current scale and move the same scroll container. Game events either
 * redraw the map through the managers or, after a battle, pass the result to the manager that
 * started it. Each frame the map hides its titles and nodes while one of its sub-windows covers
 * it.
 */
#include "game/gamelogic/world/kqWorldWnd.hpp"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqGuideHelper.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/world/kqWorldAreaMgr.hpp"
#include "game/gamelogic/world/kqWorldDlgOpenAreaNode.hpp"
#include "game/gamelogic/world/kqWorldLogWnd.hpp"
#include "game/gamelogic/world/kqWorldNodeMgr.hpp"
#include "game/gamelogic/world/kqWorldWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {
// The map's layout: its scroll view holds the map's layers as its content.
constexpr int kTagScroll = 1, kTagUi = 3, kTagLblInfo = 4, kTagLogDrawer = 5, kTagRuleGroup = 6;
constexpr int kTagTiles = 10, kTagMainCity = 11, kTagNodes = 12, kTagAreas = 13, kTagMapUi = 14, kTagFinger = 15;
constexpr int kTagPopup = 1;
constexpr int kTagClose = 1, kTagZoomIn = 2, kTagZoomOut = 3;
constexpr int kTagCityButton = 1, kTagCityHead = 2, kTagHeadFrame = 1, kTagHeadIcon = 2, kCityTagPlate = 3, kCityTagLevel = 1;
constexpr int kTagFingerSprite = 1, kTagFingerButton = 2;
constexpr int kTagHalo = 77;

// Seven columns of 512 make 3584 across and five rows make 2560 down; the tiles are numbered row
// by row from the top left, starting at 1.
constexpr int kTileColumns = 7, kTileRows = 5, kTileSize = 512;
constexpr const char* kHaloSkeleton = "effect/spine/ui_tishiguangquan/ui_tishiguangquan.json";
constexpr const char* kHaloAtlas = "effect/spine/ui_tishiguangquan/ui_tishiguangquan.atlas";

kqWorldHandler* mapWorld() { return g_Self ? g_Self->kWorldHandler.get() : nullptr; }
// Null without a role, a handler or world data, so one test covers the three cases.
const Json* mapWorldData() { return mapWorld() ? mapWorld()->getWorldData() : nullptr; }

// A list that is not an array counts as 0, so the info labels still show a number before the
// server has sent that part.
size_t mapListSize(const Json& data, const char* holder, const char* list) {
    const Json& l = kqRecord::at(kqRecord::at(data, holder), list);
    return l.is_array() ? l.size() : 0;
}

// The border ring of tiles is stored at a quarter of its size.
bool isBorderTile(int n) { return n < 9 || n > 27 || n == 14 || n == 15 || n == 21 || n == 22; }

// The sub-windows of the map: while one shows the map hides its titles and nodes.
const kqWndId kCoveringWnds[] = {kqWnd::WorldTaskList,      kqWnd::WorldTaskHeroSelect,      kqWnd::WorldTaskDetail,
                                 kqWnd::WorldYuanzhengTask, kqWnd::WorldMainCity,            kqWnd::WorldNEmpty,
                                 kqWnd::Selfriend,          kqWnd::WorldNodeRobInfo,         kqWnd::WorldNodeResInfo,
                                 kqWnd::WorldPlayerInfo,    kqWnd::WorldSelfCityInfo,        kqWnd::WorldPlayerCityInfo,
                                 kqWnd::WorldPlayerCityFormation, kqWnd::WorldCitySetTeam,   kqWnd::AwardboxView};
}  // namespace

engine::RefPtr<kqWorldWnd> kqWorldWnd::create() {
    auto wnd = engine::make<kqWorldWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Defined here, where the includes make the panel, popup and manager types complete, as unique_ptr
// needs in order to delete them.
kqWorldWnd::~kqWorldWnd() = default;

engine::Node* kqWorldWnd::mapContainer() const { return m_scroll ? m_scroll->getContainer() : nullptr; }

engine::Node* kqWorldWnd::halo() const { return m_uiEffect.get(); }

// Returns false as soon as a part the map cannot work without is missing, and create then gives
// null. Parts that are merely decorative or optional are allowed to be null and are tested where
// they are used.
bool kqWorldWnd::init() {
    m_curScale = kStartScale;
    engine::Node* root = LoadWndLayout(*this, kLayoutName, m_reader);
    if (!root) return false;
    m_scroll = child<engine::ScrollView>(root, kTagScroll);
    engine::Node* map = mapContainer();
    if (!m_scroll || !map) return false;
    m_tileLayer = map->getChildByTag(kTagTiles);
    m_mainCityLayer = map->getChildByTag(kTagMainCity);
    m_nodeLayer = map->getChildByTag(kTagNodes);
    m_areaLayer = map->getChildByTag(kTagAreas);
    engine::Node* mapUi = map->getChildByTag(kTagMapUi);
    m_fingerLayer = map->getChildByTag(kTagFinger);
    auto* areaLayer = dynamic_cast<engine::Layer*>(m_areaLayer);
    // These layers are used later without a test: the tiles, both managers and the popup are built
    // on them. The main city and finger layers are not in this check, so code that touches those
    // tests them itself.
    if (!m_tileLayer || !m_nodeLayer || !areaLayer || !mapUi) return false;

    m_lblInfo = root->getChildByTag(kTagLblInfo);
    setShown(m_lblInfo, false);
    m_lblRes = child<engine::Label>(m_lblInfo, 1);
    m_lblCity = child<engine::Label>(m_lblInfo, 2);
    m_lblEvent = child<engine::Label>(m_lblInfo, 3);
    m_lblTask = child<engine::Label>(m_lblInfo, 4);
    for (engine::Label* l : {m_lblRes, m_lblCity, m_lblEvent, m_lblTask})
        if (l) ui::setTTFStroke(l);

    m_panelShortcut = std::make_unique<kqWorldLogWnd>(root->getChildByTag(kTagLogDrawer), root->getChildByTag(kTagRuleGroup), *this);

    // The focus halo, on the map.
    m_uiEffect = createUIAnimation2();
    m_uiEffect->refresh(kHaloSkeleton, kHaloAtlas);
    m_uiEffect->setAnimation("animation", true);
    m_uiEffect->setScale(0.6f);
    // The halo is made once and stays hidden until gotoPosition or a guided focus shows it.
    m_uiEffect->setVisible(false);
    map->addChild(m_uiEffect.get(), 100, kTagHalo);

    // The tutorial's finger: its sprite moves for ever, its button runs what the guide set.
    if (auto* finger = child<engine::Sprite>(m_fingerLayer, kTagFingerSprite))
        kqGuideHelper::createArrowMoveAction(finger, finger->getPosition());
    // The handler looks at m_touchFunction when the button is pressed, not now, so the guide can
    // set or change it after the window is made.
    if (auto* fingerButton = child<engine::ControlButton>(m_fingerLayer, kTagFingerButton))
        fingerButton->addHandler(engine::eventMask(engine::ControlEvent::TouchDown), [this](engine::Control*, engine::ControlEvent) {
            if (m_touchFunction) m_touchFunction();
        });

    initUICtrl(root);
    m_dlgOpenAreaInfo = std::make_unique<kqWorldDlgOpenAreaNode>(mapUi->getChildByTag(kTagPopup));
    initMap();
    initMainCity();
    // Both managers must exist before reset, which calls them without a test.
    m_areaMgr = std::make_unique<kqWorldAreaMgr>(*this, areaLayer);
    m_nodeMgr = std::make_unique<kqWorldNodeMgr>(*this, m_nodeLayer);
    reset();

    // The leftover-item popup is tried each time the window is shown, and hiding the window closes
    // the open-area popup with it.
    setShowCallback([this] { doShow(); });
    setHideCallback([this] {
        if (m_dlgOpenAreaInfo) m_dlgOpenAreaInfo->hide();
    });
    // The handlers capture the bare window pointer, so each event registered here is also listed
    // in doDestroy. Add new ones in both places.
    if (g_GameEventMgr) {
        g_GameEventMgr->registerEvent(this, [this] { refreshWorldMap(); }, kqGameEvent::Event_World_RefreshWorldMap);
        // The areas and the nodes take the opening of an area themselves.
        g_GameEventMgr->registerEvent(this, [] {}, kqGameEvent::Event_World_OpenAreaAck);
        g_GameEventMgr->registerEvent(this, [this] { onBalanceOver(); }, kqGameEvent::Event_BalanceOver_Win);
        g_GameEventMgr->registerEvent(this, [this] { onBalanceOver(); }, kqGameEvent::Event_BalanceOver_Lose);
        g_GameEventMgr->registerEvent(this, [this] { onOccupyCitySuccess(); }, kqGameEvent::Event_World_OccupyPlayerCityAck);
    }
    return true;
}

void kqWorldWnd::initUICtrl(engine::Node* root) {
    engine::Node* uiNode = root->getChildByTag(kTagUi);
    // The layout's own close button stays hidden: the money bar's is the way back.
    if (auto* close = child<engine::ControlButton>(uiNode, kTagClose)) {
        close->setTouchPriority(-10);
        close->setVisible(false);
    }
    m_zoomIn = child<engine::ControlButton>(uiNode, kTagZoomIn);
    m_zoomOut = child<engine::ControlButton>(uiNode, kTagZoomOut);
    // Ahead of the map.
    if (m_zoomIn) m_zoomIn->setTouchPriority(-11);
    if (m_zoomOut) m_zoomOut->setTouchPriority(-12);
    onClick(m_zoomIn, [this] { onAdd(); });
    onClick(m_zoomOut, [this] { onDec(); });
    // The money bar's close action hides the map. The local reference keeps the window alive until
    // the action ends, in case hiding releases it.
    m_moneyPanel = createMoneyPanel({EResIconType::Food, EResIconType::Gold, EResIconType::Diamond}, [this] {
        engine::RefPtr<kqWorldWnd> hold(this);
        hide();
    });
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
}

void kqWorldWnd::initMap() {
    m_scroll->setBounceable(false);
    // The content size is given unscaled; setMapScale applies the zoom to the container
    // afterwards.
    m_scroll->setContentSize({kMapWidth, kMapHeight});
    for (int n = 1; n <= kTileColumns * kTileRows; ++n) {
        // Turns the tile number into a row and column that both count from 1. Tile 10 gives 9 / 7
        // + 1 = row 2 and 9 % 7 + 1 = column 3.
        const int r = (n - 1) / kTileColumns + 1, c = (n - 1) % kTileColumns + 1;
        auto tile = engine::Sprite::create("image/world/map/map_" + std::to_string(n) + ".jpg");
        // A picture that cannot be loaded leaves a gap in the map and the other tiles are still
        // placed.
        if (!tile) continue;
        // Anchored at the top left because rows count downwards while y grows upwards. Tile 10
        // goes to x = 2 * 512 = 1024 and its top edge lies 512 below the map's top.
        tile->setAnchorPoint({0, 1});
        tile->setPosition({static_cast<float>((c - 1) * kTileSize), kMapHeight - static_cast<float>((r - 1) * kTileSize)});
        // Scaled by 4, a border picture of 128 pixels fills its 512 cell.
        if (isBorderTile(n)) tile->setScale(4);
        m_tileLayer->addChild(tile.get(), 0, n);
    }
}

void kqWorldWnd::initMainCity() {
    m_mainCity = child<engine::ControlButton>(m_mainCityLayer, kTagCityButton);
    m_mainCityHead = m_mainCityLayer ? m_mainCityLayer->getChildByTag(kTagCityHead) : nullptr;
    m_headFrame = child<engine::Sprite>(m_mainCityHead, kTagHeadFrame);
    m_headIcon = child<engine::Sprite>(m_mainCityHead, kTagHeadIcon);
    m_mainCityLevel = child<engine::Label>(m_mainCityHead ? m_mainCityHead->getChildByTag(kCityTagPlate) : nullptr, kCityTagLevel);
    // The head bobs 20 up and 20 down. The two moves cancel out, so repeating them does not make
    // it drift.
    if (m_mainCityHead)
        m_mainCityHead->runAction(engine::RepeatForever::create(engine::Sequence::create(
                                                                    {engine::MoveBy::create(1, {0, 20}), engine::MoveBy::create(1, {0, -20})}))
                                      .get());
    if (m_mainCityLevel) ui::setTTFStroke(m_mainCityLevel);
    // Without the button there is nothing to tap, but the head and level found above are still
    // kept and redrawn.
    if (!m_mainCity) return;
    kqUtil::setHighlightSprite(m_mainCity, "image/world/btn_maincity.png");
    // Dragging the map from the city is no tap.
    m_mainCity->setSwallowsTouches(false);
    // Press and move both feed the tap record, and the click handler then asks that record whether
    // it was still a tap. All three handlers are needed to tell a tap from a drag.
    m_mainCity->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                           [this](engine::Control* c, engine::ControlEvent) { onMainCityDown(static_cast<engine::ControlButton*>(c)->getTouchLocation()); });
    m_mainCity->addHandler(engine::eventMask(engine::ControlEvent::TouchMove),
                           [this](engine::Control* c, engine::ControlEvent) { onMainCityMove(static_cast<engine::ControlButton*>(c)->getTouchLocation()); });
    onClick(m_mainCity, [this] { showMaincityInfo(); });
}

// Goes back to the opening view: starting scale, opening offset, areas and nodes reset, halo
// hidden.
void kqWorldWnd::reset() {
    // Comes before the offset below, which is worked out from the scale this call stores.
    setMapScale(kStartScale);
    const engine::Size view = m_scroll->getViewSize();
    const float s = static_cast<float>(m_curScale);
    // Shifts the map left and down by half of what does not fit in the view. At scale 1, a map
    // 3000 wide in a view 1000 wide gets -1000, which shows 1000 to 2000, its middle.
    m_scroll->setContentOffset({-(kMapWidth - view.width) * s / 2, -(kMapHeight - view.height) * s / 2});
    m_areaMgr->resetAreas();
    m_nodeMgr->resetNodes();
    if (m_uiEffect) m_uiEffect->setVisible(false);
}

void kqWorldWnd::doDestroy() {
    // The money panel is freed first and its node is taken off the window after that; either part
    // may be absent.
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
    }
    if (m_areaMgr) m_areaMgr->free();
    if (m_nodeMgr) m_nodeMgr->free();
    if (m_panelShortcut) m_panelShortcut->free();
    // Without an event manager nothing is left to unregister. The managers and panels above are
    // freed in either case.
    if (!g_GameEventMgr) return;
    for (auto event : {kqGameEvent::Event_World_RefreshWorldMap, kqGameEvent::Event_World_OpenAreaAck, kqGameEvent::Event_BalanceOver_Win,
                       kqGameEvent::Event_BalanceOver_Lose, kqGameEvent::Event_World_OccupyPlayerCityAck})
        g_GameEventMgr->unregisterEvent(this, event);
}

// --- zoom and focus ------------------------------------------------------------------------------

void kqWorldWnd::setMapScale(double scale) {
    // Stored first, so the zoom buttons and the focus code work from the new value.
    m_curScale = scale;
    engine::Node* map = mapContainer();
    if (!map) return;
    const float s = static_cast<float>(scale);
    // The pivot is a fixed point of the scroll view's own space that follows the new scale.
    const engine::Vec2 pivot{kMapWidth * s / 2, kMapHeight * s / 2};
    // Finds the map point now under the pivot, then places the scaled map so that this point is
    // under the pivot again. With the pivot at 900, the map at -600 and an old scale of 1, the
    // point is 1500. At scale 1.2 the offset becomes 900 - 1500 * 1.2 = -900. The old scale is
    // read from the map itself, since m_curScale already holds the new one.
    const engine::Vec2 pos = map->getPosition();
    const float old = map->getScaleX();
    const engine::Vec2 under{(pivot.x - pos.x) / old, (pivot.y - pos.y) / old};
    map->setScale(s);
    m_scroll->setContentOffset({pivot.x - under.x * s, pivot.y - under.y * s});
}

void kqWorldWnd::onAdd() {
    double s = m_curScale + 0.1;
    // Steps are 0.1 and the last one is cut to the limit, so pressing on at the limit keeps the
    // scale there.
    if (s >= kMaxScale) s = kMaxScale;
    setMapScale(s);
}

void kqWorldWnd::onDec() {
    double s = m_curScale - 0.1;
    // The same cut at the lower end, which keeps the scale from shrinking below kMinScale.
    if (s <= kMinScale) s = kMinScale;
    setMapScale(s);
}

// Scrolls to a point given in table coordinates, with y counted from the map's top, and returns
// that point in the map's own space, with y from the bottom. With keepHalo the halo is only moved
// and its showing is left to the caller.
engine::Vec2 kqWorldWnd::gotoPosition(float x, float y, bool keepHalo) {
    const engine::Size view = m_scroll->getViewSize();
    const engine::Vec2 lowest = m_scroll->minContainerOffset();
    // In unscaled map units, held inside the map, then scaled.
    float ox = view.width / 2 - x + 80, oy = view.height / 2 + y - kMapHeight;
    // With a view 1000 wide, x = 700 gives 500 - 700 + 80 = -120 and is kept, while x = 100 gives
    // 480 and is held at 0, the map's edge. The inner min keeps the lower bound from rising above
    // 0, as std::clamp needs its bounds in order.
    ox = std::clamp(ox, std::min(lowest.x, 0.f), 0.f);
    oy = std::clamp(oy, std::min(lowest.y, 0.f), 0.f);
    const float s = static_cast<float>(m_curScale);
    m_scroll->setContentOffsetInDuration({ox * s, oy * s}, 0.3f);
    if (m_panelShortcut) m_panelShortcut->immediateCollapse();
    const engine::Vec2 at{x, kMapHeight - y};
    if (m_uiEffect) {
        m_uiEffect->setPosition(at);
        if (!keepHalo) {
            // Stops the run of an earlier focus, whose fade and hide would otherwise cut this one
            // short. The opacity is set back because a finished run leaves it at 0.
            m_uiEffect->stopAllActions();
            m_uiEffect->setOpacity(255);
            // The halo appears after 0.1 seconds, stays for 2, fades for half a second and is then
            // hidden.
            m_uiEffect->runAction(engine::Sequence::create({engine::DelayTime::create(0.1f), engine::Show::create(),
                                                            engine::DelayTime::create(2), engine::FadeTo::create(0.5f, 0),
                                                            engine::Hide::create()})
                                      .get());
        }
    }
    return at;
}

// Gives the focused point in map space, or nothing when the node or its area is not in the tables;
// in that case the map does not move.
std::optional<engine::Vec2> kqWorldWnd::gotoFucosNode(int nodeId, bool guided) {
    const rvWorldNodeRecord* node = kqWnd::worldNodeTable().getRecord(nodeId);
    if (!node) return std::nullopt;
    // Every node is focused on its area's centre, where its marker stands (the event post too).
    const rvWorldAreaRecord* area = kqWnd::worldAreaTable().getRecord(node->areaId);
    if (!area) return std::nullopt;
    // A guided focus passes true for keepHalo, so the timed fade is not started and the halo stays
    // on beside the finger until hideFinger.
    const engine::Vec2 p = gotoPosition(static_cast<float>(area->pos.x), static_cast<float>(area->pos.y), guided);
    if (guided) {
        if (m_fingerLayer) {
            m_fingerLayer->setPosition({p.x + 30, p.y + 40});
            m_fingerLayer->setVisible(true);
        }
        if (m_uiEffect) {
            // An earlier unguided focus may have faded the halo to 0, and making it visible alone
            // would not bring it back.
            m_uiEffect->setOpacity(255);
            m_uiEffect->setVisible(true);
        }
    }
    return p;
}

void kqWorldWnd::hideFinger() {
    setShown(m_fingerLayer, false);
    if (m_uiEffect) m_uiEffect->setVisible(false);
}

// --- drawing -------------------------------------------------------------------------------------

void kqWorldWnd::refreshWorldMap() {
    // Areas and nodes are redrawn by their managers. The main city's head and level are taken from
    // the player's base info and keep their old look if there is no game data.
    m_areaMgr->refreshAreas();
    m_nodeMgr->refreshNodes();
    if (g_GameData) {
        const Json& base = kqRecord::at(*g_GameData, "BaseInfo");
        kqUIEffect::refreshHeadFrameIcon(kqUtil::wholeNumber<int>(kqRecord::number(base, "HeadIconId")), m_headFrame, m_headIcon);
        setText(m_mainCityLevel, std::to_string(kqUtil::wholeNumber<long long>(kqRecord::number(base, "Level"))));
    }
    refreshLblInfo();
}

void kqWorldWnd::refreshLblInfo() {
    const Json* data = mapWorldData();
    const kqWorldHandler* w = mapWorld();
    if (!data || !w) return;
    size_t res = 0, cities = 0;
    for (const auto& [id, node] : kqWnd::worldNodeTable().records) {
        // Only nodes in open areas are counted, so the totals grow as the player opens more of the
        // map.
        if (!w->isAreaOpen(node.areaId)) continue;
        if (node.type == EAreaNodeType::EAreaNodeType_Res) ++res;
        if (node.type == EAreaNodeType::EAreaNodeType_Enemy) ++cities;
    }
    // Written as held over available: 3 occupied resource nodes out of 12 in open areas read
    // "3/12". The city label below works the same way.
    setText(m_lblRes, std::to_string(mapListSize(*data, "OccupyResInfo", "OccupyResList")) + "/" + std::to_string(res));
    setText(m_lblCity, std::to_string(mapListSize(*data, "OccupyCityInfo", "OccupyCityList")) + "/" + std::to_string(cities));
    // The events held plus one: without an event it reads 1.
    setText(m_lblEvent, std::to_string(mapListSize(*data, "BgzEventInfo", "TaskList") + 1));
    setText(m_lblTask, std::to_string(mapListSize(*data, "TaskStateInfo", "TaskStateList")));
}

void kqWorldWnd::onFrameUpdate(double) {
    // A hidden map does no work per frame, so its titles and red mark are brought up to date on
    // the first frame after it is shown again.
    if (!isShow()) return;
    m_areaMgr->onFrameUpdate();
    m_nodeMgr->onFrameUpdate();
    if (m_panelShortcut) setShown(m_panelShortcut->redTag(), mapWorld() && mapWorld()->hasNotice(kqWorldHandler::Notice::Log));
    // Worked out anew each frame instead of being told by the sub-windows, so opening or closing
    // one needs no call to the map.
    const bool covered = isWndVisible();
    m_areaMgr->showTitle(!covered);
    m_nodeMgr->showNode(!covered);
}

bool kqWorldWnd::isWndVisible() const {
    kqWndStack* stack = kqWndStack::running();
    if (!stack) return false;
    for (kqWndId id : kCoveringWnds) {
        const kqBaseWnd* w = stack->getWnd(id);
        // Being on the stack is not enough: a window covers the map only if it is both visible and
        // in its shown state.
        if (w && w->isVisible() && w->isShow()) return true;
    }
    return false;
}

// While the map is shown this lasts only until the next onFrameUpdate, which sets both again from
// whether a sub-window covers the map.
void kqWorldWnd::showAreaTitle(bool show) {
    m_areaMgr->showTitle(show);
    m_nodeMgr->showNode(show);
}

void kqWorldWnd::doShow() {
    const Json* data = mapWorldData();
    if (!data) return;
    const Json& left = kqRecord::at(kqRecord::at(*data, "WorldBaseInfo"), "RobLeftItemList");
    // An empty list opens no popup, so showing the map normally goes straight to the map.
    if (left.is_array() && !left.empty()) onWndStack([&](kqWndStack& stack) { kqWnd::showWorldResPopWnd(stack, left); });
}

// --- touches ---------------------------------------------------------------------------------------

bool kqWorldWnd::isTouchOnUI(float x, float y) {
    if (m_moneyPanel && m_moneyPanel->node() && kqUtil::PointInCtrl(m_moneyPanel->node().get(), x, y)) return true;
    if (m_dlgOpenAreaInfo && m_dlgOpenAreaInfo->isTouchOnUI(x, y)) return true;
    // A hidden zoom button does not count, so a touch at its place goes on to the map.
    for (engine::Node* n : {static_cast<engine::Node*>(m_zoomIn), static_cast<engine::Node*>(m_zoomOut)})
        if (n && n->isVisible() && kqUtil::PointInCtrl(n, x, y)) return true;
    // The drawer's own buttons count as UI and leave it as it is. The method therefore does more
    // than answer: a touch that hits none of the controls also folds the drawer, so call it once
    // per touch and not as a plain query.
    if (m_panelShortcut) {
        for (engine::Node* n : {static_cast<engine::Node*>(m_panelShortcut->ruleBtn()), static_cast<engine::Node*>(m_panelShortcut->infoBtn()),
                                static_cast<engine::Node*>(m_panelShortcut->btnExpand())})
            if (n && kqUtil::PointInCtrl(n, x, y)) return true;
        // A tap on the open map closes the drawer.
        m_panelShortcut->immediateCollapse();
    }
    return false;
}

void kqWorldWnd::onMainCityDown(engine::Vec2 at) { m_tap.down(at); }

void kqWorldWnd::onMainCityMove(engine::Vec2 at) { m_tap.moved(at); }

void kqWorldWnd::showMaincityInfo() {
    // The click arrives at the end of a drag as well; the tap record fed by the press and move
    // handlers decides whether the main city window opens.
    if (!m_tap.touchDown) return;
    onWndStack([](kqWndStack& stack) { kqWnd::showWorldMainCity(stack); });
}

// --- battles coming back -----------------------------------------------------------------------------

void kqWorldWnd::onBalanceOver() {
    // The mode getter is a hook that may not be set, and then the battle's end is ignored.
    if (!kqEmbattleModeNow) return;
    // A win and a loss both come here, and the branch is chosen only by the kind of battle just
    // fought. Battles started elsewhere fall to the default and leave the map alone.
    switch (kqEmbattleModeNow()) {
    case EMBATTLE_TYPE_OCCUPY_RES: m_nodeMgr->finishOccupyNpcResNode(); break;
    case EMBATTLE_TYPE_OCCUPY_PLAYER: m_nodeMgr->onOccupyPlayerResNode(); break;
    case EMBATTLE_TYPE_RAND_ROB: m_areaMgr->onFinishFightRanRob(); break;
    default: break;
    }
}

// Taking a player's city is reported by its own event, not through the battle modes above, and
// goes straight to the node manager.
void kqWorldWnd::onOccupyCitySuccess() { m_nodeMgr->onOccupyPlayerCityNode(); }
