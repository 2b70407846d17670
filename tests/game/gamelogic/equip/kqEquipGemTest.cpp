// The forge's gem tab over the shipped layouts, tables and texts: the holes' states by the
// piece's level and the order of opening, the taps' checks and the hole-opening question, the
// re-roll's cost; the gem tip's attribute line and removal; and the gem card's insert, change
// and shape check.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/bag/kqGemsSelectWnd.hpp"
#include "game/gamelogic/equip/kqEquipForgeDetailWnd.hpp"
#include "game/gamelogic/equip/kqEquipForgeDetail_Gem.hpp"
#include "game/gamelogic/equip/kqEquipForge_Gem_Item_Tip.hpp"
#include "game/gamelogic/equip/kqEquipText.hpp"
#include "game/gamelogic/widgets/cell/kqGemsCard.hpp"
#include "game/gamelogic/widgets/tip/kqEquipForgeDetail_Gem_Item.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "native/kqTableViewHelper.hpp"
#include "protocol/ERequestTypes.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// The hero is the one SetUp installs, and the card test treats it as the wearer of a piece. The
// other sword used here, 1001013, is read through the page's group of three holes instead of four.
constexpr int kGemHero = 1001, kGemGolden = 1001017;  // a golden sword: four holes

// Builds one equipment record as the bag holds it. Quality, subclass and main attribute come from
// the item table so that the record agrees with its shipped row; a column left blank falls back to
// 1 for the quality and 0 for the others. The template must exist in the table, since its row is
// read without a check. GemListLen is derived from the holes passed, so the length and the list
// cannot disagree.
Json gemPiece(long long itemId, int templateId, int level, Json holes) {
    const rvItemRecord* r = kqModelTables::item(templateId);
    return {{"ItemId", itemId},       {"TemplateId", templateId},
            {"Count", 1},             {"Level", level},
            {"Quality", static_cast<int>(r->quality.value_or(1))},
            {"ItemType", EItemType::EItemType_Equip},
            {"ItemSubType", static_cast<int>(r->subClass.value_or(0))},
            {"MainAttribute", static_cast<int>(r->mainPropType.value_or(0))},
            {"MainAttributeValue", 100}, {"GemListLen", holes.size()}, {"GemList", holes}};
}

// A plain stack without the equipment fields, used for gems and for the material 9000006. Tests
// put it in the same BagEquipList as the pieces.
Json stack(long long itemId, int templateId, int count) {
    return {{"ItemId", itemId}, {"TemplateId", templateId}, {"Count", count}, {"Level", 1}};
}

class EquipGemTest : public roletest::RoleTest {
protected:
    // Role and hero both stand at level 60 and the hero wears nothing, so the level that varies in
    // the hole tests is the piece's own.
    void SetUp() override {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["Level"] = 60;
        g_Self->kHeroHandler->setHeroData({{"TemplateId", kGemHero}, {"Level", 60}, {"Star", 1}, {"Quality", 2},
                                           {"EquipData", {{"EquipCount", 0}, {"EquipDatas", Json::array()}}}});
    }
    // Replaces the whole list in the game data and tells no window. A test that changes the bag
    // under an open forge has to call refreshCurEquip before it reads the cells.
    void setBag(Json bag) { (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] = std::move(bag); }
    // Opens the forge on the piece, switches to the gem tab and steps one frame before handing out
    // the page. The window is also kept in forge, because refreshing and changing the piece go
    // through the window, not the page.
    kqEquipForgeDetail_Gem& openGems(long long itemId) {
        kqEquipForgeDetailWnd* wnd = nullptr;
        onWndStack([&](kqWndStack& stack) {
            wnd = dynamic_cast<kqEquipForgeDetailWnd*>(kqWnd::showEquipForgeDetail(stack, itemId, 0));
        });
        wnd->selectTab(EEquipForgeTab::Gem);
        h.stepFrames(1);
        forge = wnd;
        return *dynamic_cast<kqEquipForgeDetail_Gem*>(wnd->page(EEquipForgeTab::Gem));
    }
    static std::string name(const kqEquipForgeDetail_Gem_Item& cell) { return cell.lbName()->getString(); }
    gametest::RecordingBubble* bubble = nullptr;
    kqEquipForgeDetailWnd* forge = nullptr;
};

TEST_F(EquipGemTest, HolesReadTheirStateByLevelAndOrderAndTheirTapsCheckBoth) {
    // GemList holds the opened holes, in order. Two entries on a four-hole sword therefore mean
    // that holes three and four are still closed, the first open hole being filled and the second
    // empty.
    const Json open = Json::array({{{"HoleShape", 1}, {"TemplateId", 3004001}}, {{"HoleShape", 2}, {"TemplateId", 0}}});
    // Level 25 is below the needs of both closed holes, 30 and 40. The 39 of the material are one
    // short of what the third hole costs.
    setBag(Json::array({gemPiece(1, kGemGolden, 25, open), stack(2, 9000006, 39)}));
    kqEquipForgeDetail_Gem& page = openGems(1);
    ASSERT_TRUE(page.layer()->isVisible());
    // The page has one group of cells for each number of holes, and the piece's template picks the
    // one shown.
    EXPECT_TRUE(page.group(4)->isVisible());
    EXPECT_FALSE(page.group(3)->isVisible());
    // The reference is read again after each refreshCurEquip below, so the page must keep the same
    // container over a refresh.
    const auto& holes = page.holes(4);
    ASSERT_EQ(holes.size(), 4u);
    EXPECT_EQ(name(*holes[0]), kqModelTables::item(3004001)->name);
    EXPECT_EQ(name(*holes[1]), getStringTable(400310));
    EXPECT_TRUE(holes[1]->spriteIcon()->isGray()) << "no gem of the hole's shape in the bag";
    // The level is checked before the order: the fourth hole is also not the next to open, yet at
    // level 25 it shows its need of 40, not the text for a later hole.
    EXPECT_EQ(name(*holes[2]), "(30" + getStringTable(400313));
    EXPECT_EQ(name(*holes[3]), "(40" + getStringTable(400313));
    // A tap on a hole closed by level gives its reason in a bubble at once.
    holes[2]->btnGemOpt();
    EXPECT_EQ(bubble->infos.back(), getStringTable(500101));
    EXPECT_EQ(page.refreshNeed(), 5) << "two holes open: the second row's re-roll";

    // At level 45 the third hole is the next, the fourth comes later.
    setBag(Json::array({gemPiece(1, kGemGolden, 45, open), stack(2, 9000006, 39)}));
    // With level 45 both needs, 30 and 40, are met, so what still separates the two closed holes
    // is their order.
    forge->refreshCurEquip();
    EXPECT_EQ(name(*holes[2]), getStringTable(400311));
    EXPECT_EQ(name(*holes[3]), getStringTable(400312));
    // The fourth hole's level is reached, but the third is still closed, so the refusal has its
    // own text, different from the one for a low level.
    holes[3]->btnGemOpt();
    EXPECT_EQ(bubble->infos.back(), getStringTable(500102));
    // Taken before the question, so that the check after the refusal covers both the box and its
    // confirmation.
    const size_t sent = sentIds().size();
    holes[2]->btnGemOpt();
    ASSERT_TRUE(boxShown()) << "the third hole asks for its 40";
    // The amount is compared after the player confirms, not before the box: 39 held against 40
    // needed ends in a bubble, with no request.
    answerYes();
    EXPECT_EQ(bubble->infos.back(), "Kim cương toản không đủ") << "39 held";
    EXPECT_EQ(sentIds().size(), sent);
    // Exactly 40 is enough, so this pair of amounts, 39 and 40, fixes the comparison at its edge.
    setBag(Json::array({gemPiece(1, kGemGolden, 45, open), stack(2, 9000006, 40)}));
    forge->refreshCurEquip();
    holes[2]->btnGemOpt();
    answerYes();
    ASSERT_EQ(sentIds().back(), MSG_ID::EquipOpenHole_Req);
    // Cells count from 0 and the request counts from 1, so the cell at index 2 sends hole 3.
    EXPECT_EQ(lastSentMsg()["HoleIndex"], 3);
    // A piece lying in the bag is addressed by the normal bag, a BagParam of -1 and its item id.
    // The card test shows the other form, for a piece worn by a hero.
    EXPECT_EQ(lastSentMsg()["EquipSlot"], Json({{"BagType", EBagType::EBagType_NormalBag}, {"BagParam", -1}, {"ItemId", 1}}));
}

TEST_F(EquipGemTest, TheReRollCostsItsRowAndHidesWithoutAnOpenHole) {
    // All three holes are open but empty. The need follows the open holes and not the gems in
    // them, so it still reads 5.
    const Json three = Json::array({{{"HoleShape", 1}, {"TemplateId", 0}}, {{"HoleShape", 2}, {"TemplateId", 0}},
                                    {{"HoleShape", 3}, {"TemplateId", 0}}});
    // The second piece has no open hole and serves as the contrast after the switch below. The
    // stack of 10 is above the need of 5.
    setBag(Json::array({gemPiece(1, 1001013, 30, three), gemPiece(2, 1001013, 30, Json::array()), stack(3, 9000006, 10)}));
    kqEquipForgeDetail_Gem& page = openGems(1);
    EXPECT_EQ(page.refreshNeed(), 5);
    EXPECT_EQ(page.lbCost()->getString(), "5");
    EXPECT_TRUE(page.btnXiLian()->isVisible());
    // The re-roll asks first; its request goes out on the confirmation.
    page.onXiLian();
    answerYes();
    EXPECT_EQ(sentIds().back(), MSG_ID::EquipGemHoleRefresh_Req);
    // The same window is turned to the other piece without being reopened, so the page has to hide
    // the button and cost that the first piece made visible.
    forge->refresh(2, 0, EEquipForgeTab::Gem);
    EXPECT_FALSE(page.btnXiLian()->isVisible());
    EXPECT_FALSE(page.lbCost()->isVisible());
}

TEST_F(EquipGemTest, AnEmptyHoleOpensThePickerOverTheForgeAFilledOneItsTip) {
    // Shape and position are crossed on purpose: the first hole has shape 2 and the second shape
    // 1. Code that mixed up the two would fail below, on the picker's tab for the first hole or on
    // the HoleIndex sent for the second.
    const Json open = Json::array({{{"HoleShape", 2}, {"TemplateId", 0}}, {{"HoleShape", 1}, {"TemplateId", 3004001}}});
    setBag(Json::array({gemPiece(1, 1001013, 30, open)}));
    kqEquipForgeDetail_Gem& page = openGems(1);
    // A TemplateId of 0 marks the hole as empty, and this is what sends the tap to the picker
    // instead of the tip.
    page.holes(3)[0]->btnGemOpt();
    auto* picker = scene->getWnd<kqGemsSelectWnd>(kqWnd::GemsSelect);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isShow());
    EXPECT_EQ(picker->currTab(), 2) << "the hole's shape";
    EXPECT_EQ(picker->pick().status, kqWnd::kGemInsert);
    EXPECT_FALSE(forge->visibleState()) << "the forge steps aside";
    // Hiding the picker is enough to bring the forge back; nothing here reopens it, and the page
    // taken earlier is used again afterwards.
    picker->hide();
    h.stepFrames(1);
    EXPECT_TRUE(forge->visibleState());
    page.holes(3)[1]->btnGemOpt();
    auto* tip = scene->getWnd<kqEquipForge_Gem_Item_Tip>(kqWnd::EquipForgeTip);
    ASSERT_TRUE(tip && tip->isShow());
    EXPECT_EQ(tip->lbName()->getString(), kqModelTables::item(3004001)->name);
    // Removal names the hole of the bag's piece and closes the tip.
    tip->btnXieXia();
    // No box is answered between the tap and this check: removal is sent without a question.
    ASSERT_EQ(sentIds().back(), MSG_ID::EquipGemRemove_Req);
    EXPECT_EQ(lastSentMsg()["HoleIndex"], 2);
    EXPECT_EQ(lastSentMsg()["EquipSlot"]["BagType"], EBagType::EBagType_NormalBag);
    // The tip closes on sending, before the server has answered.
    EXPECT_FALSE(tip->isShow());
}

TEST_F(EquipGemTest, AGemsValueIsItsRoundedNumberOrItsShareAsAPercentage) {
    struct Case {
        double value, base, growth;
        const char* shown;
    } cases[] = {{120, 0, 0, "120"}, {0, 0.01, 0.0016, "1.16%"}, {0.4, 0.01, 0, "1%"}, {77.5, 0, 0, "78"}};
    // The fixed number wins unless it rounds to 0. So 77.5 reads 78, while 0.4 falls to the share
    // and reads 0.01 as 1%. The share is base plus growth: 0.01 + 0.0016 = 0.0116, shown as 1.16%,
    // without trailing zeros.
    for (const Case& c : cases) EXPECT_EQ(kqEquipText::gemValue(c.value, c.base, c.growth), c.shown) << c.shown;
    const rvItemRecord& gem = *kqModelTables::item(3004001);
    EXPECT_EQ(kqEquipForge_Gem_Item_Tip::attributeLine(3004001),
              getItemPropStr(static_cast<int>(gem.mainPropType.value_or(0))) + "+1%");
}

TEST_F(EquipGemTest, ACardInsertsAFittingGemChangesAnotherAndRefusesAnotherShape) {
    // The card is built from its layout alone, with no picker window around it, so the callback
    // given to setPick stands in for the window's reaction.
    auto reader = kqTableViewHelper::create();
    ASSERT_TRUE(reader->loadLayoutFile("gemsSelCard"));
    auto card = kqGemsCard::create(reader->readLayoutNode().get());
    const Json hero = *g_Self->kHeroHandler->getHeroByTemplateId(kGemHero);
    const Json piece = gemPiece(5, 1001013, 30, Json::array({{{"HoleShape", 1}, {"TemplateId", 0}}}));
    // The card keeps a pointer to this pick. It must outlive the card's use, and assigning to it
    // further down changes the card's behaviour without another setPick.
    kqGemPick pick{{{"HoleShape", 1}, {"TemplateId", 0}}, hero, piece, 1, kqWnd::kGemInsert};
    int picked = 0;
    card->setPick(&pick, [&] { ++picked; });
    const Json square = stack(71, 3004001, 2), round = stack(72, 3005001, 1);
    card->refresh(&square);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->lbCount()->getString(), "2");
    EXPECT_TRUE(card->btnTouch()->isEnabled()) << "in an insert no card is greyed";
    card->btnTouchCallback();
    ASSERT_EQ(sentIds().back(), MSG_ID::EquipGemInsert_Req);
    // The gem is named by its item id in the bag, 71, and not by its template 3004001.
    EXPECT_EQ(lastSentMsg()["GemSlot"], 71);
    EXPECT_EQ(lastSentMsg()["HoleIndex"], 1);
    // The pick carries a hero, so the piece counts as worn: the bag type is the hero's equipment
    // and BagParam is the hero's template.
    EXPECT_EQ(lastSentMsg()["EquipSlot"],
              Json({{"BagType", EBagType::EBagType_HeroEquip}, {"BagParam", kGemHero}, {"ItemId", 5}}));
    EXPECT_EQ(picked, 1);

    card->refresh(&round);
    const size_t sent = sentIds().size();
    // The shape is checked on the tap. A gem of another shape gives a bubble put together from
    // three texts, and neither the request nor the callback follows.
    card->btnTouchCallback();
    EXPECT_EQ(bubble->infos.back(), getStringTable(500099) + getStringTable(600410) + getStringTable(500100));
    EXPECT_EQ(sentIds().size(), sent);
    EXPECT_EQ(picked, 1) << "the picker stays open";

    // The pick now has an empty hero, a filled hole and the change status. In a change, the card
    // whose template equals the gem already in the hole is disabled, as swapping it for itself
    // would alter nothing.
    pick = {{{"HoleShape", 1}, {"TemplateId", 3004001}}, Json(), piece, 1, kqWnd::kGemChange};
    card->refresh(&square);
    EXPECT_FALSE(card->btnTouch()->isEnabled()) << "the hole's own gem";
    const Json other = stack(73, 3004002, 1);
    card->refresh(&other);
    EXPECT_TRUE(card->btnTouch()->isEnabled());
    card->btnTouchCallback();
    ASSERT_EQ(sentIds().back(), MSG_ID::EquipGemChange_Req);
    // With no hero in the pick, the same piece is addressed through the normal bag.
    EXPECT_EQ(lastSentMsg()["EquipSlot"]["BagType"], EBagType::EBagType_NormalBag);
    // A null item means a cell with nothing to show, and the card hides itself.
    card->refresh(nullptr);
    EXPECT_FALSE(card->isVisible());
}

}  // namespace
