#include "game/gamelogic/guide/kqGuide.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/combatguide/kqCombatGuide.hpp"
#include "game/gamecore/combatguide/kqCombatGuideScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/guide/kqGuideFirstCombat.hpp"
#include "game/gamelogic/wnd/kqTutorial.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"

void kqGuide::guideEventNotify(const std::string& name) {
    if (!powerOn || name != kqGameEvent::Event_PlayerNameChange_Ack) return;
    // Only a role entering the city for the first time: later renames happen in the city.
    if (const kqBaseWnd* city = kqWndStack::runningWnd(kqWnd::Main); city && city->isShow()) return;
    m_roleNamed = true;
}

bool kqTutorial::isGuiding() { return g_Guide && g_Guide->isGuiding(); }

kqGuide::kqGuide() = default;
kqGuide::~kqGuide() = default;

void kqGuide::startFirstCombat(std::function<void()> then) {
    auto prologue = std::make_unique<kqGuideFirstCombat>();
    if (!prologue->start()) {
        if (then) then();
        return;
    }
    m_firstCombat = std::move(prologue);
    m_afterFirstCombat = std::move(then);
}

void kqGuide::update(double) {
    if (m_firstCombat && m_firstCombat->isOver()) {
        m_firstCombat.reset();
        if (g_CombatSystem) g_CombatSystem->finish();
        if (g_CombatGuide) g_CombatGuide->firstGuidePanel.reset();
        if (auto then = std::move(m_afterFirstCombat)) then();
    }
    if (!m_roleNamed) return;
    m_roleNamed = false;
    onWndStack([](kqWndStack& stack) { stack.showMain(); });
}

namespace {

// The overlay opened afresh over the scene (the main scene's showGuide).
kqBaseWnd* reopenGuide(kqWndStack& stack) {
    if (kqBaseWnd* shown = stack.getWnd(kqWnd::Guide)) shown->hide();
    kqWnd::showGuide(stack);
    return stack.getWnd(kqWnd::Guide);
}

// The overlay's own operations; its stand-in logs them.
void callGuide(kqBaseWnd* wnd, const char* method) { kqWnd::askPlaceholder(wnd, {method}); }

}  // namespace

void kqGuide::showCombatTalk(const std::vector<std::string>& texts, std::function<void()> onClose) {
    kqWndStack* stack = kqWndStack::running();
    if (!stack) {
        if (onClose) onClose();
        return;
    }
    engine::RefPtr<engine::Ref> hold(&stack->stackHolder());
    kqBaseWnd* overlay = reopenGuide(*stack);
    callGuide(overlay, texts.size() == 1 ? "setDialogContent" : "setDialogContentList");
    callGuide(overlay, "setFingerVisible");
    whenPlaceholderClosed(overlay, std::move(onClose));
}

void kqGuide::showCombatPointer(engine::Vec2 point, const std::string& text, std::function<void()> onTap) {
    kqWndStack* stack = kqWndStack::running();
    if (!stack) {
        if (onTap) onTap();
        return;
    }
    engine::RefPtr<engine::Ref> hold(&stack->stackHolder());
    kqBaseWnd* overlay = reopenGuide(*stack);
    // The stand-in overlay has no finger of its own: the log tells where it would point.
    echoInfo("kqGuide.showCombatPointer: (" + std::to_string(static_cast<int>(point.x)) + ", " +
             std::to_string(static_cast<int>(point.y)) + ") " + text);
    callGuide(overlay, "setFingerPosition");
    callGuide(overlay, "setDialogContent");
    callGuide(overlay, "setTouchFunction");
    whenPlaceholderClosed(overlay, std::move(onTap));
}

namespace {

// The tutorial's pointer at the battle screen's automatic-battle button.
bool showAutoCombatPointer(const kqShowAutoCombatPointer& request) {
    if (!g_Guide) return false;
    engine::RefPtr<kqCombatWnd> screen(kqWndStack::runningWnd<kqCombatWnd>(kqWnd::Combat));
    if (!screen || !screen->layerUIAutoFight()) return false;
    // Above the button, and to its left by how the screen fits the design.
    engine::Vec2 point = screen->layerUIAutoFight()->getPosition();
    point.y += 110;
    const bool frame960 = g_Layout && g_Layout->FRAME_WIDTH == 960 && g_Layout->FRAME_HEIGHT == 640;
    point.x -= frame960 ? 155 : (g_Layout && g_Layout->isWHRatio4_3() ? 60 : 85);
    g_Guide->showCombatPointer(point, request.text, [screen, onTap = request.onTap] {
        if (onTap) onTap();
        screen->onAuto();
    });
    return true;
}

}  // namespace

void kqWnd::registerGuideScreens() {
    // Switched on where no tutorial exists yet: only an explicit switch-off ends it.
    kqScreens::handle<kqIsGuidePowerOn>([](const kqIsGuidePowerOn&) { return !g_Guide || g_Guide->isPowerOn(); });
    kqScreens::handle<kqShowCombatTalk>([](const kqShowCombatTalk& request) {
        if (!g_Guide) {
            kqScreens::unshown(request);
            return;
        }
        g_Guide->showCombatTalk(request.texts, request.onClose);
    });
    kqScreens::handle<kqShowAutoCombatPointer>(&showAutoCombatPointer);
}
