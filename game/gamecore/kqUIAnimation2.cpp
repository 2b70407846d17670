/*
 * Shows a skeleton chosen by file pair, avatar id or hero template id. The three refresh methods
 * form a chain, from hero template to avatar id to file pair, and the last step alone replaces the
 * skeleton. A lookup that fails on the way returns early and leaves the current skeleton on show.
 */
#include "game/gamecore/kqUIAnimation2.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqDataConfig.hpp"

engine::RefPtr<kqUIAnimation2> kqUIAnimation2::create() { return engine::make<kqUIAnimation2>(); }

engine::RefPtr<kqUIAnimation2> createUIAnimation2() { return kqUIAnimation2::create(); }

void kqUIAnimation2::refresh(const std::string& jsonFile, const std::string& atlasFile) {
    if (jsonFile == skeletonFile && atlasFile == textureFile) return;
    free();
    // Stored after free, which clears both names. They stay set even if the build fails, so the
    // same pair is not tried again until free runs or another pair is loaded.
    skeletonFile = jsonFile;
    textureFile = atlasFile;
    buildSkeleton(jsonFile, atlasFile);
}

void kqUIAnimation2::refreshAvatarId(int avatarId) {
    const kqAvatarTable* avatars = kqTables::find<kqAvatarTable>();
    // The table falls back on a stand-in avatar for an unknown id; a window asking for one by id
    // wants that avatar or nothing.
    if (!avatars || !avatars->isValidAvatar(avatarId)) {
        echo("warning: can not find avatarId: " + std::to_string(avatarId));
        return;
    }
    const kqAvatarRecord* record = avatars->getRecord(avatarId);
    refresh(record->skeleton, record->texture);
}

void kqUIAnimation2::refreshHeroTemplateId(int heroTemplateId) {
    if (!kqTables::find<kqHeroTable>()) return;
    const rvHeroRecord* hero = kqTables::get<kqHeroTable>().getRecord(heroTemplateId);
    if (!hero || !hero->avatarId) return;
    refreshAvatarId(static_cast<int>(*hero->avatarId));
}

void kqUIAnimation2::free() {
    skeletonFile.clear();
    textureFile.clear();
    dropSkeleton();
}

void kqUIAnimation2::clearTracks() {
    if (skeleton) skeleton->clearTracks();
}

void kqUIAnimation2::setTimeScale(double scale) {
    // The scale goes to the present skeleton and is not kept in the view, so set it again after a
    // refresh that builds a new one.
    if (skeleton) skeleton->setTimeScale(static_cast<float>(scale));
}
