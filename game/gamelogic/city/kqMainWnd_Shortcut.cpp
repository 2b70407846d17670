/*
 * Runs the shortcut bar of the city window: finds its buttons by name, hangs notification dots on
 * five of them and gives each button a tap handler. Dots, glows and the two buttons that come and
 * go are not driven by events; onFrameUpdate reads the game data, notice flags and gift handler
 * afresh on each call. A tap either opens a window on the main scene or only sends a request. The
 * bar also works out where a menu belonging to an entry should stand, which
 * kqWnd::shortcutMenuPoint turns into a screen point.
 */
#include "game/gamelogic/city/kqMainWnd_Shortcut.hpp"

#include <nlohmann/json.hpp>

#include "engine/Director.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/activity/kqActivenessHandler.hpp"
#include "game/gamecore/activity/kqDailyRewardHandler.hpp"
#include "game/gamecore/activity/kqNetMsgActivity.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqGiftHandler.hpp"
#include "game/gamelogic/city/kqCityGates.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/wnd/kqActivityOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"

namespace {

constexpr int kStrBounty = 500087, kStrActiveness = 500212;
constexpr engine::Vec2 kShortcutNotifyPos{85, 70};
constexpr float kShortcutGlowScale = 0.9f;

using kqCityGates::noticeFlag;
using kqCityGates::opensAt;
using kqCityGates::playerLevel;

engine::ControlButton* button(engine::Node* layer, const char* name) {
    // Null for a missing layer, a missing name or a node that is not a button; init and the frame
    // update test for it.
    return layer ? dynamic_cast<engine::ControlButton*>(layer->getChildByName(name)) : nullptr;
}

// The seven-day activity runs in the first days of a server; after them the bar has no place
// for it.
constexpr int kSevenDayLastDay = 8;
// The first purchase's state: 0 before it, 1 made with its gift waiting, 2 the gift taken.
constexpr int kFirstBuyGiftTaken = 2;

int openServDay() {
    // Day 0 stands for no game data, and since 0 is within the limit the seven-day button is then
    // shown.
    return g_GameData ? static_cast<int>(kqRecord::intNumber(kqRecord::at(*g_GameData, "GameEnvInfo"), "OpenServDay")) : 0;
}

// Bounty tasks are left today.
bool bountiesLeft() {
    if (!g_GameData) return false;
    const auto& r = kqRecord::probe(kqRecord::probe(*g_GameData, "TaskInfo"), "RewardTask");
    // Without a task record there is nothing to count, so no bounties are reported.
    if (!r.is_object()) return false;
    // Strictly less: 3 of 5 finished leaves some, 5 of 5 leaves none. Counts that are both absent
    // read as 0 and 0, which is also none.
    return kqRecord::number(r, "CurFinishCount", 0) < kqRecord::number(r, "CurMaxFinishCount", 0);
}

}  // namespace

engine::RefPtr<kqMainWnd_Shortcut> kqMainWnd_Shortcut::createMainWndShortcut(engine::Node* shortcutLayer) {
    auto bar = engine::RefPtr<kqMainWnd_Shortcut>(new kqMainWnd_Shortcut());
    bar->init(shortcutLayer);
    return bar;
}

void kqMainWnd_Shortcut::init(engine::Node* shortcutLayer) {
    m_node = shortcutLayer;
    m_btnXuanShang = button(m_node, "btnXuanShang");
    m_btnDaily = button(m_node, "btnDaily");
    m_btnActivity = button(m_node, "btnActivity");
    m_btnRecharge = button(m_node, "btnRecharge");
    m_btnReward = button(m_node, "btnReward");
    m_btnSeven = button(m_node, "btnSeven");
    m_btnFiRecharge = button(m_node, "btnFiRecharge");
    // The layout keeps them hidden: the welfare, recharge and timed activities are always
    // there; the seven-day and first-recharge buttons are shown every frame while they apply.
    for (engine::ControlButton* always : {m_btnActivity, m_btnRecharge, m_btnReward})
        if (always) always->setVisible(true);
    // The recharge and first-recharge buttons get no dot.
    m_notifyXuanShang = kqCityGates::addNotifyDot(m_btnXuanShang, kShortcutNotifyPos);
    m_notifyDaily = kqCityGates::addNotifyDot(m_btnDaily, kShortcutNotifyPos);
    m_notifyReward = kqCityGates::addNotifyDot(m_btnReward, kShortcutNotifyPos);
    m_notifyActivity = kqCityGates::addNotifyDot(m_btnActivity, kShortcutNotifyPos);
    m_notifySeven = kqCityGates::addNotifyDot(m_btnSeven, kShortcutNotifyPos);
    // The handlers capture a plain `this`, so the bar has to outlive its buttons' taps.
    if (m_btnXuanShang)
        m_btnXuanShang->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                                 [this](engine::Control*, engine::ControlEvent) { onXuanShang(); });
    if (m_btnDaily)
        m_btnDaily->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                             [this](engine::Control*, engine::ControlEvent) { onDaily(); });
    if (m_btnActivity)
        m_btnActivity->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                                  [this](engine::Control*, engine::ControlEvent) { onActivity(); });
    if (m_btnRecharge)
        m_btnRecharge->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                                  [this](engine::Control*, engine::ControlEvent) { onRecharge(); });
    if (m_btnFiRecharge)
        m_btnFiRecharge->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                                    [this](engine::Control*, engine::ControlEvent) { onFiRecharge(); });
    if (m_btnReward)
        m_btnReward->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                              [this](engine::Control*, engine::ControlEvent) { onReward(); });
    if (m_btnSeven)
        m_btnSeven->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                               [this](engine::Control*, engine::ControlEvent) { onSeven(); });
}

void kqMainWnd_Shortcut::onFrameUpdate() {
    const int level = playerLevel();
    // The last day is included: the button is there on day 8 and gone on day 9.
    if (m_btnSeven) m_btnSeven->setVisible(openServDay() <= kSevenDayLastDay);
    // States 0 and 1 keep the button, so it stays until the gift itself has been taken.
    if (m_btnFiRecharge) m_btnFiRecharge->setVisible(kqWnd::firstBuyState() < kFirstBuyGiftTaken);
    if (m_notifyXuanShang) m_notifyXuanShang->setVisible(noticeFlag(ENoticeEvent::RewardTaskHasAward));
    // One value drives both the dot and the glow of the daily button. The level test keeps an
    // award notice from showing before the player can open the feature.
    const bool activeness = level >= OPEN_ACTIVENESS_LEVEL && noticeFlag(ENoticeEvent::ActiveTaskHasAward);
    if (m_notifyDaily) m_notifyDaily->setVisible(activeness);
    if (m_notifyReward) m_notifyReward->setVisible(g_Self && g_Self->kGiftHandler && g_Self->kGiftHandler->hasCommGift());
    // The tests run left to right, so the handler is asked only once the player and the handler
    // exist. The result is used for the dot and the glow alike.
    const bool welfare = g_Self && g_Self->kGiftHandler && g_Self->kGiftHandler->hasGift();
    if (m_notifyActivity) m_notifyActivity->setVisible(welfare);
    setfxActivity(welfare);
    if (m_notifySeven) m_notifySeven->setVisible(g_Self && g_Self->kGiftHandler && g_Self->kGiftHandler->hasSevenGift());
    // The glow follows the tasks still left, whereas the dot above follows a waiting award, so
    // either can show without the other.
    setfxXuanShang(level >= OPEN_DAILYTASK_LEVEL && bountiesLeft());
    setfxDaily(activeness);
}

bool kqMainWnd_Shortcut::isContained(float x, float y) const {
    // A new button has to be added to this list as well, or points on it will not count as part of
    // the bar.
    for (engine::ControlButton* b : {m_btnXuanShang, m_btnDaily, m_btnActivity, m_btnRecharge, m_btnReward, m_btnSeven, m_btnFiRecharge})
        if (kqUtil::PointInCtrl(b, x, y)) return true;
    return false;
}

// Gives a point in the bar's layout coordinates, which the caller converts. The entry numbers skip
// 4; that one and any unknown number start from x 0.
engine::Vec2 kqMainWnd_Shortcut::getShortcutMenuPos(int index) const {
    engine::ControlButton* target = nullptr;
    if (index == 1) target = m_btnXuanShang;
    if (index == 2) target = m_btnActivity;
    if (index == 3) target = m_btnRecharge;
    if (index == 5) target = m_btnReward;
    if (index == 6) target = m_btnDaily;
    const engine::Vec2 p = target ? target->getPosition() : engine::Vec2{0, 0};
    // The height is the same for every entry, the bar's own y plus 55; only x comes from the
    // button.
    const float y = (m_node ? m_node->getPositionY() : 0) + 55;
    if (g_Layout && g_Layout->isWHRatio4_3()) return {p.x, y};
    const engine::Size frame = engine::Director::getInstance()->getWinSize();
    const double w = frame.width, h = frame.height;
    // Scales x by the window's shape relative to 1136 by 640, then shifts it by the difference
    // from a ratio of 1.777. At 960 by 640, an x of 500 becomes about 422.5, less 240 times 0.277,
    // which is about 356. At 1136 by 640 the shift is under half a point. A window wider than
    // 1.777 moves the point to the right instead.
    return {static_cast<float>(p.x * (w / 1136) / (h / 640) - 240 * (1.777 - w / h)), y};
}

void kqMainWnd_Shortcut::onXuanShang() {
    if (!opensAt(OPEN_DAILYTASK_LEVEL, kStrBounty) || !g_MainScene) return;
    // Not used by name: the counted reference keeps the scene alive while the handler opens its
    // window.
    engine::RefPtr<kqMainScene> scene = g_MainScene;
    if (g_Self && g_Self->kDailyRewardHandler) g_Self->kDailyRewardHandler->openDailyRewardWnd();
}

// Only sends the request; no window is opened here, and neither level nor scene is tested.
void kqMainWnd_Shortcut::onReward() { kqNetMsgActivity::CommonActivityInfo_Req(); }

void kqMainWnd_Shortcut::onSeven() { kqNetMsgActivity::OpenServActiveData_Req(); }

void kqMainWnd_Shortcut::onDaily() {
    // The same level gates the daily dot and glow in onFrameUpdate, so the two places have to
    // change together.
    if (!opensAt(OPEN_ACTIVENESS_LEVEL, kStrActiveness) || !g_MainScene) return;
    engine::RefPtr<kqMainScene> scene = g_MainScene;
    if (g_Self && g_Self->kActivenessHandler) g_Self->kActivenessHandler->openActiveness();
}

void kqMainWnd_Shortcut::onFiRecharge() {
    if (!g_MainScene) return;
    // Holds the scene until the opener returns, as in the other tap handlers.
    engine::RefPtr<kqMainScene> scene = g_MainScene;
    kqWnd::showFirstRecharge(*scene);
}

void kqMainWnd_Shortcut::onRecharge() {
    if (!g_MainScene) return;
    engine::RefPtr<kqMainScene> scene = g_MainScene;
    kqWnd::showVipRecharge(*scene);
}

void kqMainWnd_Shortcut::onActivity() {
    if (!g_MainScene) return;
    engine::RefPtr<kqMainScene> scene = g_MainScene;
    kqWnd::onActivity(*scene);
}

// Shared by the three glows; fx is the caller's own field, filled in here on first need. The glow
// is made once, then only shown or hidden, so calling this every frame is cheap. If it cannot be
// made, fx stays null and the next call with show set tries again.
void kqMainWnd_Shortcut::setGlow(engine::RefPtr<engine::SkeletonAnimation>& fx, engine::ControlButton* on, bool show) {
    if (show && !fx && on) {
        fx = engine::SkeletonAnimation::create(kGlowSkeleton, kGlowAtlas);
        if (fx) {
            // The glow is a child of the button, so half the button's size puts it in the middle,
            // and it moves and hides with the button.
            const engine::Size size = on->getContentSize();
            fx->setPosition({size.width / 2, size.height / 2});
            fx->setScale(kShortcutGlowScale);
            fx->setAnimation(0, "animation", true);
            on->addChild(fx.get());
        }
    }
    // Outside the creation block, so it also hides a glow made earlier and shows it again.
    if (fx) fx->setVisible(show);
}

void kqMainWnd_Shortcut::setfxXuanShang(bool on) { setGlow(m_fxXuanShang, m_btnXuanShang, on); }
void kqMainWnd_Shortcut::setfxDaily(bool on) { setGlow(m_fxDaily, m_btnDaily, on); }
void kqMainWnd_Shortcut::setfxActivity(bool on) { setGlow(m_fxActivity, m_btnActivity, on); }

std::optional<engine::Vec2> kqWnd::shortcutMenuPoint(int entry) {
    const auto* city = kqWndStack::runningWnd<kqMainWnd>(kqWnd::Main);
    // No point is given unless the city window is running and has both its bar and the node whose
    // space the point is measured in.
    if (!city || !city->mainShortcut() || !city->popupMenuDummyMain()) return std::nullopt;
    const engine::Vec2 local = city->mainShortcut()->getShortcutMenuPos(entry);
    // The bar's point is read in the space of popupMenuDummyMain, taken to world space, and then
    // passed through the layout's RPOS if there is a layout.
    const engine::Vec2 world = city->popupMenuDummyMain()->convertToWorldSpace(local);
    return g_Layout ? g_Layout->RPOS(world.x, world.y) : world;
}
