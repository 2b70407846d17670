/*
 * Shows one award from a JSON record and, when glows are allowed and the award is good enough,
 * adds a looping skeleton animation at its frame. Glows must be allowed before the refresh that
 * should show one, since the choice is made there. The first refresh also turns on the touch
 * handling, which until then ignores presses.
 */
#include "game/gamelogic/widgets/cell/kqHeroTrial_RewItem.hpp"

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"

engine::RefPtr<kqHeroTrial_RewItem> kqHeroTrial_RewItem::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto cell = engine::make<kqHeroTrial_RewItem>();
    cell->m_frame = cell->bindFrameLayout(layoutNode);
    cell->m_lbName = dynamic_cast<engine::Label*>(cell->m_frame.last);
    // The name is the callers' to show.
    if (cell->m_lbName) cell->m_lbName->setVisible(false);
    return cell;
}

bool kqHeroTrial_RewItem::worthGlow(int awardType, int awardId) {
    if (awardType == EAwardType_Hero || awardType == EAwardType_HeroFrag) {
        // Fragments are looked up by the same id as whole heroes or items. An id without a record
        // never glows, and a missing quality counts as 0, which is below the threshold.
        const rvHeroRecord* hero = kqModelTables::hero(awardId);
        return hero && hero->quality.value_or(0) >= EHeroQuality::EHeroQuality_Purple;
    }
    if (awardType == EAwardType_Item || awardType == EAwardType_ItemFrag) {
        const rvItemRecord* item = kqModelTables::item(awardId);
        if (!item) return false;
        // The threshold itself qualifies: a purple item glows, while a purple god-equipment part
        // does not and needs golden.
        const double from = item->itemClass.value_or(0) == EItemType::EItemType_GodEquipPart ? EHeroQuality::EHeroQuality_Golden
                                                                                   : EHeroQuality::EHeroQuality_Purple;
        return item->quality.value_or(0) >= from;
    }
    return false;
}

void kqHeroTrial_RewItem::refresh(const nlohmann::ordered_json& awardInfo) {
    const int type = kqRecord::intNumber(awardInfo, "awardType");
    const int id = kqRecord::intNumber(awardInfo, "awardId");
    const bool counted = kqRecord::hasNumber(awardInfo, "awardCount");
    const double count = counted ? kqRecord::number(awardInfo, "awardCount") : 0;
    m_hasAward = true;
    m_awardType = type;
    m_awardId = id;
    if (m_frame.count) m_frame.count->setVisible(counted);
    // The previous glow is removed before a new one is considered, so a reused cell neither stacks
    // glows nor keeps one for an award that does not deserve it.
    if (m_texiao) {
        m_texiao->removeFromParent();
        m_texiao = nullptr;
    }
    if (m_texiaoVisible && worthGlow(type, id)) {
        const bool fragment = type == EAwardType_HeroFrag || type == EAwardType_ItemFrag;
        const std::string base = fragment ? kFragmentGlow : kAwardGlow;
        m_texiao = engine::SkeletonAnimation::create(base + ".json", base + ".atlas");
        if (m_texiao && m_frame.button && m_frame.content) {
            // The glow takes the button's position and size because it is added to the content
            // layer that holds the frame controls.
            m_texiao->setPosition(m_frame.button->getPosition());
            m_texiao->setContentSize(m_frame.button->getContentSize());
            m_texiao->setScale(kGlowScale);
            m_texiao->setAnimation(0, "animation", true);
            m_frame.content->addChild(m_texiao.get());
        }
    }
    kqAwardHelper::refreshAwardIcon(type, id, m_frame.button, m_frame.icon, nullptr, nullptr, nullptr, count, m_frame.heroFrag,
                                    m_frame.equipFrag, m_frame.count);
}

void kqHeroTrial_RewItem::onTouchDown() {
    if (m_hasAward) kqAwardCell::onTouchDown();
}

// The release has the same guard as the press, so a cell that never showed an award handles
// neither.
void kqHeroTrial_RewItem::onTouchEnd() {
    if (m_hasAward) kqAwardCell::onTouchEnd();
}
