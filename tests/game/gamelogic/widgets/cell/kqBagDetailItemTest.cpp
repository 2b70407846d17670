// The shared item cells over the shipped layouts and tables: the icon cell's frames and masks
// by the way a thing is drawn, which tip a held finger opens, the attribute line's rich text
// and the set piece cell's piece.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqShopItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"
#include "game/gamelogic/widgets/cell/kqAttributeLine.hpp"
#include "game/gamelogic/widgets/cell/kqBagDetailItem.hpp"
#include "game/gamelogic/widgets/cell/kqEmboitementItem.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/widgets/tip/kqItemAttrTexts.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Shipped templates: a gem of shape 2 (faGong), an equipment piece, a consumable, heroes of
// quality 5 (1001) and 3 (105), the set 1001 and its four pieces.
constexpr int kCellGem = 3005001, kCellEquip = 1110001, kCellConsumable = 4001003, kCellHeroGold = 1001, kCellHeroBlue = 105,
              kCellSet = 1001;

// The mask textures are globals in the form of bare pointers, while this fixture holds the
// references that keep them alive. The destructor body clears the globals before the members are
// released, so no pointer to a freed texture is left for the next test.
class BagCellsTest : public roletest::RoleTest {
protected:
    BagCellsTest() {
        auto* cache = engine::Director::getInstance()->getTextureCache();
        m_normal = cache->addImage(MASK_NOMRML_TEX_PATH);
        m_frag = cache->addImage(MASK_FRAG_TEX_PATH);
        MASK_NOMRML_TEX = m_normal.get();
        MASK_FRAG_TEX = m_frag.get();
    }
    ~BagCellsTest() override { MASK_NOMRML_TEX = MASK_FRAG_TEX = nullptr; }

    // A cell over the content of a fresh "tb_item", on the running scene so that it can be touched.
    engine::RefPtr<kqBagDetailItem> cell() {
        // Each call reads its own copy of the layout, so cells share no nodes. The check is an
        // EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
        engine::RefPtr<engine::Node> layout = engine::LayoutReader::create()->readNodeGraphFromFile("tb_item");
        EXPECT_TRUE(layout);
        layout->setPosition({300, 300});
        scene->addChild(layout.get());
        // The cell works on the child with tag 1 and is then added to the same layout. That puts
        // it on the running scene, where touches and frames reach it.
        auto c = kqBagDetailItem::create(layout->getChildByTag(1));
        layout->addChild(c.get());
        return c;
    }
    static std::string frameOf(const kqBagDetailItem& c) {
        auto* bg = dynamic_cast<engine::Scale9Sprite*>(c.btnFrame()->getBackground());
        return bg && bg->getTexture() ? bg->getTexture()->getKey() : "<none>";
    }
    static std::string maskOf(const kqBagDetailItem& c) {
        engine::Texture* mask = c.spriteIcon()->getMaskTexture();
        return mask ? mask->getKey() : "<none>";
    }
    // Presses and leaves the finger down, so the tip stays open for the checks. Pair it with
    // lift() on the same cell before the next hold().
    void hold(const kqBagDetailItem& c) {
        h.touchDown(engine::testing::Harness::centerOf(c.btnFrame()));
        h.stepFrames(1);
    }
    void lift(const kqBagDetailItem& c) {
        h.touchUp(engine::testing::Harness::centerOf(c.btnFrame()));
        h.stepFrames(1);
    }
    // May be null before a tip has been opened, so the first use in a test checks the pointer as
    // well as isShow().
    kqTipCommonWnd* tip() const { return scene->getWnd<kqTipCommonWnd>(kqWnd::CommomTip); }
    static Json entry(int templateId) { return Json{{"TemplateId", templateId}}; }
    // What sets this apart from entry() is the ItemId: refreshEquip() binds an entry that has one
    // as an owned piece and ignores an entry without it. The level matters for the tip, which
    // shows the value of the piece itself.
    static Json bagEntry(int templateId, int level = 3) {
        return Json{{"ItemId", 77}, {"TemplateId", templateId}, {"Count", 1}, {"Level", level}};
    }

    engine::RefPtr<engine::Texture> m_normal, m_frag;
};

// A gem's shape picks both its frame and its mask in the three ways of drawing it whole. Drawn as
// a fragment, the same record falls back to the common fragment frame for its quality and the
// fragment mask.
TEST_F(BagCellsTest, AGemTakesItsShapesFrameAndMarkEveryWayButAsAFragment) {
    const rvItemRecord& gem = *kqModelTables::item(kCellGem);
    ASSERT_EQ(gem.gemShape.value_or(0), 2);
    // The quality is appended as a digit after "Frame0": quality 4 would give faGongFrame04.png.
    // It is cast to int first, so that no decimals get into the file name.
    const std::string shapeFrame =
        "image/icon/gemstone/frame/faGongFrame0" + std::to_string(static_cast<int>(gem.quality.value_or(0))) + ".png";
    const std::string shapeMark = "image/icon/gemstone/faGongMark.jpg";
    struct Case {
        const char* way;
        // A plain function pointer is enough, as the lambdas capture nothing: entry() and
        // bagEntry() are static, and the record comes in as an argument.
        void (*draw)(kqBagDetailItem&, const rvItemRecord&);
    };
    const Case cases[] = {
        {"refreshItemData", [](kqBagDetailItem& c, const rvItemRecord&) { c.refreshItemData(entry(kCellGem), EAwardType_Item); }},
        {"refreshEquip", [](kqBagDetailItem& c, const rvItemRecord&) { c.refreshEquip(bagEntry(kCellGem)); }},
        {"refreshShop", [](kqBagDetailItem& c, const rvItemRecord& r) { c.refreshShop(EShopItemType::Item, r); }},
    };
    for (const Case& k : cases) {
        // A fresh cell for each way, so a frame set by the previous way cannot make a later one
        // pass.
        auto c = cell();
        k.draw(*c, gem);
        EXPECT_EQ(frameOf(*c), shapeFrame) << k.way;
        EXPECT_EQ(maskOf(*c), shapeMark) << k.way;
        EXPECT_FALSE(c->spriteFragEquipTag()->isVisible()) << k.way;
    }
    auto c = cell();
    // The same record as above, now with the fragment type: the type overrules the shape, while
    // quality still chooses the frame, and the fragment tag appears.
    c->refreshItemData(entry(kCellGem), EAwardType_ItemFrag);
    EXPECT_EQ(frameOf(*c), kqColor::getEquipFragFrameTex(static_cast<int>(gem.quality.value_or(0))));
    EXPECT_EQ(maskOf(*c), MASK_FRAG_TEX_PATH);
    EXPECT_TRUE(c->spriteFragEquipTag()->isVisible());
}

// The shop and the reward cell draw the same record in different ways. Only for quality 5 do the
// frames differ, red in the shop and orange in the reward.
TEST_F(BagCellsTest, AGoldHeroIsRedInAShopAndOrangeElsewhereABlueOneTheSameInBoth) {
    for (int tid : {kCellHeroGold, kCellHeroBlue}) {
        const rvHeroRecord& hero = *kqModelTables::hero(tid);
        const int quality = static_cast<int>(hero.quality.value_or(0));
        auto shop = cell();
        shop->refreshShop(EShopItemType::Hero, hero);
        auto reward = cell();
        reward->refreshItemData(entry(tid), EAwardType_Hero);
        if (quality == 5) {
            EXPECT_EQ(frameOf(*shop), "image/frame/frame_06_red.png");
            EXPECT_EQ(frameOf(*reward), "image/frame/frame_05_orang.png");
        } else {
            // Pins the second hero to quality 3, so a change in the shipped table shows up here
            // instead of quietly testing some other colour.
            EXPECT_EQ(quality, 3);
            EXPECT_EQ(frameOf(*shop), frameOf(*reward)) << tid;
        }
        // A shop draw must also leave the award's id and type behind, as these choose the tip
        // later. The shop type Hero becomes the award type EAwardType_Hero.
        EXPECT_EQ(shop->templateId(), tid);
        EXPECT_EQ(shop->awardType(), EAwardType_Hero);
        EXPECT_TRUE(shop->isItem());
    }
    auto frag = cell();
    frag->refreshShop(EShopItemType::HeroFrag, *kqModelTables::hero(kCellHeroGold));
    EXPECT_EQ(frameOf(*frag), kqColor::getHeroFragFrameTex(5));
    EXPECT_EQ(maskOf(*frag), MASK_FRAG_TEX_PATH);
    EXPECT_TRUE(frag->spriteFragHeroTag()->isVisible());
    EXPECT_EQ(frag->awardType(), EAwardType_HeroFrag);
}

// The tip follows the latest draw. refreshEquip() binds an owned piece and makes isItem() false;
// refreshItemData() goes back to the award, even on a cell that held a piece before. One cell is
// used throughout, so a leftover from an earlier draw would open the wrong panel.
TEST_F(BagCellsTest, AHeldFingerShowsThePiecesOwnTipTheConsumablesTemplateOrTheLastAward) {
    // A piece of equipment bound as it is held: the owned form of the equipment panel.
    auto c = cell();
    // Level 7 is given on purpose instead of the default 3, and the expected line below is
    // computed from an entry with that same level.
    c->refreshEquip(bagEntry(kCellEquip, 7));
    EXPECT_FALSE(c->isItem());
    hold(*c);
    ASSERT_TRUE(tip() && tip()->isShow());
    EXPECT_TRUE(c->showTips());
    EXPECT_TRUE(tip()->layerEquip()->layer->isVisible());
    const rvItemRecord& piece = *kqModelTables::item(kCellEquip);
    EXPECT_EQ(tip()->layerEquip()->lbMainAttr()->getString(),
              kqItemAttrTexts::mainAttrLine(piece, kqItemAttrTexts::ownedMainValue(piece, bagEntry(kCellEquip, 7))))
        << "the piece's own level, not its template's";
    // Makes sure the two values differ for this piece. If they were equal, the check above could
    // not tell the owned value from the template's.
    EXPECT_NE(kqItemAttrTexts::ownedMainValue(piece, bagEntry(kCellEquip, 7)), kqItemAttrTexts::templateMainValue(piece));
    lift(*c);
    // Lifting must both close the window and clear the cell's own flag.
    EXPECT_FALSE(c->showTips());
    EXPECT_FALSE(tip()->isShow());

    // A consumable stack bound the same way shows what its template gives.
    c->refreshEquip(bagEntry(kCellConsumable));
    // The entry has an ItemId like the equipment did, but the kind of template decides the panel:
    // the item panel opens, and the equipment panel of the previous hold must be hidden again.
    hold(*c);
    EXPECT_TRUE(tip()->layerItem()->layer->isVisible());
    EXPECT_FALSE(tip()->layerEquip()->layer->isVisible());
    lift(*c);

    // Drawn as an award afterwards: the award's tip, not the piece bound before.
    c->refreshEquip(bagEntry(kCellEquip));
    c->refreshItemData(entry(kCellHeroGold), EAwardType_HeroFrag);
    EXPECT_TRUE(c->isItem());
    hold(*c);
    // The award is a hero fragment, so the fragment panel opens. The equipment panel staying
    // closed shows that the earlier binding was dropped.
    EXPECT_TRUE(tip()->layerFrag()->layer->isVisible());
    EXPECT_FALSE(tip()->layerEquip()->layer->isVisible());
    lift(*c);
}

TEST_F(BagCellsTest, AnUnknownTemplateKeepsThePictureAndAFragmentEntryIsIgnored) {
    auto c = cell();
    c->refreshItemData(entry(kCellConsumable), EAwardType_Item);
    // The frame of a valid draw is kept for comparison. After the unknown id the cell is mixed:
    // the new award type, but still the old template and picture.
    const std::string frame = frameOf(*c);
    c->refreshItemData(entry(999999), EAwardType_ItemFrag);
    EXPECT_EQ(c->templateId(), kCellConsumable);
    EXPECT_EQ(c->awardType(), EAwardType_ItemFrag) << "the type is taken before the look-up";
    EXPECT_EQ(frameOf(*c), frame);
    // A count of fragments has no ItemId, so refreshEquip() returns with the cell still in its
    // award state.
    c->refreshEquip(Json{{"TemplateId", kCellEquip}, {"Count", 3}});
    EXPECT_TRUE(c->isItem()) << "an entry without ItemId binds nothing";
}

TEST_F(BagCellsTest, AnAttributeLineDrawsOneRichLabelOfTheBareTextsSizeAfterTheMark) {
    engine::RefPtr<engine::Node> layout = engine::LayoutReader::create()->readNodeGraphFromFile("commonTextLine");
    ASSERT_TRUE(layout);
    auto line = kqAttributeLine::create(layout.get());
    // refresh() returns the width of the text it drew. The second argument chooses whether the
    // mark is shown: with 0 the label starts at x = 0, with 1 it is moved right by kMarkOffset.
    const float plain = line->refresh("Sinh lực +120", 0);
    ASSERT_TRUE(line->richText());
    EXPECT_EQ(line->lbAttributName()->getString(), "Sinh lực +120");
    EXPECT_GT(plain, 0);
    EXPECT_FLOAT_EQ(line->richText()->getPositionX(), 0);

    // The same words with colour tags must give the same width, so the measuring is done on the
    // bare text. The name label holds that bare text too, without the tags.
    const float marked = line->refresh("[color=0xF0B331]Sinh lực[/color] +120", 1);
    EXPECT_FLOAT_EQ(marked, plain) << "markup takes no room";
    EXPECT_EQ(line->lbAttributName()->getString(), "Sinh lực +120");
    EXPECT_FLOAT_EQ(line->richText()->width(), plain);
    EXPECT_FLOAT_EQ(line->richText()->getPositionX(), kqAttributeLine::kMarkOffset);
    EXPECT_TRUE(line->tagAttribute()->isVisible());
    // The touch area is as wide as the text, not the text plus the mark's offset.
    EXPECT_FLOAT_EQ(line->btnTouch()->getContentSize().width, plain);
    int rich = 0;
    // Counts the rich labels among the layout's children. Looking at richText() alone would miss
    // an old label still hanging in the tree and drawn under the new one.
    for (const auto& n : layout->getChildren()) rich += dynamic_cast<RichLabelTTF*>(n.get()) != nullptr;
    EXPECT_EQ(rich, 1) << "the second call replaces the first label";

    // The plain form removes the rich label and shows the name label in its place, so a line can
    // change between the two without drawing its text twice.
    line->refreshLable("Phòng thủ", 0, engine::Color3B::white());
    EXPECT_FALSE(line->richText());
    EXPECT_TRUE(line->lbAttributName()->isVisible());
    EXPECT_FALSE(line->tagAttribute()->isVisible());
}

TEST_F(BagCellsTest, ASetPieceCellShowsItsIndexsPartAndATapTracesIt) {
    const rvEmboitementRecord* set = kqTables::get<kqEmboitementTable>().getRecord(kCellSet);
    ASSERT_TRUE(set);
    struct Case {
        int index;
        double part;
    };
    // Indexes 1 to 4 pick the part of that number, and whatever else is tried falls to the fourth:
    // 0 and 7 both give part4. The record stores the parts as doubles, hence the cast in the
    // comparison.
    for (const Case k : {Case{1, *set->part1}, Case{2, *set->part2}, Case{3, *set->part3}, Case{4, *set->part4},
                         Case{0, *set->part4}, Case{7, *set->part4}}) {
        auto c = kqEmboitementItem::create(engine::LayoutReader::create()->readNodeGraphFromFile("tb_item").get(), k.index);
        c->refresh(*set);
        EXPECT_EQ(c->templateId(), static_cast<int>(k.part)) << k.index;
    }
    auto c = kqEmboitementItem::create(engine::LayoutReader::create()->readNodeGraphFromFile("tb_item").get(), 2);
    c->refresh(*set);
    // The quality is looked up through the template the cell chose, so the expected frame belongs
    // to the piece and not to the set.
    const int quality = static_cast<int>(kqModelTables::item(c->templateId())->quality.value_or(0));
    auto* bg = dynamic_cast<engine::Scale9Sprite*>(c->btnFrame()->getBackground());
    ASSERT_TRUE(bg && bg->getTexture());
    EXPECT_EQ(bg->getTexture()->getKey(), kqColor::getEquipFrameTex(quality));
    // The handler is called directly, without a touch, so this cell needs no place on the scene.
    // The window it opens is then found on the scene by its id.
    c->onTouch();
    h.stepFrames(1);
    const kqBaseWnd* getWay = scene->getWnd(kqWnd::FragGetWay);
    EXPECT_TRUE(getWay && getWay->isShow()) << "where to obtain the piece";
}

}  // namespace
