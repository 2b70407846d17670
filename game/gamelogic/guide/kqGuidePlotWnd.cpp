/*
 * Plays a plot in the two-sided panel while the matching actors in the battle scene act along.
 * start builds the figures and the scene, sets out the actors and goes straight to step 1;
 * gotoStep then fills the speaker's panel and layers it over the other one. There are no timers
 * here, so each further step comes from a tap. execHideCallback takes down what start built, which
 * is why start has to build it again for the next plot.
 */
#include "game/gamelogic/guide/kqGuidePlotWnd.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqTalkTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamelogic/battle/kqCombatScene.hpp"

namespace {

using Json = nlohmann::ordered_json;



// Loops the action while the step's loop flag is absent or not 0, else plays it once.
void follow(kqUIAnimation2* actor, const std::string& action, bool loop) {
    // An absent actor or an unnamed action changes nothing, so a figure keeps its earlier
    // animation through steps that do not mention it.
    if (!actor || action.empty()) return;
    if (loop) actor->setAnimation(action, true);
    else actor->playAnimationOnce(action, "idle", 0.2);
}

}  // namespace

engine::RefPtr<kqGuidePlotWnd> kqGuidePlotWnd::create() {
    auto wnd = engine::make<kqGuidePlotWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqGuidePlotWnd::init() { return initLayout(kLayoutName, "kqGuidePlotWnd"); }

void kqGuidePlotWnd::start(int plotId, Callback overCallback) {
    engine::RefPtr<kqGuidePlotWnd> hold(this);
    m_talkOverCallback = std::move(overCallback);
    m_curStep = 0;
    const Json* plot = getPlottitle(plotId, g_DataConfig);
    // Must come before m_layerScene and the panel figures are used, since an earlier close has
    // reset them to null.
    buildFiguresAndScene();
    if (!plot) {
        execHideCallback();
        return;
    }
    m_talkData = *plot;
    m_layerScene->setVisible(plotId == 1);
    removeActors();
    const int own = g_Self ? g_Self->getAvatarId() : 0;
    initAvatar(Json::array({{{"FormationIndex", 2}, {"avatarId", own}}}), true, false);
    initAvatar(m_talkData.contains("heroright") ? m_talkData["heroright"] : Json::array(), false, false);
    m_layerLeft->setVisible(false);
    m_layerRight->setVisible(false);
    gotoStep(1);
}

std::optional<bool> kqGuidePlotWnd::gotoStep(int step) {
    engine::RefPtr<kqGuidePlotWnd> hold(this);
    const Json* record = enterStep(step);
    if (!record) return false;
    const Json& s = *record;
    const bool left = stepInt(s, "dir") == 1;
    // Without the flag an action loops, unlike in the dialogue window's bubble steps, where a
    // missing flag means a single play. It governs the scene actors only; the panel figures below
    // play once and return to "idle".
    const bool loop = stepInt(s, "loop", 1) != 0;
    const std::string name = stepString(s, "name");
    engine::Node* shown = left ? m_layerLeft : m_layerRight;
    engine::Node* under = left ? m_layerRight : m_layerLeft;
    // What the other side showed stays beneath the dark layer.
    under->setLocalZOrder(100);
    // From back to front: the other panel at 100, the dark layer at 101, the speaker at 102, and
    // the touch button at 200 so that it lies above them all.
    m_layerBlack->setLocalZOrder(101);
    shown->setLocalZOrder(102);
    m_btnTouch->setLocalZOrder(200);
    shown->setVisible(true);
    setPanelPartsVisible(shown, true, true);
    setPanelPartsVisible(under, false, false);
    const int own = g_Self ? g_Self->getAvatarId() : 0;
    kqUIAnimation2* role = getLeft(own);
    if (left) {
        m_leftMan->refreshAvatarId(own);
        m_leftMan->playAnimationOnce(stepString(s, "actionleft").empty() ? "idle" : stepString(s, "actionleft"), "idle", 0.2);
    } else {
        const int avatarId = stepInt(s, "avatarId", kDefaultRightAvatar);
        m_rightMan->refreshAvatarId(checkAvatarId(name, avatarId));
        m_rightMan->playAnimationOnce(stepString(s, "actionright").empty() ? "idle" : stepString(s, "actionright"), "idle", 0.2);
        // The scene actor is looked up by the step's own avatarId, while the panel figure takes
        // the id that checkAvatarId returns for the name.
        follow(getRight(avatarId), stepString(s, "actionright"), loop);
    }
    // Runs for both directions, so the player's figure can react while the right side speaks.
    follow(role, stepString(s, "actionleft"), loop);
    panelName(left)->setString(checkName(name));
    panelText(left)->setString(stepText(s));
    return true;
}

void kqGuidePlotWnd::execHideCallback() {
    engine::RefPtr<kqGuidePlotWnd> hold(this);
    // Loops over the addresses of the members so that reset clears the members themselves and not
    // copies. The null checks here and on the scene let a close pass when these are already gone.
    for (engine::RefPtr<kqUIAnimation2>* figure : {&m_leftMan, &m_rightMan}) {
        if (*figure) (*figure)->removeFromParentAndCleanup(true);
        figure->reset();
    }
    removeActors();
    if (m_layerScene) {
        m_layerScene->free();
        m_layerScene->removeFromParentAndCleanup(true);
        m_layerScene.reset();
    }
    kqGuidePlotBase::execHideCallback();
}
