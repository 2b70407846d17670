/*
 * Shows the battle's floating pictures: HP numbers, critical numbers with a word, status words,
 * energy gains, and the marks of death and revival. showBubble picks the form by kind, and each
 * form builds an invisible node, hangs it on one shared layer and runs a timed sequence that ends
 * by removing it. Status words are also listed in the hero's view, which lets update keep them
 * over the hero and lets a newer word replace them. The layer is made on first use, and nothing is
 * drawn for a battle nobody watches.
 */
#include "game/gamecore/battleview/kqCombatBubbleLayer.hpp"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Node.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "game/gamecore/battleview/kqViewPlace.hpp"

// While this is null, both layer lookups below return null.
kqCombatBubble* g_CombatBubble = nullptr;

namespace {

constexpr const char* kBubbleDir = "image/combat/bubble/";
constexpr const char* kEnergyWord = "image/combat/bubble/energy.png";
constexpr const char* kGreenPlainDigits = "image/combat/bubble/self_pj_green.png";

// Index = kind; kind 0 has no image.
constexpr std::array<const char*, ECombatBubble::Max + 1> kKindImages = {
    nullptr,
    "self_pj_green.png", "self_pj_red.png", "self_bj_green.png", "self_bj_red.png",
    "enemy_pj_blue.png", "enemy_pj_orange.png", "enemy_bj_blue.png", "enemy_bj_orange.png",
    "ctrl_hunmi.png", "ctrl_xuanyun.png", "ctrl_mabi.png", "ctrl_meihuo.png", "ctrl_chenmo.png",
    "attack_up.png", "attack_down.png", "defend_up.png", "defend_down.png",
    "attack_up.png", "attack_down.png", "defend_up.png", "defend_down.png",
    "attack_up.png", "attack_down.png", "defend_up.png", "defend_down.png",
    "attack_up.png", "attack_down.png", "attack_up.png", "attack_down.png",
    "attack_up.png", "attack_down.png", "attack_up.png", "attack_down.png",
    "hit_up.png", "hit_down.png", "dodge_up.png", "dodge_down.png",
    "violent_up.png", "violent_down.png", "tough_up.png", "tough_down.png",
    "resist_up.png", "resist_down.png", "maxhpup.png",
    "unhit.png", "dodge.png", "block.png", "resist.png",
    "immune_physic.png", "immune_magic.png", "immune_property.png", "immune_all.png",
    "combohit.png", "backhit.png", "redo.png", "mp_up.png", "mp_down.png", "killmpback.png",
    "died.png", "relived.png",
    "debuff_liuxue.png", "debuff_jiandu.png", "debuff_gudu.png",
    "xishou.png", "zhuanyi.png", "fantan.png", "jianmian.png",
};

// Picks the form in showBubble: these kinds are a bare rising number, the critical ones a word
// with a number, and the rest a status word.
bool isPlainHpKind(int kind) {
    return kind == ECombatBubble::SelfAddHp || kind == ECombatBubble::SelfDecHp ||
           kind == ECombatBubble::EnemyAddHp || kind == ECombatBubble::EnemyDecHp;
}

bool isViolentHpKind(int kind) {
    return kind == ECombatBubble::SelfViolentAddHp || kind == ECombatBubble::SelfViolentDecHp ||
           kind == ECombatBubble::EnemyViolentAddHp || kind == ECombatBubble::EnemyViolentDecHp;
}

// The sheet is one row of equal glyphs, so a glyph's width is the sheet's width divided by the
// glyph count. The text may hold only characters found on the sheet, counted from
// kBubbleFirstGlyph. Null when the label cannot be made.
engine::RefPtr<engine::LabelAtlas> makeNumberLabel(const std::string& digitPath, double value) {
    const kqSize font = kqCombatBubble::getNumTexSize(digitPath);
    return engine::LabelAtlas::create(kqCombatBubble::numberText(value), digitPath,
                                      static_cast<int>(font.width) / kBubbleGlyphCount,
                                      static_cast<int>(font.height), kBubbleFirstGlyph);
}

// A word image and, 3 units to its right, a number, both standing on the container's bottom;
// the container's anchor is its bottom centre, so the pair is centred on wherever it is put and
// grows out of that point. Nothing when a picture does not load.
engine::RefPtr<engine::Node> makeWordAndNumber(const std::string& wordPath, const std::string& digitPath,
                                               double value) {
    auto word = engine::Sprite::create(wordPath);
    auto number = makeNumberLabel(digitPath, value);
    if (!word || !number) return nullptr;
    const engine::Size w = word->getContentSize(), n = number->getContentSize();
    constexpr float kGap = 3;
    auto pair = engine::Node::create();
    // A word of 60 x 30 and a number of 100 x 42 make a pair of 163 x 42, with the number starting
    // at x = 63.
    pair->setContentSize({w.width + kGap + n.width, std::max(w.height, n.height)});
    pair->setAnchorPoint({0.5f, 0});
    word->setAnchorPoint({0, 0});
    word->setPosition(0, 0);
    number->setAnchorPoint({0, 0});
    number->setPosition(w.width + kGap, 0);
    pair->addChild(word.get());
    pair->addChild(number.get());
    // The fades run on the container; without the cascade both pictures would stay fully visible.
    // Opacity 0 hides the pair during the delay.
    pair->setCascadeOpacityEnabled(true);
    pair->setOpacity(0);
    return pair;
}

// A status word or mark over the hero, at the height of its texts, still invisible.
engine::RefPtr<engine::Sprite> makeWordOver(const kqHero* hero, const std::string& imagePath) {
    // The hero must not be null; the callers check it.
    auto sprite = engine::Sprite::create(imagePath);
    if (!sprite) return nullptr;
    sprite->setScale(0.7f);
    sprite->setOpacity(0);
    sprite->setAnchorPoint({0.5f, 0});
    sprite->setPosition(toEngine(hero->getPosition() + kqVec2(0, hero->getCombatBubbleTextHeight())));
    return sprite;
}

// Takes the node off its parent (the bubble layer), stopping its animations.
void removeBubble(engine::Node* node) {
    // A node without a parent has been taken off already and is left alone.
    if (node && node->getParent()) node->removeFromParentAndCleanup(true);
}

engine::RefPtr<engine::CallFunc> removeWhenDone() {
    // Goes last in a sequence, so a bubble clears itself away when its animation is over.
    return engine::CallFunc::create([](engine::Node* node) { removeBubble(node); });
}

engine::Vec2 raised(engine::Vec2 p, float dy) { return {p.x, p.y + dy}; }

// Fades in while rising 70 over 0.6 s, then rises to 90 and fades out: plain numbers and the
// energy bubble.
engine::RefPtr<engine::Sequence> risingNumber(engine::Vec2 start, double delay) {
    // The targets are fixed points worked out from the start. From y = 200 the node is at 270
    // after 0.6 s and at 290, faded out, after 0.85 s, not counting the delay.
    return engine::Sequence::create(
        {engine::DelayTime::create(static_cast<float>(delay)),
         engine::Spawn::create({engine::FadeIn::create(0.125f), engine::MoveTo::create(0.6f, raised(start, 70))}),
         engine::Spawn::create({engine::MoveTo::create(0.25f, raised(start, 90)), engine::FadeOut::create(0.2f)}),
         removeWhenDone()});
}

// A plain number rising over the hero; a delay above 0.1 s shifts it up to 15 sideways.
void showNumBubble(engine::Node* layer, kqHero* hero, const std::string& digitPath, double value, double delay) {
    // The place is read now, not when the delay is over, and the number does not follow a hero
    // that moves meanwhile.
    engine::Vec2 start = raised(toEngine(hero->getPosition()), hero->getCombatBubbleNumHeight());
    // The later hits of one change must not cover the first.
    if (delay > 0.1) start.x += static_cast<float>(kqCombatGlobal::bubbleRandomInt(-15, 15));
    auto label = makeNumberLabel(digitPath, value);
    if (!label) return;
    label->setAnchorPoint({0.5f, 0});
    label->setCascadeOpacityEnabled(true);
    label->setOpacity(0);
    label->setPosition(start);
    layer->addChild(label.get());
    label->runAction(risingNumber(start, delay).get());
}

}  // namespace

std::string ECombatBubbleTex(int kind) {
    // Kind 0 and values out of range give an empty path, which showBubble takes as nothing to
    // show. The table is indexed by kind, so a new kind needs its picture at the same position; a
    // gap would be a null pointer, which cannot be appended to a string.
    if (kind < 1 || kind > ECombatBubble::Max) return "";
    return std::string(kBubbleDir) + kKindImages[static_cast<size_t>(kind)];
}

namespace {
// Pictures are for a screen: a battle nobody watches (the headless runner) makes none.
bool nobodyWatches() { return g_CombatSystem && !g_CombatSystem->watched; }
}  // namespace

// ---- Life -------------------------------------------------------------------------------------

engine::Node* kqCombatBubble::Pictures::layer() {
    // Made on first use and placed at the origin with its anchor in the corner, so field positions
    // serve directly as the bubbles' positions.
    if (!made) {
        made = engine::Node::create();
        made->setPosition(0, 0);
        made->setAnchorPoint({0, 0});
    }
    return made.get();
}

// Makes the layer if there is none yet, which suits a caller about to put it on a scene.
engine::Node* combatBubbleLayer() { return g_CombatBubble ? g_CombatBubble->pictures().layer() : nullptr; }

// Returns only a layer that exists already, for callers that must not create one.
engine::Node* madeBubbleLayer() { return g_CombatBubble ? g_CombatBubble->pictures().made.get() : nullptr; }

kqCombatBubble::kqCombatBubble() : m_pictures(std::make_unique<Pictures>()) {}

kqCombatBubble* kqCombatBubble::create() {
    // The caller owns the object; setting g_CombatBubble is also left to it.
    auto* bubble = new kqCombatBubble();
    bubble->init();
    return bubble;
}

kqCombatBubble::~kqCombatBubble() {
    // The layer may outlive this object on a scene; its bubbles must not run on.
    clear();
    // The layer is taken off whatever scene holds it, since that parent would otherwise keep it.
    if (m_pictures->made) m_pictures->made->removeFromParentAndCleanup(true);
}

// A new layer is made when one is next needed.
void kqCombatBubble::init() { m_pictures->made = nullptr; }

// Takes the bubbles off but keeps the layer for further use.
void kqCombatBubble::free() { clear(); }

void kqCombatBubble::clear() {
    // The heroes' bubble lists are not emptied here. Their references keep the detached nodes
    // alive until clearHeroTextBubble, which copes with nodes that have no parent.
    if (m_pictures->made) m_pictures->made->removeAllChildrenWithCleanup(true);
}

// Moves listed status words along with their hero sideways; the height stays as set when the word
// was made. Numbers and marks are not listed and stay where they appeared.
void kqCombatBubble::update(float dt) {
    if (!g_CombatSystem) return;
    for (int side : {ForceType::Left, ForceType::Right}) {
        for (kqHero* hero : g_CombatSystem->getHeros(side)) {
            const kqHeroView* view = kqHeroView::of(hero);
            // A hero without a view has no listed bubbles.
            if (!view) continue;
            for (const kqHeroView::BubbleNode& bubble : view->bubbleNodes) {
                if (bubble.nodeBubble) bubble.nodeBubble->setPositionX(hero->getPosition().x);
            }
        }
    }
}

// ---- Showing ------------------------------------------------------------------------------------

void kqCombatBubble::showBubble(kqHero* hero, int kind, double value, double delay, double duration) {
    // The tests run from cheapest to dearest, and the texture is loaded only when everything else
    // allows the bubble. value matters only to number kinds and duration only to status words.
    if (nobodyWatches()) return;
    if (!hero) return;
    // The prologue tells its story silently until the fight begins.
    if (kqCombatGlobal::isPrologueBattle() && !(g_CombatSystem && g_CombatSystem->isFightState())) return;
    if (!g_ShowBubble) return;
    const std::string image = ECombatBubbleTex(kind);
    if (image.empty()) return;
    engine::RefPtr<engine::Texture> texture = engine::Director::getInstance()->getTextureCache()->addImage(image);
    // A picture that does not load means no bubble at all, and for a status word it also leaves
    // the word now showing in place.
    if (!texture) return;
    if (isPlainHpKind(kind)) {
        showNumBubble(m_pictures->layer(), hero, image, value, delay);
    } else if (isViolentHpKind(kind)) {
        // A critical number with the kind's critical word, popping over the hero.
        const kqVec2 at = hero->getPosition();
        showTextAndViolentNumBubble(kqVec2(at.x, at.y + hero->getCombatBubbleNumHeight()), getVolientTexPath(kind),
                                    image, value, delay);
    } else {
        showTextBubble(hero, kind, image, delay, duration);
    }
}

// After the delay the word fades in for 0.2 s, stays for duration and fades out for 0.3 s, so a
// duration of 1 shows it for 1.5 s. It does not rise.
void kqCombatBubble::showTextBubble(kqHero* hero, int kind, const std::string& imagePath, double delay,
                                    double duration) {
    if (nobodyWatches()) return;
    if (!hero) return;
    engine::Node* layer = m_pictures->layer();
    // One status word at a time: the newest.
    clearHeroTextBubble(hero);
    auto sprite = makeWordOver(hero, imagePath);
    if (!sprite) return;
    layer->addChild(sprite.get());
    sprite->runAction(engine::Sequence::create({engine::DelayTime::create(static_cast<float>(delay)),
                                                engine::FadeIn::create(0.2f),
                                                engine::DelayTime::create(static_cast<float>(duration)),
                                                engine::FadeOut::create(0.3f), removeWhenDone()})
                          .get());
    // The view holds a reference along with the kind, so the word can still be moved or removed
    // later. A finished word stays listed until the next clear, which does no harm as it has no
    // parent.
    if (kqHeroView* view = kqHeroView::of(hero)) view->bubbleNodes.push_back({sprite, kind});
}

// Takes a place rather than a hero, so the pair stays above that point even if the hero moves.
void kqCombatBubble::showTextAndNumBubble(kqVec2 place, const std::string& wordPath,
                                          const std::string& digitPath, double value, double delay) {
    const engine::Vec2 point = toEngine(place);
    if (nobodyWatches()) return;
    engine::Node* layer = m_pictures->layer();
    auto pair = makeWordAndNumber(wordPath, digitPath, value);
    if (!pair) return;
    pair->setPosition(point);
    layer->addChild(pair.get());
    pair->runAction(risingNumber(point, delay).get());
}

// Same pair as above, but it pops instead of rising at once: it grows from nothing in 0.1 s, holds
// for 0.4 s, then rises 70 in 0.2 s and the last 20 while fading, 0.825 s in all after the delay.
void kqCombatBubble::showTextAndViolentNumBubble(kqVec2 place, const std::string& wordPath,
                                                 const std::string& digitPath, double value, double delay) {
    const engine::Vec2 point = toEngine(place);
    if (nobodyWatches()) return;
    engine::Node* layer = m_pictures->layer();
    auto pair = makeWordAndNumber(wordPath, digitPath, value);
    if (!pair) return;
    pair->setPosition(point);
    // Starts at scale 0 for the growth to 1; the bottom-centre anchor makes it grow upwards from
    // the point.
    pair->setScale(0);
    layer->addChild(pair.get());
    pair->runAction(
        engine::Sequence::create(
            {engine::DelayTime::create(static_cast<float>(delay)),
             engine::Spawn::create({engine::FadeIn::create(0.1f), engine::ScaleTo::create(0.1f, 1)}),
             engine::DelayTime::create(0.4f), engine::MoveTo::create(0.2f, raised(point, 70)),
             engine::Spawn::create(
                 {engine::MoveTo::create(0.125f, raised(point, 90)), engine::FadeOut::create(0.125f)}),
             removeWhenDone()})
            .get());
}

// Reuses the plain rising pair with the green digits; a positive gain gets its plus sign from
// numberText.
void kqCombatBubble::showEnergyBubble(kqVec2 point, double value, double delay) {
    showTextAndNumBubble(point, kEnergyWord, kGreenPlainDigits, value, delay);
}

void kqCombatBubble::showDiedBubble(kqHero* hero, double delay) { showMark(hero, ECombatBubble::Died, delay); }

void kqCombatBubble::showReviveBubble(kqHero* hero, double delay) { showMark(hero, ECombatBubble::Relived, delay); }

// A mark replaces the hero's status word but is not listed itself, so a later status word does not
// remove it and it does not follow the hero. It rises 60 over 2 s, then to 90 while fading out,
// 2.3 s after the delay.
void kqCombatBubble::showMark(kqHero* hero, int kind, double delay) {
    if (nobodyWatches()) return;
    if (!hero) return;
    engine::Node* layer = m_pictures->layer();
    clearHeroTextBubble(hero);
    auto sprite = makeWordOver(hero, ECombatBubbleTex(kind));
    if (!sprite) return;
    // The rise is measured from the position makeWordOver gave the mark, so both steps share one
    // start.
    const engine::Vec2 start = sprite->getPosition();
    layer->addChild(sprite.get());
    sprite->runAction(
        engine::Sequence::create(
            {engine::DelayTime::create(static_cast<float>(delay)),
             engine::Spawn::create({engine::FadeIn::create(0.125f), engine::MoveTo::create(2.0f, raised(start, 60))}),
             engine::Spawn::create({engine::MoveTo::create(0.3f, raised(start, 90)), engine::FadeOut::create(0.3f)}),
             removeWhenDone()})
            .get());
}

// ---- Lookups and removal -------------------------------------------------------------------------

kqSize kqCombatBubble::getNumTexSize(const std::string& digitPath) {
    // Sizes are fixed here rather than read from the texture: 390 x 42 for the critical sheets and
    // 300 x 32 for others. A redrawn sheet of another size needs its numbers changed here, or the
    // glyphs are cut in the wrong places.
    for (const char* name : {"self_bj_green.png", "self_bj_red.png", "enemy_bj_blue.png", "enemy_bj_orange.png"}) {
        if (digitPath == std::string(kBubbleDir) + name) return {390, 42};
    }
    // The plain fonts, and any other image taken as one.
    return {300, 32};
}

std::string kqCombatBubble::getVolientTexPath(int kind) {
    // Has words for the four critical kinds only, the same ones isViolentHpKind accepts; the two
    // must be kept in step.
    switch (kind) {
        case ECombatBubble::SelfViolentAddHp: return "image/combat/bubble/bj_selfaddhp.png";
        case ECombatBubble::SelfViolentDecHp: return "image/combat/bubble/bj_selfdechp.png";
        case ECombatBubble::EnemyViolentAddHp: return "image/combat/bubble/bj_enemyaddhp.png";
        case ECombatBubble::EnemyViolentDecHp: return "image/combat/bubble/bj_enemydechp.png";
        default: return "";
    }
}

// A plus is added to positive values, a negative one keeps its own minus, and zero has no sign.
// When the value cannot be written as text, the digits fall back to 0.
std::string kqCombatBubble::numberText(double value) {
    const std::string digits = serialize(nlohmann::ordered_json(value)).value_or("0");
    return value > 0 ? "+" + digits : digits;
}

void kqCombatBubble::clearHeroTextBubble(kqHero* hero) {
    // Without a view there is no list, so there is nothing to take off.
    kqHeroView* view = kqHeroView::of(hero);
    if (!view) return;
    // Taking a node off may free the last other reference to it; the list holds it till the end.
    for (const kqHeroView::BubbleNode& bubble : view->bubbleNodes) removeBubble(bubble.nodeBubble.get());
    view->bubbleNodes.clear();
}
