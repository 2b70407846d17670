/*
 * Plays a plot's steps as panel speech or bubbles, with node actions for the timing and m_blackIng
 * to drop taps meanwhile. start takes over the plot, sets out the actors and fades in before it
 * asks for the first step; gotoStep then picks the black screen, the bubble or the panel. A bubble
 * or panel step ends in waitStep, whose timer closes the window only when no step is left, so
 * earlier steps move on by tap. The actor pointers do not own their figures, so they are cleared
 * with removeActors and again on closing.
 */
#include "game/gamelogic/guide/kqGuidePlotDialogWnd.hpp"

#include <utility>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqTalkTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamelogic/battle/kqCombatScene.hpp"
#include "game/gamelogic/widgets/story/kqStoryWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqGodEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace {

using Json = nlohmann::ordered_json;
using namespace engine;

constexpr int kTextGodEquipHint = 500005;
// The subtitle of the black screen: half an hour later.
constexpr int kBlackSubtitle = 4;
constexpr float kBubbleRise = 110;
constexpr float kEnterDistance = 500;
constexpr float kWalkOff = 150;

// A key holding null counts as absent, so a step can carry an empty column without switching on
// the effect named by it.
bool has(const Json& step, const char* key) { return step.contains(key) && !step[key].is_null(); }



// Loops the action, or plays it once and goes back to "idle".
void act(kqUIAnimation2* actor, const std::string& action, bool loop, double mix = 0.5) {
    // A missing actor or an empty action name leaves the running animation as it is.
    if (!actor || action.empty()) return;
    if (loop) actor->setAnimation(action, true);
    else actor->playAnimationOnce(action, "idle", mix);
}

}  // namespace

RefPtr<kqGuidePlotDialogWnd> kqGuidePlotDialogWnd::create() {
    auto wnd = make<kqGuidePlotDialogWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqGuidePlotDialogWnd::init() {
    if (!initLayout(kLayoutName, "kqGuidePlotDialogWnd")) return false;
    m_layerHead = m_root->getChildByTag(kTagHead);
    m_headDesc = m_layerHead ? dynamic_cast<Label*>(m_layerHead->getChildByTag(kTagHeadDesc)) : nullptr;
    m_layerShadow = m_root->getChildByTag(kTagShadow);
    m_layerUILegend = m_root->getChildByTag(kTagLegend);
    Node* frame = m_layerUILegend ? m_layerUILegend->getChildByTag(kTagLegendFrame) : nullptr;
    Node* icon = m_layerUILegend ? m_layerUILegend->getChildByTag(kTagLegendIcon) : nullptr;
    auto* button = m_layerUILegend ? dynamic_cast<ControlButton*>(m_layerUILegend->getChildByTag(kTagLegendButton)) : nullptr;
    // These five checks cover the two parent layers as well: without m_layerHead there is no
    // m_headDesc, and without m_layerUILegend there is no frame, icon or button. Later code can
    // therefore use all of them unchecked, while the fill and the halo below may stay null and are
    // tested before use.
    if (!m_headDesc || !m_layerShadow || !frame || !icon || !button) {
        echo("kqGuidePlotDialogWnd: the layout lacks the bubble, the fade or the god-equipment layer");
        return false;
    }
    buildFiguresAndScene();
    // The energy fills the frame from the bottom up.
    if (RefPtr<Sprite> fill = Sprite::create(kLegendFill)) {
        RefPtr<ProgressTimer> bar = ProgressTimer::create(fill.get());
        bar->setType(ProgressTimer::Type::Bar);
        bar->setMidpoint({0.5f, 0});
        bar->setBarChangeRate({0, 1});
        bar->setPercentage(0);
        bar->setPosition(frame->getPosition());
        m_layerUILegend->addChild(bar.get(), frame->getLocalZOrder() + 1);
        m_legendFill = bar;
    }
    if (RefPtr<SkeletonAnimation> halo = SkeletonAnimation::create(kLegendHalo, kLegendHaloAtlas)) {
        halo->setPosition({80, 80});
        halo->setAnimation(0, "animation", true);
        halo->setScale(1.1f);
        halo->setTimeScale(0.5f);
        halo->setOpacity(160);
        halo->setVisible(false);
        m_layerUILegend->addChild(halo.get());
        m_legendHalo = halo;
    }
    // The icon pulses for as long as it lives, between scale 0.34 and 0.36 with one beat a second.
    icon->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(0.5f, 0.36f), ScaleTo::create(0.5f, 0.34f)})).get());
    button->addHandler(eventMask(ControlEvent::TouchUpInside), [this](Control*, ControlEvent) { onLegendTouch(); });
    m_layerShadow->setVisible(false);
    m_layerUILegend->setVisible(false);
    m_layerUILegend->setScale(0.1f);
    // An empty node that exists only to run the step timer. Stopping its actions cancels the wait
    // without touching the fade on m_layerShadow or the moves of the actors.
    m_waiter = make<Node>();
    addChild(m_waiter.get());
    return true;
}

void kqGuidePlotDialogWnd::start(int plotId, Callback overCallback) {
    // Holds the window until the call returns, in case closing it or running the callback drops
    // the last other reference.
    RefPtr<kqGuidePlotDialogWnd> hold(this);
    m_talkOverCallback = std::move(overCallback);
    m_curStep = 0;
    const Json* plot = getPlottitle(plotId, g_DataConfig);
    if (!plot) {
        execHideCallback();
        return;
    }
    // The window works on its own copy because setStepDirData writes a default avatarId into it;
    // the configured plot must stay unchanged.
    m_talkData = *plot;
    buildFiguresAndScene();
    m_layerScene->setVisible(plotId == 1);
    removeActors();
    // These point at actors that removeActors has just taken away, so they must be cleared before
    // any step can use them.
    m_avatarRole = m_avatarHuaXiong = m_avatarNanhua = nullptr;
    const int own = g_Self ? g_Self->getAvatarId() : 0;
    // The player takes formation index 2 and the newcomer index 6, both on the left side where
    // getLeft finds them by avatar id. Without a player object the id is 0.
    initAvatar(Json::array({{{"FormationIndex", 2}, {"avatarId", own}}, {{"FormationIndex", 6}, {"avatarId", kNewcomerAvatar}}}),
               true, true);
    initAvatar(m_talkData.contains("heroright") ? m_talkData["heroright"] : Json::array(), false, true);
    m_layerLeft->setVisible(false);
    m_layerRight->setVisible(false);
    m_layerHead->setVisible(false);

    // Opens from full black: the shadow fades from 255 to 0 in 0.8 s with taps dropped, and only
    // then is the first step asked for. The callback holds the window because nextStep may close
    // it while members are still to be set.
    m_blackIng = true;
    m_layerShadow->stopAllActions();
    m_layerShadow->setVisible(true);
    m_layerShadow->setOpacity(255);
    m_layerShadow->runAction(Sequence::create({FadeTo::create(0.8f, 0), CallFunc::create([this] {
                                                   RefPtr<kqGuidePlotDialogWnd> keep(this);
                                                   nextStep();
                                                   m_layerShadow->setVisible(false);
                                                   m_blackIng = false;
                                               })})
                                 .get());
    // The newcomer stays hidden until a step names him. His place is noted here, before the first
    // step can move him, and later serves as the end of his run and the anchor of his bubble.
    if (kqUIAnimation2* newcomer = getLeft(kNewcomerAvatar)) {
        newcomer->setVisible(false);
        m_posHuaXiong = newcomer->getPosition();
    }
}

std::optional<bool> kqGuidePlotDialogWnd::gotoStep(int step) {
    RefPtr<kqGuidePlotDialogWnd> hold(this);
    const Json* record = enterStep(step);
    if (!record) return false;
    const Json& s = *record;
    // The key is spelled this way in the step data, so the spelling must match. The screen darkens
    // from 20 to 255 in 0.5 s, rests 0.1 s, and the subtitle's callback then asks for the next
    // step. No wait is started for such a step, hence the early return.
    if (has(s, "balck")) {
        m_blackIng = true;
        m_layerShadow->stopAllActions();
        m_layerShadow->setVisible(true);
        m_layerShadow->setOpacity(20);
        m_layerShadow->runAction(Sequence::create({FadeTo::create(0.5f, 255), DelayTime::create(0.1f), CallFunc::create([this] {
                                                       RefPtr<kqGuidePlotDialogWnd> keep(this);
                                                       if (kqWndStack* stack = kqWndStack::running())
                                                           kqWnd::showSubtitle(*stack, kBlackSubtitle, [keep] { keep->nextStep(); });
                                                       m_layerShadow->setVisible(false);
                                                       m_blackIng = false;
                                                   })})
                                     .get());
        return std::nullopt;
    }
    if (stepInt(s, "headtalk") == 1) {
        showBubbleStep(s);
    } else {
        m_layerHead->setVisible(false);
        setStepDirData(s);
    }
    waitStep(has(s, "isover"));
    return true;
}

// Puts the bubble kBubbleRise above the actor, shifted by dx: an actor at (300, 200) with dx -40
// gives (260, 310). A null text keeps the words already in the bubble.
void kqGuidePlotDialogWnd::showBubbleAt(Node* actor, float dx, const std::string* text) {
    const Vec2 at = actor->getPosition();
    m_layerHead->setPosition({at.x + dx, at.y + kBubbleRise});
    m_layerHead->setVisible(true);
    if (text) m_headDesc->setString(*text);
}

void kqGuidePlotDialogWnd::showBubbleStep(const Json& s) {
    m_layerLeft->setVisible(false);
    m_layerRight->setVisible(false);
    m_layerBlack->setVisible(false);
    m_leftBottom->setVisible(false);
    const std::string text = stepText(s);
    const bool goout = has(s, "goout"), enter = has(s, "enter");

    // The right actor and the player are looked up afresh on each bubble step, and either may be
    // null. m_avatarHuaXiong instead keeps its value from an earlier step, so "actionleftHua" does
    // nothing until a left step with an avatarId has set it.
    m_avatarNanhua = getRight(stepInt(s, "avatarId"));
    if (m_avatarNanhua && !goout && has(s, "actionright"))
        act(m_avatarNanhua, stepString(s, "actionright"), stepInt(s, "loopright") != 0);
    m_avatarRole = g_Self ? getLeft(g_Self->getAvatarId()) : nullptr;
    if (m_avatarRole && has(s, "actionleft") && !goout && !enter)
        act(m_avatarRole, stepString(s, "actionleft"), stepInt(s, "loopleft") != 0);
    if (m_avatarHuaXiong && has(s, "actionleftHua") && !goout && !enter)
        act(m_avatarHuaXiong, stepString(s, "actionleftHua"), stepInt(s, "loopleftHua") != 0);

    // On the left side, a step with an avatarId speaks through that actor; without one the
    // player's own figure speaks.
    if (stepInt(s, "dir") == 1) {
        if (has(s, "avatarId")) {
            m_avatarHuaXiong = getLeft(stepInt(s, "avatarId"));
            if (!m_avatarHuaXiong) return;
            m_avatarHuaXiong->setVisible(true);
            // The bubble is placed from the noted position, not the current one, because an
            // entering actor is still off to the side at this moment.
            m_layerHead->setPosition({m_posHuaXiong.x, m_posHuaXiong.y + kBubbleRise});
            m_layerHead->setVisible(false);
            m_headDesc->setString(text);
            if (enter) {
                // The run covers kEnterDistance in 0.5 s: with a noted x of 700 he starts at 200
                // and ends at 700. Taps are dropped and the bubble stays hidden until he arrives,
                // when the player's figure is also turned back to rotation 0.
                m_blackIng = true;
                m_avatarHuaXiong->stopAllActions();
                m_avatarHuaXiong->setPosition({m_posHuaXiong.x - kEnterDistance, m_posHuaXiong.y});
                m_avatarHuaXiong->setAnimation("phyattack", true);
                kqUIAnimation2* newcomer = m_avatarHuaXiong;
                m_avatarHuaXiong->runAction(
                    Sequence::create({MoveTo::create(0.5f, m_posHuaXiong), CallFunc::create([this, newcomer] {
                                          newcomer->setPosition(m_posHuaXiong);
                                          setRotationY(m_avatarRole, 0);
                                          m_layerHead->setVisible(true);
                                          m_blackIng = false;
                                      })})
                        .get());
            } else {
                m_layerHead->setVisible(true);
            }
        } else if (m_avatarRole) {
            if (has(s, "turnright")) setRotationY(m_avatarRole, 180);
            showBubbleAt(m_avatarRole, 0, &text);
        }
        return;
    }
    if (!m_avatarNanhua) return;
    showBubbleAt(m_avatarNanhua, 0, nullptr);
    if (has(s, "movefront")) {
        // A value that is not a number counts as a step of 0. The bubble is set at the end point
        // beforehand and shown after the 0.4 s move: an actor at x 800 with d 100 walks to 700,
        // where the bubble already waits.
        const float d = static_cast<float>(s["movefront"].is_number() ? s["movefront"].get<double>() : 0);
        showBubbleAt(m_avatarNanhua, -d, nullptr);
        m_layerHead->setVisible(false);
        m_blackIng = true;
        m_avatarNanhua->runAction(Sequence::create({MoveBy::create(0.4f, {-d, 0}), CallFunc::create([this] {
                                                        m_layerHead->setVisible(true);
                                                        m_blackIng = false;
                                                    })})
                                      .get());
    }
    // A leaving actor says nothing: he turns round and loops his action, and the left figures loop
    // theirs. This is why the single plays further up skip "goout". The shift across the screen
    // comes from waitStep, when the step also has "isover".
    if (goout) {
        m_layerHead->setVisible(false);
        setRotationY(m_avatarNanhua, 180);
        m_avatarNanhua->setAnimation(stepString(s, "actionright"), true);
        for (kqUIAnimation2* left : {m_avatarRole, m_avatarHuaXiong})
            if (left && has(s, "actionleft")) left->setAnimation(stepString(s, "actionleft"), true);
    } else if (has(s, "showgod")) {
        showGod(s);
    } else {
        m_headDesc->setString(text);
    }
}

void kqGuidePlotDialogWnd::showGod(const Json& s) {
    m_layerHead->setVisible(false);
    m_layerUILegend->stopAllActions();
    m_layerUILegend->setVisible(true);
    m_layerUILegend->setScale(0.1f);
    if (m_legendHalo) m_legendHalo->setVisible(true);
    if (m_legendFill) m_legendFill->runAction(ProgressFromTo::create(0.35f, 0, 100).get());
    m_blackIng = true;
    // The gift travels from the right actor to the player, or shrinks on the spot when there is no
    // player figure. The caller has already made sure that m_avatarNanhua is set.
    const Vec2 from = m_avatarNanhua->getPosition();
    const Vec2 to = m_avatarRole ? m_avatarRole->getPosition() : from;
    m_layerUILegend->setPosition({from.x, from.y + 30});
    // The player's answer comes from "descrole", or from "desc" when that is absent. The action
    // below keeps it by value, as it runs long after this function has returned.
    const std::string reply = has(s, "descrole") ? stepString(s, "descrole") : stepString(s, "desc");
    // The parts take 1 + 0.8 + 1.5 + 1 = 4.3 s, the last being a spawn that lasts as long as its
    // longer half. Taps come back only when the new-equipment window reports back, or at once if
    // there is no window stack to open it on.
    m_layerUILegend->runAction(
        Sequence::create({DelayTime::create(1), ScaleTo::create(0.8f, 1.5f), DelayTime::create(1.5f),
                          Spawn::create({ScaleTo::create(0.8f, 0.1f), MoveTo::create(1, {to.x, to.y + 30})}),
                          CallFunc::create([this, reply] {
                              RefPtr<kqGuidePlotDialogWnd> keep(this);
                              m_layerUILegend->setVisible(false);
                              if (m_avatarRole) {
                                  showBubbleAt(m_avatarRole, 0, &reply);
                                  m_avatarRole->playAnimationOnce("win", "idle", 0.5);
                              }
                              kqWndStack* stack = kqWndStack::running();
                              if (!stack) {
                                  m_blackIng = false;
                                  return;
                              }
                              kqWnd::showGodEquipNewGet(*stack, kGiftGodEquip, [keep] { keep->m_blackIng = false; });
                          })})
            .get());
}

void kqGuidePlotDialogWnd::setStepDirData(const Json& s) {
    m_layerBlack->setVisible(true);
    m_leftBottom->setVisible(true);
    const std::string name = stepString(s, "name");
    // Only a dir of 1 means left; any other value, or none, gives the right side. The other panel
    // is hidden whole, so one speaker shows at a time.
    const bool left = stepInt(s, "dir") == 1;
    Node* shown = left ? m_layerLeft : m_layerRight;
    Node* other = left ? m_layerRight : m_layerLeft;
    shown->setVisible(true);
    setPanelPartsVisible(shown, true, true);
    other->setVisible(false);
    setPanelPartsVisible(other, false, false);
    kqUIAnimation2* figure = left ? m_leftMan.get() : m_rightMan.get();
    const int own = g_Self ? g_Self->getAvatarId() : 0;
    if (left) {
        figure->refreshAvatarId(checkAvatarId(name, own));
        figure->playAnimationOnce(stepString(s, "actionleft").empty() ? "idle" : stepString(s, "actionleft"), "idle", 0.2);
    } else {
        // m_curStep counts from 1 and the array from 0, so step 3 is talk[2]. The default is
        // written into the record first and read back on the next line, so m_curStep must already
        // name the step being shown.
        if (!has(s, "avatarId")) m_talkData["talk"][m_curStep - 1]["avatarId"] = kDefaultRightAvatar;
        const int avatarId = stepInt(*stepOf(m_curStep), "avatarId", kDefaultRightAvatar);
        figure->refreshAvatarId(checkAvatarId(name, avatarId));
        figure->playAnimationOnce(stepString(s, "actionright").empty() ? "idle" : stepString(s, "actionright"), "idle", 0.2);
    }
    panelName(left)->setString(checkName(name));
    panelText(left)->setString(stepText(s));
}

void kqGuidePlotDialogWnd::waitStep(bool over) {
    // Only one wait may be pending; a leftover timer from the previous step would otherwise fire
    // during this one.
    m_waiter->stopAllActions();
    float wait = kStepWait;
    // The closing step drops taps, darkens the screen within 1 s and moves the actors 150 to the
    // right in 1.2 s. kOverWait equals that walk, so the timer ends together with it.
    // execHideCallback later resets the flag and the shadow.
    if (over) {
        m_blackIng = true;
        wait = kOverWait;
        m_layerShadow->stopAllActions();
        m_layerShadow->setVisible(true);
        m_layerShadow->setOpacity(0);
        m_layerShadow->runAction(FadeTo::create(1, 255).get());
        for (kqUIAnimation2* actor : {m_avatarNanhua, m_avatarRole, m_avatarHuaXiong})
            if (actor) actor->runAction(MoveBy::create(1.2f, {kWalkOff, 0}).get());
    }
    m_waiter->runAction(Sequence::create({DelayTime::create(wait), CallFunc::create([this] { stepEndCallback(); })}).get());
}

void kqGuidePlotDialogWnd::stepEndCallback() {
    RefPtr<kqGuidePlotDialogWnd> hold(this);
    // The end of a wait does nothing while steps remain: of five steps, step 3 stays up until a
    // tap, and step 5 closes the window.
    if (m_curStep < stepCount()) return;
    execHideCallback();
}

void kqGuidePlotDialogWnd::onTouch() {
    // A tap during an effect is dropped, not kept for later. The plain step wait does not set the
    // flag, so a tap can cut it short.
    if (m_blackIng) return;
    nextStep();
}

void kqGuidePlotDialogWnd::onLegendTouch() {
    if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kTextGodEquipHint));
}

void kqGuidePlotDialogWnd::execHideCallback() {
    RefPtr<kqGuidePlotDialogWnd> hold(this);
    // The timer is stopped first so that it cannot close the window a second time. Actor pointers,
    // tap lock and shadow are reset before the base class finishes, so nothing of this plot is
    // left if another one starts.
    m_waiter->stopAllActions();
    m_avatarRole = m_avatarHuaXiong = m_avatarNanhua = nullptr;
    m_blackIng = false;
    m_layerShadow->stopAllActions();
    m_layerShadow->setVisible(false);
    kqGuidePlotBase::execHideCallback();
}
