/*
 * Draws one award in a cell of the preview. create binds the controls of a layout node and makes
 * room for a two-line name; refresh may then be called again and again to show another award or
 * none. The picture and count go through kqAwardHelper, while the name and the glow come from the
 * hero and item tables by way of nameAndGlow. Whether the cell is empty is read from the stored
 * award and the visibility of the content, and this decides if a touch reaches the base cell.
 */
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
// These are children of the content node, so the frame can share tag 1 with the content itself,
// which is a child of the layout node.
constexpr int kBoxItemFrameTag = 1, kBoxItemIconTag = 2, kHeroFragTag = 3, kEquipFragTag = 4, kBoxItemCountTag = 5,
              kBoxItemNameTag = 6;
constexpr const char* kFragGlowSkeleton = "effect/spine/ui_zhuangbeisuipian/zhuangpeisuipian.json";
constexpr const char* kFragGlowAtlas = "effect/spine/ui_zhuangbeisuipian/zhuangpeisuipian.atlas";
constexpr const char* kGlowSkeleton = "effect/spine/ui_gaojizhuangbei/ui_gaojizhuangbei.json";
constexpr const char* kGlowAtlas = "effect/spine/ui_gaojizhuangbei/ui_gaojizhuangbei.atlas";
// The name's two lines: their size and height, and how far the picture rises for them.
constexpr float kNameSize = 13, kNameHeight = 32, kNameRoom = 6;
// The glow is added in refresh, after create has raised the other children, so it carries the same
// rise itself: 69 + 6 = 75.
const engine::Vec2 kGlowPosition{65, 69 + kNameRoom};
constexpr float kBoxItemGlowScale = 0.8f;
}  // namespace

// Takes a freshly read layout node: the children are raised by 6 on each pass through here, so a
// node used twice would rise twice. A control that is absent or of another type leaves its pointer
// null, and refresh tests or passes on that pointer.
engine::RefPtr<kqAwardboxviewItem> kqAwardboxviewItem::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto cell = engine::make<kqAwardboxviewItem>();
    cell->m_layerContent = layoutNode->getChildByTag(kBoxItemContentTag);
    if (engine::Node* c = cell->m_layerContent) {
        cell->m_btnFrame = dynamic_cast<engine::ControlButton*>(c->getChildByTag(kBoxItemFrameTag));
        cell->m_spriteIcon = dynamic_cast<engine::Sprite*>(c->getChildByTag(kBoxItemIconTag));
        cell->m_spriteHeroFrag = c->getChildByTag(kHeroFragTag);
        cell->m_spriteEquipFrag = c->getChildByTag(kEquipFragTag);
        cell->m_lbCount = dynamic_cast<engine::Label*>(c->getChildByTag(kBoxItemCountTag));
        cell->m_lbName = dynamic_cast<engine::Label*>(c->getChildByTag(kBoxItemNameTag));
    }
    // A city's awards are long-named pieces of equipment: the name takes two lines under the
    // picture, which stands a little higher to leave them room within the cell.
    if (engine::Node* c = cell->m_layerContent) {
        for (const auto& n : c->getChildren())
            if (n.get() != cell->m_lbName) n->setPositionY(n->getPositionY() + kNameRoom);
        if (cell->m_lbName) {
            cell->m_lbName->setFontSize(kNameSize);
            cell->m_lbName->setDimensions(kWidth, kNameHeight);
            // Half the height, 16, makes a label anchored at its centre fill the strip from 0 to
            // 32 at the bottom of the cell.
            cell->m_lbName->setPositionY(kNameHeight / 2);
        }
    }
    cell->m_tipAnchor = cell->m_layerContent;
    cell->addChild(layoutNode);
    if (cell->m_lbCount) ui::setTTFStroke(cell->m_lbCount);
    // The preview's cells keep the button's own touch handling: no move tolerance is set.
    cell->routeFrameTouches(cell->m_btnFrame);
    cell->setContentSize({kWidth, kHeight});
    return cell;
}

// A fragment is looked up under the same id as the whole: hero fragments in the hero table, item
// fragments in the item table. With no data config, table or record, the result stays at an empty
// name and no glow. A missing quality counts as 0.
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
        // God-equipment parts are measured against Golden and other items against Purple, so a
        // part of purple quality stays plain where another purple item glows.
        result.glow = godPart ? quality >= EHeroQuality::EHeroQuality_Golden : quality >= EHeroQuality::EHeroQuality_Purple;
    }
    return result;
}

// Order matters: the content's visibility is set before the early return, since isEmpty depends on
// it. A cell given an award and then no info still holds that award but reports itself empty.
void kqAwardboxviewItem::refresh(const std::optional<kqAwardboxInfo>& info) {
    if (m_layerContent) m_layerContent->setVisible(info.has_value());
    // Hidden content takes no touches.
    if (m_btnFrame) m_btnFrame->setEnabled(info.has_value());
    // An empty cell keeps its last award: its hidden content is all that makes it empty.
    if (!info) return;
    m_awardInfo = info;
    // A missing count is stored as 0 and hides the label, while a count given as 0 leaves the
    // label visible at this point. The label is switched on again for a counted award because the
    // cell may have shown an uncounted one before.
    if (!m_awardInfo->awardCount) {
        m_awardInfo->awardCount = 0;
        if (m_lbCount) m_lbCount->setVisible(false);
    } else if (m_lbCount) {
        m_lbCount->setVisible(true);
    }
    m_awardType = m_awardInfo->awardType;
    m_awardId = m_awardInfo->awardId;
    // A reused cell may still carry the glow of its last award; it goes first, so glows neither
    // pile up nor outlive their award.
    if (m_texiao) {
        m_texiao->removeFromParentAndCleanup(true);
        m_texiao.reset();
    }
    const NameGlow nameGlow = nameAndGlow(m_awardType, m_awardId);
    // The switch starts off and is read only here, so setTexiaoVisible has to be called before
    // refresh to have an effect on this award. If the animation cannot be created, the award is
    // shown without a glow.
    if (nameGlow.glow && m_texiaoVisible && m_layerContent) {
        const bool frag = m_awardType == EAwardType_HeroFrag || m_awardType == EAwardType_ItemFrag;
        if (auto anim = engine::SkeletonAnimation::create(frag ? kFragGlowSkeleton : kGlowSkeleton,
                                                          frag ? kFragGlowAtlas : kGlowAtlas)) {
            anim->setPosition(kGlowPosition);
            anim->setScale(kBoxItemGlowScale);
            anim->setAnimation(0, "animation", true);
            m_layerContent->addChild(anim.get());
            m_texiao = anim;
        }
    }
    kqAwardHelper::refreshAwardIcon(m_awardType, m_awardId, m_btnFrame, m_spriteIcon, nullptr, nullptr, nullptr,
                                    m_awardInfo->awardCount, m_spriteHeroFrag, m_spriteEquipFrag, m_lbCount);
    // Set even when the name is empty, so a currency does not keep the name of the award shown
    // before it.
    if (m_lbName) m_lbName->setString(nameGlow.name);
}

// Without a content node, visibility cannot be tested, and a stored award alone makes the cell
// count as filled.
bool kqAwardboxviewItem::isEmpty() const { return !m_awardInfo || (m_layerContent && !m_layerContent->isVisible()); }

void kqAwardboxviewItem::onTouchDown() {
    if (isEmpty()) return;
    kqAwardCell::onTouchDown();
}
