#include "game/gamelogic/guide/kqGuideYuanZheng.hpp"

#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqGuideSteps;

namespace {

// The new-function row of the expedition (the eight-trigram formation).
constexpr int kFuncYuanZheng = 20;

}  // namespace

void kqGuideYuanZheng::initMy() {
    setCanExec(true);
    setGuideSection("yuanzheng");
}

bool kqGuideYuanZheng::isCanExec() { return level() == OPEN_BGZ_LEVEL; }

void kqGuideYuanZheng::start() {
    if (startKeepingProgress()) stepActive();
}

void kqGuideYuanZheng::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowYanwuchang, &kqGuideYuanZheng::showGuideYanwuchang);
    runFlag(*this, m_bshowYuanzheng, &kqGuideYuanZheng::showGuideYuanzheng);
}

void kqGuideYuanZheng::stepActive() {
    if (const kqBuildingHandler* handler = g_Self ? g_Self->kBuildingHandler.get() : nullptr)
        handler->rotateToBuilding(EBuildingType_BattleDrill, false);
    clearOverlay();
    onWndStack([](kqWndStack& stack) { kqWnd::showNewFuncOpen(stack, kFuncYuanZheng); });
    kqGuideWnd* shown = pointAt(570, 300, 300, 300, texts({600117}));
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowYanwuchang = true; }));
}

void kqGuideYuanZheng::showGuideYanwuchang() {
    hideOverlay();
    hideAll();
    onWndStack([](kqWndStack& stack) { kqWnd::showYanwuchang(stack); });
    kqGuideWnd* shown = pointAt(900, 410, 350, 100, texts({600118}));
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowYuanzheng = true; }));
}

void kqGuideYuanZheng::showGuideYuanzheng() {
    hideOverlay();
    hideWnd(kqWnd::Yanwuchang);
    // What the drill ground's entry does: in the closed hours only a bubble says so; the
    // lesson is told all the same, and ends.
    if (g_Self && g_Self->kYuanZhengHandler) g_Self->kYuanZhengHandler->openYuanzhengWnd();
    kqGuideWnd* shown = pointAt(570, 300, 100, 100, texts({600122}));
    saveDone();
    if (!shown) return markOver();
    shown->setTouchFunction(nullptr);
    // The expedition's data may still be on its way: the lesson does not wait for it.
    endAtNextTap(*shown, m_callbacks.guard(this, [this] { markOver(); }));
}
