/*
 * Fills award cells through kqAwardHelper and reads the result back from the nodes: textures by
 * their cache key, labels by their text, the highlight by its visibility and running actions. The
 * fixture first registers the records and pictures that the helper looks up, then creates one set
 * of nodes. Several tests fill those same nodes twice, because a cell that is used again must not
 * keep marks, masks or glow from its previous award. Others give a node a recognisable value
 * beforehand, to tell "left alone" from "cleared".
 */
#include "game/gamecore/kqAwardHelper.hpp"

#include <gtest/gtest.h>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqColor.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

using namespace engine;
using namespace EHeroQuality;
using namespace EEquipQuality;

namespace {

// Award data of a few heroes and items, and a picture for every path a cell may show, so
// that what a cell shows can be read back from the texture keys. Hand-made hero records have
// no portrait (portraits come from the avatars of a loaded hero table); masks are checked on
// currencies and items, which carry their icon path themselves.
class AwardHelperTest : public playertest::PlayerTest {
protected:
    AwardHelperTest() {
        if (!isStringTableLoaded()) loadStringTable();
        // The mask textures are globals that the helper hands to icons. The extra retain keeps
        // them alive even if the texture cache lets go of them.
        MASK_NOMRML_TEX = picture("mask/normal");
        MASK_NOMRML_TEX->retain();
        MASK_FRAG_TEX = picture("mask/frag");
        MASK_FRAG_TEX->retain();
        heroOf(101, EHeroQuality_Purple);
        heroOf(102, EHeroQuality_Green);
        heroOf(103, EHeroQuality_Blue);
        itemOf(201, EEquipQuality_Blue);
        itemOf(202, EEquipQuality_Green);
        // Registers the four kinds of frame for qualities 1 to 6, so that frameShown() has a key
        // to report. Equip frame 5 among them is the one that currencies use.
        for (int q = 1; q <= 6; ++q) {
            picture(kqColor::getEquipFrameTex(q));
            picture(kqColor::getEquipFragFrameTex(q));
            picture(kqColor::getHeroFrameTex(q));
            picture(kqColor::getHeroFragFrameTex(q));
        }
        for (const char* p : {"image/icon/item/gold.jpg", "image/icon/item/diamond.jpg", "image/common/money_gold.png",
                              "image/icon/item/skillpoint.jpg", "old.png"})
            picture(p);
        frame = ControlButton::create();
        // The icon starts with a known picture, so a fill that must not touch it can be recognised
        // by "old.png".
        icon = Sprite::createWithTexture(picture("old.png"));
        name = Label::create();
        count = Label::create();
        heroMark = Node::create();
        equipMark = Node::create();
        glow = Node::create();
    }

    // Returns the cached texture for a key or makes a 4 by 4 one, which at 4 bytes a pixel takes
    // the 64 bytes given. The local reference ends on return, so the caller gets a borrowed
    // pointer that the cache keeps alive.
    Texture* picture(const std::string& key) {
        auto* cache = director()->getTextureCache();
        if (Texture* t = cache->getTextureForKey(key)) return t;
        auto t = Texture::fromPixels(4, 4, std::vector<uint8_t>(64, 255), key);
        cache->addTexture(key, t.get());
        return t.get();
    }
    void heroOf(int id, int quality) {
        rvHeroRecord& r = hero(id, 1);
        r.quality = quality;
        r.name = "hero" + std::to_string(id);
    }
    // The picture is registered under the very path stored in the record, which is how the icon's
    // key can later be matched to the item.
    void itemOf(int id, int quality) {
        rvItemRecord& r = item(id, 1, 1, quality);
        r.iconPath = "image/icon/item/i" + std::to_string(id) + ".jpg";
        picture(r.iconPath);
    }

    void fill(int type, int id, std::optional<double> n) {
        kqAwardHelper::refreshAwardIcon(type, id, frame.get(), icon.get(), name.get(), nullptr, nullptr, n,
                                        heroMark.get(), equipMark.get(), count.get(), glow.get());
    }
    // Gives an empty string when the state has no Scale9Sprite or no texture, so a missing frame
    // fails a comparison instead of crashing the test.
    std::string frameShown(ControlState s = ControlState::Normal) const {
        auto* bg = dynamic_cast<Scale9Sprite*>(frame->getBackgroundForState(s));
        return bg && bg->getTexture() ? bg->getTexture()->getKey() : "";
    }
    std::string iconShown() const { return icon->getTexture() ? icon->getTexture()->getKey() : ""; }
    // Visibility alone is not enough: a highlight that is shown but has no running action does not
    // count as turning.
    bool turning() const { return glow->isVisible() && glow->getNumberOfRunningActions() > 0; }

    static std::string unit() { return getStringTable(600506); }

    RefPtr<ControlButton> frame;
    RefPtr<Sprite> icon;
    RefPtr<Label> name, count;
    RefPtr<Node> heroMark, equipMark, glow;
};

// Only exact multiples of 10000 are shortened, so no amount is rounded: 30000 becomes 3 with the
// unit, while 15000 and 30001 stay in full. A missing count reads as "0", the same as zero.
TEST_F(AwardHelperTest, MoneyNumStringShortensOnlyWholeTenThousands) {
    const std::vector<std::pair<std::optional<double>, std::string>> cases = {
        {30000, "3" + unit()}, {10000, "1" + unit()}, {15000, "15000"}, {30001, "30001"},
        {9999, "9999"},        {0, "0"},              {std::nullopt, "0"}, {1, "1"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(kqAwardHelper::getMoneyNumString(n), text) << n.value_or(-1);
}

// A count on the lower right corner of an 80-wide icon (15 to 95), right-aligned 5 past its edge
// or 1 inside it, as the cell layouts place it: past the edge a long count keeps to the icon's
// right half, inside it within the icon; a short one keeps the layout's size, also after a long
// one in the same cell.
TEST_F(AwardHelperTest, CountKeepsToTheIconsCorner) {
    auto cell = Node::create();
    // With its centre at 55 and a width of 80, the picture covers 15 to 95 in the cell.
    auto pic = Sprite::createWithTexture(Texture::fromPixels(80, 80, std::vector<uint8_t>(80 * 80 * 4, 255), "icon80").get());
    pic->setPosition({55, 55});
    cell->addChild(pic.get());
    const struct {
        float right;
        std::string text;
        bool shrinks;
    } cases[] = {{100, "20", false},        {100, "2" + unit(), true}, {100, "15000", true}, {100, "300000", true},
                 {100, "5", false},         {94, "2" + unit(), false}, {94, "15000", false}, {94, "3000000", true},
                 {94, "1", false}};
    auto n = Label::create();
    n->setFontSize(22);
    // An x anchor of 1 makes the position the right edge of the text, so its left edge is the
    // position minus the text width.
    n->setAnchorPoint({1, 0});
    cell->addChild(n.get());
    // One label serves the whole run, so "5" after "300000" and "1" after "3000000" also check
    // that a shrunken font goes back to 22.
    for (const auto& c : cases) {
        n->setPosition({c.right, 6});
        n->setString(c.text);
        kqAwardHelper::fitCountToCorner(n.get(), pic.get());
        // The room depends on the right edge: at 100 the text may reach left to 55, the icon's
        // middle, which leaves 45; at 94 it may reach 15, which leaves 79. That is why "15000"
        // shrinks in the first position and not in the second.
        EXPECT_GE(n->getPositionX() - n->getTxtBound(0).width, c.right > 95 ? 55.0f : 15.0f) << c.right << " " << c.text;
        if (c.shrinks) EXPECT_LT(n->getFontSize(), 22.0f) << c.right << " " << c.text;
        else EXPECT_EQ(n->getFontSize(), 22.0f) << c.right << " " << c.text;
    }
}

TEST_F(AwardHelperTest, GoldCellNamesTheCountAndUsesTheCurrencyFrame) {
    // Currencies are found by type alone, so these calls pass -1 as the id.
    fill(EAwardType_Gold, -1, 50000);
    EXPECT_EQ(name->getString(), getStringTable(400043) + " X5" + unit());
    EXPECT_EQ(count->getString(), "5" + unit());
    EXPECT_EQ(iconShown(), "image/icon/item/gold.jpg");
    EXPECT_EQ(icon->getMaskTexture(), MASK_NOMRML_TEX);
    // The frame has to be set for the three button states; otherwise a pressed or disabled cell
    // would show a different one.
    for (ControlState s : {ControlState::Normal, ControlState::Highlighted, ControlState::Disabled})
        EXPECT_EQ(frameShown(s), kqColor::getEquipFrameTex(5));
    EXPECT_FALSE(glow->isVisible());
    EXPECT_FALSE(heroMark->isVisible());
    EXPECT_FALSE(equipMark->isVisible());

    // A count of 1 adds no suffix, so the name stands alone.
    fill(EAwardType_Gold, -1, 1);
    EXPECT_EQ(name->getString(), getStringTable(400043));
}

TEST_F(AwardHelperTest, WholeHeroIsHighlightedAndNeverCounted) {
    // The label holds an old number on purpose: a hero must clear it, not merely skip writing a
    // count.
    count->setString("7");
    fill(EAwardType_Hero, 101, 1);
    EXPECT_EQ(frameShown(), kqColor::getHeroFrameTex(EHeroQuality_Purple));
    EXPECT_TRUE(turning());
    EXPECT_EQ(name->getString(), "hero101");
    EXPECT_EQ(count->getString(), "");

    fill(EAwardType_Hero, 101, 2);  // a hero never shows a count, not even in its name
    EXPECT_EQ(name->getString(), "hero101");
    // The first fill already started the turning. The second must reuse or replace that action, as
    // two running together would change the motion.
    EXPECT_EQ(glow->getNumberOfRunningActions(), 1u) << "a second fill must not stack turns";
}

TEST_F(AwardHelperTest, HeroFragmentHighlightDependsOnQuality) {
    fill(EAwardType_HeroFrag, 102, 5);
    EXPECT_TRUE(heroMark->isVisible());
    EXPECT_FALSE(equipMark->isVisible());
    EXPECT_EQ(frameShown(), kqColor::getHeroFragFrameTex(EHeroQuality_Green));
    EXPECT_FALSE(glow->isVisible());
    EXPECT_EQ(name->getString(), "hero102 X5");
    EXPECT_EQ(count->getString(), "5");

    // Blue is the lowest quality shown here to turn the highlight on; the green fragment above
    // left it off.
    fill(EAwardType_HeroFrag, 103, 1);
    EXPECT_TRUE(turning());
}

TEST_F(AwardHelperTest, ItemsAreHighlightedFromBlueAndFragmentMarksFollowTheType) {
    fill(EAwardType_ItemFrag, 201, 3);
    EXPECT_TRUE(equipMark->isVisible());
    EXPECT_EQ(icon->getMaskTexture(), MASK_FRAG_TEX);
    EXPECT_EQ(frameShown(), kqColor::getEquipFragFrameTex(EEquipQuality_Blue));
    EXPECT_TRUE(turning());

    // Fills the cell that just showed a blue fragment. The fragment mark, fragment mask and
    // highlight must be taken back, not just left unset.
    fill(EAwardType_Item, 202, 1);
    EXPECT_FALSE(equipMark->isVisible());
    EXPECT_EQ(icon->getMaskTexture(), MASK_NOMRML_TEX);
    EXPECT_EQ(frameShown(), kqColor::getEquipFrameTex(EEquipQuality_Green));
    EXPECT_FALSE(glow->isVisible());
    EXPECT_EQ(name->getString(), "item202");
}

TEST_F(AwardHelperTest, UnknownRecordKeepsThePictureAndTheCurrencyFrame) {
    // No record has this id, so there is no picture or name to show. The icon keeps its texture
    // and gets no mask, the frame falls back to the currency one, and the name is only the suffix
    // " X4".
    fill(EAwardType_Item, 999, 4);
    EXPECT_EQ(iconShown(), "old.png");
    EXPECT_EQ(icon->getMaskTexture(), nullptr);
    EXPECT_EQ(frameShown(), kqColor::getEquipFrameTex(5));
    EXPECT_EQ(name->getString(), " X4");

    fill(77, 0, 1);  // no such award type
    EXPECT_EQ(name->getString(), "");
    EXPECT_EQ(iconShown(), "old.png");
}

TEST_F(AwardHelperTest, ZeroCountLeavesTheCountLabelAlone) {
    // Zero differs from a hero's count: the label is neither written nor cleared and keeps its
    // text. The name gets no suffix either.
    count->setString("kept");
    fill(EAwardType_Diamond, -1, 0);
    EXPECT_EQ(count->getString(), "kept");
    EXPECT_EQ(name->getString(), getStringTable(400041));
}

TEST_F(AwardHelperTest, AbsentNodesAreLeftAlone) {
    // The count is above 1 and the record exists, so the helper has a mark, a name and a count to
    // show and must check for null before using each node.
    EXPECT_NO_THROW(kqAwardHelper::refreshAwardIcon(EAwardType_HeroFrag, 101, nullptr, nullptr, nullptr, nullptr,
                                                    nullptr, 3));
    EXPECT_NO_THROW(kqAwardHelper::setMiniAwardIcon(EAwardType_Item, 201, 3, nullptr, nullptr, nullptr));
}

TEST_F(AwardHelperTest, MiniIconOfCurrencyHasNoFrame) {
    auto frameSprite = Sprite::create();
    // The icon begins with a fragment mask, as if left by an earlier award, so the null check
    // below proves that a currency removes it.
    icon->setMaskTexture(MASK_FRAG_TEX);
    kqAwardHelper::setMiniAwardIcon(EAwardType_Gold, -1, 20000, count.get(), icon.get(), frameSprite.get());
    EXPECT_FALSE(frameSprite->isVisible());
    EXPECT_EQ(icon->getMaskTexture(), nullptr);
    EXPECT_EQ(iconShown(), "image/common/money_gold.png");
    // The mini label holds the suffix alone, with its leading space, and shortens the number in
    // the same way: 20000 becomes 2 with the unit.
    EXPECT_EQ(count->getString(), " X2" + unit());
}

TEST_F(AwardHelperTest, MiniIconOfFragmentTakesFragmentMaskAndFrame) {
    auto frameSprite = Sprite::create();
    // Hidden first, as a currency would have left it, so the helper itself must show the frame
    // again.
    frameSprite->setVisible(false);
    kqAwardHelper::setMiniAwardIcon(EAwardType_ItemFrag, 201, 2, count.get(), icon.get(), frameSprite.get());
    EXPECT_TRUE(frameSprite->isVisible());
    ASSERT_NE(frameSprite->getTexture(), nullptr);
    EXPECT_EQ(frameSprite->getTexture()->getKey(), kqColor::getEquipFragFrameTex(EEquipQuality_Blue));
    EXPECT_EQ(icon->getMaskTexture(), MASK_FRAG_TEX);
    EXPECT_EQ(count->getString(), " X2");
}

TEST_F(AwardHelperTest, MiniIconWithoutPictureLeavesIconAndLabel) {
    count->setString("kept");
    // The mini form finds no picture for this type, although the fixture registered one under a
    // skill point path. Without a picture the count is not written either, so old icon and old
    // text stay together.
    kqAwardHelper::setMiniAwardIcon(EAwardType_Skillpoint, -1, 5, count.get(), icon.get(), nullptr);
    EXPECT_EQ(count->getString(), "kept");
    EXPECT_EQ(iconShown(), "old.png");
    // The same holds when the type is known but the hero's record is missing.
    kqAwardHelper::setMiniAwardIcon(EAwardType_Hero, 555, 1, count.get(), icon.get(), nullptr);
    EXPECT_EQ(count->getString(), "kept");
}

TEST_F(AwardHelperTest, PayMoneyTexturesAndTexts) {
    auto gold = kqAwardHelper::getPayMonetyTex(EResIconType::Gold);
    EXPECT_EQ(gold.icon, "image/common/money_gold.png");
    EXPECT_EQ(gold.name, getStringTable(400043));
    EXPECT_EQ(gold.description, getStringTable(400044));

    auto sweep = kqAwardHelper::getPayMonetyTex(EResIconType::SaoDang);
    EXPECT_EQ(sweep.icon, "image/common/icon_saodangquan.png");
    // Name and description are optional and absent here, which differs from an empty text. The
    // icon is a plain string, so a type without one gives "" as in the last case.
    EXPECT_FALSE(sweep.name);
    EXPECT_FALSE(sweep.description);

    auto other = kqAwardHelper::getPayMonetyTex(EResIconType::chongshengshi);
    EXPECT_EQ(other.icon, "");
    EXPECT_FALSE(other.name);
    EXPECT_FALSE(other.description);
}

TEST_F(AwardHelperTest, AwardIconPathAndName) {
    EXPECT_EQ(kqAwardHelper::getAwardIconPath(EAwardType_Rank), "image/icon/item/arenamoney.jpg");
    EXPECT_EQ(kqAwardHelper::getAwardIconPath(EAwardType_RoleExp), "image/common/icon_exp_player.png");
    // The path is looked up by type alone. A hero's picture depends on which hero it is, so the
    // result is empty.
    EXPECT_EQ(kqAwardHelper::getAwardIconPath(EAwardType_Hero), "");

    EXPECT_EQ(kqAwardHelper::getAwardIconName(EAwardType_Diamond, -1),
              std::make_pair(std::string("image/icon/item/diamond.jpg"), getStringTable(400041)));
    // Only the name is compared, because the hand-made hero has no portrait path.
    EXPECT_EQ(kqAwardHelper::getAwardIconName(EAwardType_HeroFrag, 102).second, "hero102");
    // An unknown item gives two empty strings, so a caller can test the path before loading a
    // picture.
    EXPECT_EQ(kqAwardHelper::getAwardIconName(EAwardType_Item, 999), std::make_pair(std::string(), std::string()));
}

}  // namespace
