/*
 * Shows a hero as a skeleton animation over a looping shadow, and swaps skeleton and action list
 * by template id. refresh() loads the skeleton first, then measures its actions, then plays the
 * greeting; playRandomAnimation() later draws from the list measured there. Lists are cached per
 * template id for the life of the avatar, so going back to an earlier hero measures nothing again.
 * After free() the skeleton is gone and the play methods do nothing.
 */
#include "game/gamelogic/hero/kqHeroAvatar.hpp"

#include "engine/Action.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqRandomUtil.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqUIAnimation.hpp"

namespace {

// The actions worth playing on a touch, in the order the list keeps them.
constexpr const char* kActions[] = {"move", "show", "phyattack", "skill1", "skill2", "skill3", "skill4", "win"};
// An action must last longer than this: one of exactly 0.5 is dropped, one of 0.6 is kept.
constexpr double kShortest = 0.5;

}  // namespace

engine::RefPtr<kqHeroAvatar> kqHeroAvatar::create() {
    auto avatar = engine::make<kqHeroAvatar>();
    if (auto shadow = engine::Sprite::create("image/combat/yingzi.png")) {
        shadow->setScale(0.7f);
        avatar->addChild(shadow.get(), 0);
        avatar->m_spriteShadow = shadow.get();
        // The second factor is the reciprocal of the first, so the scale goes 0.7, 0.595, 0.7 and
        // does not drift however often it repeats.
        shadow->runAction(engine::RepeatForever::create(engine::Sequence::create(
                                                            {engine::ScaleBy::create(1.2f, 0.85f),
                                                             engine::ScaleBy::create(1.2f, 1 / 0.85f)}))
                              .get());
    }
    avatar->m_anim = createUIAnimation();
    if (avatar->m_anim) avatar->addChild(avatar->m_anim.get(), 1);
    return avatar;
}

void kqHeroAvatar::refresh(int templateId) {
    // The id starts at -1, so the first hero gets through. The same id again returns here and does
    // not restart the greeting.
    if (templateId == m_heroTemplateId) return;
    m_heroTemplateId = templateId;
    if (m_anim) m_anim->refresh(templateId);
    checkAnimDuration(templateId);
    playWinAnimation();
}

void kqHeroAvatar::checkAnimDuration(int templateId) {
    // The durations are read from the skeleton loaded in m_anim, so it must already be that of
    // templateId.
    if (m_heroAnimMap.count(templateId) || !m_anim) return;
    const rvHeroRecord* record =
        kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(templateId) : nullptr;
    if (!record) {
        echo("warning: hero templateId not exist" + std::to_string(templateId));
        return;
    }
    const int avatarId = record->avatarId ? static_cast<int>(*record->avatarId) : 0;
    const kqAvatarTable* avatars = kqTables::get<kqHeroTable>().avatars();
    const kqAvatarRecord* avatar = avatars ? avatars->getRecord(avatarId) : nullptr;
    if (!avatar) {
        echo("warning: hero avatar not exist: " + std::to_string(avatarId));
        return;
    }
    const kqAvatarSoundTable* sounds = kqTables::find<kqAvatarSoundTable>();
    // Sounds are looked up by the avatar record's templateID when it has one, else by the avatar
    // id itself.
    const int soundId = avatar->templateID ? static_cast<int>(*avatar->templateID) : avatarId;
    std::vector<Action> list;
    for (const char* sequence : kActions) {
        if (m_anim->getAnimDuration(sequence) <= kShortest) continue;
        list.push_back({std::string(sequence) == "move", sequence, "", sounds ? sounds->getSound(soundId, sequence) : ""});
    }
    m_heroAnimMap[templateId] = std::move(list);
}

void kqHeroAvatar::playRandomAnimation() {
    auto found = m_heroAnimMap.find(m_heroTemplateId);
    if (found == m_heroAnimMap.end() || found->second.empty() || !m_anim || !m_anim->skeleton) return;
    const std::vector<Action>& list = found->second;
    // The draw counts from 1 and the list from 0: with five actions a draw of 5 takes index 4.
    const Action& action = list[kqUtil::random(1, static_cast<int>(list.size())) - 1];
    // A looping action runs until another animation replaces it; the others fall back to "idle" by
    // themselves.
    if (action.loop)
        m_anim->setAnimation(action.sequenceName, true);
    else
        playAnimationOnceEx(action.sequenceName, "idle", 0.2);
    if (g_Audio && !action.sound.empty()) g_Audio->playSound(action.sound);
}

void kqHeroAvatar::playIdleAnimation() {
    if (m_anim) m_anim->setAnimation("idle", true);
}

void kqHeroAvatar::playWinAnimation() { playAnimationOnceEx("win", "idle", 0.2); }

void kqHeroAvatar::playAnimationOnceEx(const std::string& sequence, const std::string& next, double mix) {
    if (m_anim) m_anim->playAnimationOnce(sequence, next, mix);
}

void kqHeroAvatar::free() {
    if (!m_anim) return;
    // The reference is dropped last, so the animation is still alive while it is freed and
    // detached.
    m_anim->free();
    m_anim->removeFromParent();
    m_anim = nullptr;
}

#include "game/gamelogic/hero/kqHeroKit.hpp"
