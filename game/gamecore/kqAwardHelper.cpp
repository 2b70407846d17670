/*
 * Turns an award type, id and count into the picture, frame, name and count text that windows
 * show. Currencies and pay resources come from two constant tables here, heroes and items from the
 * game's data tables; an unknown id gives empty text and pictures instead of an error. Two
 * functions fill the nodes a window hands in, where each pointer may be null, and the others
 * return text or a yes or no. Nothing is remembered between calls except the designed font size,
 * which is kept on the count label itself.
 */
#include "game/gamecore/kqAwardHelper.hpp"

#include <any>
#include <cmath>
#include <cstdio>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqWealthHandler.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {

// Currencies are drawn on the frame of this equipment quality.
constexpr int kCurrencyFrameQuality = 5;
// The ten-thousand unit that shortens round counts.
constexpr int kTenThousandUnitText = 600506;

// One award that is fully described by its type, so its id is not looked at. The three pictures
// serve different places: the award cell, the small award line and getAwardIconPath. nameText is a
// string table id.
struct CurrencyPictures {
    int awardType;
    const char* cellIcon;
    int nameText;
    const char* miniIcon;  // "" where the currency has no small picture
    const char* plainIcon;
};

// The first row of a type wins, so a type belongs here once. Skillpoint has only a cell picture;
// its other two paths are empty.
constexpr CurrencyPictures kCurrencies[] = {
    {EAwardType_Gold, "image/icon/item/gold.jpg", 400043, "image/common/money_gold.png",
     "image/common/money_gold.png"},
    {EAwardType_Diamond, "image/icon/item/diamond.jpg", 400041, "image/common/diamond.png",
     "image/common/diamond.png"},
    {EAwardType_Food, "image/icon/item/food.jpg", 400597, "image/common/money_food.png",
     "image/common/money_food.png"},
    {EAwardType_Junling, "image/icon/item/junlin.jpg", 400053, "image/common/money_orders.png",
     "image/common/money_orders.png"},
    {EAwardType_Rank, "image/icon/item/arenamoney.jpg", 400049, "image/common/money_arena.png",
     "image/icon/item/arenamoney.jpg"},
    {EAwardType_YuanZhengMoney, "image/icon/item/yuanzhengmoney.jpg", 400047, "image/common/money_yuanzheng.png",
     "image/icon/item/yuanzhengmoney.jpg"},
    {EAwardType_Soal, "image/icon/item/hunyu.jpg", 400051, "image/common/soul.png", "image/common/soul.png"},
    {EAwardType_EquipMoney, "image/icon/item/equipMoney.jpg", 400368, "image/common/equipMoney.png",
     "image/icon/item/equipMoney.jpg"},
    {EAwardType_Skillpoint, "image/icon/item/skillpoint.jpg", 600358, "", ""},
    {EAwardType_RoleExp, "image/icon/item/role_exp.jpg", 600359, "image/icon/item/role_exp.jpg",
     "image/common/icon_exp_player.png"},
    {EAwardType_Nightmare, "image/icon/item/night.jpg", 400055, "image/common/money_nightmare.png",
     "image/common/money_nightmare.png"},
    {EAwardType_Legion, "image/icon/item/money_legion.jpg", 400059, "image/common/money_legion.png",
     "image/icon/item/money_legion.jpg"},
};

// Null means the type is no currency, and callers then go on to the hero and item tables. The
// pointer leads into the constant table and stays valid.
const CurrencyPictures* findCurrency(int awardType) {
    for (const CurrencyPictures& c : kCurrencies)
        if (c.awardType == awardType) return &c;
    return nullptr;
}

// Keyed by EResIconType, a different numbering from the EAwardType of the table above; the two
// kinds of value must not be swapped. Both texts are string table ids, with 0 for none.
struct PayPictures {
    int resIconType;
    const char* icon;
    int nameText;  // 0: none
    int descriptionText;
};

// Names are kept apart from those of the award cells: food is text 400597 there and 400045 here,
// so a change of wording may concern both tables.
constexpr PayPictures kPayPictures[] = {
    {EResIconType::Gold, "image/common/money_gold.png", 400043, 400044},
    {EResIconType::Diamond, "image/common/diamond.png", 400041, 400042},
    {EResIconType::Food, "image/common/money_food.png", 400045, 400046},
    {EResIconType::Rank, "image/common/money_arena.png", 400049, 400050},
    {EResIconType::Yuanzheng, "image/common/money_yuanzheng.png", 400047, 400048},
    {EResIconType::Soal, "image/common/soul.png", 400051, 400052},
    {EResIconType::Tili, "image/common/money_orders.png", 400053, 400054},
    {EResIconType::Nightmare, "image/common/money_nightmare.png", 400055, 400056},
    {EResIconType::EquipMoney, "image/common/equipMoney.png", 400057, 400058},
    {EResIconType::LegionMoney, "image/common/money_legion.png", 400059, 400060},
    {EResIconType::SaoDang, "image/common/icon_saodangquan.png", 0, 0},
    {EResIconType::kaiguang, "image/common/icon_kaiguagnshi.png", 0, 0},
    {EResIconType::xilian, "image/common/icon_xilianjuan.png", 0, 0},
    {EResIconType::suodingType, "image/common/icon_yangjitan.png", 0, 0},
    {EResIconType::suodingValue, "image/common/icon_yinjitan.png", 0, 0},
    {EResIconType::jingang, "image/common/icon_diamond.png", 0, 0},
    {EResIconType::zhandouxinde, "image/common/icon_zhandouxinde.png", 0, 0},
    {EResIconType::shenbingshi1, "image/common/godItem1.png", 400061, 400062},
    {EResIconType::shenbingshi2, "image/common/godItem2.png", 400063, 400062},
    {EResIconType::shenbingshi3, "image/common/godItem3.png", 400064, 400062},
};

// The table is looked for before it is used, so a call without a hero table gives null like an
// unknown id does. itemRecord works the same way.
const rvHeroRecord* heroRecord(int id) {
    if (!kqTables::find<kqHeroTable>()) return nullptr;
    return kqTables::get<kqHeroTable>().getRecord(id);
}

const rvItemRecord* itemRecord(int id) {
    if (!kqTables::find<kqItemTable>()) return nullptr;
    return kqTables::get<kqItemTable>().getRecord(id);
}

// A record without a quality counts as quality 0, and a fraction is cut off.
int qualityOf(const std::optional<double>& q) { return static_cast<int>(q.value_or(0)); }

bool isFragment(int awardType) { return awardType == EAwardType_HeroFrag || awardType == EAwardType_ItemFrag; }

std::string numberText(double n) {
    // Whole numbers are printed in full, since %g would turn 1234567 into 1.23457e+06. The bound
    // of 1e15 keeps the conversion to long long well within range. Fractions such as 2.5 go
    // through %g, which drops trailing zeros.
    if (std::floor(n) == n && std::fabs(n) < 1e15) return std::to_string(static_cast<long long>(n));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", n);
    return buf;
}

}  // namespace

namespace kqAwardHelper {

// A cell shows one award after another: each count starts again at the size its layout gave.
void fitCountToCorner(engine::Label* countLabel, const engine::Sprite* icon) {
    // Positions are compared below, which only makes sense when label and icon have the same
    // parent.
    if (!countLabel || !icon || !countLabel->getParent() || countLabel->getParent() != icon->getParent()) return;
    // Only a label without a fixed width and anchored at its right edge is fitted: its x position
    // is then where the text ends, and the text grows to the left.
    if (countLabel->getDimensions().width > 0 || countLabel->getAnchorPoint().x != 1.0f) return;
    float designed = countLabel->getFontSize();
    // The size is read from the label on the first call only and then kept in its user object.
    // Reading it each time would take an already shrunk size for the designed one, and the count
    // would get smaller with every award. A user object of another type is replaced, so these
    // labels cannot carry other data there.
    if (const float* kept = std::any_cast<float>(&countLabel->getUserObject())) designed = *kept;
    else countLabel->setUserObject(designed);
    // For an icon 100 wide at scale 0.8, centred at x 50, the width is 80 and the left edge 10.
    const float width = icon->getContentSize().width * icon->getScaleX();
    const float iconLeft = icon->getPositionX() - icon->getAnchorPoint().x * width;
    // A count set inside the icon stays inside it; one set past its edge keeps to its right half.
    const float right = countLabel->getPositionX();
    // With that icon, reaching from 10 to 90, a label ending at 85 may use 75 units from the left
    // edge on; one ending at 100 lies past the right edge and gets the 50 units from the icon's
    // middle on.
    const float from = right <= iconLeft + width ? iconLeft : iconLeft + width / 2;
    // Converts the room into the label's own units: at a label scale of 0.5, 50 units of the
    // parent hold 100 of the label.
    const float room = (right - from) / countLabel->getScaleX();
    if (room <= 0) return;
    ui::fitLabelWidth(countLabel, room, designed, designed / 2);
}

void refreshAwardIcon(int awardType, int awardId, engine::ControlButton* frameButton, engine::Sprite* iconSprite,
                      engine::Label* nameLabel, engine::Node* extra1, engine::Node* extra2,
                      std::optional<double> count, engine::Node* heroFragMark, engine::Node* equipFragMark,
                      engine::Label* countLabel, engine::Node* highlight) {
    // These start values stand for an award that is not found: no picture, no name and the
    // currency frame. Each branch below changes only what it knows, and the nodes are written
    // afterwards in one place.
    std::string icon;
    std::string name;
    std::string frame = kqColor::getEquipFrameTex(kCurrencyFrameQuality);
    bool highlighted = false;
    // Both marks are hidden first because a cell is used again for other awards; only the matching
    // fragment branch shows its own.
    if (heroFragMark) heroFragMark->setVisible(false);
    if (equipFragMark) equipFragMark->setVisible(false);

    if (const CurrencyPictures* c = findCurrency(awardType)) {
        icon = c->cellIcon;
        name = getStringTable(c->nameText);
    } else if (awardType == EAwardType_Hero || awardType == EAwardType_HeroFrag) {
        if (const rvHeroRecord* hero = heroRecord(awardId)) {
            icon = hero->getIconPath();
            name = hero->name;
            const int quality = qualityOf(hero->quality);
            if (awardType == EAwardType_HeroFrag) {
                if (heroFragMark) heroFragMark->setVisible(true);
                frame = kqColor::getHeroFragFrameTex(quality);
                // A hero fragment is highlighted from blue quality up, a whole hero at any
                // quality, and items and their fragments from blue up.
                highlighted = quality >= EHeroQuality::EHeroQuality_Blue;
            } else {
                frame = kqColor::getHeroFrameTex(quality);
                highlighted = true;
            }
        }
    } else if (awardType == EAwardType_Item || awardType == EAwardType_ItemFrag) {
        if (const rvItemRecord* item = itemRecord(awardId)) {
            icon = item->getIconPath();
            name = item->name;
            const int quality = qualityOf(item->quality);
            if (awardType == EAwardType_ItemFrag) {
                if (equipFragMark) equipFragMark->setVisible(true);
                frame = kqColor::getEquipFragFrameTex(quality);
            } else {
                frame = kqColor::getEquipFrameTex(quality);
            }
            highlighted = quality >= EEquipQuality::EEquipQuality_Blue;
        }
    }

    if (frameButton) ui::setButtonPic(frameButton, frame, frame, frame);

    if (iconSprite) {
        // The mask of the award shown before is dropped first. With an empty path the texture
        // stays as it was, without a mask.
        iconSprite->setMaskTexture(nullptr);
        if (!icon.empty()) {
            iconSprite->setMaskTexture(isFragment(awardType) ? MASK_FRAG_TEX : MASK_NOMRML_TEX);
            iconSprite->setTexture(icon);
        }
    }

    const std::string countText = getMoneyNumString(count);
    // The name carries the count only above 1 and never for a hero: 3 adds " X3", while 1 adds
    // nothing.
    if (count && *count > 1 && awardType != EAwardType_Hero) name += " X" + countText;

    if (countLabel) {
        if (count && *count > 0) countLabel->setString(countText);
        // A hero is one hero: its cell never shows a count.
        if (awardType == EAwardType_Hero) countLabel->setString("");
        // Runs after the text is set, because the fit depends on how wide the text is.
        fitCountToCorner(countLabel, iconSprite);
    }

    if (nameLabel) nameLabel->setString(name);
    if (extra1) extra1->setVisible(false);
    if (extra2) extra2->setVisible(false);

    if (highlight) {
        // Ends the rotation of an earlier call; otherwise each refresh of the cell would add
        // another one and the highlight would turn faster.
        highlight->stopAllActions();
        highlight->setVisible(highlighted);
        if (highlighted)
            highlight->runAction(engine::RepeatForever::create(engine::RotateBy::create(4.0f, 360.0f)).get());
    }
}

std::string getMoneyNumString(std::optional<double> count) {
    if (!count || *count == 0) return "0";
    const double n = *count;
    // Only amounts that are whole multiples of 10000 are shortened, so nothing is rounded away:
    // 30000 becomes 3 with the unit text, while 12500 and 9999 are written in full. A fraction
    // below 1 above the multiple is ignored.
    if (n >= 10000 && std::floor(std::fmod(n, 10000.0)) == 0)
        return numberText(std::floor(n / 10000.0)) + getStringTable(kTenThousandUnitText);
    return numberText(n);
}

void setMiniAwardIcon(int awardType, int awardId, std::optional<double> count, engine::Label* countLabel,
                      engine::Sprite* iconSprite, engine::Sprite* frameSprite) {
    std::string icon;
    std::string frame;
    engine::Texture* mask = nullptr;
    if (const CurrencyPictures* c = findCurrency(awardType)) {
        // Currencies set no frame, which makes the code below hide the frame sprite. The path is
        // empty for Skillpoint, and then the icon and the count are left alone.
        icon = c->miniIcon;
    } else if (awardType == EAwardType_Hero || awardType == EAwardType_HeroFrag) {
        if (const rvHeroRecord* hero = heroRecord(awardId)) {
            icon = hero->getIconPath();
            const int quality = qualityOf(hero->quality);
            const bool frag = awardType == EAwardType_HeroFrag;
            frame = frag ? kqColor::getHeroFragFrameTex(quality) : kqColor::getHeroFrameTex(quality);
            mask = frag ? MASK_FRAG_TEX : MASK_NOMRML_TEX;
        }
    } else if (awardType == EAwardType_Item || awardType == EAwardType_ItemFrag) {
        if (const rvItemRecord* item = itemRecord(awardId)) {
            icon = item->getIconPath();
            const int quality = qualityOf(item->quality);
            const bool frag = awardType == EAwardType_ItemFrag;
            frame = frag ? kqColor::getEquipFragFrameTex(quality) : kqColor::getEquipFrameTex(quality);
            mask = frag ? MASK_FRAG_TEX : MASK_NOMRML_TEX;
        }
    }

    if (frameSprite) {
        // An empty frame means a currency or an award that was not found. The mask is handled
        // together with the frame, so without a frame sprite the icon keeps the mask it has.
        if (!frame.empty()) {
            if (iconSprite) iconSprite->setMaskTexture(mask);
            frameSprite->setTexture(frame);
            frameSprite->setVisible(true);
        } else {
            frameSprite->setVisible(false);
            if (iconSprite) iconSprite->setMaskTexture(nullptr);
        }
    }

    if (!icon.empty()) {
        if (iconSprite) {
            iconSprite->setTexture(icon);
            iconSprite->setVisible(true);
        }
        if (countLabel) {
            // Unlike in the award cell, the count is written for heroes and for single awards too:
            // 1 gives " X1", and a missing count gives " X0".
            countLabel->setString(" X" + getMoneyNumString(count));
            countLabel->setVisible(true);
        }
    }
}

PayMoneyTex getPayMonetyTex(int resIconType) {
    for (const PayPictures& p : kPayPictures) {
        if (p.resIconType != resIconType) continue;
        PayMoneyTex out{p.icon, std::nullopt, std::nullopt};
        // The table holds only ids, so the text is fetched on each call. An id of 0 leaves the
        // field without a value, which callers can tell from an empty text.
        if (p.nameText) out.name = getStringTable(p.nameText);
        if (p.descriptionText) out.description = getStringTable(p.descriptionText);
        return out;
    }
    return {};
}

bool checkMoneyEnough(int moneyType, double amount) {
    switch (moneyType) {
        case EAwardType_Diamond:
        case EAwardType_Gold:
        case EAwardType_Food:
        case EAwardType_YuanZhengMoney:
        case EAwardType_Rank:
        case EAwardType_Soal:
        case EAwardType_Nightmare:
            // Having exactly the amount is enough.
            return kqWealthHandler::getWealthMoneyByType(moneyType).first >= amount;
        default:
            // Types not listed above are refused whatever the amount, even 0, and this includes
            // currencies of the picture table such as Junling, EquipMoney and Legion. A new kind
            // of price needs its case here.
            return false;
    }
}

std::string getAwardIconPath(int awardType) {
    const CurrencyPictures* c = findCurrency(awardType);
    // Gives an empty path for heroes, items and their fragments, whose pictures depend on an id,
    // and also for Skillpoint.
    return c ? c->plainIcon : "";
}

std::pair<std::string, std::string> getAwardIconName(int awardType, int awardId) {
    // Uses the same order and the same pictures as refreshAwardIcon, so a text or icon shown on
    // its own matches the cell. The strings are copies and do not depend on the records.
    if (const CurrencyPictures* c = findCurrency(awardType)) return {c->cellIcon, getStringTable(c->nameText)};
    if (awardType == EAwardType_Hero || awardType == EAwardType_HeroFrag) {
        if (const rvHeroRecord* hero = heroRecord(awardId)) return {hero->getIconPath(), hero->name};
    } else if (awardType == EAwardType_Item || awardType == EAwardType_ItemFrag) {
        if (const rvItemRecord* item = itemRecord(awardId)) return {item->getIconPath(), item->name};
    }
    return {"", ""};
}

}  // namespace kqAwardHelper
