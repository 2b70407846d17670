// The equipment picker of a hero's slot over the shipped layouts, tables and texts: which
// pieces a slot lists for a hero's attack kind, where the separator row falls, what the panel
// shows, the level check of equipping, the request, and the answer that closes the picker.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/equip/kqEquipSelectWnd.hpp"
#include "game/gamelogic/equip/kqEquipText.hpp"
#include "game/gamelogic/widgets/cell/kqEmboitementItem.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "protocol/ERequestTypes.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// The first hero is offered magic-attack weapons and the second physical-attack ones. SetUp puts
// them at levels 10 and 30; the last test relies on the first being below 20.
constexpr int kSelectMagicHero = 21, kSelectPhysicHero = 1001;

// Makes an equipment record whose quality and subclass come from the item table, so the template
// must exist there. The subclass matters most, since it tells the slot a piece belongs to. Without
// the last argument the piece has no open hole.
Json piece(long long itemId, int templateId, int level, Json gems = Json::array()) {
    return {{"ItemId", itemId}, {"TemplateId", templateId}, {"Count", 1}, {"Level", level},
            {"Quality", static_cast<int>(kqModelTables::item(templateId)->quality.value_or(1))},
            {"ItemType", EItemType::EItemType_Equip},
            {"ItemSubType", static_cast<int>(kqModelTables::item(templateId)->subClass.value_or(0))},
            {"MainAttributeValue", 30}, {"GemListLen", gems.size()}, {"GemList", gems}};
}

class EquipSelectWndTest : public roletest::RoleTest {
protected:
    void SetUp() override {
        bubble = gametest::RecordingBubble::install();
        setHero(kSelectMagicHero, 10);
        setHero(kSelectPhysicHero, 30);
    }
    // A second call for the same id puts a new record in place of the old one, which the level
    // test uses to raise a hero while the picker is open.
    void setHero(int id, int level) {
        g_Self->kHeroHandler->setHeroData({{"TemplateId", id}, {"Level", level}, {"Star", 1}, {"Quality", 2},
                                           {"EquipData", {{"EquipCount", 0}, {"EquipDatas", Json::array()}}}});
    }
    void setBag(Json bag) { (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] = std::move(bag); }
    // Opens the picker for one slot of a hero and counts in closed how often its closing callback
    // runs. A further call gives the same window with new content, so a reference from an earlier
    // call then shows the newer slot.
    kqEquipSelectWnd& open(int hero, int slot) {
        kqEquipSelectWnd* wnd = nullptr;
        onWndStack([&](kqWndStack& stack) {
            wnd = dynamic_cast<kqEquipSelectWnd*>(kqWnd::showEquipSelect(stack, hero, slot, [this] { ++closed; }));
        });
        h.stepFrames(1);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // A missing label yields a text that matches no expectation, so the test fails with a message
    // instead of stopping on a null pointer.
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }
    gametest::RecordingBubble* bubble = nullptr;
    int closed = 0;
};

TEST_F(EquipSelectWndTest, AMagicHerosWeaponSlotListsMagicPiecesInBothSectionsArmourEveryPiece) {
    // 1001001 is a physical-attack sword, 1001003 and 1001004 magic-attack ones.
    setBag(Json::array({piece(1, 1001001, 1), piece(2, 1001003, 1), piece(3, 1001004, 1), piece(4, 1002001, 1)}));
    kqEquipSelectWnd& wnd = open(kSelectMagicHero, EEquipType::EEquipType_Weapon);
    // The list is flat, three entries to a row. Here pieces 2 and 3 take entries 0 and 1, a filler
    // takes 2, the separator's three markers take 3 to 5, and templates not held follow. The
    // physical sword and the armour in the bag are left out.
    const auto& list = wnd.listEquip();
    ASSERT_GE(list.size(), 6u);
    EXPECT_TRUE(list[0].owned() && list[1].owned());
    EXPECT_TRUE(list[2].isEmpty) << "a filler ends the owned row";
    // Separator rows count from 1 while line() counts from 0, so row 2 here is line(1) below.
    EXPECT_EQ(wnd.separatorRow(), 2);
    EXPECT_TRUE(list[3].isSpeartor && list[4].isSpeartor2 && list[5].isSpeartor3);
    int notOwned = 0;
    for (const auto& e : list) {
        // An owned entry carries its bag record and one not owned just a template. Fillers and
        // separator markers have neither, so they are skipped by the check for a template above 0.
        const int tid = e.owned() ? static_cast<int>(e.equip["TemplateId"]) : e.templateId;
        if (tid <= 0) continue;
        const rvItemRecord* r = kqModelTables::item(tid);
        ASSERT_TRUE(r);
        EXPECT_EQ(static_cast<int>(r->mainPropType.value_or(0)), EAttrType::EAttrType_MagicAttack) << tid;
        if (!e.owned()) {
            ++notOwned;
            EXPECT_NE(tid, 1001003) << "a template in the bag is not listed again";
        }
    }
    EXPECT_GT(notOwned, 0);
    // The last row is filled up as well, which keeps the list's size a multiple of three.
    EXPECT_EQ(list.size() % 3, 0u);
    EXPECT_TRUE(wnd.items()[0]->content()->isVisible());
    EXPECT_FALSE(wnd.items()[2]->isVisible()) << "a filler's cell is hidden";
    // The separator's line has a height of its own, so the rows of the list are not all equally
    // tall.
    EXPECT_FLOAT_EQ(wnd.line(1)->getContentSize().height, kqEquipSelectWnd::kSeparatorHeight);
    EXPECT_FLOAT_EQ(wnd.line(0)->getContentSize().height, kqEquipSelectWnd::kRowHeight);

    // Armour is not filtered by attack kind. The single owned piece and two fillers make up row
    // one, which again leaves the separator in row 2.
    kqEquipSelectWnd& armour = open(kSelectMagicHero, EEquipType::EEquipType_Armor);
    EXPECT_TRUE(armour.listEquip()[0].owned());
    EXPECT_EQ(armour.separatorRow(), 2);
    // The physical hero's weapon slot takes the physical sword instead.
    kqEquipSelectWnd& physic = open(kSelectPhysicHero, EEquipType::EEquipType_Weapon);
    EXPECT_EQ(physic.listEquip()[0].equip["TemplateId"], 1001001);
    // Of the three weapons held, just the physical sword suits this hero, so the fillers begin
    // right after it.
    EXPECT_TRUE(physic.listEquip()[1].isEmpty);
}

TEST_F(EquipSelectWndTest, WithNothingHeldTheSeparatorIsRowOneAndAPieceNotOwnedLeadsToWhereToObtain) {
    setBag(Json::array());
    kqEquipSelectWnd& wnd = open(kSelectPhysicHero, EEquipType::EEquipType_Cloak);
    // With no owned piece there is no owned row either. The separator's markers take entries 0 to
    // 2, and the first piece not held is entry 3.
    ASSERT_EQ(wnd.separatorRow(), 1);
    EXPECT_TRUE(wnd.listEquip()[0].isSpeartor);
    // The first cell of the row draws the separator for the whole line, and the cells beside it
    // stay hidden.
    EXPECT_TRUE(wnd.items()[0]->separator()->isVisible());
    EXPECT_FALSE(wnd.items()[1]->isVisible());
    ASSERT_GT(wnd.listEquip().size(), 3u);
    // Entry 3 is the first one behind the separator and thus a piece the player does not have. The
    // panel then offers the way to obtain it in place of equipping, and leaves out the gem block.
    kqEquipSelectItem& missing = *wnd.items()[3];
    missing.onTouch();
    kqEquipSelectedItemDetail& panel = *wnd.panelDetail();
    EXPECT_TRUE(panel.isShown());
    EXPECT_TRUE(panel.btnGetWay()->isVisible());
    EXPECT_FALSE(panel.btnEquip()->isVisible());
    EXPECT_FALSE(panel.gemBlock()->isVisible());
    // The mark belongs to the touched cell; its neighbour must not carry one.
    EXPECT_TRUE(missing.mark()->isVisible());
    EXPECT_FALSE(wnd.items()[4]->mark()->isVisible());
    // A piece not owned reads level 1 values: main value plus one growth.
    const rvItemRecord& r = *kqModelTables::item(missing.TemplateId());
    EXPECT_EQ(text(panel.lbMain()),
              getItemPropStr(static_cast<int>(r.mainPropType.value_or(0))) + "+" +
                  std::to_string(static_cast<int>(r.mainPropValue.value_or(0) + r.mainPropGrouth.value_or(0))));
}

TEST_F(EquipSelectWndTest, AMountReadsItsShareByLevelGemsLineByLineAndASetItsBonuses) {
    // The mount 1003001: base 0.01 and growth 0.0016 of the hero's attribute; at level 10, 2.6%.
    const Json gems = Json::array({{{"HoleShape", 1}, {"TemplateId", 3004001}}, {{"HoleShape", 2}, {"TemplateId", 0}}});
    setBag(Json::array({piece(1, 1003001, 10, gems), piece(2, 1110001, 1)}));
    kqEquipSelectWnd& wnd = open(kSelectPhysicHero, EEquipType::EEquipType_Mount);
    // The panel takes its content from the cell that is touched.
    wnd.items()[0]->onTouch();
    kqEquipSelectedItemDetail& panel = *wnd.panelDetail();
    const rvItemRecord& mount = *kqModelTables::item(1003001);
    EXPECT_EQ(text(panel.lbMain()), getItemPropStr(static_cast<int>(mount.mainPropType.value_or(0))) + "+2.6%");
    ASSERT_TRUE(panel.gemBlock()->isVisible());
    // The gem 3004001 gives a share (no fixed value): base plus growth as a percentage.
    const rvItemRecord& gem = *kqModelTables::item(3004001);
    // A gem's line has a blank before the plus sign, unlike the main attribute's line above.
    EXPECT_EQ(text(panel.gemLine(0)), getItemPropStr(static_cast<int>(gem.mainPropType.value_or(0))) + " +1%");
    EXPECT_FALSE(panel.gemLine(1)->isVisible()) << "an empty hole gives no line";
    EXPECT_FALSE(panel.setBlock()->isVisible()) << "the mount belongs to no set";

    // The picker is the same window, so the panel taken before this opening now shows the armour's
    // details.
    kqEquipSelectWnd& armour = open(kSelectPhysicHero, EEquipType::EEquipType_Armor);
    armour.items()[0]->onTouch();
    // Set 1001: [[1,9,70]] for two pieces: a flat bonus, two blanks after it.
    EXPECT_TRUE(panel.setBlock()->isVisible());
    // In the triple, 9 is the attribute whose text is looked up and 70 the amount, which gives
    // that text followed by +70. The blanks are part of the expected string.
    EXPECT_EQ(text(panel.setLine(0)), getItemPropStr(9) + "+70  ");
    // The set's four pieces, in its part order, over the panel's scroll area, shown from its top.
    const rvEmboitementRecord* set = kqTables::find<kqEmboitementTable>()->getRecord(1001);
    ASSERT_NE(set, nullptr);
    // The order of this array is what the panel's pieces are compared with, index by index. An
    // absent part would count as template 0.
    const std::optional<double> parts[] = {set->part1, set->part2, set->part3, set->part4};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(panel.setPiece(i), nullptr) << i;
        EXPECT_EQ(panel.setPiece(i)->templateId(), static_cast<int>(parts[i].value_or(0))) << i;
    }
    ASSERT_NE(panel.scroll(), nullptr);
    // The content is first moved away from its top, so the check after the next touch proves that
    // filling the panel scrolls it back.
    panel.scroll()->setContentOffset({0, 0});
    armour.items()[0]->onTouch();
    EXPECT_EQ(panel.scroll()->getContentOffset(), panel.scroll()->minContainerOffset());
    // The first argument picks how the amount reads: with 2 it is a share, so 0.05 becomes 5%,
    // with the same two blanks behind it as the flat bonus.
    EXPECT_EQ(kqEquipText::setBonus(2, 9, 0.05), getItemPropStr(9) + "+5%  ");
}

TEST_F(EquipSelectWndTest, AHeroBelowTheNeedIsToldTheLevelAnEquipSendsTheSwapAndItsAnswerClosesThePicker) {
    // The blue magic staff 1001011 needs level 20; the magic hero is at 10.
    setBag(Json::array({piece(77, 1001011, 1)}));
    kqEquipSelectWnd& wnd = open(kSelectMagicHero, EEquipType::EEquipType_Weapon);
    wnd.items()[0]->onTouch();
    kqEquipSelectedItemDetail& panel = *wnd.panelDetail();
    ASSERT_TRUE(panel.btnEquip()->isVisible());
    const size_t sentBefore = sentIds().size();
    // The button is offered although the hero is too low; the level is compared on the tap, 10
    // against a need of 20.
    h.tapNode(panel.btnEquip());
    h.stepFrames(1);
    ASSERT_FALSE(bubble->infos.empty());
    EXPECT_EQ(bubble->infos.back(), getStringTable(400497) + "20" + getStringTable(400405));
    EXPECT_EQ(sentIds().size(), sentBefore) << "nothing is sent";
    // A refusal leaves the panel open, and the second tap below depends on that.
    EXPECT_TRUE(panel.isShown());

    // The record changes under the open panel and nothing is refreshed, so the check has to read
    // the hero's level at the moment of the tap. 25 is above the need of 20.
    setHero(kSelectMagicHero, 25);
    h.tapNode(panel.btnEquip());
    h.stepFrames(1);
    ASSERT_EQ(sentIds().back(), MSG_ID::SwapEquip_Req);
    const Json sent = lastSentMsg();
    // The source names the piece by its bag item id. The destination is the hero's equipment, with
    // an ItemId of -1 as the hero wears nothing there.
    EXPECT_EQ(sent["SrcSlot"], Json({{"BagType", EBagType::EBagType_NormalBag}, {"BagParam", -1}, {"ItemId", 77}}));
    EXPECT_EQ(sent["DstSlot"], Json({{"BagType", EBagType::EBagType_HeroEquip}, {"BagParam", kSelectMagicHero}, {"ItemId", -1}}));
    EXPECT_FALSE(panel.isShown()) << "the panel hides at once";
    // Sending hides the panel alone. The window waits for the server, and the closing callback
    // must not have run yet.
    EXPECT_TRUE(wnd.isShow());
    EXPECT_EQ(closed, 0);

    // The answer brings the hero's record. It is what hides the picker and runs the callback
    // handed over in open(), exactly once.
    answer(MSG_ID::SwapEquip_Ack, {{"RetData", {{"HeroData", *g_Self->kHeroHandler->getHeroByTemplateId(kSelectMagicHero)}}}});
    h.stepFrames(1);
    EXPECT_FALSE(wnd.isShow());
    EXPECT_EQ(closed, 1) << "the hero detail gets its content back";
}

}  // namespace
