/*
 * Builds the on-screen picture of one fighter and keeps it in step. The body, buff layers, bars,
 * shadow, halo and countdown hang under one figure node, while the skill words sit in the bubble
 * layer and have to be moved by hand. Changes arrive in two ways: the fighter's watcher calls,
 * such as hpChanged and buffShown, and frame(), which asks the hero for its percentages, buffs and
 * countdown. The figure also reports back, passing scene enter, exit and cleanup to the hero until
 * the view cuts that link in its destructor.
 */
#include "game/gamecore/battleview/kqHeroView.hpp"

#include <cmath>

#include "engine/Action.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/battle/kqHeroParts.hpp"
#include "game/gamecore/battleview/kqCombatBubbleLayer.hpp"
#include "game/gamecore/battleview/kqFightSkeleton.hpp"
#include "game/gamecore/battleview/kqViewPlace.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/data/kqTimingTable.hpp"
#include "game/gamecore/kqEnums.hpp"

namespace {

// The midpoint names the end that stays put as the bar shrinks, and the change rate {1, 0} lets
// only the width shrink: at 50 percent a fromLeft bar shows its left half, the other kind its
// right half. Returns null when the image does not load, so users of a bar test it first.
engine::RefPtr<engine::ProgressTimer> fillBar(const char* image, bool fromLeft) {
    auto sprite = engine::Sprite::create(image);
    if (!sprite) return nullptr;
    auto bar = engine::ProgressTimer::create(sprite.get());
    bar->setType(engine::ProgressTimer::Type::Bar);
    bar->setMidpoint({fromLeft ? 0.0f : 1.0f, 0});
    bar->setBarChangeRate({1, 0});
    bar->setAnchorPoint({0, 0});
    bar->setPercentage(100);
    return bar;
}

}  // namespace

// ---- Buff visuals -----------------------------------------------------------------------------

namespace {
// Buffs whose visual draws in a layer of its own: the vines of a coma and Zhangchunhua's hiding
// in front of the hero, the death countdown's mark over the HUD.
bool isGroundInFront(int buffId) { return buffId == 1 || buffId == 205; }
constexpr int kCountdownMarkBuff = 34;
// Sunce's fury mark floats higher over the head; Zhaoyun's guard sits a little behind.
constexpr float kSunceMarkRise = 100;
constexpr float kZhaoyunGuardX = -10;
// The fade-in has run halfway when the skeleton shows (buff 203's own visual later).
constexpr double kShowAfter = 0.1;
constexpr double kZhoutaiGuardShowAfter = 1.0 / 3;
constexpr int kZhoutaiGuardBuff = 203;
}  // namespace

std::string kqHeroBuff::skeletonFile(const std::string& sequence) {
    return "effect/spine/buff/" + sequence + "/" + sequence + ".json";
}

std::string kqHeroBuff::atlasFile(const std::string& sequence) {
    return "effect/spine/buff/" + sequence + "/" + sequence + ".atlas";
}

// The layer's node starts hidden and stays so until the first showBuffEffect. The head and front
// layers go one step under the HUD, which is added at ZORDER_TOP.
kqHeroBuff::kqHeroBuff(kqHero* hero, int pos, engine::Node* figure) : m_hero(hero), posType(pos) {
    node = engine::Node::create();
    node->setAnchorPoint({0.5f, 0.5f});
    node->setVisible(false);
    figure->addChild(node.get(), pos == BUFF_POS_GROUND ? ZORDER_BOTTOM : ZORDER_TOP - 1);
}

void kqHeroBuff::free() {
    if (skeleton) skeleton->removeFromParentAndCleanup(false);
}

// update() calls this on each frame for a visible head or ground layer, so the node is told only
// of a real change.
void kqHeroBuff::setZOrder(int z) {
    if (node->getLocalZOrder() != z) node->setLocalZOrder(z);
}

void kqHeroBuff::confirmSkeleton(const std::string& sequence) {
    const std::string json = skeletonFile(sequence);
    // Two buffs that share a sequence share the skeleton too; restartSkeleton then begins it
    // again.
    if (json == curJsonFile) return;
    if (skeleton) skeleton->removeFromParentAndCleanup(false);
    skeleton = nullptr;
    // Noted before the load, so a file that fails is not tried again until another sequence has
    // been asked for.
    curJsonFile = json;
    skeleton = createFightSkeletonAnimation(json, atlasFile(sequence));
    if (!skeleton) return;
    skeleton->setCascadeOpacityEnabled(true);
    node->addChild(skeleton.get());
}

// Starts the loop from its beginning, hidden and at opacity 0, with any earlier fade stopped so
// that two fades never run together. It does not show the skeleton: update() does that once
// animAccumTime has grown enough, which is why both callers set that time back to 0.
void kqHeroBuff::restartSkeleton() {
    if (!skeleton) return;
    skeleton->clearTracks();
    skeleton->setAnimation(0, "animation", true);
    skeleton->setVisible(false);
    skeleton->setOpacity(0);
    skeleton->stopAllActions();
    skeleton->runAction(engine::FadeIn::create(static_cast<float>(kFadeSeconds)).get());
}

void kqHeroBuff::checkZhaoyunHudunPosX() {
    // The node is reused from buff to buff, so x must also go back to 0 for the other sequences.
    node->setPositionX(curSequenceName == BUFF_SEQUENCE_ZHAOYUN_LONGDAN ? kZhaoyunGuardX : 0);
}

void kqHeroBuff::showBuffEffect(int id, const std::string& sequence) {
    // Visibility is part of the test because a layer that hides keeps its buffId: the same buff
    // coming back later must still start its visual.
    if (id == buffId && sequence == curSequenceName && node->isVisible()) return;
    confirmSkeleton(sequence);
    // What showed until now has to be saved before it is overwritten below. With 5 showing and 7
    // arriving, last becomes 5; if 9 then arrives, last becomes 7 and 5 is forgotten.
    lastBuffId = buffId;
    lastSequenceName = curSequenceName;
    buffId = id;
    curSequenceName = sequence;
    node->setVisible(true);
    restartSkeleton();
    animAccumTime = 0;
    checkZhaoyunHudunPosX();
}

void kqHeroBuff::showPreBuffEffect() {
    // The remembered buff may have ended while it was covered, so the hero is asked again. An id
    // of -1 means nothing is remembered.
    if (lastBuffId < 0 || !g_BuffSystem || !g_BuffSystem->heroHasBuff(m_hero, lastBuffId)) {
        node->setVisible(false);
        return;
    }
    confirmSkeleton(lastSequenceName);
    buffId = lastBuffId;
    curSequenceName = lastSequenceName;
    node->setVisible(true);
    restartSkeleton();
    animAccumTime = 0;
    // Used up: when this restored buff ends too, the layer hides instead of restoring it once
    // more.
    lastBuffId = -1;
    lastSequenceName.clear();
    checkZhaoyunHudunPosX();
}

void kqHeroBuff::update(double dt) {
    // A hidden layer does no work at all, so only showBuffEffect can wake it.
    if (!node->isVisible()) return;
    // No call announces the end of a buff to the layer; it is found here by asking on each frame.
    // The replacement gets its first full update on the next frame.
    if (!g_BuffSystem || !g_BuffSystem->heroHasBuff(m_hero, buffId)) {
        showPreBuffEffect();
        return;
    }
    if (posType == BUFF_POS_FRONT) {
        m_rotationY = curSequenceName == BUFF_SEQUENCE_CHANSHI_SHIELD_LEFT ? 0 : m_hero->getRotationY();
        // Rounding guards against a float that is not exactly 180, and the remainder brings whole
        // turns back: 180 and 540 flip, 0 and 360 do not.
        if (skeleton) skeleton->setFlipX(static_cast<int>(std::lround(m_rotationY)) % 360 == 180);
    }
    animAccumTime += dt;
    // With frames of 0.04 s the sum goes 0.04, 0.08, 0.12, so an ordinary visual appears on the
    // third. Buff 203 waits a third of a second, by which time the 0.2 s fade is over.
    if (skeleton && animAccumTime > (buffId == kZhoutaiGuardBuff ? kZhoutaiGuardShowAfter : kShowAfter))
        skeleton->setVisible(true);
    if (posType == BUFF_POS_HEAD) {
        const float scale = m_hero->anim ? m_hero->anim->getScale() : 1.0f;
        // Lifts the mark with the size of the body: scale 1 gives 20, scale 1.5 gives 70, and the
        // Sunce sequence adds 100 to either.
        float y = 100 * (scale - 1) + 20;
        if (curSequenceName == BUFF_SEQUENCE_SUNCE_BAOFENG) y += kSunceMarkRise;
        node->setPositionY(y);
        // Chosen afresh on each frame, since the same layer can pass from buff 34 to another buff
        // and must then drop back under the HUD.
        setZOrder(buffId == kCountdownMarkBuff ? ZORDER_TOP + 1 : ZORDER_TOP - 1);
    } else if (posType == BUFF_POS_GROUND) {
        setZOrder(isGroundInFront(buffId) ? ZORDER_TOP + 1 : ZORDER_BOTTOM);
    }
}

// ---- HUD --------------------------------------------------------------------------------------

kqHeroHud::kqHeroHud(kqHero* hero, engine::Node* figure) : m_hero(hero) {
    node = engine::Node::create();
    const bool left = hero->getForceType() == ForceType::Left;
    // The boss of a boss level shows its bar in the battle screen's boss panel instead.
    isBoss = !left && g_CombatSystem && g_CombatSystem->isBossLevel() &&
             hero->getTemplateId() == g_CombatSystem->getBossIdSkillId().first;
    hpBg = engine::Sprite::create(kBackground);
    msBg = engine::Sprite::create(kBackground);
    hpFg = fillBar(left ? kFriendHp : kEnemyHp, left);
    msFg = fillBar(kShield, left);
    // The backgrounds are added before the fills, so at equal drawing order the fills come out on
    // top.
    for (auto* bg : {hpBg.get(), msBg.get()}) {
        if (!bg) continue;
        bg->setAnchorPoint({0, 0});
        node->addChild(bg);
    }
    for (auto* fg : {hpFg.get(), msFg.get()})
        if (fg) node->addChild(fg);
    // The shield bar lies 12 lower than the HP bar, background and fill alike.
    if (msBg) msBg->setPosition(0, -12);
    if (msFg) msFg->setPosition(0, -12);
    for (engine::Node* n : std::initializer_list<engine::Node*>{hpBg.get(), hpFg.get(), msBg.get(), msFg.get()})
        if (n) n->setVisible(false);
    figure->addChild(node.get(), ZORDER_TOP);
}

bool kqHeroHud::isHpVisible() const { return hpBg && hpBg->isVisible(); }
bool kqHeroHud::isShieldVisible() const { return msBg && msBg->isVisible(); }

void kqHeroHud::update(double dt) {
    (void)dt;
    const int hp = m_hero->getHpPercent();
    const int ms = m_hero->getMsPercent();
    // A bar tweens only when the rounded percentage changes, from where it last went.
    const auto tween = [](engine::ProgressTimer* bar, int& last, int now) {
        // `last` starts at 0, so the first update for a fighter at 100 runs the bar from 0 to 100.
        // If HP goes from 80 to 65 and then to 50 within the 0.2 s, the second tween starts at 65,
        // wherever the bar had got to.
        if (now == last) return;
        if (bar) {
            // Two tweens on one bar would both set its percentage; the tag stops the old one and
            // leaves other actions alone.
            bar->stopActionByTag(kTweenTag);
            auto action = engine::ProgressFromTo::create(static_cast<float>(kTweenSeconds), static_cast<float>(last),
                                                         static_cast<float>(now));
            action->setTag(kTweenTag);
            bar->runAction(action.get());
        }
        // Recorded even when the bar's image is missing, so the percentages the HUD reports stay
        // right.
        last = now;
    };
    tween(hpFg.get(), lastHpPercent, hp);
    tween(msFg.get(), lastMsPercent, ms);
    // The shield bar follows this test alone: the timer in triggerVisible and the isBoss flag
    // touch only the HP bar.
    const bool shield = ms > 0 && g_ShowHp;
    if (msBg) msBg->setVisible(shield);
    if (msFg) msFg->setVisible(shield);
    const float width = hpBg ? hpBg->getContentSize().width : 0;
    // The bars are anchored at their lower left corner, so half the width is taken off to centre
    // them: a width of 80 gives x = -40.
    node->setPosition(-width / 2, m_hero->getHudHpHeight());
}

void kqHeroHud::triggerVisible() {
    // Counted before any test, so changes on a dead hero or a boss count as well.
    ++m_shownCount;
    const auto showHp = [this](bool on) {
        if (hpBg) hpBg->setVisible(on);
        if (hpFg) hpFg->setVisible(on);
    };
    if (m_hero->isDie()) {
        showHp(false);
        return;
    }
    // Restarts the wait: hits at 0 s and 1.5 s keep the bar up until 3.5 s, not 2 s.
    node->stopAllActions();
    // The lambda is captured by copy because the local one is gone when the timer fires. It still
    // points at this HUD, so the HUD must outlive the action.
    node->runAction(engine::Sequence::create({engine::DelayTime::create(static_cast<float>(kShowSeconds)),
                                              engine::CallFunc::create([showHp] { showHp(false); })})
                        .get());
    // Position and tween are brought up to date before the bar is shown.
    update(0);
    if (g_ShowHp && !isBoss) showHp(true);
}

// ---- Shadow -----------------------------------------------------------------------------------

kqHeroShadow::kqHeroShadow(const kqHeroBuff* ground, engine::Node* figure) : m_ground(ground) {
    spriteShadow = engine::Sprite::create(kImage);
    if (!spriteShadow) return;
    spriteShadow->setScale(0.7f);
    // One breath takes 2 s, from scale 0.7 down to 0.63 and back. The second factor is the exact
    // inverse of the first, so repeating it does not make the shadow creep in size.
    spriteShadow->runAction(engine::RepeatForever::create(engine::Sequence::create(
                                                              {engine::ScaleBy::create(1, 0.9f), engine::ScaleBy::create(1, 1 / 0.9f)}))
                                .get());
    figure->addChild(spriteShadow.get(), -1);
}

// Holds only until the next update(), which sets the visibility again from the ground layer.
void kqHeroShadow::show() {
    if (spriteShadow) spriteShadow->setVisible(true);
}

void kqHeroShadow::update(double dt) {
    (void)dt;
    if (!spriteShadow) return;
    const bool groundShows = m_ground && m_ground->isShowing();
    spriteShadow->setVisible(!groundShows);
}

// ---- The fighter's view ----------------------------------------------------------------------

namespace {
// The skill words' picture and the boss halo's skeleton.
constexpr const char* kSkillBubbleImage = "image/combat/bubble/skillbg.png";
constexpr const char* kBossHaloSkeleton = "effect/spine/bosscycle/bosscycle.json";
constexpr const char* kBossHaloAtlas = "effect/spine/bosscycle/bosscycle.atlas";
}  // namespace

// The view keeps a plain reference to the hero and no ownership, so it must not be used once the
// hero is gone.
std::unique_ptr<kqHeroWatcher> watchHero(kqHero& hero) { return std::make_unique<kqHeroView>(hero); }

// The cast also gives null for a hero with no watcher, or with a watcher of another kind.
kqHeroView* kqHeroView::of(const kqHero* hero) { return hero ? dynamic_cast<kqHeroView*>(hero->watcher()) : nullptr; }

// A null fighter, and a fighter that is not a kqHero, both come out as null through the cast.
engine::Node* figureOf(const kqFighter* fighter) {
    const kqHeroView* view = kqHeroView::of(dynamic_cast<const kqHero*>(fighter));
    return view ? view->figure() : nullptr;
}

engine::Node* figureParentOf(const kqFighter* fighter) {
    const kqHeroView* view = kqHeroView::of(dynamic_cast<const kqHero*>(fighter));
    return view ? view->figureParent() : nullptr;
}

void putOnField(kqHero* hero, engine::Node* field, int zOrder) {
    if (!hero) return;
    // Runs with or without a view, so the field is entered the same way when nothing is drawn. It
    // comes before putOn, since adding the figure to a running scene can call the hero's onEnter.
    hero->enterField(zOrder);
    if (kqHeroView* view = kqHeroView::of(hero)) view->putOn(field, zOrder);
}

namespace {

// The node that draws a fighter a screen watches: the fighter's parts are its children, and
// its coming on and going off the running scene is the fighter's coming on and off the field.
class kqHeroFigure final : public engine::Node {
public:
    explicit kqHeroFigure(kqHero* hero) : m_hero(hero) {}
    const char* kindName() const override { return "kqHeroFigure"; }
    // From here on the figure's scene events no longer reach the hero.
    void forget() { m_hero = nullptr; }
    // The node enters first and the hero after it; onExit and cleanup go the other way round, so
    // the hero always acts while the node is still set up.
    void onEnter() override {
        engine::Node::onEnter();
        if (m_hero) m_hero->onEnter();
    }
    void onExit() override {
        if (m_hero) m_hero->onExit();
        engine::Node::onExit();
    }
    void cleanup() override {
        if (m_hero) m_hero->cleanup();
        engine::Node::cleanup();
    }

private:
    kqHero* m_hero;
};

}  // namespace

// The parts add themselves to the figure while being built, so m_figure must stay declared before
// them, and buffGround before the shadow that keeps its address. The HUD asks the hero for its
// side and template here, so both must be set before the view is made.
kqHeroView::kqHeroView(kqHero& hero)
    : m_figure(new kqHeroFigure(&hero)),
      buffHead(&hero, BUFF_POS_HEAD, m_figure.get()),
      buffFront(&hero, BUFF_POS_FRONT, m_figure.get()),
      buffGround(&hero, BUFF_POS_GROUND, m_figure.get()),
      hud(&hero, m_figure.get()),
      shadow(&buffGround, m_figure.get()),
      m_hero(hero) {}

// ---- The skeleton ------------------------------------------------------------------------------

kqHeroSkeletonBody::kqHeroSkeletonBody(engine::RefPtr<engine::SkeletonAnimation> skeleton, std::string file)
    : m_skeleton(std::move(skeleton)), m_file(std::move(file)) {
    // There is no null test here: makeBody passes on only a skeleton that loaded.
    m_skeleton->setCascadeOpacityEnabled(true);
}

// The battle's animation list still holds it; off the figure, it draws no more.
kqHeroSkeletonBody::~kqHeroSkeletonBody() { m_skeleton->removeFromParent(); }

bool kqHeroSkeletonBody::has(const std::string& sequence) const { return m_skeleton->hasAnimation(sequence); }

void kqHeroSkeletonBody::clearTracks() { m_skeleton->clearTracks(); }

void kqHeroSkeletonBody::mix(const std::string& from, const std::string& to, float seconds) {
    m_skeleton->setMix(from, to, seconds);
}

// Everything plays on track 0, so this replaces what is running, while queue() waits behind it.
// m_file is kept because the timing table is given the file along with the sequence.
void kqHeroSkeletonBody::play(const std::string& sequence, bool loop, bool timed) {
    auto entry = m_skeleton->setAnimation(0, sequence, loop);
    if (timed) kqTimingTable::followTimingTable(entry.get(), m_file, sequence);
}

void kqHeroSkeletonBody::queue(const std::string& sequence, bool loop, bool timed) {
    auto entry = m_skeleton->addAnimation(0, sequence, loop);
    if (timed) kqTimingTable::followTimingTable(entry.get(), m_file, sequence);
}

bool kqHeroSkeletonBody::playFrom(const std::string& sequence, float startTime, float timeScale) {
    auto entry = m_skeleton->setAnimation(0, sequence, false);
    // No track entry means the sequence did not start; the caller learns this from false, and
    // neither time nor scale is touched.
    if (!entry) return false;
    entry->setTime(startTime);
    entry->setTimeScale(timeScale);
    kqTimingTable::followTimingTable(entry.get(), m_file, sequence);
    return true;
}

void kqHeroSkeletonBody::setPaused(bool paused) { paused ? m_skeleton->pause() : m_skeleton->resume(); }

void kqHeroSkeletonBody::setFlipped(bool flipped) { m_skeleton->setFlipX(flipped); }

void kqHeroSkeletonBody::setScale(float scale) { m_skeleton->setScale(scale); }

void kqHeroSkeletonBody::setTimeScale(float scale) { m_skeleton->setTimeScale(scale); }

kqHeroBody* kqHeroView::makeBody(const std::string& file, const std::string& atlas) {
    kqFightSkeleton made = makeFightSkeleton(file, atlas);
    // `known` is not enough here, as it can be true with no drawing made. On failure the earlier
    // body, if there is one, stays in place.
    if (!made.skeleton) return nullptr;
    m_figure->addChild(made.skeleton.get());
    // Assigning destroys the previous body, whose destructor takes its skeleton off the figure.
    // The pointer returned below belongs to the view and ends with the next successful makeBody.
    body = std::make_unique<kqHeroSkeletonBody>(made.skeleton, file);
    return body.get();
}

engine::SkeletonAnimation* fighterSkeleton(const kqHeroAnimation* anim) {
    auto* body = anim ? dynamic_cast<const kqHeroSkeletonBody*>(anim->body()) : nullptr;
    return body ? body->skeleton() : nullptr;
}

// Null when the body is asked for and none was made; the fades then do nothing.
engine::Node* kqHeroView::lookTarget(bool onBody) const {
    if (onBody) return body ? body->skeleton() : nullptr;
    return m_figure.get();
}

void kqHeroView::dyingLook() {
    if (body) body->skeleton()->setCascadeOpacityEnabled(true);
}

void kqHeroView::fadeOut(bool onBody, float wait, float thenWait, float fade) {
    engine::Node* target = lookTarget(onBody);
    if (!target) return;
    // Only the skeleton's actions are cleared; those already running on the whole figure go on
    // beside the fade.
    if (onBody) target->stopAllActions();
    // The two waits simply add up: wait 1, thenWait 0.5 and fade 0.3 end 1.8 s after the call.
    target->runAction(engine::Sequence::create({engine::DelayTime::create(wait), engine::DelayTime::create(thenWait),
                                                engine::FadeOut::create(fade)})
                          .get());
}

void kqHeroView::fadeIn(bool onBody, float fade) {
    engine::Node* target = lookTarget(onBody);
    if (!target) return;
    if (onBody) target->stopAllActions();
    target->runAction(engine::FadeIn::create(fade).get());
}

void kqHeroView::bodyLookBack() {
    if (!body) return;
    // Stopped before the opacity is set, or a fade still waiting its turn would run later and undo
    // the 255.
    body->skeleton()->stopAllActions();
    body->skeleton()->setOpacity(255);
}

void kqHeroView::bodyMade() {
    // The picture is cut into cells of 31 by 47 whose first character is '+'. That is code 43 and
    // '0' is 48, so the digit 0 is the sixth cell.
    lbTime = engine::LabelAtlas::create("", "font/rank_num.png", 31, 47, '+');
    if (!lbTime) return;
    lbTime->setAnchorPoint({0.5f, 0});
    lbTime->setPosition(0, m_hero.getHudHpHeight() + 40);
    lbTime->setVisible(false);
    m_figure->addChild(lbTime.get(), ZORDER_TOP + 1);
}

void kqHeroView::frame(double dt) {
    hud.update(dt);
    // The shadow looks at the ground layer before that layer is updated below, so when a ground
    // visual ends in this frame the shadow returns in the next.
    shadow.update(dt);
    if (lbTime && m_hero.countdown) {
        const int n = m_hero.countdown->getShown();
        // The text is left alone at 0, where the label hides, so a "0" is never drawn.
        if (n > 0) lbTime->setString(std::to_string(n));
        lbTime->setVisible(n > 0);
    }
    // The bubble is not a child of the figure and would stay behind if it were not moved with the
    // hero here.
    if (spriteSkillBubble)
        spriteSkillBubble->setPosition(toEngine(m_hero.getPosition() + kqVec2(0, m_hero.getCombatBubblePassiveSkillHeight())));
    for (kqHeroBuff* layer : {&buffHead, &buffFront, &buffGround}) layer->update(dt);
}

kqHeroView::~kqHeroView() {
    // Must come first: taking the figure off can run its onExit and cleanup, which would otherwise
    // call into the hero while the view is being destroyed.
    static_cast<kqHeroFigure*>(m_figure.get())->forget();
    m_figure->removeFromParentAndCleanup(true);
}

void kqHeroView::putOn(engine::Node* parent, int zOrder) {
    if (m_figure->getParent() == parent) {
        m_figure->setLocalZOrder(zOrder);
        return;
    }
    // Taken off without cleanup, so actions running on the figure survive the move to another
    // stage. A null parent leaves it off any stage.
    if (m_figure->getParent()) m_figure->removeFromParentAndCleanup(false);
    if (parent) parent->addChild(m_figure.get(), zOrder);
}

void kqHeroView::buffShown(int pos, int buffId, const std::string& sequence) {
    // Any position other than head or front lands in the ground layer.
    kqHeroBuff& layer = pos == BUFF_POS_HEAD ? buffHead : pos == BUFF_POS_FRONT ? buffFront : buffGround;
    layer.showBuffEffect(buffId, sequence);
}

void kqHeroView::makeWords() {
    spriteSkillBubble = engine::Sprite::create(kSkillBubbleImage);
    if (!spriteSkillBubble) spriteSkillBubble = engine::Sprite::create();  // the word still shows
    spriteSkillBubble->setAnchorPoint({0.5f, 0});
    spriteSkillBubble->setCascadeOpacityEnabled(true);
    spriteSkillBubble->setVisible(false);
    lbSkillName = engine::Label::create("1", DefaultFontName, 24);
    const engine::Size size = spriteSkillBubble->getContentSize();
    lbSkillName->setAnchorPoint({0.5f, 0.5f});
    lbSkillName->setPosition(size.width / 2, size.height / 2);
    spriteSkillBubble->addChild(lbSkillName.get());
    // Without a bubble layer the sprite has no parent and is not drawn, but it is still held, so
    // showWords works as usual.
    if (engine::Node* layer = combatBubbleLayer()) layer->addChild(spriteSkillBubble.get(), ZORDER_TOP);
}

void kqHeroView::showWords(const std::string& text) {
    // Nothing to show until makeWords has run.
    if (!spriteSkillBubble) return;
    if (lbSkillName) lbSkillName->setString(text);
    spriteSkillBubble->setVisible(true);
    spriteSkillBubble->setOpacity(0);
    spriteSkillBubble->stopAllActions();
    // A word lasts 0.125 + 0.85 + 0.125 = 1.1 s. The closing Hide is what makes wordsShowing()
    // false again, since a faded sprite still counts as visible.
    spriteSkillBubble->runAction(engine::Sequence::create({engine::FadeIn::create(0.125f), engine::DelayTime::create(0.85f),
                                                           engine::FadeOut::create(0.125f), engine::Hide::create()})
                                     .get());
    // Placed at once, so the word does not appear at an old spot before the next frame() moves it.
    spriteSkillBubble->setPosition(toEngine(m_hero.getPosition() + kqVec2(0, m_hero.getCombatBubblePassiveSkillHeight())));
}

void kqHeroView::wearHalo() {
    // Created directly and not through the battle's list, so clearing that list does not touch the
    // halo.
    bossHalo = engine::SkeletonAnimation::create(kBossHaloSkeleton, kBossHaloAtlas);
    if (!bossHalo) return;
    bossHalo->setAnimation(0, "animation", true);
    bossHalo->setPosition(0, 0);  // the hero's foot point
    bossHalo->setScale(1.2f);
    m_figure->addChild(bossHalo.get(), ZORDER_BOTTOM);
}

void kqHeroView::dropHalo() {
    // Hidden but kept; the halo stays on the figure as long as the view holds it.
    if (bossHalo) bossHalo->setVisible(false);
}

void kqHeroView::freed() {
    for (kqHeroBuff* layer : {&buffHead, &buffFront, &buffGround}) layer->free();
    // The skill words live in the bubble layer, not on the figure: they leave with the hero.
    if (spriteSkillBubble) spriteSkillBubble->removeFromParent();
    // Gives up this list's references; a bubble that still has a parent is not taken off it here.
    bubbleNodes.clear();
}
