/*
 * Skins the controls of a layout node it does not own for one thing at a time, and picks the tip
 * that a press opens. refreshShop and refreshItemData bind an award, whose tip the base class
 * shows; refreshEquip binds a copy of a bag entry, whose tip is built from the entry itself.
 * m_isItem records which kind was bound last, and onTouchDown branches on it. Frame, mask and
 * fragment marks are set again on a rebind, because a cell can pass from one kind of thing to
 * another.
 */
#include "game/gamelogic/widgets/cell/kqBagDetailItem.hpp"

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/Log.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqShopItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/widgets/tip/kqEquipForgeDetail_Gem_Item.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqNodeKit;
using Json = nlohmann::ordered_json;

namespace {

// A missing value counts as 0 and a fraction is cut off: 3.7 gives 3.
int whole(const std::optional<double>& v) { return static_cast<int>(v.value_or(0)); }

// Hands out a raw pointer, so it relies on the texture cache to keep the image alive.
engine::Texture* cellTexture(const std::string& path) {
    auto* director = engine::Director::getInstance();
    return director ? director->getTextureCache()->addImage(path).get() : nullptr;
}

// An empty path keeps the current picture rather than asking for a texture without a name.
void setIcon(engine::Sprite* icon, const std::string& path) {
    if (icon && !path.empty()) icon->setTexture(path);
}

bool isGem(const rvItemRecord& record) { return whole(record.itemClass) == EItemType::EItemType_Gem; }

}  // namespace

// The cell is not put under any parent here, so the caller has to keep the returned reference for
// as long as the button can be pressed: the button's handlers hold only a bare pointer to the
// cell.
engine::RefPtr<kqBagDetailItem> kqBagDetailItem::create(engine::Node* layoutNode) {
    auto cell = engine::make<kqBagDetailItem>();
    if (!layoutNode) return cell;
    cell->m_btnFrame = child<engine::ControlButton>(layoutNode, kTagFrame);
    cell->m_spriteIcon = child<engine::Sprite>(layoutNode, kTagIcon);
    cell->m_spriteFragHeroTag = layoutNode->getChildByTag(kTagHeroFrag);
    cell->m_spriteFragEquipTag = layoutNode->getChildByTag(kTagEquipFrag);
    cell->m_lbCount = child<engine::Label>(layoutNode, kTagCount);
    cell->m_lbLevel = child<engine::Label>(layoutNode, kTagLevel);
    cell->m_tipAnchor = layoutNode;
    cell->setContentSize(layoutNode->getContentSize());
    cell->hideMarks();
    setShown(cell->m_lbCount, false);
    if (cell->m_spriteIcon) cell->m_spriteIcon->setMaskTexture(MASK_NOMRML_TEX);
    // Only the routing is added; the button keeps the move threshold and touch swallowing it
    // already has, unlike in wireFrameButton.
    cell->routeFrameTouches(cell->m_btnFrame);
    return cell;
}

// Works only on the controls passed in, so cells of other classes can use it. The picture's name
// is the shape's prefix followed by the quality: prefix "p" with quality 4 gives
// "image/icon/gemstone/frame/p4.png".
void kqBagDetailItem::drawGem(engine::ControlButton* frame, engine::Sprite* icon, const rvItemRecord& record) {
    const int shape = whole(record.gemShape);
    const char* prefix = kqEquipForgeDetail_Gem_Item::framePrefix(shape);
    // An empty prefix is how framePrefix reports a shape it does not know.
    if (!*prefix) {
        engine::logLine("kqBagItem: gem shape out of range: " + std::to_string(shape));
        kqColor::refreshEquipFrameTex(frame, whole(record.quality));
        if (icon) icon->setMaskTexture(MASK_NOMRML_TEX);
        return;
    }
    const std::string pic = "image/icon/gemstone/frame/" + std::string(prefix) + std::to_string(whole(record.quality)) + ".png";
    if (frame) ui::setButtonPic(frame, pic, pic);
    if (icon) icon->setMaskTexture(cellTexture(kqEquipForgeDetail_Gem_Item::markImage(shape)));
}

void kqBagDetailItem::hideMarks() {
    setShown(m_spriteFragHeroTag, false);
    setShown(m_spriteFragEquipTag, false);
}

// Chooses among four frame sets by two independent flags: whole or fragment, hero or equipment
// colours.
void kqBagDetailItem::drawFrame(bool fragment, int quality, bool heroFrames) {
    if (fragment) {
        if (heroFrames) kqColor::refreshHeroFragFrameTex(m_btnFrame, quality);
        else kqColor::refreshEquipFragFrameTex(m_btnFrame, quality);
    } else {
        if (heroFrames) kqColor::refreshHeroFrameTex(m_btnFrame, quality);
        else kqColor::refreshEquipFrameTex(m_btnFrame, quality);
    }
    // The mask is set on every call because drawGem may have left a gem's shape on the icon.
    if (m_spriteIcon) m_spriteIcon->setMaskTexture(fragment ? MASK_FRAG_TEX : MASK_NOMRML_TEX);
}

// A refused record returns before anything is touched, so the cell keeps showing the thing bound
// before, with its tip.
void kqBagDetailItem::refreshShop(int shopItemType, const rvHeroRecord& record) {
    if (shopItemType != EShopItemType::Hero && shopItemType != EShopItemType::HeroFrag) {
        engine::logLine("kqBagDetailItem:refreshShop a hero record as shop kind " + std::to_string(shopItemType));
        return;
    }
    hideMarks();
    const bool frag = shopItemType == EShopItemType::HeroFrag;
    drawFrame(frag, whole(record.quality), true);
    setShown(m_spriteFragHeroTag, frag);
    setIcon(m_spriteIcon, record.getIconPath());
    m_awardType = frag ? EAwardType_HeroFrag : EAwardType_Hero;
    // Heroes are identified by the record's id, items by templateId. A hero fragment with id 12
    // becomes the award HeroFrag, 12, and that pair is what the tip is opened with.
    m_templateId = m_awardId = whole(record.id);
    m_isItem = true;
}

void kqBagDetailItem::refreshShop(int shopItemType, const rvItemRecord& record) {
    if (shopItemType != EShopItemType::Item && shopItemType != EShopItemType::ItemFrag) {
        engine::logLine("kqBagDetailItem:refreshShop an item record as shop kind " + std::to_string(shopItemType));
        return;
    }
    hideMarks();
    const bool frag = shopItemType == EShopItemType::ItemFrag;
    // Only a whole gem gets the gem frame; a fragment of a gem's record is drawn with the fragment
    // frame and mark like any other item.
    if (!frag && isGem(record)) {
        drawGem(m_btnFrame, m_spriteIcon, record);
    } else {
        drawFrame(frag, whole(record.quality), false);
        setShown(m_spriteFragEquipTag, frag);
    }
    setIcon(m_spriteIcon, record.getIconPath());
    m_awardType = frag ? EAwardType_ItemFrag : EAwardType_Item;
    m_templateId = m_awardId = whole(record.templateId);
    m_isItem = true;
}

// The award type decides which table the template is looked up in: the two hero types use the hero
// table, and every other type falls through to the item table.
void kqBagDetailItem::refreshItemData(const Json& entry, int awardType) {
    hideMarks();
    m_awardType = awardType;
    m_isItem = true;
    const int tid = kqRecord::intNumber(entry, "TemplateId");
    if (awardType == EAwardType_Hero || awardType == EAwardType_HeroFrag) {
        const rvHeroRecord* hero = kqModelTables::hero(tid);
        if (!hero) return;
        const bool frag = awardType == EAwardType_HeroFrag;
        drawFrame(frag, whole(hero->quality), false);
        setShown(m_spriteFragHeroTag, frag);
        setIcon(m_spriteIcon, hero->getIconPath());
    } else {
        const rvItemRecord* item = kqModelTables::item(tid);
        if (!item) return;
        if (awardType == EAwardType_Item && isGem(*item)) {
            drawGem(m_btnFrame, m_spriteIcon, *item);
        } else {
            // Any type reaching this point other than EAwardType_Item is drawn as a fragment.
            const bool frag = awardType != EAwardType_Item;
            drawFrame(frag, whole(item->quality), false);
            setShown(m_spriteFragEquipTag, frag);
        }
        setIcon(m_spriteIcon, item->getIconPath());
    }
    m_templateId = tid;
    m_awardId = tid;
}

void kqBagDetailItem::refreshEquip(const Json& entry) {
    if (!entry.is_object() || !entry.contains("ItemId")) return;
    // A copy is kept, so later changes to the caller's entry do not reach the cell until
    // refreshEquip is called again.
    m_equip = entry;
    m_isItem = false;
    hideMarks();
    setText(m_lbLevel, std::to_string(kqRecord::intNumber(entry, "Level")));
    // The level text is prepared but left hidden; a window that wants it can show it through
    // lbLevel().
    setShown(m_lbLevel, false);
    const rvItemRecord* item = kqModelTables::item(kqRecord::intNumber(entry, "TemplateId"));
    if (!item) return;
    if (isGem(*item)) drawGem(m_btnFrame, m_spriteIcon, *item);
    else drawFrame(false, whole(item->quality), false);
    setIcon(m_spriteIcon, item->getIconPath());
}

// Three cases: an award goes to the base class, a consumable gets the item tip of its template,
// and any other piece gets a tip made from its own entry. A cell that was never bound also takes
// the first path, with award type and id both -1.
void kqBagDetailItem::onTouchDown() {
    m_showTips = true;
    if (m_isItem || m_equip.is_null()) {
        kqAwardCell::onTouchDown();
        return;
    }
    const int tid = kqRecord::intNumber(m_equip, "TemplateId");
    // The table is looked for before it is read; without it nothing counts as consumable and the
    // piece's own tip is used.
    const bool consumable = kqTables::find<kqItemTable>() && kqTables::get<kqItemTable>().IsConsumItem(tid);
    if (consumable) {
        // A consumable shows what its template gives, whichever stack of it is bound.
        showAwardTip(EAwardType_Item, tid);
        return;
    }
    // This path opens the shared tip window directly and does not pass through the show handler.
    // The touch point is read before the window opens.
    const engine::Vec2 point = tipPoint();
    engine::RefPtr<kqBagDetailItem> keep(this);
    // The window is given a pointer to this local copy, so rebinding the cell while the tip opens
    // cannot change the entry being read; the reference above keeps the cell itself alive.
    const Json equip = m_equip;
    onWndStack([&](kqWndStack& stack) { kqWnd::showEquipCommonTip(stack, &equip); });
    if (auto* tip = kqWndStack::runningWnd<kqTipCommonWnd>(kqWnd::CommomTip)) tip->refreshPos(point);
}

void kqBagDetailItem::onTouchEnd() {
    m_showTips = false;
    // Also ends any action still running on the cell before the base class hides the tip.
    stopAllActions();
    kqAwardCell::onTouchEnd();
}
