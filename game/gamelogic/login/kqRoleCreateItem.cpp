/*
 * Builds the pair of animations for one role and treats them together when the item is selected or
 * freed. refresh follows the role id to a role record and from there to an avatar record, and
 * creates something only when both are found. The other methods accept an item left empty by a
 * failed lookup and skip the missing parts.
 */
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
    item->m_roleId = roleId;
    item->refresh();
    return item;
}

void kqRoleCreateItem::refresh() {
    // Clearing first keeps a second refresh from stacking figures, and leaves the item empty if a
    // lookup below fails.
    free();
    const rvRoleRecord* role =
        kqTables::find<kqRoleTable>() ? kqTables::get<kqRoleTable>().getRecord(m_roleId) : nullptr;
    if (!role) {
        echo("warning: can not find roleId: " + std::to_string(m_roleId));
        return;
    }
    const int avatarId = static_cast<int>(role->avatarId.value_or(0));
    const kqAvatarRecord* record =
        kqTables::find<kqAvatarTable>() ? kqTables::get<kqAvatarTable>().getRecord(avatarId) : nullptr;
    if (!record) {
        echo("warning: can not find avatarId: " + std::to_string(avatarId));
        return;
    }
    m_pingTai = createUIAnimation2();
    m_pingTai->refresh(kPedestalSkeleton, kPedestalAtlas);
    m_pingTai->setAnimation(kPedestalSequence, true);
    addChild(m_pingTai.get());

    m_avatar = createUIAnimation2();
    m_avatar->refresh(record->skeleton, record->texture);
    m_avatar->setAnimation(ANIMATION_SEQUENCE_IDLE, true);
    m_avatar->setPosition(0, kFigureHeight);
    m_avatar->setScale(kFigureScale);
    addChild(m_avatar.get());
    m_avatarTemplateId = static_cast<int>(record->templateID.value_or(0));
}

void kqRoleCreateItem::free() {
    // Takes the addresses of the members, so that reset empties the members themselves and a
    // repeated call skips them.
    for (engine::RefPtr<kqUIAnimation2>* part : {&m_pingTai, &m_avatar}) {
        if (!*part) continue;
        (*part)->free();
        (*part)->removeFromParentAndCleanup(true);
        part->reset();
    }
    m_avatarTemplateId = 0;
}

void kqRoleCreateItem::onTouch() {
    if (!m_avatar) return;
    m_avatar->playAnimationOnce(ANIMATION_SEQUENCE_SHOW, ANIMATION_SEQUENCE_IDLE, kMixSeconds);
    if (!kqTables::find<kqAvatarSoundTable>() || !g_Audio) return;
    const std::string sound = kqTables::get<kqAvatarSoundTable>().getSound(m_avatarTemplateId, ANIMATION_SEQUENCE_SHOW);
    if (!sound.empty()) g_Audio->playSound(sound);
}

void kqRoleCreateItem::setSelect(bool flag) {
    const engine::Color3B color = flag ? kSelectedColor : kUnselectedColor;
    for (kqUIAnimation2* part : {m_pingTai.get(), m_avatar.get()})
        if (part && part->skeleton) part->skeleton->setColor(color);
    // The scale acts on the whole item and so multiplies the figure's own: 1.5 * 1.1 = 1.65 when
    // selected, and its height of 150 becomes 165.
    setScale(flag ? kSelectedScale : 1.0f);
}
