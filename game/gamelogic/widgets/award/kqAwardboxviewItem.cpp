#include "game/gamelogic/widgets/award/kqAwardboxviewItem.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"

namespace {
constexpr int kBoxItemContentTag = 1;
constexpr int kBoxItemFrameTag = 1, kBoxItemIconTag = 2, kHeroFragTag = 3, kEquipFragTag = 4, kBoxItemCountTag = 5,
              kBoxItemNameTag = 6;
constexpr const char* kFragGlowSkeleton = "effect/spine/ui_zhuangbeisuipian/zhuangpeisuipian.json";
constexpr const char* kFragGlowAtlas = "effect/spine/ui_zhuangbeisuipian/zhuangpeisuipian.atlas";
constexpr const char* kGlowSkeleton = "effect/spine/ui_gaojizhuangbei/ui_gaojizhuangbei.json";
constexpr const char* kGlowAtlas = "effect/spine/ui_gaojizhuangbei/ui_gaojizhuangbei.atlas";
const engine::Vec2 kGlowPosition{65, 69};
constexpr float kBoxItemGlowScale = 0.8f;
}  // namespace

engine::RefPtr<kqAwardboxviewItem> kqAwardboxviewItem::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto cell = engine::make<kqAwardboxviewItem>();
    cell->layerContent = layoutNode->getChildByTag(kBoxItemContentTag);
    if (engine::Node* c = cell->layerContent) {
        cell->btnFrame = dynamic_cast<engine::ControlButton*>(c->getChildByTag(kBoxItemFrameTag));
        cell->spriteIcon = dynamic_cast<engine::Sprite*>(c->getChildByTag(kBoxItemIconTag));
        cell->spriteHeroFrag = c->getChildByTag(kHeroFragTag);
        cell->spriteEquipFrag = c->getChildByTag(kEquipFragTag);
        cell->lbCount = dynamic_cast<engine::Label*>(c->getChildByTag(kBoxItemCountTag));
        cell->lbName = dynamic_cast<engine::Label*>(c->getChildByTag(kBoxItemNameTag));
    }
    cell->m_tipAnchor = cell->layerContent;
    cell->addChild(layoutNode);
    if (cell->lbCount) ui::setTTFStroke(cell->lbCount);
    // The preview's cells keep the button's own touch handling: no move tolerance is set.
    cell->routeFrameTouches(cell->btnFrame);
    cell->setContentSize({kWidth, kHeight});
    return cell;
}

kqAwardboxviewItem::NameGlow kqAwardboxviewItem::nameAndGlow(int type, int id) {
    NameGlow result;
    if (!g_DataConfig) return result;
    if (type == EAwardType_Hero || type == EAwardType_HeroFrag) {
        const rvHeroRecord* hero = kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(id) : nullptr;
        if (!hero) return result;
        result.name = hero->name;
        result.glow = hero->quality.value_or(0) >= EHeroQuality::EHeroQuality_Purple;
    } else if (type == EAwardType_Item || type == EAwardType_ItemFrag) {
        const rvItemRecord* item = kqTables::find<kqItemTable>() ? kqTables::get<kqItemTable>().getRecord(id) : nullptr;
        if (!item) return result;
        result.name = item->name;
        const double quality = item->quality.value_or(0);
        const bool godPart = item->itemClass.value_or(0) == EItemType::EItemType_GodEquipPart;
        result.glow = godPart ? quality >= EHeroQuality::EHeroQuality_Golden : quality >= EHeroQuality::EHeroQuality_Purple;
    }
    return result;
}

void kqAwardboxviewItem::refresh(const std::optional<kqAwardboxInfo>& info) {
    if (layerContent) layerContent->setVisible(info.has_value());
    // Hidden content takes no touches.
    if (btnFrame) btnFrame->setEnabled(info.has_value());
    // An empty cell keeps its last award: its hidden content is all that makes it empty.
    if (!info) return;
    awardInfo = info;
    if (!awardInfo->awardCount) {
        awardInfo->awardCount = 0;
        if (lbCount) lbCount->setVisible(false);
    } else if (lbCount) {
        lbCount->setVisible(true);
    }
    awardType = awardInfo->awardType;
    awardId = awardInfo->awardId;
    if (texiao) {
        texiao->removeFromParentAndCleanup(true);
        texiao.reset();
    }
    const NameGlow nameGlow = nameAndGlow(awardType, awardId);
    if (nameGlow.glow && texiaoVisible && layerContent) {
        const bool frag = awardType == EAwardType_HeroFrag || awardType == EAwardType_ItemFrag;
        if (auto anim = engine::SkeletonAnimation::create(frag ? kFragGlowSkeleton : kGlowSkeleton,
                                                          frag ? kFragGlowAtlas : kGlowAtlas)) {
            anim->setPosition(kGlowPosition);
            anim->setScale(kBoxItemGlowScale);
            anim->setAnimation(0, "animation", true);
            layerContent->addChild(anim.get());
            texiao = anim;
        }
    }
    kqAwardHelper::refreshAwardIcon(awardType, awardId, btnFrame, spriteIcon, nullptr, nullptr, nullptr,
                                    awardInfo->awardCount, spriteHeroFrag, spriteEquipFrag, lbCount);
    if (lbName) lbName->setString(nameGlow.name);
}

bool kqAwardboxviewItem::isEmpty() const { return !awardInfo || (layerContent && !layerContent->isVisible()); }

void kqAwardboxviewItem::onTouchDown() {
    if (isEmpty()) return;
    kqAwardCell::onTouchDown();
}
