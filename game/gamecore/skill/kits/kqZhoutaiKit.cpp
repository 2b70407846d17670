/*
 * Turns a killing hit into his undying state and leads him out of it again. takesHpChange enters
 * the state, exitBuqu leaves it and makes the exit animation due, and execExecBuquAnim plays that
 * animation. From exitBuqu until then, every change of his HP is taken and dropped, so the caller
 * must play the animation for his HP to move again. The guard depends on his skill alone, not on
 * this state.
 */
#include "game/gamecore/skill/kits/kqZhoutaiKit.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"

KQ_DEFINE_KIT(kqZhoutaiKit)

namespace {
constexpr int kBuquEnterEffect = 103200041, kBuquExitEffect = 103200042;
constexpr int kBuquBuff = 204;
constexpr int kStrBuqu = 400031;
}  // namespace

void kqZhoutaiKit::enableUndying(double hpEnterRatio) {
    m_buquEnable = true;
    m_buquHpEnterRatio = hpEnterRatio;
}

void kqZhoutaiKit::exitBuqu() {
    // Only a state really entered can make the animation due; a repeated call changes nothing.
    if (!m_buquEnable || !m_buqu) return;
    m_buqu = false;
    m_buquAnimExec = true;
}

void kqZhoutaiKit::execExecBuquAnim(kqFighter& hero) {
    // Set first and even without an animation part, since this flag is what lets his HP change
    // again.
    m_buquAnimTriggered = true;
    if (kqHeroAnimation* anim = hero.animationPart())
        anim->playAnimationOnce(ANIMATION_SEQUENCE_ZHOUTAI_BUQU_EXIT, hero.getIdleWeakSequence(), 0.125f);
    hero.playInstantEffect(kBuquExitEffect);
}

bool kqZhoutaiKit::takesHpChange(kqFighter& hero, double& amount, int bubbleKind, kqFighter*) {
    // The amount is negative for damage: at 100 HP a change of -100 or worse enters the state, and
    // -99 does not.
    if (!m_buqu && amount < 0 && m_buquEnable && hero.state().hp() + amount <= 0) {
        m_buquTriggered = true;
        m_buqu = true;
        // Never lowers his HP: with a base of 1000 and a ratio of 0.2, he goes from 100 up to 200,
        // but stays at 500 when a hit of 600 strikes him there.
        hero.setHp(std::max(hero.state().hp(), hero.state().baseMaxHp() * m_buquHpEnterRatio));
        hero.playInstantEffect(kBuquEnterEffect);
        hero.addOwnBuff(kBuquBuff);
        if (kqHeroAnimation* anim = hero.animationPart())
            anim->playAnimationOnce(ANIMATION_SEQUENCE_ZHOUTAI_BUQU_ENTER, hero.getIdleWeakSequence(), 0.125f);
        hero.popupStringBubble(getStringTable(kStrBuqu));
        hero.showHpBar();
        // The bubble still shows the full hit, though returning true keeps it from his HP.
        hero.showHpBubbles(amount, bubbleKind, 1, 0.1);
        return true;
    }
    // Until his exit animation has played, his HP waits.
    return isNeedExecBuquAnim();
}

bool kqZhoutaiKit::guards(const kqFighter& hero) const { return hero.getSkillById(SKILLID_ZHOUTAI_3) != nullptr; }

const char* kqZhoutaiKit::idleSequence() const { return m_buqu ? ANIMATION_SEQUENCE_ZHOUTAI_BUQU_STATUS : nullptr; }
