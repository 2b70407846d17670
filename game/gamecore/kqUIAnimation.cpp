/*
 * Shows a hero's skeleton by going from the hero template to its avatar record, whose skeleton and
 * texture files the base class builds from. refresh remembers the id it was given, and
 * playAnimSound looks the avatar up again from that id. createSkeletonAnimById takes the same
 * route but hands the skeleton to the caller without touching a view.
 */
#include "game/gamecore/kqUIAnimation.hpp"

#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqSkeletonAnimation.hpp"

namespace {

// The avatar of a hero template, or nothing.
const kqAvatarRecord* avatarOfHero(int heroTemplateId) {
    if (!kqTables::find<kqHeroTable>() || !kqTables::find<kqAvatarTable>()) return nullptr;
    const rvHeroRecord* hero = kqTables::get<kqHeroTable>().getRecord(heroTemplateId);
    if (!hero || !hero->avatarId) return nullptr;
    return kqTables::get<kqAvatarTable>().getRecord(static_cast<int>(*hero->avatarId));
}

}  // namespace

engine::RefPtr<kqUIAnimation> createUIAnimation() { return engine::make<kqUIAnimation>(); }

engine::RefPtr<engine::SkeletonAnimation> kqUIAnimation::createSkeletonAnimById(int heroTemplateId) {
    const kqAvatarRecord* avatar = avatarOfHero(heroTemplateId);
    if (!avatar) return nullptr;
    return createSkeletonAnimation(avatar->skeleton, avatar->texture);
}

void kqUIAnimation::refresh(int id) {
    if (id == heroTemplateId) return;
    free();
    // Must follow free, which resets the id to -1; set earlier, the id would be lost and the next
    // call with it would rebuild the skeleton.
    heroTemplateId = id;
    if (const kqAvatarRecord* avatar = avatarOfHero(id)) buildSkeleton(avatar->skeleton, avatar->texture);
}

void kqUIAnimation::free() {
    heroTemplateId = -1;
    dropSkeleton();
}

double kqUIAnimation::getAnimDuration(const std::string& name) {
    if (!skeleton) return 0;
    // Tracks are cleared before the name is checked, so asking for a sequence the skeleton lacks
    // still stops what was playing.
    skeleton->clearTracks();
    if (!skeleton->hasAnimation(name)) return 0;
    auto entry = skeleton->setAnimation(0, name, false);
    return entry ? entry->getEndTime() : 0;
}

void kqUIAnimation::playAnimSound(const std::string& name) {
    const kqAvatarRecord* avatar = avatarOfHero(heroTemplateId);
    if (!avatar || !avatar->templateID || !kqTables::find<kqAvatarSoundTable>() || !g_Audio) return;
    const std::string sound = kqTables::get<kqAvatarSoundTable>().getSound(static_cast<int>(*avatar->templateID), name);
    if (!sound.empty()) g_Audio->playSound(sound);
}
