#include "game/gamelogic/login/kqRoleCreateItem.hpp"
#include "game/gamecore/city/kqCityTables.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqRoleTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqDataConfig.hpp"

engine::RefPtr<kqRoleCreateItem> kqRoleCreateItem::create(int roleId) {
    auto item = engine::make<kqRoleCreateItem>();
    item->roleId = roleId;
    item->refresh();
    return item;
}

void kqRoleCreateItem::refresh() {
    free();
    const rvRoleRecord* role =
        kqTables::find<kqRoleTable>() ? kqTables::get<kqRoleTable>().getRecord(roleId) : nullptr;
    if (!role) {
        echo("warning: can not find roleId: " + std::to_string(roleId));
        return;
    }
    const int avatarId = static_cast<int>(role->avatarId.value_or(0));
    const kqAvatarRecord* record =
        kqTables::find<kqAvatarTable>() ? kqTables::get<kqAvatarTable>().getRecord(avatarId) : nullptr;
    if (!record) {
        echo("warning: can not find avatarId: " + std::to_string(avatarId));
        return;
    }
    pingTai = createUIAnimation2();
    pingTai->refresh(kPedestalSkeleton, kPedestalAtlas);
    pingTai->setAnimation(kPedestalSequence, true);
    addChild(pingTai.get());

    avatar = createUIAnimation2();
    avatar->refresh(record->skeleton, record->texture);
    avatar->setAnimation(ANIMATION_SEQUENCE_IDLE, true);
    avatar->setPosition(0, kFigureHeight);
    avatar->setScale(kFigureScale);
    addChild(avatar.get());
    avatarTemplateId = static_cast<int>(record->templateID.value_or(0));
}

void kqRoleCreateItem::free() {
    for (engine::RefPtr<kqUIAnimation2>* part : {&pingTai, &avatar}) {
        if (!*part) continue;
        (*part)->free();
        (*part)->removeFromParentAndCleanup(true);
        part->reset();
    }
    avatarTemplateId = 0;
}

void kqRoleCreateItem::onTouch() {
    if (!avatar) return;
    avatar->playAnimationOnce(ANIMATION_SEQUENCE_SHOW, ANIMATION_SEQUENCE_IDLE, kMixSeconds);
    if (!kqTables::find<kqAvatarSoundTable>() || !g_Audio) return;
    const std::string sound = kqTables::get<kqAvatarSoundTable>().getSound(avatarTemplateId, ANIMATION_SEQUENCE_SHOW);
    if (!sound.empty()) g_Audio->playSound(sound);
}

void kqRoleCreateItem::setSelect(bool flag) {
    const engine::Color3B color = flag ? kSelectedColor : kUnselectedColor;
    for (kqUIAnimation2* part : {pingTai.get(), avatar.get()})
        if (part && part->skeleton) part->skeleton->setColor(color);
    setScale(flag ? kSelectedScale : 1.0f);
}
