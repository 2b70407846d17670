/*
 * Shop windows get their shared lookups here: the icon and name of a currency, the number held and
 * the name of a good, and the drawing of a good's icon with its frame and marks. The functions
 * keep no state of their own; they read the static currency table, the record tables and the
 * handlers under g_Self. The type of a good chooses the source in each of them, since a template
 * id alone doesn't tell an item from a hero or a whole good from a fragment. Missing tables,
 * records or handlers give zero, a substitute text or an unchanged picture.
 */
#include "game/gamelogic/shop/kqShopHelper.hpp"


#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "protocol/ERequestTypes.hpp"

namespace kqShopHelper {

namespace {

// One currency: the icon path and the string ids of its name and of the name used in purchase
// hints.
struct Currency {
    int type;
    const char* icon;
    int name;
    int hint;  // 0: no hint name
};
// The two string ids are usually equal, but Soal has a hint name of its own and Legion has none,
// so the columns can't be merged.
const Currency kCurrencies[] = {
    {EAwardType_Diamond, "image/common/diamond.png", 400041, 400041},
    {EAwardType_Gold, "image/common/money_gold.png", 400043, 400043},
    {EAwardType_Food, "image/common/money_food.png", 400045, 400045},
    {EAwardType_YuanZhengMoney, "image/common/money_yuanzheng.png", 400047, 400047},
    {EAwardType_Rank, "image/common/money_arena.png", 400049, 400049},
    {EAwardType_Soal, "image/common/soul.png", 400051, 600415},
    {EAwardType_EquipMoney, "image/common/equipMoney.png", 400368, 400368},
    {EAwardType_Nightmare, "image/common/money_nightmare.png", 400055, 400055},
    {EAwardType_Legion, "image/common/money_legion.png", 400059, 0},
};

// The result points into the static table, so it stays valid and must not be freed; nullptr means
// the type isn't listed.
const Currency* currencyOf(int type) {
    for (const Currency& c : kCurrencies)
        if (c.type == type) return &c;
    return nullptr;
}

void setFrame(engine::ControlButton* button, const std::string& texture) {
    // An empty path means no record was found, and the button then keeps its present background.
    if (!button || texture.empty()) return;
    // A separate sprite is made for each state rather than one shared by the three; a state whose
    // sprite can't be made is left as it is.
    for (auto state : {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled})
        if (auto frame = engine::Scale9Sprite::create(texture)) button->setBackgroundForState(frame.get(), state);
}

}  // namespace

// The first part is the icon path, the second the name. Both are empty for an unlisted type, so
// callers can test the path before setting a texture.
std::pair<std::string, std::string> getPayMonetyTex(int moneyType) {
    const Currency* c = currencyOf(moneyType);
    if (!c) return {"", ""};
    return {c->icon, getStringTable(c->name)};
}

std::string getBuyResultHint(int moneyType, double amount) {
    // The amount is cut to a whole number, so 99.9 reads "99". Legion and unlisted types end after
    // the number, because no name is added for them.
    const Currency* c = currencyOf(moneyType);
    return getStringTable(400369) + std::to_string(static_cast<long long>(amount)) +
           (c && c->hint ? getStringTable(c->hint) : std::string());
}

// Items and fragments give a count, while a hero gives just 1 or 0 for had or not. The result is
// also what the confirm window compares with the stack limit, so an unknown type or a missing
// handler reads as none held.
double gethaveShopItem(int itemType, int templateId) {
    if (!g_Self) return 0;
    switch (itemType) {
        case EShopItemType::Item: return g_Self->kBagHandler ? g_Self->kBagHandler->getItemCountByTemplateId(templateId) : 0;
        case EShopItemType::ItemFrag: return g_Self->kFragHandler ? g_Self->kFragHandler->getEquipFragCount(templateId) : 0;
        case EShopItemType::Hero: return g_Self->kHeroHandler && g_Self->kHeroHandler->canVisible(templateId) ? 1 : 0;
        case EShopItemType::HeroFrag: return g_Self->kFragHandler ? g_Self->kFragHandler->getHeroFragCount(templateId) : 0;
        default: return 0;
    }
}

std::string getShopItemName(int itemType, int templateId) {
    // The id is tried in both tables, and the switch then uses just the one that fits the type; a
    // hit in the other has no effect.
    const rvItemRecord* item = kqTables::find<kqItemTable>() ? kqTables::get<kqItemTable>().getRecord(templateId) : nullptr;
    const rvHeroRecord* hero = kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(templateId) : nullptr;
    switch (itemType) {
        case EShopItemType::Item: return item ? item->name : getStringTable(400370);
        // A fragment's name is the whole good's name plus a suffix. Without a record just the
        // suffix remains, whereas whole goods fall back to a text of their own.
        case EShopItemType::ItemFrag: return (item ? item->name : std::string()) + getStringTable(400371);
        case EShopItemType::Hero: return hero ? hero->name : getStringTable(400375);
        case EShopItemType::HeroFrag: return (hero ? hero->name : std::string()) + getStringTable(400371);
        default: return "";
    }
}

// Gathers frame, icon, name and quality from the record first and applies them at the end. Each
// node may be null, so a caller passes just those its layout has. Without a record the name is
// cleared and the quality hidden, but frame and icon stay as they were.
void refreshItemIcon(int itemType, int templateId, engine::ControlButton* frameButton, engine::Sprite* iconSprite,
                     engine::Label* nameLabel, engine::Label* qualityLabel, engine::Node* qualityNode,
                     engine::Node* heroFragMark, engine::Node* itemFragMark) {
    // Cleared up front because the nodes may have shown a fragment before; just one of the marks
    // is turned on again below.
    if (heroFragMark) heroFragMark->setVisible(false);
    if (itemFragMark) itemFragMark->setVisible(false);
    std::string frame, icon, name;
    int quality = 0;
    bool fragment = false, isItem = false;
    if (itemType == EShopItemType::Item || itemType == EShopItemType::ItemFrag) {
        const rvItemRecord* r = kqTables::find<kqItemTable>() ? kqTables::get<kqItemTable>().getRecord(templateId) : nullptr;
        if (r) {
            // Set for item fragments as well as whole items, so both show their quality, while
            // heroes and hero fragments hide it.
            isItem = true;
            fragment = itemType == EShopItemType::ItemFrag;
            quality = static_cast<int>(r->quality.value_or(0));
            frame = fragment ? kqColor::getEquipFragFrameTex(quality) : kqColor::getEquipFrameTex(quality);
            icon = r->getIconPath();
            name = r->name;
            if (fragment && itemFragMark) itemFragMark->setVisible(true);
        }
    } else if (itemType == EShopItemType::Hero || itemType == EShopItemType::HeroFrag) {
        const rvHeroRecord* r = kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(templateId) : nullptr;
        if (r) {
            fragment = itemType == EShopItemType::HeroFrag;
            quality = static_cast<int>(r->quality.value_or(0));
            frame = fragment ? kqColor::getHeroFragFrameTex(quality) : kqColor::getHeroFrameTex(quality);
            icon = r->getIconPath();
            name = r->name;
            if (fragment && heroFragMark) heroFragMark->setVisible(true);
        }
    }
    setFrame(frameButton, frame);
    // The mask is changed only once the new texture has been set, so the old picture doesn't end
    // up under the new good's mask.
    if (iconSprite && !icon.empty() && iconSprite->setTexture(icon)) {
        engine::Texture* mask = fragment ? MASK_FRAG_TEX : MASK_NOMRML_TEX;
        if (mask) iconSprite->setMaskTexture(mask);
    }
    if (nameLabel) nameLabel->setString(name);
    if (qualityLabel) {
        qualityLabel->setVisible(isItem);
        qualityLabel->setString(std::to_string(quality));
    }
    if (qualityNode) qualityNode->setVisible(isItem);
}

}  // namespace kqShopHelper
