/*
 * Checks the common tip window by filling it and reading back what its panels show: label texts,
 * frame textures, visibility, sizes and positions. The fixture writes a handful of records into
 * the config tables and then creates one window, which tests fill from a template id or from a
 * JSON piece of owned data. One window is refilled several times within a test, so leftovers of an
 * earlier fill are checked too. Some tests run a scene instead, press reward cells or call the
 * scene-level show functions, and look up the window the scene keeps. Most expected numbers derive
 * from the fixture's records, so editing a record there can change results in several tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "engine/Director.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqFateTable.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/widgets/cell/kqTbItem.hpp"
#include "game/gamelogic/widgets/tip/kqEquipForgeDetail_Gem_Item.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

std::string tableText(int id) { return getStringTable(id); }

// Reads the texture key of the button's normal background. A null button, a background that is not
// a Scale9Sprite or a missing texture all give an empty string, so a comparison with a frame path
// fails as an ordinary expectation instead of crashing the run.
std::string frameShown(ControlButton* button) {
    auto* bg = button ? dynamic_cast<Scale9Sprite*>(button->getBackgroundForState(ControlState::Normal)) : nullptr;
    return bg && bg->getTexture() ? bg->getTexture()->getKey() : "";
}

// The tables are filled in the constructor, so each test starts from the same records even when
// the one before it changed them. The window in tip is made by the fixture itself and is not the
// one a scene returns from getWnd.
class TipCommonWndTest : public playertest::PlayerTest {
protected:
    TipCommonWndTest() {
        if (!isStringTableLoaded()) loadStringTable();
        config->put<kqSkillTable>();
        config->put<kqFateTable>();
        // The fate table has to be put before it can be edited here, and it is linked to the hero
        // table so that a fate's hero id can lead to a hero's name on the tips.
        config->edit<kqFateTable>().link(config->find<kqHeroTable>());
        config->put<kqEmboitementTable>();

        // A potion (consumable), a sword, a mount, two gems and a hero.
        item(301, EItemType::EItemType_Res, 1, 2).description = "heals";
        config->edit<kqItemTable>().records[301].sellPrice = 40;
        // Each reference returned by item is finished with before item is called again, so nothing
        // here relies on a record staying in place while others are added.
        rvItemRecord& sword = item(401, EItemType::EItemType_Equip, EEquipType::EEquipType_Weapon, 4);
        sword.mainPropType = EAttrType::EAttrType_PhysicAttack;
        // An owned sword shows its own stored value; only the template tip works from these two
        // numbers, giving 100 + 10.4 = 110.4, shown as 110.
        sword.mainPropValue = 100;
        sword.mainPropGrouth = 10.4;
        sword.subPropValue = kqAwardList{{EAttrType::EAttrType_HP, 50, std::nullopt},
                                         {EAttrType::EAttrType_Hit, 7, std::nullopt}};
        // Points at set record 9 filled below. A value of 0 means no set, which one test uses to
        // make the set block disappear.
        sword.emboitement = 9;
        rvItemRecord& mount = item(402, EItemType::EItemType_Equip, EEquipType::EEquipType_Mount, 3);
        mount.mainPropType = EAttrType::EAttrType_Force;
        // The mount's strength is a share rather than a flat number: 0.1 is the base and 0.02 is
        // added per level, so it is shown as a percentage.
        mount.mainPropRelaBasePer = 0.1;
        mount.mainPropRelaGroupPer = 0.02;
        rvItemRecord& ruby = item(501, EItemType::EItemType_Gem, 1, 3);
        ruby.mainPropType = EAttrType::EAttrType_HP;
        ruby.mainPropValue = 80.4;
        rvItemRecord& pearl = item(502, EItemType::EItemType_Gem, 2, 5);
        pearl.mainPropType = EAttrType::EAttrType_Violent;
        // A main value of zero makes the gem's line fall back to its share, so this one reads +5%
        // while the ruby above reads +80, rounded from 80.4.
        pearl.mainPropValue = 0;
        pearl.mainPropRelaBasePer = 0.05;
        pearl.mainPropRelaGroupPer = 0;
        rvHeroRecord& guan = hero(1001, 1);
        guan.name = "Guan Yu";
        guan.description = "brave";
        guan.description2 = "loyal";
        guan.quality = 5;
        guan.startNum = 2;
        // A hero not yet owned is measured against the entry of its start star: 2 stars read the
        // second entry, 20. An owned hero is measured against the next star: 3 stars read the
        // fourth entry, 40.
        guan.starNeedFrag = {10, 20, 30, 40, 50};

        rvEmboitementRecord& set = config->edit<kqEmboitementTable>().records[9];
        // The first number of each entry picks how the value is written: 1 shows it as it is, so
        // 100 becomes +100, and 2 shows it as a percentage, so 0.15 becomes +15%.
        set.abilityTwo = {{1, EAttrType::EAttrType_HP, 100}};
        set.abilityThr = {{2, EAttrType::EAttrType_Force, 0.15}};
        set.abilityFour = {{1, EAttrType::EAttrType_Hit, 5}, {2, EAttrType::EAttrType_Dodge, 0.1}};
        kqFateRecord fate;
        fate.templateId = 1001;
        fate.fateType = EFateType::EFateAttr_Equip;
        // Sword 401 is the only item any fate lists, which is why its tips name this hero while
        // the gem's fragment tip falls back to the text for no fate.
        fate.fateCondition = {401};
        config->edit<kqFateTable>().records[1001].push_back(fate);

        tip = kqTipCommonWnd::create();
    }

    // The panels' layers that are visible now.
    static std::vector<int> visiblePanelsOf(const kqTipCommonWnd* w) {
        // Panels are numbered from 1 in the order of the array below: currency, item, equipment,
        // fragment, skill, god equipment skill. Returning the whole list lets one comparison prove
        // both that the wanted panel is up and that no other is. The window is a parameter because
        // the scene tests inspect the scene's window instead of the fixture's.
        std::vector<int> out;
        const Node* layers[] = {w->layerMoney()->layer, w->layerItem()->layer, w->layerEquip()->layer,
                                w->layerFrag()->layer,  w->layerSkill()->layer, w->layerGodequipSkill()->layer};
        for (int i = 0; i < 6; ++i)
            if (layers[i]->isVisible()) out.push_back(i + 1);
        return out;
    }
    std::vector<int> visiblePanels() const { return visiblePanelsOf(tip.get()); }

    RefPtr<kqTipCommonWnd> tip;
};

TEST_F(TipCommonWndTest, BuildsSixHiddenPanelsAndStartsWithoutSize) {
    ASSERT_TRUE(tip);
    EXPECT_TRUE(visiblePanels().empty());
    EXPECT_EQ(tip->contentSizeWidth(), 0);
    EXPECT_EQ(tip->contentSizeHeight(), 0);
    // The five gem cells are made once, each where its row's placeholder stood.
    for (const auto& cell : tip->layerEquip()->gemCells()) {
        // Asserted before use, since the next line dereferences the cell.
        ASSERT_TRUE(cell);
        EXPECT_FLOAT_EQ(cell->getScaleX(), 0.3f);
    }
}

TEST_F(TipCommonWndTest, AwardTypeSelectsOnePanelAndCopiesItsSize) {
    struct Case {
        int type, id;
        int panel;  // 0: none
    };
    // For items the record decides the panel: the consumable 301 goes to the item panel, while the
    // sword 401, the gem 501 and the unknown 999 all go to the equipment panel. The last two award
    // types have no panel, so the window must end up empty.
    const std::vector<Case> cases = {
        {EAwardType_Gold, -1, 1},      {EAwardType_Junling, -1, 1},   {EAwardType_Legion, -1, 1},
        {EAwardType_Hero, 1001, 2},    {EAwardType_Item, 301, 2},     {EAwardType_Item, 401, 3},
        {EAwardType_Item, 501, 3},     {EAwardType_Item, 999, 3},     {EAwardType_HeroFrag, 1001, 4},
        {EAwardType_ItemFrag, 401, 4}, {EAwardType_EquipMoney, -1, 0}, {EAwardType_RoleExp, -1, 0},
    };
    for (const Case& c : cases) {
        // Without this fill, a case that expects no panel would pass on a window that had simply
        // never shown anything.
        tip->showTipsByAwardType(EAwardType_Gold, -1);  // something shown before
        tip->showTipsByAwardType(c.type, c.id);
        const std::vector<int> shown = visiblePanels();
        if (c.panel == 0) {
            EXPECT_TRUE(shown.empty()) << c.type;
            // Leaves before the arrays below are indexed, because panel 0 would read index -1.
            continue;
        }
        ASSERT_EQ(shown, std::vector<int>{c.panel}) << c.type << "/" << c.id;
        // These arrays hold the first four panels only, so a new case for panel 5 or 6 needs them
        // extended as well.
        const float widths[] = {tip->layerMoney()->contentSizeWidth,  tip->layerItem()->contentSizeWidth,
                                tip->layerEquip()->contentSizeWidth,  tip->layerFrag()->contentSizeWidth};
        const float heights[] = {tip->layerMoney()->contentSizeHeight, tip->layerItem()->contentSizeHeight,
                                 tip->layerEquip()->contentSizeHeight, tip->layerFrag()->contentSizeHeight};
        EXPECT_EQ(tip->contentSizeWidth(), widths[c.panel - 1]) << c.type;
        EXPECT_EQ(tip->contentSizeHeight(), heights[c.panel - 1]) << c.type;
    }
}

TEST_F(TipCommonWndTest, CurrencyPanelDescriptionAndOwnedAmount) {
    // Food is left out on purpose of these amounts: its case expects "0", the result for an entry
    // that is absent.
    data()["BaseInfo"]["Wealth"] = {{"MoneyGold", 1234}, {"MoneyDiamond", 56}, {"Junling", 36000},
                                    {"Soal", 7},         {"YuanZhengMoney", 8}, {"RankMoney", 9},
                                    {"MoneyNightmare", 10}, {"LegionMoney", 11}};
    struct Case {
        int type;
        int desc;
        std::optional<std::string> owned;  // absent: no owned line
    };
    const std::vector<Case> cases = {
        {EAwardType_Gold, 400044, "1234"},
        {EAwardType_Diamond, 400202, "56"},
        {EAwardType_Junling, 400207, "100"},  // 36000 s of stamina at 360 s a point
        {EAwardType_Food, 400203, "0"},
        {EAwardType_Soal, 400204, "7"},
        {EAwardType_YuanZhengMoney, 400205, "8"},
        {EAwardType_Rank, 400206, "9"},
        {EAwardType_Nightmare, 400056, "10"},
        {EAwardType_Legion, 400060, "11"},
        {EAwardType_Skillpoint, 400208, std::nullopt},
    };
    auto& money = *tip->layerMoney();
    for (const Case& c : cases) {
        tip->showTipsByAwardType(c.type, -1);
        EXPECT_EQ(money.lbDesc()->getString(), tableText(c.desc)) << c.type;
        // An award type with no owned amount hides the line instead of showing a zero, so skill
        // points and food come out differently.
        EXPECT_EQ(money.lbOwn()->isVisible(), c.owned.has_value()) << c.type;
        if (c.owned) {
            EXPECT_EQ(money.lbOwn()->getString(), tableText(400197) + *c.owned) << c.type;
        }
        EXPECT_EQ(frameShown(money.header.btnFrame), kqColor::getEquipFrameTex(5));
    }
    // The loop ends on skill points, so this is that award's name. The gold fill after it shows
    // that the header is rewritten by the next fill.
    EXPECT_EQ(money.header.lbName->getString(), tableText(600358));  // the header is the award helper's cell
    tip->showTipsByAwardType(EAwardType_Gold, -1);
    EXPECT_EQ(money.header.lbName->getString(), tableText(400043));
}

TEST_F(TipCommonWndTest, ItemPanelConsumableAndHeroForms) {
    // Two stacks of the same template, so the owned line has to add them up: 3 + 4 = 7.
    data()["BagInfo"]["BagItemInfo"]["BagEquipList"] =
        Json::array({{{"TemplateId", 301}, {"Count", 3}}, {{"TemplateId", 301}, {"Count", 4}}});
    auto& panel = *tip->layerItem();
    tip->showTipsByAwardType(EAwardType_Item, 301);
    EXPECT_EQ(panel.header.lbName->getString(), "item301");
    EXPECT_EQ(panel.lbOwn()->getString(), tableText(400197) + "7");
    EXPECT_EQ(panel.lbDesc()->getString(), "heals");
    EXPECT_EQ(panel.lbPrice()->getString(), "40");
    EXPECT_TRUE(panel.spriteCoin()->isVisible());
    EXPECT_FALSE(panel.nodeStars()->isVisible());
    EXPECT_FALSE(panel.lbLevel()->isVisible());

    // An owned hero: its own quality's frame, its stars lined up against the fifth star's x.
    const float rightX = panel.starRightX();
    // Quality 3 and 3 stars differ from the template's 5 and 2, so the checks can tell whether the
    // panel read the owned hero or its template.
    const Json owned = {{"TemplateId", 1001}, {"Level", 12}, {"Quality", 3}, {"Star", 3}};
    tip->showHeroInfo(&owned);
    EXPECT_EQ(visiblePanels(), std::vector<int>{2});
    EXPECT_EQ(panel.header.lbName->getString(), "Guan Yu");
    // The two description parts are joined by two spaces.
    EXPECT_EQ(panel.lbDesc()->getString(), "brave  loyal");
    EXPECT_EQ(panel.lbLevel()->getString(), "Lv.12");
    // The item form of this panel was shown just before, so its owned and price lines must be
    // hidden again here.
    EXPECT_FALSE(panel.lbOwn()->isVisible());
    EXPECT_FALSE(panel.lbPrice()->isVisible());
    EXPECT_EQ(frameShown(panel.header.btnFrame), kqColor::getHeroFrameTex(3));
    int shownStars = 0;
    for (int tag = 1; tag <= 5; ++tag)
        if (panel.nodeStars()->getChildByTag(tag)->isVisible()) ++shownStars;
    EXPECT_EQ(shownStars, 3);
    // Stars are laid out from the right by tag: star 1 stands at the right end and star 3 further
    // left. Showing fewer stars therefore leaves the gap on the left.
    EXPECT_FLOAT_EQ(panel.nodeStars()->getChildByTag(1)->getPositionX(), rightX);
    EXPECT_LT(panel.nodeStars()->getChildByTag(3)->getPositionX(), rightX);

    // The template form: the template's quality and start stars, no level line.
    tip->showTipsByAwardType(EAwardType_Hero, 1001);
    EXPECT_FALSE(panel.lbLevel()->isVisible());
    EXPECT_EQ(frameShown(panel.header.btnFrame), kqColor::getHeroFrameTex(5));
    // With 2 stars instead of 3 the first one is still at the right end, so the anchor does not
    // depend on the star count.
    EXPECT_FLOAT_EQ(panel.nodeStars()->getChildByTag(1)->getPositionX(), rightX);

    // No hero, or a hero template without a record: the panel hides.
    tip->showHeroInfo(nullptr);
    EXPECT_TRUE(visiblePanels().empty());
    tip->showTipsByAwardType(EAwardType_Hero, 1999);
    EXPECT_TRUE(visiblePanels().empty());
}

TEST_F(TipCommonWndTest, OwnedEquipmentWithThreeGemsAndASet) {
    // Four holes are listed but the second has template 0, which means empty, so three gem rows
    // are expected. The stored main value 172.6 differs from the template's 110, which shows where
    // the displayed 173 comes from.
    const Json sword = {{"TemplateId", 401},
                        {"Level", 7},
                        {"MainAttributeValue", 172.6},
                        {"GemList", Json::array({{{"TemplateId", 501}, {"HoleShape", 1}},
                                                 {{"TemplateId", 0}, {"HoleShape", 2}},
                                                 {{"TemplateId", 502}, {"HoleShape", 2}},
                                                 {{"TemplateId", 501}, {"HoleShape", 3}}})}};
    tip->showEquipTips(&sword);
    auto& panel = *tip->layerEquip();
    ASSERT_EQ(visiblePanels(), std::vector<int>{3});
    // The background grows from 350 by 25 for each of the three gem rows and by 110 for the set
    // block, giving 535.
    EXPECT_FLOAT_EQ(panel.header.spriteBg->getContentSize().height, 350 + 75 + 110);
    EXPECT_FLOAT_EQ(panel.header.spriteBg->getContentSize().width, 365);
    // The panel's y rises with its height, as height minus 500: 535 gives 35 here, and the plain
    // 350 further down gives -150.
    EXPECT_EQ(panel.layer->getPosition(), Vec2(-175, 35));
    EXPECT_FLOAT_EQ(tip->contentSizeHeight(), 535);

    EXPECT_EQ(panel.lbMainAttr()->getString(), getItemPropStr(EAttrType::EAttrType_PhysicAttack) + "+173");
    // Each attribute is followed by two spaces, including the last one, so the trailing blanks
    // belong to the expected text. The set lines follow the same pattern.
    EXPECT_EQ(panel.lbSubAttr()->getString(), getItemPropStr(EAttrType::EAttrType_HP) + "+50  " +
                                                getItemPropStr(EAttrType::EAttrType_Hit) + "+7  ");
    EXPECT_EQ(panel.lbFate()->getString(), "Guan Yu");
    EXPECT_FALSE(panel.lbLevel()->isVisible());
    ASSERT_TRUE(panel.nodeSet()->isVisible());
    // Three gem rows span two steps of 25, so the set block sits at 50 - 115 = -65.
    EXPECT_EQ(panel.nodeSet()->getPositionY(), 25 * 2 - 115);
    EXPECT_EQ(panel.setLabels()[0]->getString(), getItemPropStr(EAttrType::EAttrType_HP) + "+100  ");
    EXPECT_EQ(panel.setLabels()[1]->getString(), getItemPropStr(EAttrType::EAttrType_Force) + "+15%  ");
    EXPECT_EQ(panel.setLabels()[2]->getString(), getItemPropStr(EAttrType::EAttrType_Hit) + "+5  " +
                                                   getItemPropStr(EAttrType::EAttrType_Dodge) + "+10%  ");

    // Three rows in hole order (the empty hole makes none), the zero-valued gem as a share.
    ASSERT_TRUE(panel.nodeGems()->isVisible());
    // The same two steps lift the gem block from 45 to 95.
    EXPECT_EQ(panel.nodeGems()->getPositionY(), 45 + 25 * 2);
    const std::vector<std::string> rows = {getItemPropStr(EAttrType::EAttrType_HP) + " +80",
                                           getItemPropStr(EAttrType::EAttrType_Violent) + " +5%",
                                           getItemPropStr(EAttrType::EAttrType_HP) + " +80"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(panel.gemRows()[k]->isVisible(), k < 3) << k;
        if (k >= 3) continue;
        EXPECT_EQ(panel.gemLabels()[k]->getString(), rows[k]);
        // Rows are placed from the bottom up at -5, 20 and 45.
        EXPECT_EQ(panel.gemRows()[k]->getPositionY(), 25 * k - 5);
    }
    // The label's text colour is rebuilt as a Color3B from its r, g and b so that it can be
    // compared with the table's colour for the gem's quality, 5.
    EXPECT_EQ(Color3B(panel.gemLabels()[1]->getTextColor().r, panel.gemLabels()[1]->getTextColor().g,
                      panel.gemLabels()[1]->getTextColor().b),
              kqColor::getEquipColor(5).first);
    // The cell shows the gem in its hole: the frame of the hole's shape and the gem's quality.
    const Sprite* frame = panel.gemCells()[1]->spriteFrame();
    ASSERT_TRUE(frame && frame->getTexture());
    EXPECT_EQ(frame->getTexture()->getKey(), "image/icon/gemstone/frame/faGongFrame05.png");
    EXPECT_FALSE(panel.gemCells()[1]->lbName()->isVisible());
    EXPECT_FALSE(panel.gemCells()[1]->btn()->isVisible());

    // Again without gems and without a set: back to the plain size, gem block hidden.
    config->edit<kqItemTable>().records[401].emboitement = 0;
    const Json bare = {{"TemplateId", 401}, {"Level", 1}, {"MainAttributeValue", 110}};
    tip->showEquipTips(&bare);
    // The previous fill stretched the background to 535, so reaching 350 shows that the height is
    // computed from the base each time and not added to the last value.
    EXPECT_FLOAT_EQ(panel.header.spriteBg->getContentSize().height, 350);
    EXPECT_EQ(panel.layer->getPosition(), Vec2(-175, -150));
    EXPECT_FALSE(panel.nodeGems()->isVisible());
    EXPECT_FALSE(panel.nodeSet()->isVisible());

    tip->showEquipTips(nullptr);
    EXPECT_TRUE(visiblePanels().empty());
}

TEST_F(TipCommonWndTest, MainAttributeOfTemplatesAndOwnedPieces) {
    struct Case {
        int templateId;
        std::optional<int> ownedLevel;  // absent: the template tip
        std::string value;
    };
    // The template tip of a mount counts as level 1, which is why it adds the per-level share
    // once.
    const std::vector<Case> cases = {
        {402, std::nullopt, "12%"},  // (0.1 + 0.02) x 100
        {402, 5, "20%"},             // (0.1 + 0.02 x 5) x 100
        {401, std::nullopt, "110"},  // 100 + 10.4, rounded
        {502, std::nullopt, "5%"},   // a gem: its share
    };
    auto& panel = *tip->layerEquip();
    for (const Case& c : cases) {
        // The record supplies the attribute's name for the expected text. Its mainPropType is
        // dereferenced below, so a template added to the cases must have one.
        const rvItemRecord& r = config->edit<kqItemTable>().records[c.templateId];
        if (c.ownedLevel) {
            // The stored value of 1 must not appear: an attribute given as a share is worked out
            // from the record and the level, and the expected text is 20%.
            const Json owned = {{"TemplateId", c.templateId}, {"Level", *c.ownedLevel}, {"MainAttributeValue", 1}};
            tip->showEquipTips(&owned);
        } else {
            tip->showTipsByAwardType(EAwardType_Item, c.templateId);
        }
        EXPECT_EQ(panel.lbMainAttr()->getString(), getItemPropStr(static_cast<int>(*r.mainPropType)) + "+" + c.value)
            << c.templateId;
    }
    // The template form has no gem block and leaves the set block where the layout put it.
    tip->showTipsByAwardType(EAwardType_Item, 401);
    EXPECT_FALSE(panel.nodeGems()->isVisible());
    // Only the owned form moves the set block. The fill before this one may have used the same
    // panel, so the position is compared with the layout's own.
    EXPECT_EQ(panel.nodeSet()->getPosition(), panel.setBlockPos());
    // The sword still belongs to set 9, so its template tip includes the 110 of the set block but
    // no gem rows.
    EXPECT_FLOAT_EQ(panel.header.spriteBg->getContentSize().height, 350 + 110);
    // An unknown template stops after the header, with the helper's default frame.
    tip->showTipsByAwardType(EAwardType_Item, 999);
    EXPECT_EQ(panel.header.lbName->getString(), "");
    EXPECT_EQ(frameShown(panel.header.btnFrame), kqColor::getEquipFrameTex(5));
}

TEST_F(TipCommonWndTest, FragmentPanelHeroAndEquipment) {
    // The hero fragment below is expected to use the equipment fragment frame. If both functions
    // returned the same path, that check could not tell one from the other.
    ASSERT_NE(kqColor::getEquipFragFrameTex(5), kqColor::getHeroFragFrameTex(5));
    data()["BagInfo"]["HeroFragInfo"]["HeroFragList"] = Json::array({{{"TemplateId", 1001}, {"Count", 12}}});
    data()["BagInfo"]["EquipFragInfo"]["EquipFragList"] = Json::array({{{"TemplateId", 401}, {"Count", 4}}});
    // The need is looked up by the item's quality, 4 for the sword, and not by its template id.
    config->edit<kqEquipDecomposeTable>().records[4].composeNeedNum = 30;
    auto& panel = *tip->layerFrag();

    // A hero not owned needs the fragments of its start star (2 stars: 20).
    tip->showTipsByAwardType(EAwardType_HeroFrag, 1001);
    EXPECT_EQ(frameShown(panel.header.btnFrame), kqColor::getEquipFragFrameTex(5));
    EXPECT_TRUE(panel.spriteFragMark()->isVisible());
    // The count is split over two labels: the first holds "12" and the second "/20" with the
    // slash, so joining them gives the line as it is read.
    EXPECT_EQ(panel.lbOwn()->getString() + panel.lbNeed()->getString(), "12/20");
    EXPECT_EQ(panel.lbDesc()->getString(), tableText(400198) + "20" + tableText(400199) + "Guan Yu.");
    EXPECT_FALSE(panel.nodeFate()->isVisible());
    EXPECT_FALSE(panel.lbMainAttr()->isVisible());

    // Owned at 3 stars: the fourth star's fragments.
    data()["HeroList"]["HeroDataList"] = Json::array({{{"TemplateId", 1001}, {"Star", 3}}});
    tip->showTipsByAwardType(EAwardType_HeroFrag, 1001);
    EXPECT_EQ(panel.lbNeed()->getString(), "/40");

    tip->showTipsByAwardType(EAwardType_ItemFrag, 401);
    EXPECT_EQ(frameShown(panel.header.btnFrame), kqColor::getEquipFragFrameTex(4));
    EXPECT_EQ(panel.lbOwn()->getString() + panel.lbNeed()->getString(), "4/30");
    EXPECT_EQ(panel.lbDesc()->getString(), tableText(400198) + "30" + tableText(400200) + "item401.");
    // These two parts were hidden by the hero fragments shown before, so this also checks that
    // they come back.
    EXPECT_TRUE(panel.nodeFate()->isVisible());
    EXPECT_EQ(panel.lbFate()->getString(), "Guan Yu");
    EXPECT_TRUE(panel.lbMainAttr()->isVisible());
    EXPECT_EQ(panel.lbMainAttr()->getString(), getItemPropStr(EAttrType::EAttrType_PhysicAttack) + "+110");

    // A gem fragment has no main attribute line; no fate lists it.
    tip->showTipsByAwardType(EAwardType_ItemFrag, 501);
    EXPECT_FALSE(panel.lbMainAttr()->isVisible());
    EXPECT_EQ(panel.lbFate()->getString(), tableText(400065));
}

TEST_F(TipCommonWndTest, SkillPanelByLevel) {
    // The reference is kept because the record is changed again further down, after the panel has
    // already been shown.
    kqSkillRecord& skill = config->edit<kqSkillTable>().records[10010001];
    skill.id = 10010001;
    skill.name = "Thunder";
    skill.maxLevel = 10;
    // Descriptions are stored from index 0, so level n is at n - 1 and the text for the level
    // after n is at n.
    for (int i = 0; i < 10; ++i) skill.descriptionLevel[i] = "level " + std::to_string(i + 1);
    auto& panel = *tip->layerSkill();
    struct Case {
        int level;
        std::string levelLine, caption, next;
        bool current;
        float height;  // every text here takes one line
    };
    // The height is 130 plus 25 for each text line. Level 0 has only the next text and level 10
    // only the current one, so both give 155; the levels between show both and give 180.
    const std::vector<Case> cases = {
        {0, tableText(400209), tableText(400112), "level 1", false, 155},
        {3, "Lv3", kqUtil::formatString(tableText(400113), {4}), "level 4", true, 180},
        {9, "Lv9", "", "level 10", true, 180},  // the last level has no caption
        {10, tableText(400210), "", "", true, 155},
    };
    for (const Case& c : cases) {
        tip->showSkillTips(10010001, c.level);
        ASSERT_EQ(visiblePanels(), std::vector<int>{5}) << c.level;
        EXPECT_EQ(panel.header.lbName->getString(), "Thunder");
        EXPECT_EQ(panel.lbLevel()->getString(), c.levelLine) << c.level;
        EXPECT_EQ(panel.lbCurDesc()->isVisible(), c.current) << c.level;
        if (c.current) {
            EXPECT_EQ(panel.lbCurDesc()->getString(), "level " + std::to_string(c.level));
        }
        // An empty expected text stands for no next level, so the caption and next text are
        // compared only when there is one.
        const bool next = !c.next.empty();
        EXPECT_EQ(panel.lbNextDesc()->isVisible(), next) << c.level;
        if (next) {
            EXPECT_EQ(panel.lbCaption()->getString(), c.caption) << c.level;
            EXPECT_EQ(panel.lbNextDesc()->getString(), c.next) << c.level;
            // Without a current description the next one moves up by a further 25, the one line
            // that the missing text would have taken.
            const float rise = c.current ? 180 : 205;
            EXPECT_FLOAT_EQ(panel.lbNextDesc()->getPositionY(), panel.nextDescPos().y + rise) << c.level;
        }
        EXPECT_FLOAT_EQ(panel.header.spriteBg->getContentSize().height, c.height) << c.level;
        // The panel's y is the height minus 520: 155 gives -365 and 180 gives -340.
        EXPECT_EQ(panel.layer->getPosition(), Vec2(-156, c.height - 520)) << c.level;
        EXPECT_FLOAT_EQ(tip->contentSizeHeight(), c.height) << c.level;
    }

    // A long text takes as many lines as its width needs.
    skill.descriptionLevel[1] = std::string(400, 'w');
    tip->showSkillTips(10010001, 1);
    const float width = panel.lbNextDesc()->getDimensions().width;
    // The caption label is borrowed as a ruler: it takes the long text and reports its full width.
    // Dividing by the description's width and rounding up gives the lines, so a text 2.3 times as
    // wide needs 3. This overwrites the caption, which is why it comes after the fill.
    panel.lbCaption()->setString(skill.descriptionLevel[1]);
    const int lines = static_cast<int>(std::ceil(panel.lbCaption()->getTxtBound(0).width / width));
    // With a single line the two checks below would only repeat the cases above.
    ASSERT_GT(lines, 1);
    EXPECT_FLOAT_EQ(panel.lbNextDesc()->getDimensions().height, 25.0f * lines);
    // The middle 25 is the current description of level 1, which still fits on one line.
    EXPECT_FLOAT_EQ(panel.header.spriteBg->getContentSize().height, 130 + 25 + 25.0f * lines);

    // No skill, or an id of 0: nothing shows.
    tip->showSkillTips(std::nullopt, 1);
    EXPECT_TRUE(visiblePanels().empty());
    tip->showSkillTips(0, 1);
    EXPECT_TRUE(visiblePanels().empty());
}

TEST_F(TipCommonWndTest, GodEquipSkillPanel) {
    kqSkillRecord& skill = config->edit<kqSkillTable>().records[111];
    skill.id = 111;
    skill.name = "Seal";
    skill.skillClass = E_SKILL_CLASS::E_PASSI;
    skill.descBase = "adds * damage";
    // Taken before the first fill, to show later that filling the panel leaves its width alone.
    const float width = tip->layerGodequipSkill()->contentSizeWidth;
    const Json god = {{"Force", 10}, {"Intelligence", 0}, {"Tili", 5}};
    tip->showgodEquipSkillTips(&god, 111);
    auto& panel = *tip->layerGodequipSkill();
    ASSERT_EQ(visiblePanels(), std::vector<int>{6});
    EXPECT_EQ(panel.header.lbName->getString(), "Seal");
    // The star in the base text is replaced by the value with a space on either side. Together
    // with the spaces already around the star, that makes two on each side.
    EXPECT_EQ(panel.lbDesc()->getString(), "adds  1.5  damage");  // 0.1 x (10 + 0^1.6 + 5)
    EXPECT_EQ(panel.lbType()->getString(), "(" + ESkillClassname(E_SKILL_CLASS::E_PASSI) + ")");
    EXPECT_EQ(panel.contentSizeWidth, width);
    // No god equipment: no text; no skill: nothing shows.
    tip->showgodEquipSkillTips(nullptr, 111);
    // The panel already held the text with 1.5, so an empty string shows that it was cleared and
    // not merely left unwritten.
    EXPECT_EQ(panel.lbDesc()->getString(), "");
    tip->showgodEquipSkillTips(&god, std::nullopt);
    EXPECT_TRUE(visiblePanels().empty());
    tip->showgodEquipSkillTips(&god, 0);
    EXPECT_TRUE(visiblePanels().empty());
}

TEST_F(TipCommonWndTest, PlacementBesideTheFinger) {
    const Size screen = kqUtil::getScreenSize();
    // The expected points below are worked out for exactly this screen size.
    ASSERT_EQ(screen, Size(1136, 640));
    struct Case {
        const char* what;
        Vec2 point;
        float height;
        Vec2 expected;
    };
    // The tip is 300 wide; the window's position is the middle of its lower edge.
    const std::vector<Case> cases = {
        {"room above: 50 above, centred", {500, 200}, 200, {500, 250}},
        {"exactly fits above", {500, 390}, 200, {500, 440}},
        {"near the top: below and to the left", {500, 500}, 200, {350, 250}},
        {"too tall either way: on the lower edge", {500, 300}, 400, {350, 0}},
        {"near the right edge: pushed left", {1100, 100}, 200, {986, 150}},
        {"near the left edge: pushed right", {40, 100}, 200, {150, 150}},
        {"top right: below, left of the finger", {1100, 600}, 200, {950, 350}},
        {"top left: below, pushed right", {100, 600}, 200, {150, 350}},
    };
    for (const Case& c : cases) EXPECT_EQ(kqTipCommonWnd::placeBeside(c.point, 300, c.height, 50), c.expected) << c.what;
    // The window goes there by the size of the panel filled last, 50 above the finger.
    tip->showTipsByAwardType(EAwardType_Gold, -1);
    // A window without a size would make the comparison below pass without testing how the panel's
    // size enters the placement.
    ASSERT_GT(tip->contentSizeHeight(), 0);
    tip->refreshPos({500, 100});
    EXPECT_EQ(tip->getPosition(),
              kqTipCommonWnd::placeBeside({500, 100}, tip->contentSizeWidth(), tip->contentSizeHeight(), 50));
}

TEST_F(TipCommonWndTest, HoldingARewardCellShowsTheTipUntilTheFingerLifts) {
    // A cell of the award layout, as a reward list makes it.
    auto cellLayout = [] {
        auto root = Node::create();
        auto content = Node::create();
        content->setContentSize({96, 100});
        root->addChild(content.get(), 0, 1);
        auto button = ControlButton::create();
        button->setPreferredSize({96, 96});
        // With its anchor at the lower left corner, the button covers 96 by 96 up and right from
        // the cell's position. The touch at (240, 140) is 40 in from the cell at (200, 100), so it
        // lands on it.
        button->setAnchorPoint({0, 0});
        content->addChild(button.get(), 0, 1);
        content->addChild(Sprite::create().get(), 0, 2);
        content->addChild(Node::create().get(), 0, 3);
        content->addChild(Node::create().get(), 0, 4);
        content->addChild(Label::create().get(), 0, 5);
        return root;
    };
    director()->runWithScene(scene.get());
    auto cell = kqRewardSingleItem::create(cellLayout().get());
    cell->setPosition({200, 100});
    scene->addChild(cell.get());
    cell->refresh(EAwardType_Item, 301, 1);
    h.stepFrames(1);

    // The scene has no tip window until the first press, which creates it.
    EXPECT_FALSE(scene->getWnd(kqWnd::CommomTip));
    h.touchDown({240, 140});
    auto* shown = scene->getWnd<kqTipCommonWnd>(kqWnd::CommomTip);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isShow());
    EXPECT_FALSE(shown->modelLayer());  // no modal layer: touches still reach the cell
    EXPECT_EQ(shown->getParent(), scene.get());
    EXPECT_EQ(visiblePanelsOf(shown), std::vector<int>{2});
    EXPECT_EQ(shown->layerItem()->header.lbName->getString(), "item301");
    // Placed beside the finger: 50 above it, centred on it.
    EXPECT_EQ(shown->getPosition(), Vec2(240, 190));

    // This point is far outside the cell, and the tip stays up until the lift, which also happens
    // out there. Sliding off the cell must not leave the tip behind.
    h.touchMove({600, 500});
    EXPECT_TRUE(shown->isShow());
    h.touchUp({600, 500});
    EXPECT_FALSE(shown->isShow());
    // Hiding takes the window out of the scene's children, but the scene still keeps it, so the
    // pointer is used again below.
    EXPECT_FALSE(shown->getParent());

    // The same window serves the next press.
    h.touchDown({240, 140});
    EXPECT_EQ(scene->getWnd(kqWnd::CommomTip), shown);
    EXPECT_TRUE(shown->isShow());
    h.touchUp({240, 140});
    EXPECT_FALSE(shown->isShow());
}

TEST_F(TipCommonWndTest, FragmentWithoutRecordStopsAfterTheHeader) {
    auto& panel = *tip->layerFrag();
    // Fills the lines with known text first. No decompose record is set in this test, so the
    // needed count reads 0.
    tip->showTipsByAwardType(EAwardType_ItemFrag, 401);
    ASSERT_EQ(panel.lbDesc()->getString(), tableText(400198) + "0" + tableText(400200) + "item401.");
    // Hero 1999 has no record, so the fill ends once the header is written and the panel stays
    // visible.
    tip->showTipsByAwardType(EAwardType_HeroFrag, 1999);
    EXPECT_EQ(visiblePanels(), std::vector<int>{4});
    EXPECT_EQ(panel.header.lbName->getString(), "");
    EXPECT_EQ(frameShown(panel.header.btnFrame), kqColor::getEquipFrameTex(5));
    // The lines after the header keep what the last fill wrote.
    EXPECT_EQ(panel.lbDesc()->getString(), tableText(400198) + "0" + tableText(400200) + "item401.");
}

TEST_F(TipCommonWndTest, PlacementOnALetterboxedScreen) {
    // A 4:3 frame: the content is 640 high, centred between two bars of 106.
    kqLayout layout;
    layout.bWHRatio4_3 = true;
    layout.FRAME_HEIGHT = 852;
    kqLayout* const before = g_Layout;
    const Size winBefore = director()->getWinSize();
    // The offset and the screen size are taken from this global and the window size, so both are
    // switched before the checks that follow.
    g_Layout = &layout;
    director()->setWinSize({1136, 852});
    ASSERT_DOUBLE_EQ(layout.fullScreenWndOffsetY(), 106);
    ASSERT_EQ(kqUtil::getScreenSize(), Size(1136, 640));
    struct Case {
        const char* what;
        Vec2 point;
        float height;
        Vec2 expected;
    };
    // Points are in the scene's space; the tip's y is in the content's, above the lower bar.
    const std::vector<Case> cases = {
        {"room above", {500, 306}, 200, {500, 250}},
        {"in the lower bar's reach, still room above", {500, 116}, 200, {500, 60}},
        {"near the content's top: below", {500, 606}, 200, {350, 250}},
        {"too tall either way: on the content's lower edge", {500, 406}, 400, {350, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(kqTipCommonWnd::placeBeside(c.point, 300, c.height, 50), c.expected) << c.what;
    // The global points at a local object here, so the earlier layout is put back before that
    // object goes away.
    g_Layout = before;
    director()->setWinSize(winBefore);
}

TEST_F(TipCommonWndTest, EveryRewardCellKindHoldsTheSharedTip) {
    auto cellLayout = [] {
        auto root = Node::create();
        auto content = Node::create();
        content->setContentSize({96, 100});
        root->addChild(content.get(), 0, 1);
        auto button = ControlButton::create();
        button->setPreferredSize({96, 96});
        button->setAnchorPoint({0, 0});
        content->addChild(button.get(), 0, 1);
        content->addChild(Sprite::create().get(), 0, 2);
        content->addChild(Label::create().get(), 0, 3);
        content->addChild(Node::create().get(), 0, 4);
        content->addChild(Label::create().get(), 0, 5);
        content->addChild(Node::create().get(), 0, 6);
        return root;
    };
    director()->runWithScene(scene.get());
    auto force = kqForceAwardItem::create(cellLayout().get());
    force->refresh(EAwardType_Gold, -1, 500);
    auto tb = kqTbItem::create(cellLayout().get());
    tb->refresh(EAwardType_HeroFrag, 1001, 3);
    auto muted = kqForceAwardItem::create(cellLayout().get());
    muted->refresh(EAwardType_Item, 401, 1, false);
    // This call leaves out the last argument, so the false given in the call before has to be
    // remembered by the cell.
    muted->refresh(EAwardType_Item, 401, 2);  // the switch stays off
    struct Case {
        const char* what;
        Node* cell;
        Vec2 at;
        int panel;  // 0: no tip
    };
    // The cells are 300 apart and 96 wide, so a touch reaches just one of them. The muted cell
    // comes last, when the window already exists from the earlier presses, so its case checks that
    // the window stays hidden.
    const std::vector<Case> cases = {
        {"award popup cell", force.get(), {100, 100}, 1},
        {"list row cell", tb.get(), {400, 100}, 4},
        {"cell with its tip turned off", muted.get(), {700, 100}, 0},
    };
    for (const Case& c : cases) {
        c.cell->setPosition(c.at);
        scene->addChild(c.cell);
    }
    h.stepFrames(1);
    for (const Case& c : cases) {
        // An offset of 40 lands inside the 96 by 96 button of the cell.
        h.touchDown(c.at + Vec2(40, 40));
        auto* shown = scene->getWnd<kqTipCommonWnd>(kqWnd::CommomTip);
        if (c.panel == 0) {
            EXPECT_TRUE(!shown || !shown->isShow()) << c.what;
        } else {
            ASSERT_TRUE(shown) << c.what;
            EXPECT_TRUE(shown->isShow()) << c.what;
            EXPECT_EQ(visiblePanelsOf(shown), std::vector<int>{c.panel}) << c.what;
        }
        h.touchUp(c.at + Vec2(40, 40));
        if (shown) {
            EXPECT_FALSE(shown->isShow()) << c.what;
        }
    }
}

TEST_F(TipCommonWndTest, ShowingAgainWhileShownRefillsInPlace) {
    director()->runWithScene(scene.get());
    kqWnd::showAwardTypeCommonTip(*scene, EAwardType_Gold, -1);
    auto* shown = scene->getWnd<kqTipCommonWnd>(kqWnd::CommomTip);
    ASSERT_TRUE(shown && shown->isShow());
    // Placed once here; the fills that follow do not call refreshPos again.
    shown->refreshPos({300, 100});
    kqWnd::showEquipCommonTip(*scene, nullptr);  // nothing to show: every panel hidden, still up
    EXPECT_TRUE(visiblePanelsOf(shown).empty());
    kqWnd::showSkillCommonTip(*scene, std::nullopt, 1);
    kqWnd::showgodEquipSkillCommonTip(*scene, nullptr, std::nullopt);
    kqWnd::showHeroInfoCommonTip(*scene, nullptr);
    EXPECT_TRUE(visiblePanelsOf(shown).empty());
    const Json sword = {{"TemplateId", 401}, {"Level", 1}, {"MainAttributeValue", 110}};
    kqWnd::showEquipCommonTip(*scene, &sword);
    EXPECT_EQ(scene->getWnd(kqWnd::CommomTip), shown);
    EXPECT_EQ(visiblePanelsOf(shown), std::vector<int>{3});
    // Counts how often the window is among the scene's children, because showing it again while it
    // is up must not add it a second time.
    EXPECT_EQ(std::count_if(scene->getChildren().begin(), scene->getChildren().end(),
                            [&](const auto& child) { return child.get() == shown; }),
              1);
    // The tip is still at the finger's x and 50 above its y of 100, although another panel fills
    // it now.
    EXPECT_EQ(shown->getPosition(), Vec2(300, 150));
}

}  // namespace
