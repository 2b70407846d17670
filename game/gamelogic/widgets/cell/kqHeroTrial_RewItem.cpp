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
    cell->m_layerContent = layoutNode->getChildByTag(1);
    if (engine::Node* c = cell->m_layerContent) {
        cell->m_btnFrame = dynamic_cast<engine::ControlButton*>(c->getChildByTag(1));
        cell->m_spriteIcon = dynamic_cast<engine::Sprite*>(c->getChildByTag(2));
        cell->m_spriteHeroFrag = c->getChildByTag(3);
        cell->m_spriteEquipFrag = c->getChildByTag(4);
        cell->m_lbCount = dynamic_cast<engine::Label*>(c->getChildByTag(5));
        cell->m_lbName = dynamic_cast<engine::Label*>(c->getChildByTag(6));
        cell->setContentSize(c->getContentSize());
    }
    // The name is the callers' to show.
    if (cell->m_lbName) cell->m_lbName->setVisible(false);
    cell->m_tipAnchor = cell->m_layerContent;
    cell->wireFrameButton(cell->m_btnFrame);
    cell->addChild(layoutNode);
    return cell;
}

bool kqHeroTrial_RewItem::worthGlow(int awardType, int awardId) {
    if (awardType == EAwardType_Hero || awardType == EAwardType_HeroFrag) {
        const rvHeroRecord* hero = kqModelTables::hero(awardId);
        return hero && hero->quality.value_or(0) >= EHeroQuality::EHeroQuality_Purple;
    }
    if (awardType == EAwardType_Item || awardType == EAwardType_ItemFrag) {
        const rvItemRecord* item = kqModelTables::item(awardId);
        if (!item) return false;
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
    if (m_lbCount) m_lbCount->setVisible(counted);
    if (m_texiao) {
        m_texiao->removeFromParent();
        m_texiao = nullptr;
    }
    if (m_texiaoVisible && worthGlow(type, id)) {
        const bool fragment = type == EAwardType_HeroFrag || type == EAwardType_ItemFrag;
        const std::string base = fragment ? kFragmentGlow : kAwardGlow;
        m_texiao = engine::SkeletonAnimation::create(base + ".json", base + ".atlas");
        if (m_texiao && m_btnFrame && m_layerContent) {
            m_texiao->setPosition(m_btnFrame->getPosition());
            m_texiao->setContentSize(m_btnFrame->getContentSize());
            m_texiao->setScale(kGlowScale);
            m_texiao->setAnimation(0, "animation", true);
            m_layerContent->addChild(m_texiao.get());
        }
    }
    kqAwardHelper::refreshAwardIcon(type, id, m_btnFrame, m_spriteIcon, nullptr, nullptr, nullptr, count, m_spriteHeroFrag,
                                    m_spriteEquipFrag, m_lbCount);
}

void kqHeroTrial_RewItem::onTouchDown() {
    if (m_hasAward) kqAwardCell::onTouchDown();
}

void kqHeroTrial_RewItem::onTouchEnd() {
    if (m_hasAward) kqAwardCell::onTouchEnd();
}
