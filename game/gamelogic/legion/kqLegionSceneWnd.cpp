/*
 * Builds the scrolling legion scene and the buildings on it from a layout, and keeps both in step
 * with the legion record of the player. The window's init finds the layout nodes, moves the two
 * building layers under one container and wraps each building node it finds in an item. From then
 * on a refresh pushes the record into the head panel and the building locks, while the frame
 * update polls the red dots. Drags change one number, the container's x, from which both layers
 * are placed. Nodes are held mostly as raw pointers that may be null, so code tests them before
 * use.
 */
#include "game/gamelogic/legion/kqLegionSceneWnd.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Sprite.hpp"
#include "engine/Touch.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionBattleHandler.hpp"
#include "game/gamecore/legion/kqLegionBossHandler.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/legion/kqLegionBlessWnd.hpp"
#include "game/gamelogic/legion/kqLegionContributeWnd.hpp"
#include "game/gamelogic/legion/kqLegionWelfareWnd.hpp"
#include "game/gamelogic/legion/kqLegion_LegionInfo_Item.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionActivity.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqGrowthOpeners.hpp"
#include "game/gamelogic/wnd/kqLegionOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
namespace looks = kqLegionBattleLooks;
using namespace E_LegionBuilding;

namespace {

constexpr int kStrOpensAt = 600176, kStrLockedTap = 400560;
constexpr float kLevelScale = 0.5f;

// Gives a null Json value when there is no player or no legion handler. That value is static so
// that the returned reference outlives the call. Callers that need a record test is_object()
// first.
const Json& sceneLegionData() {
    static const Json none;
    return g_Self && g_Self->kLegionHandler ? g_Self->kLegionHandler->legionData() : none;
}

int sceneLegionLevel() { return kqRecord::intNumber(kqRecord::at(sceneLegionData(), "LegionInfo"), "LegionLvl"); }

// A whole number of a legion table, or none.
std::optional<int> tableNumber(const Json* table, std::initializer_list<std::string_view> path) {
    // A missing table, a missing key and a value that is not a number all give none, so callers
    // choose their own fallback. The number is read as a double and cut, so 5.0 and 5.9 both give
    // 5.
    if (!table) return std::nullopt;
    const Json& value = kqRecord::at(*table, path);
    if (!value.is_number()) return std::nullopt;
    return static_cast<int>(value.get<double>());
}

// A text with its "%d" and then its "%s" filled in.
std::string filled(std::string text, int number, const std::string& name = "") {
    // Only the first mark of each kind is replaced. The number goes in first and the name last, so
    // a "%d" inside a name is left as it is. "Lv %d: %s" with 3 and "Hall" gives "Lv 3: Hall";
    // with no name given, the "%s" simply disappears.
    if (auto at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(number));
    if (auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
    return text;
}

// The looping animation of a building, or none.
const char* animationOf(int building) {
    // The paths carry no extension: the item's init appends ".json" for the skeleton and ".atlas"
    // for its images, so both files must share one base name.
    switch (building) {
        case E_Legion_Door: return "effect/spine/ui_juntuan/fangunbabaozang/fangunbabaozang";
        case E_JiangXingTai: return "effect/spine/ui_juntuan/zhanxingtai/zhanxingtai";
        case E_KeJiGuan: return "effect/spine/ui_juntuan/kejiguan/kejiguan";
        case E_CangBaoLieGu: return "effect/spine/ui_juntuan/juntuanboss/juntuanboss";
        case E_ShouLan: return "effect/spine/ui_juntuan/juntuanzhan/juntuanzhan";
        case E_ShuXinWenQuan: return "effect/spine/ui_juntuan/wenquan/wenquan";
        case E_XunLianChang: return "effect/spine/ui_juntuan/xunlianchang/xunlianchang";
        default: return nullptr;
    }
}

void openOn(void (*open)(kqWndStack&)) { onWndStack([open](kqWndStack& stack) { open(stack); }); }

}  // namespace

// ---- a building ------------------------------------------------------------------------------

engine::RefPtr<kqLegionScene_Item> kqLegionScene_Item::create(engine::Node* node, int buildingId) {
    // A building without a node in the layout yields null here, and the scene keeps that slot
    // empty. The id is stored before init runs because init picks the animation by it.
    if (!node) return nullptr;
    auto item = engine::make<kqLegionScene_Item>();
    item->m_index = buildingId;
    if (!item->init(node)) return nullptr;
    return item;
}

// The item is not added to the node tree; it only points at the parts of its layout node, and the
// window's array keeps it alive. A part the layout lacks stays null.
bool kqLegionScene_Item::init(engine::Node* node) {
    // Without the table number the limit is 0. A donation count of 0 or more is then never below
    // it, and the donation dot stays off.
    m_maxCount = tableNumber(kqTables::json<kqLegionContributionCfg>(), {"dayCount"}).value_or(0);
    m_plate = child<engine::Sprite>(node, kTagPlate);
    m_name = child<engine::Label>(node, kTagName);
    m_lock = child<engine::Sprite>(node, kTagLock);
    m_open = child<engine::Label>(node, kTagOpen);
    m_btnPicture = child<engine::ControlButton>(node, kTagPicture);
    m_btnTouch = child<engine::ControlButton>(node, kTagTouch);
    for (engine::Label* label : {m_name, m_open})
        if (label) label->enableStroke(TITLE_STROKE_COLOR, 1.1f);
    if (m_plate) {
        m_notifyRed = engine::Sprite::create(NOTIFY_TAG_PATH);
        if (m_notifyRed) {
            const engine::Size size = m_plate->getContentSize();
            m_notifyRed->setPosition({size.width, size.height});
            m_plate->addChild(m_notifyRed.get(), 10);
            // The dot keeps its size whatever the plate's scale.
            const float sx = m_plate->getScaleX(), sy = m_plate->getScaleY();
            // The dot is a child of the plate and would be scaled with it, so it gets the inverse:
            // a plate at 0.5 gives the dot 2. A scale of 0 has no inverse, and 1 is used instead.
            kqUIEffect::createNotifyTagScaleAction(m_notifyRed.get(), sx != 0 ? 1 / sx : 1, sy != 0 ? 1 / sy : 1);
            m_notifyRed->setVisible(false);
        }
    }
    for (engine::ControlButton* button : {m_btnPicture, m_btnTouch}) {
        if (!button) continue;
        // The buttons cover parts of the landscape. Since they do not swallow their touches, a
        // drag that begins on a building can still reach the drag area and scroll the scene.
        button->setSwallowsTouches(false);
        button->setMoveThreshold(MOVE_TEST_DELTA);
    }
    onClick(m_btnTouch, [this] {
        // The tap may open or close windows; this reference keeps the item alive until the handler
        // has returned.
        engine::RefPtr<kqLegionScene_Item> hold(this);
        onBuildingTouch();
    });
    if (const char* path = animationOf(m_index); path && m_btnPicture) {
        auto anim = engine::SkeletonAnimation::create(std::string(path) + ".json", std::string(path) + ".atlas");
        if (anim) {
            const engine::Size size = m_btnPicture->getContentSize();
            anim->setPosition({size.width / 2, size.height / 2});
            anim->setAnimation(0, "animation", true);
            m_btnPicture->addChild(anim.get());
            m_animation = anim;
        }
    }
    return true;
}

// None means there is no level to reach. That covers the buildings without a case here and also
// those whose table number is missing, so a building with an absent entry counts as open in both
// refresh and onBuildingTouch.
std::optional<int> kqLegionScene_Item::openLevel() const {
    switch (m_index) {
        case E_Legion_Door: return tableNumber(kqTables::json<kqLegionGameCfg>(), {"treasureMinLevel"});
        case E_CangBaoLieGu: return tableNumber(kqTables::json<kqLegionBaseCfg>(), {"legionBoss", "needLegionLvl"});
        case E_ShouLan: return tableNumber(kqTables::json<kqLegionBattleCfg>(), {"openLegionLevelMin"});
        case E_ShuXinWenQuan: return tableNumber(kqTables::json<kqLegionGameCfg>(), {"dinnerMinLevel"});
        case E_LiaoWangTai: return kWatchtowerLevel;
        case E_XunLianChang: return tableNumber(kqTables::json<kqLegionGameCfg>(), {"trainOpenMinLevel"});
        default: return std::nullopt;
    }
}

void kqLegionScene_Item::refresh() {
    // Both marks are hidden first and shown again only if still due, so a building loses its lock
    // on the first refresh after the legion reaches the level. With an opening level of 3, level 2
    // shows the lock and level 3 does not.
    setShown(m_lock, false);
    setShown(m_open, false);
    // The mine stands on the map inactive: no plate, no name, and neither of its buttons takes a tap.
    if (m_index == E_HouShanKuangDong) {
        for (engine::Node* part : {static_cast<engine::Node*>(m_plate), static_cast<engine::Node*>(m_name)})
            setShown(part, false);
        for (engine::ControlButton* button : {m_btnPicture, m_btnTouch})
            if (button) button->setEnabled(false);
        return;
    }
    const std::optional<int> level = openLevel();
    if (level && sceneLegionLevel() < *level) {
        setText(m_open, filled(getStringTable(kStrOpensAt), *level));
        setShown(m_open, true);
        setShown(m_lock, true);
    }
}

// Reads handler state only and changes nothing, as it runs every frame while the scene is shown.
// Each building has its own test: for donations, a limit of 3 shows the dot at 2 done and hides it
// at 3. Buildings without a case never show one.
bool kqLegionScene_Item::redDot() const {
    kqLegionHandler* h = g_Self ? g_Self->kLegionHandler.get() : nullptr;
    if (!h) return false;
    switch (m_index) {
        case E_YiShiTing:
            return g_Self->kNotifyHandler && g_Self->kNotifyHandler->getEvent(ENoticeEvent::LegionJoin) &&
                   h->applyListCount() > 0;
        case E_Legion_Door: {
            const Json& state = h->legionJumpTreasureState();
            const std::optional<int> opens = tableNumber(kqTables::json<kqLegionGameCfg>(), {"treasureOpenTimes"});
            return state.is_object() && opens && kqRecord::number(state, "OpenCount") < *opens;
        }
        case E_KeJiGuan:
            return h->hasLegion() &&
                   kqRecord::number(kqRecord::at(h->legionData(), "MyMemberInfo"), "DonationTimes") < m_maxCount;
        case E_XunLianChang: return h->hasHeroTrainState();
        default: return false;
    }
}

void kqLegionScene_Item::onFrame() { setShown(m_notifyRed.get(), redDot()); }

void kqLegionScene_Item::onBuildingTouch() {
    // The lock shown is the last refresh's; the tap reads the legion's level now.
    if (const std::optional<int> level = openLevel(); level && sceneLegionLevel() < *level) {
        showToast(filled(getStringTable(kStrLockedTap), *level, m_name ? m_name->getString() : std::string()));
        return;
    }
    // Not every case opens a window here. Two only send a state request, two hand over to their
    // battle or boss handler if it exists, and the rest open their window on the stack.
    switch (m_index) {
        case E_YiShiTing: openOn(kqWnd::showLegionWnd); break;
        case E_Legion_Door: kqNetMsgLegionActivity::LegionJumpTreasureState_Req(); break;
        case E_JiangXingTai: openOn(kqWnd::showLegionBlessWnd); break;
        case E_KeJiGuan: openOn(kqWnd::showLegionContributeWnd); break;
        case E_CangBaoLieGu:
            if (g_Self && g_Self->kLegionBossHandler) g_Self->kLegionBossHandler->openLegionBoss();
            break;
        case E_ShouLan:
            if (g_Self && g_Self->kLegionBattleHandler) g_Self->kLegionBattleHandler->openLegionBattle();
            break;
        case E_ShuXinWenQuan: kqNetMsgLegionActivity::LegionDinnerState_Req(); break;
        case E_LiaoWangTai: onWndStack([](kqWndStack& stack) { kqWnd::showLegionWelfareWnd(stack); }); break;
        case E_XunLianChang: openOn(kqWnd::showLegionHeroTrainWnd); break;
        default: break;
    }
}

// ---- the scene -------------------------------------------------------------------------------

engine::RefPtr<kqLegionSceneWnd> kqLegionSceneWnd::create() {
    auto wnd = engine::make<kqLegionSceneWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The registered callbacks hold a bare pointer to this window, so none may outlive it. This covers
// a window that goes away without doDestroy having run.
kqLegionSceneWnd::~kqLegionSceneWnd() { kqGameEventMgr::unregisterAllEvents(this); }

bool kqLegionSceneWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    // Only the root and the landscape are required; without them the window is not created. The
    // parts looked up further down may be missing, and their features are then left out.
    if (!root) return false;
    m_landscape = root->getChildByTag(kTagLandscape);
    if (!m_landscape) return false;
    m_front = m_landscape->getChildByTag(kTagFront);
    m_back = m_landscape->getChildByTag(kTagBack);
    // The two building layers move inside one container, each by its own rate of its moves.
    m_paraNode = engine::make<engine::Node>();
    m_paraNode->setAnchorPoint({0.5f, 0.5f});
    m_landscape->addChild(m_paraNode.get());
    for (engine::Node* layer : {m_back, m_front}) {
        if (!layer) continue;
        // Detaching drops the old parent's reference, which may be the last one, so this one holds
        // the layer until the container has taken it. Passing false keeps the layer's actions and
        // callbacks through the move. The front layer gets the higher order and is drawn over the
        // back one.
        engine::RefPtr<engine::Node> keep(layer);
        layer->removeFromParentAndCleanup(false);
        m_paraNode->addChild(layer, layer == m_front ? 1 : 0);
    }
    m_paraX = kStartX;
    placeLayers();
    // The drag reaches both ends of the front layer, buildings and ground: the scene is as wide
    // as the layer's content, whatever the art.
    if (m_front && !m_front->getChildren().empty()) {
        float left = 0, right = 0;
        // The first child sets both edges instead of widening from 0. Content spanning 100 to 900
        // is thus measured as that, not as 0 to 900.
        bool first = true;
        for (const auto& c : m_front->getChildren()) {
            const engine::Rect box = c->getBoundingBox();
            left = first ? box.minX() : std::min(left, box.minX());
            right = first ? box.maxX() : std::max(right, box.maxX());
            first = false;
        }
        m_dragBounds = dragBounds(root->getContentSize().width, left, right);
    }
    // Ids run from 1 and slots from 0, so building 1 sits in slot 0. The front layer is searched
    // first, and its node wins if both layers carry the same tag.
    for (int id = 1; id <= kLegionBuildingCount; ++id) {
        engine::Node* node = nullptr;
        for (engine::Node* layer : {m_front, m_back})
            if (!node && layer) node = layer->getChildByTag(kBuildingTag + id);
        m_buildings[id - 1] = kqLegionScene_Item::create(node, id);
    }

    if (engine::Node* head = root->getChildByTag(kTagHead)) {
        m_emblem = kqLegion_LegionInfo_Item::create(head->getChildByTag(kTagEmblem), 0);
        m_name = child<engine::Label>(head, kTagName);
        m_level = looks::digitsInPlace(child<engine::Label>(head, kTagLevel), kLevelScale);
        m_exp = child<engine::Label>(head, kTagExp);
        if (m_exp) m_exp->enableStroke(TITLE_STROKE_COLOR, 1.1f);
        if (engine::Node* bar = head->getChildByTag(kTagBar)) {
            m_bar = kqUtil::createProgressTimer(bar, kBarImage);
            if (m_bar) m_bar->setPercentage(0);
        }
    }
    m_drag = child<engine::ControlButton>(root, kTagDrag);
    if (m_drag) {
        // Control callbacks carry no position, so it is read from the dispatcher's current touch.
        // The lambda is copied into each handler because this local is gone by the time they run.
        auto at = [] { return engine::Director::getInstance()->getTouchDispatcher()->getCurrentTouch().location; };
        m_drag->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                           [this, at](engine::Control*, engine::ControlEvent) { onTouchDown(at()); });
        // Taking the outside event as well keeps the scene moving when the finger leaves the drag
        // area in mid-drag.
        m_drag->addHandler(engine::eventMask(engine::ControlEvent::DragInside) | engine::eventMask(engine::ControlEvent::DragOutside),
                           [this, at](engine::Control*, engine::ControlEvent) { onTouchMove(at()); });
        m_drag->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside) | engine::eventMask(engine::ControlEvent::TouchUpOutside),
                           [this](engine::Control*, engine::ControlEvent) { onTouchEnd(); });
    }
    m_btnNotice = child<engine::ControlButton>(root, kTagNotice);
    m_noticeLine = root->getChildByTag(kTagNoticeLine);
    setShown(m_noticeLine, false);
    m_btnShop = child<engine::ControlButton>(root, kTagShop);
    onClick(m_btnNotice, [this] { onNoticeTouch(); });
    onClick(m_btnShop, [this] {
        engine::RefPtr<kqLegionSceneWnd> hold(this);
        onShopWnd();
    });
    m_moneyPanel = createMoneyPanel({EResIconType::Gold, EResIconType::Diamond, EResIconType::LegionMoney}, [this] {
        engine::RefPtr<kqLegionSceneWnd> hold(this);
        hide();
    });
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    setShowCallback([this] { doShow(); });
    // The chat button stands on the landscape, which does not scroll.
    addBtnChat(m_landscape, engine::Vec2{0, 80});
    if (g_GameEventMgr) {
        g_GameEventMgr->registerEvent(this, [this] { hide(); }, kqGameEvent::Event_LegionDismiss_Ack);
        g_GameEventMgr->registerEvent(this, [this] { hide(); }, kqGameEvent::Event_LegionQuit_Ack);
        g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_LegionContributeAck);
    }
    return true;
}

// The container's own x is already part of a layer's place, hence the rate less 1. At x = -5 the
// front layer is set to -10 inside the container and stands at -15; the back layer is set to 100
// and stands at 95. frontX() and backX() repeat this sum and must change along with it.
void kqLegionSceneWnd::placeLayers() {
    if (!m_paraNode) return;
    m_paraNode->setPosition({m_paraX, kContainerY});
    const float offsetY = g_Layout ? static_cast<float>(g_Layout->fullScreenWndOffsetY()) : 0;
    // A layer of rate r stands at r × the container's x (plus its offset) on the landscape,
    // and at the landscape's own height: the container's height is taken off.
    if (m_front) m_front->setPosition({m_paraX * (kFrontRatio - 1), offsetY - kContainerY});
    if (m_back) m_back->setPosition({m_paraX * (kBackRatio - 1) + kBackOffsetX, offsetY - kContainerY});
}

float kqLegionSceneWnd::frontX() const { return m_paraX * kFrontRatio; }
float kqLegionSceneWnd::backX() const { return m_paraX * kBackRatio + kBackOffsetX; }

kqLegionScene_Item* kqLegionSceneWnd::building(int id) const {
    return id >= 1 && id <= kLegionBuildingCount ? m_buildings[id - 1].get() : nullptr;
}

engine::Label* kqLegionSceneWnd::noticeLabel() const {
    if (!m_noticeLine || m_noticeLine->getChildren().empty()) return nullptr;
    return dynamic_cast<engine::Label*>(m_noticeLine->getChildren().front().get());
}

// Without a legion record nothing is touched and the last shown values stay. The experience is
// first written alone and then replaced by "exp/max" when the level has a maximum, so the text is
// current even where the bar is not.
void kqLegionSceneWnd::refresh() {
    const Json& data = sceneLegionData();
    if (!data.is_object()) return;
    const Json& info = kqRecord::at(data, "LegionInfo");
    if (m_emblem) m_emblem->refresh(kqRecord::at(info, "LegionIconId"));
    setText(m_name, looks::text(kqRecord::at(info, "LegionName")));
    const int level = kqRecord::intNumber(info, "LegionLvl");
    if (m_level) m_level->setString(std::to_string(level));
    const double exp = kqRecord::number(info, "LegionExp");
    setText(m_exp, looks::wholeNumber(exp));
    const Json* base = kqTables::json<kqLegionBaseCfg>();
    const Json& steps = base ? kqRecord::at(*base, "legionupgrade") : kqRecord::none();
    if (steps.is_array()) {
        // Row n is legion level n; a level without a row leaves the bar as it stood.
        const Json& row = level >= 1 && level <= static_cast<int>(steps.size()) ? steps[level - 1] : kqRecord::none();
        const double maxExp = kqRecord::number(row, "maxexp");
        if (maxExp > 0) {
            // Rounding up makes the least progress visible: 1 of 300 is 0.33 and shows as 1. The
            // cap holds experience beyond the maximum at 100, as 301 of 300 would round up to 101.
            if (m_bar) m_bar->setPercentage(static_cast<float>(std::min(std::ceil(100 * exp / maxExp), 100.0)));
            setText(m_exp, looks::wholeNumber(exp) + "/" + looks::wholeNumber(maxExp));
        }
    }
    for (auto& item : m_buildings)
        if (item) item->refresh();
}

void kqLegionSceneWnd::doShow() {
    const Json& data = sceneLegionData();
    if (!data.is_object() || !m_noticeLine) return;
    setText(noticeLabel(), looks::text(kqRecord::at(kqRecord::at(data, "LegionInfo"), "LegionSignature")));
    // An earlier fade may still be running and would hide the line again, so it is stopped before
    // the opacity it lowered is restored. Cascading makes the label inside fade with the line, and
    // the final Hide takes the line off once the fade ends.
    m_noticeLine->stopAllActions();
    m_noticeLine->setOpacity(255);
    m_noticeLine->setVisible(true);
    m_noticeLine->setCascadeOpacityEnabled(true);
    m_noticeLine->runAction(engine::Sequence::create({engine::FadeOut::create(kNoticeFade), engine::Hide::create()}).get());
}

void kqLegionSceneWnd::onFrameUpdate(double) {
    if (!isShow()) return;
    for (auto& item : m_buildings)
        if (item) item->onFrame();
    updateChatNotify();
}

void kqLegionSceneWnd::onTouchDown(engine::Vec2 at) {
    m_lastDownTouch = at;
    setShown(m_noticeLine, false);
}

// The down point is moved along after each step, so every call passes on only the distance since
// the last one. A touch down at 500 that moves to 520 and then 530 gives steps of 20 and 10.
void kqLegionSceneWnd::onTouchMove(engine::Vec2 at) {
    m_lastMoveTouch = at;
    moveScene(m_lastMoveTouch.x - m_lastDownTouch.x);
    m_lastDownTouch = m_lastMoveTouch;
}

// A frame 960 wide over content from 0 to 2400 gives (960 - 2400) / 3 = -480 as the lower bound
// and 0 as the upper. The clamps to 0 keep the lower bound from rising above 0 and the upper from
// falling below it.
std::pair<float, float> kqLegionSceneWnd::dragBounds(float frameWidth, float left, float right) {
    // The front layer stands at kFrontRatio × the container's x.
    return {std::min(0.0f, (frameWidth - right) / kFrontRatio), std::max(0.0f, -left / kFrontRatio)};
}

// A finger step of 100 moves the container by 30, the front layer by 90 and the back layer by 30.
// With a lower bound of -480 and the container at -470, a step of -40 would lead to -482 and is
// refused, while -30 lands on -479 and is taken.
void kqLegionSceneWnd::moveScene(float dx) {
    const double next = m_paraX + kDragRate * dx;
    // A step that would pass a bound is dropped whole.
    if (next < m_dragBounds.first || next > m_dragBounds.second) return;
    m_paraX = static_cast<float>(next);
    placeLayers();
}

void kqLegionSceneWnd::onNoticeTouch() {
    const Json& data = sceneLegionData();
    if (!data.is_object()) return;
    const int office = kqRecord::intNumber(kqRecord::at(data, "MyMemberInfo"), "LegionOffice");
    const std::string notice = looks::text(kqRecord::at(kqRecord::at(data, "LegionInfo"), "LegionSignature"));
    if (office == ELegionOffice::ELegionOffice_Leader || office == ELegionOffice::ELegionOffice_Strategist) {
        // The notice is captured by reference, so this relies on the lambda running before the
        // method returns.
        onWndStack([&notice](kqWndStack& stack) { kqWnd::showLegionSignatureChangeWnd(stack, notice); });
        return;
    }
    if (!m_noticeLine) return;
    setText(noticeLabel(), notice);
    // Unlike in doShow, no fade is started: the line stays up until a touch on the drag area hides
    // it. Stopping the actions matters here too, as a fade left from showing the scene would take
    // it away.
    m_noticeLine->stopAllActions();
    m_noticeLine->setOpacity(255);
    m_noticeLine->setVisible(true);
}

void kqLegionSceneWnd::onShopWnd() {
    onWndStack([this](kqWndStack& stack) {
        kqWnd::showShop(stack, EShopType::EShopType_Legion);
        // The scene is made invisible together with its background rather than closed, and the
        // shop is told that this is the window before it. That link is set after showShop, since
        // the shop must be on the stack to be found.
        setVisibleWithBackGround(false);
        if (kqBaseWnd* shop = stack.getWnd(kqWnd::Shop)) shop->setPrevWnd(this);
    });
}

void kqLegionSceneWnd::doDestroy() {
    if (m_moneyPanel) {
        // The panel is freed while its node is still attached, then the node is taken out, and the
        // reference is dropped last because both steps go through it.
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
    // These names must match the ones registered in init; an event added there needs its entry
    // here.
    if (g_GameEventMgr)
        for (const char* name : {kqGameEvent::Event_LegionDismiss_Ack, kqGameEvent::Event_LegionQuit_Ack,
                                 kqGameEvent::Event_LegionContributeAck})
            g_GameEventMgr->unregisterEvent(this, name);
}

namespace kqWnd {

void registerLegionSceneWnds(kqWndTable& table) {
    table.add({{LegionScene, "kqLegionSceneWnd", kqMadeBy<kqLegionSceneWnd>, {.update = 41, .fullScreen = true}}});
}

void showLegionSceneWnd(kqWndStack& stack) {
    // Both references hold the stack's owner and the window until the refresh is done. The refresh
    // runs on every opening, so a window that was kept since its last use shows the present
    // record. If no window comes back, nothing is done.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqLegionSceneWnd>(LegionScene)) {
        engine::RefPtr<kqLegionSceneWnd> keep(wnd);
        keep->refresh();
    }
}

}  // namespace kqWnd
