/*
 * Plays the reveal of a list of heroes, one at a time. refreshList resets the window and starts
 * the opening effect; when that ends, its continuation stores the list and the end callback and
 * calls nextHero for the first hero, and later taps call nextHero again. nextHero is the state
 * machine: m_step is the 1-based entry on screen, m_isFrag and m_stepState decide whether a tap
 * first slides the hero aside for the fragment panel, and m_blackIng and m_canClick hold taps
 * back. Past the last entry it ends the reveal through hideHeroAvatar and hides the window.
 */
#include "game/gamelogic/hero/kqHeroNewShowWnd.hpp"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamelogic/hero/kqHeroAvatar.hpp"
#include "game/gamelogic/hero/kqHeroKit.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamecore/kqRecord.hpp"

using kqNodeKit::child;
using kqNodeKit::setShown;

namespace {

constexpr const char* kPedestalSkeleton = "animation/misc/rolecreate_dizuo/scence_dizuo.json";
constexpr const char* kPedestalAtlas = "animation/misc/rolecreate_dizuo/scence_dizuo.atlas";
// Offsets from the bottom edge of the figure area: the pedestal is placed at y -153 and the avatar
// at y 10.
constexpr float kPedestalBelow = 153, kAvatarAbove = 10, kAvatarScale = 1.85f;
// Where a star table has no value, a duplicate still gives this many before the share.
constexpr double kFragsWithoutValue = 10, kDuplicateShare = 0.7;

}  // namespace

engine::RefPtr<kqHeroNewShowWnd> kqHeroNewShowWnd::create() {
    auto wnd = engine::make<kqHeroNewShowWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Fails only when the layout cannot be loaded. A part absent from the layout leaves its pointer
// null, so code using these members has to test them first.
bool kqHeroNewShowWnd::init() {
    m_root = LoadWndLayout(*this, kLayout, m_reader);
    if (!m_root) return false;
    auto timer = engine::Node::create();
    m_timer = timer.get();
    addChild(timer.get());

    m_touch = child<engine::ControlButton>(m_root, kTagTouch);
    if (m_touch) {
        m_touch->setSoundTag(SOUNDTAG_NOSOUND);
        m_touch->setZoomOnTouchDown(false);
        m_touch->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside) |
                                engine::eventMask(engine::ControlEvent::TouchUpOutside),
                            [this](engine::Control*, engine::ControlEvent) {
                                if (!m_canClick) return;
                                // The tap may end the reveal, and the caller's end callback may
                                // then drop its reference to the window; this one keeps it alive
                                // until nextHero returns.
                                engine::RefPtr<kqHeroNewShowWnd> hold(this);
                                nextHero();
                            });
    }
    m_dark = m_root->getChildByTag(kTagDark);
    if (engine::Node* layer = m_root->getChildByTag(kTagEffect)) {
        m_effect = createUIEffect(kEffect);
        if (m_effect) {
            const engine::Vec2 at = m_effect.root->getPosition();
            const float down = g_Layout ? static_cast<float>(g_Layout->fullScreenWndOffsetY()) : 0;
            m_effect.root->setPosition({at.x, at.y - down});
            m_effect.root->setVisible(false);
            layer->addChild(m_effect.root.get());
        }
    }
    m_figure = m_root->getChildByTag(kTagFigure);
    m_light = m_figure ? m_figure->getChildByTag(kTagLight) : nullptr;
    m_nameFrame = m_root->getChildByTag(kTagNameFrame);
    m_name = child<engine::Label>(m_nameFrame, kTagName);
    ui::setTTFStroke(m_name);
    m_starRoot = m_root->getChildByTag(kTagStars);
    for (int k = 0; k < 5; ++k) m_stars[k] = child<engine::Sprite>(m_starRoot, k + 1);
    // Read before any row of stars has been centred, so each hero's row is centred on the layout's
    // place and not on where the previous hero's row ended up.
    if (m_stars[2]) m_starCentre = m_stars[2]->getPosition().x;
    m_aptitude = kqRankDigits::replace(m_starRoot ? m_starRoot->getChildByTag(kTagAptitude) : nullptr, 0.5f);
    m_desc = m_root->getChildByTag(kTagDesc);
    m_descLabel = child<engine::Label>(m_desc, kTagDescLabel);
    ui::setTTFStroke(m_descLabel);
    m_fragPanel = m_root->getChildByTag(kTagFrag);
    m_fragFrame = child<engine::ControlButton>(m_fragPanel, kTagFragFrame);
    m_fragIcon = child<engine::Sprite>(m_fragPanel, kTagFragIcon);
    if (m_fragIcon) m_fragIcon->setMaskTexture(MASK_FRAG_TEX);
    m_fragCount = child<engine::Label>(m_fragPanel, kTagFragCount);
    ui::setTTFStroke(m_fragCount);
    m_hint = child<engine::Label>(m_root, kTagHint);
    ui::setTTFStroke(m_hint);
    m_arrow = m_root->getChildByTag(kTagArrow);
    // The resting places are saved before anything slides: the slide targets are computed from
    // them and resetPlaces returns to them.
    if (m_figure) m_initAvatarPos = m_figure->getPosition();
    if (m_nameFrame) m_initNamePos = m_nameFrame->getPosition();
    setShown(m_desc, false);
    setShown(m_fragPanel, false);
    setShown(m_hint, false);
    setShown(m_arrow, false);
    useBackground();
    setShowCallback([] {
        if (g_Audio) g_Audio->playSound(AudioDefine::UI_NEWHERO);
    });
    return true;
}

// Builds only what is absent, so a restarted reveal keeps its pedestal and avatar, while one that
// follows doFree gets new ones.
void kqHeroNewShowWnd::doCreate() {
    if (!m_figure) return;
    const float centre = m_figure->getContentSize().width / 2;
    if (!m_pingTai) {
        m_pingTai = createUIAnimation2();
        m_pingTai->refresh(kPedestalSkeleton, kPedestalAtlas);
        m_pingTai->setAnimation("animation", true);
        m_pingTai->setPosition({centre, -kPedestalBelow});
        m_figure->addChild(m_pingTai.get(), 1);
    }
    if (!m_heroAvatar) {
        m_heroAvatar = kqHeroAvatar::create();
        // The negative x scale mirrors the avatar left to right.
        m_heroAvatar->setScaleX(-kAvatarScale);
        m_heroAvatar->setScaleY(kAvatarScale);
        m_heroAvatar->setPosition({centre, kAvatarAbove});
        m_figure->addChild(m_heroAvatar.get(), 2);
        m_avatarHero = 0;
    }
}

// Clearing the two pointers is what lets doCreate build the pieces again. m_avatarHero returns to
// 0, the value for no hero loaded.
void kqHeroNewShowWnd::doFree() {
    if (m_heroAvatar) {
        m_heroAvatar->free();
        m_heroAvatar->removeFromParentAndCleanup(true);
        m_heroAvatar = nullptr;
    }
    if (m_pingTai) {
        m_pingTai->free();
        m_pingTai->removeFromParentAndCleanup(true);
        m_pingTai = nullptr;
    }
    m_avatarHero = 0;
}

void kqHeroNewShowWnd::doDestroy() {
    // Stopped first because the waiting lambdas hold a plain this. The end callback is then
    // dropped without being called, so a window destroyed in the middle of a reveal never reports
    // its end.
    if (m_timer) m_timer->stopAllActions();
    doFree();
    m_callback = nullptr;
}

// Stopping the figure's actions also drops the closing step of a slide, the one that clears
// m_blackIng. A caller that can interrupt a slide has to clear that flag itself, as refreshList
// does.
void kqHeroNewShowWnd::resetPlaces() {
    if (m_figure) {
        m_figure->stopAllActions();
        m_figure->setPosition(m_initAvatarPos);
    }
    if (m_nameFrame) {
        m_nameFrame->stopAllActions();
        m_nameFrame->setPosition(m_initNamePos);
    }
}

void kqHeroNewShowWnd::refreshList(const Json& list, std::function<void()> endCallback) {
    doCreate();
    // Removes both delays of an earlier reveal: its waiting continuation, which would bring back
    // the old list, and its click delay, which would let taps in too early.
    if (m_timer) m_timer->stopAllActions();
    resetPlaces();
    m_blackIng = false;
    m_stepState = 0;
    m_isFrag = false;
    setShown(m_light, false);
    setShown(m_figure, false);
    setShown(m_name, false);
    setShown(m_nameFrame, false);
    setShown(m_starRoot, false);
    setShown(m_desc, false);
    setShown(m_fragPanel, false);
    setShown(m_hint, false);
    setShown(m_arrow, false);
    setShown(m_dark, true);
    // Copied because the lambda runs after the effect, when the caller's list may be gone.
    // Anything but an array becomes an empty list, so the first nextHero ends the reveal and the
    // end callback still runs.
    Json kept = list.is_array() ? list : Json::array();
    playEffect([this, kept = std::move(kept), endCallback = std::move(endCallback)]() mutable {
        // The captures are moved out, so this continuation is good for one run only.
        m_callback = std::move(endCallback);
        m_newHeroList = std::move(kept);
        m_step = 0;
        setShown(m_light, true);
        setShown(m_figure, true);
        nextHero();
        // An empty list has ended the reveal, and the window is off.
        if (!isShow()) return;
        setShown(m_dark, false);
        setShown(m_name, true);
        setShown(m_nameFrame, true);
        setShown(m_starRoot, true);
    });
    // The first hero appears at 0.5 s and taps count from 1.2 s, so it stays up about 0.7 s before
    // a tap can move on.
    m_canClick = false;
    if (m_timer)
        m_timer->runAction(engine::Sequence::create({engine::DelayTime::create(kClickDelay),
                                                     engine::CallFunc::create([this] { m_canClick = true; })})
                               .get());
}

// With a timer node the wait is kEffectTime whether or not the effect was loaded. Without one the
// continuation runs inside this call.
void kqHeroNewShowWnd::playEffect(std::function<void()> continuation) {
    if (m_effect) {
        m_effect.root->setVisible(true);
        if (m_effect.animMgr) m_effect.animMgr->runAnimationsForSequenceNamed("Default Timeline");
    }
    if (!m_timer) {
        if (continuation) continuation();
        return;
    }
    m_timer->runAction(engine::Sequence::create({engine::DelayTime::create(kEffectTime),
                                                 engine::CallFunc::create([this, continuation = std::move(continuation)] {
                                                     if (m_effect) m_effect.root->setVisible(false);
                                                     engine::RefPtr<kqHeroNewShowWnd> hold(this);
                                                     if (continuation) continuation();
                                                 })})
                           .get());
}

// Makes one move of the reveal. For a list of a new hero A and an already owned hero B, the call
// from the effect shows A (m_step 1), a tap shows B (m_step 2), the next tap slides B aside and
// leaves m_step at 2, and the one after makes m_step 3, past the size of 2, which ends the reveal.
void kqHeroNewShowWnd::nextHero() {
    if (m_blackIng) return;
    if (m_isFrag && m_stepState == 0) {
        setShown(m_desc, false);
        // Blocks taps until the slide's last step clears it. m_stepState is already 1, so a tap
        // let through in mid-slide would skip to the next hero before the fragment panel appeared.
        m_blackIng = true;
        m_stepState = 1;
        if (m_figure)
            m_figure->runAction(
                engine::Sequence::create({engine::MoveTo::create(kSlideTime, {m_initAvatarPos.x - kSlide, m_initAvatarPos.y}),
                                          engine::CallFunc::create([this] {
                                              setShown(m_fragPanel, true);
                                              setShown(m_hint, true);
                                              setShown(m_arrow, true);
                                              m_blackIng = false;
                                          })})
                    .get());
        if (m_nameFrame)
            m_nameFrame->runAction(
                engine::MoveTo::create(kSlideTime, {m_initNamePos.x - kSlide, m_initNamePos.y}).get());
        if (g_Audio) g_Audio->playSound(AudioDefine::UI_EQUIP_UPGRADE);
        return;
    }
    ++m_step;
    setShown(m_fragPanel, false);
    setShown(m_hint, false);
    setShown(m_arrow, false);
    // Brings back a figure and name frame that slid aside for the previous hero; otherwise this
    // one would start 200 to the left.
    resetPlaces();
    if (!m_newHeroList.is_array() || m_step > static_cast<int>(m_newHeroList.size())) {
        // The end event and the caller's callback run while the window is still up; hiding comes
        // after them.
        hideHeroAvatar();
        hide();
        return;
    }
    const Json& entry = m_newHeroList[m_step - 1];
    const int id = entry.is_object() ? kqRecord::intNumber(entry, "TemplateId", 0) : 0;
    // Only an explicit boolean false settles the matter here. With IsFrag true, absent or of
    // another type, the player's new-hero list decides: an id found there is shown as a hero, any
    // other as fragments.
    const bool alwaysHero = entry.is_object() && entry.contains("IsFrag") && entry["IsFrag"].is_boolean() &&
                            !entry["IsFrag"].get<bool>();
    m_isFrag = !alwaysHero && !(g_Self && g_Self->isNewHero(id));
    // Filled in now, although the panel and hint stay hidden until the next tap has slid the hero
    // aside.
    if (m_isFrag) refreshHeroFrag(entry);
    m_stepState = 0;
    const rvHeroRecord* record = kqHeroKit::record(id);
    if (!record) {
        echo("error hero template id: " + std::to_string(id));
        return;
    }
    if (m_name) {
        m_name->setString(record->name);
        m_name->setColor(kqColor::getHeroColor(kqHeroKit::number(record->quality)).first);
    }
    setShown(m_nameFrame, true);
    setShown(m_starRoot, true);
    if (m_aptitude) m_aptitude->setString(std::to_string(kqHeroKit::number(record->aptitude)));
    kqNodeKit::setText(m_descLabel, record->description0);
    const int lit = entry.is_object() ? kqRecord::intNumber(entry, "Star", 0) : 0;
    std::vector<engine::Node*> shown;
    for (int k = 1; k <= 5; ++k)
        if (engine::Sprite* s = m_stars[k - 1]) {
            // With Star 3, stars 1 to 3 are lit and 4 and 5 hidden; a number above 5 lights all
            // five.
            s->setVisible(k <= lit);
            if (k <= lit) shown.push_back(s);
        }
    // The stars centre on the third star's place in the layout.
    if (m_stars[2]) kqUIEffect::centerStar(shown, m_starCentre);
    if (m_heroAvatar) {
        m_heroAvatar->refresh(id);
        m_heroAvatar->playAnimationOnceEx("jumpmove", "idle", 0.2);
        m_avatarHero = id;
    }
    setShown(m_desc, true);
    if (m_light) {
        // One quarter turn a second, repeated. Without the stop, each further hero would add
        // another rotation and the light would turn faster and faster.
        m_light->stopAllActions();
        m_light->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)).get());
    }
    // Comes after isNewHero has judged this entry, so the same hero met again later in the list
    // counts as already owned.
    if (g_Self) g_Self->deletFromNewHeroList(id);
}

void kqHeroNewShowWnd::refreshHeroFrag(const Json& entry) {
    const int id = entry.is_object() ? kqRecord::intNumber(entry, "TemplateId", 0) : 0;
    const rvHeroRecord* record = kqHeroKit::record(id);
    if (!record) return;
    kqColor::refreshEquipFragFrameTex(m_fragFrame, kqHeroKit::number(record->quality));
    if (m_fragIcon) m_fragIcon->setTexture(record->getIconPath());
    const double need = kqTables::get<kqHeroTable>().getHeroStarUpNeedFrag(id, kqRecord::intNumber(entry, "Star", 0));
    // Rounded up: a need of 25 gives 17.5 and so 18 fragments, while a need of 0 falls back to 10
    // and gives 7.
    const long long count = static_cast<long long>(std::ceil(kDuplicateShare * (need > 0 ? need : kFragsWithoutValue)));
    kqNodeKit::setText(m_fragCount, std::to_string(count));
    kqNodeKit::setText(m_hint, record->name + getStringTable(kStrFragHint) + std::to_string(count));
}

void kqHeroNewShowWnd::touchHero() {
    if (m_heroAvatar) m_heroAvatar->playRandomAnimation();
}

// Sends the end event even when no callback is waiting. The pedestal and avatar are freed only
// after a callback has run; otherwise they stay for the next reveal to reuse.
void kqHeroNewShowWnd::hideHeroAvatar() {
    if (m_figure) m_figure->stopAllActions();
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_Update_NewHeroEnd);
    if (m_callback) {
        // Moved to a local and cleared before the call, so a nested call of this method cannot run
        // the callback a second time.
        std::function<void()> callback = std::move(m_callback);
        m_callback = nullptr;
        callback();
        doFree();
    }
}
