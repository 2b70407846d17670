// The hero detail window as a player meets it against the stand-in server: the hero button,
// the first card of the roster, an experience item fed to the next hero from the
// add-experience window, the right arrow on to the role's own hero, the worn mount's tip and
// its take-off, after which the slot is empty, the piece lies in the bag and the weapon
// slot's hint still shows the bag's weapon; the attribute tab filled from the stand-in's record
// and its explanation page; a skill raised from the hero's points, then from the books the
// upgrade popup asks for; and the popup's god-equipment layer raising a held god equipment's
// quality.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Touch.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/city/kqMainMenu.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/hero/kqAttrExplainWnd.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Detail.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Skill.hpp"
#include "game/gamelogic/hero/kqWndCommonWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_AddExp.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Base.hpp"
#include "game/gamelogic/hero/kqHeroEquipSlot.hpp"
#include "game/gamelogic/hero/kqHeroEquipSlotTips.hpp"
#include "game/gamelogic/hero/kqHeroWnd.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

class HeroDetailWindowTest : public e2etest::ClientServerTest {
protected:
    HeroDetailWindowTest() = default;
    explicit HeroDetailWindowTest(kqserver::GameServer::Options options) : ClientServerTest(std::move(options)) {}
    static kqHeroDetailWnd* detail() {
        return g_MainScene ? g_MainScene->getWnd<kqHeroDetailWnd>(kqWnd::HeroDetail) : nullptr;
    }
    static bool touchesOn() { return engine::Director::getInstance()->getTouchDispatcher()->isDispatchEvents(); }
    static kqHeroWnd* roster() { return g_MainScene ? g_MainScene->getWnd<kqHeroWnd>(kqWnd::Hero) : nullptr; }
    // The card of the first owned hero (fragments enough for a new hero come before it).
    static engine::Node* firstHeroCard() {
        for (const auto& card : roster()->list(EHeroTab::All)->items())
            if (!card->heroDesc().isFrag && card->heroDesc().heroTemplateId > 0) return card->button();
        return nullptr;
    }
};

TEST_F(HeroDetailWindowTest, TheFirstCardOpensTheHeroExperienceIsFedAndTakingOffTheMountPutsItInTheBag) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    ASSERT_TRUE(tapWhenShown([]() -> engine::Node* {
        kqMainWnd* city = g_MainScene->mainWnd();
        return city && city->mainMenu() ? city->mainMenu()->menuHero().get() : nullptr;
    }));
    ASSERT_TRUE(pumpUntil([] { return roster() && roster()->isShow(); }));
    // The first card, then the card of the role's own hero, which wears the fixture's pieces.
    ASSERT_TRUE(tapWhenShown(firstHeroCard));
    ASSERT_TRUE(pumpUntil([] { return detail() && detail()->isShow(); })) << lastBubble();
    ASSERT_TRUE(pumpUntil([&] { return requestsOf(MSG_ID::GetHeroData_Req) == 1; }));
    ASSERT_TRUE(pumpUntil(touchesOn));
    ASSERT_TRUE(tapWhenShown([] { return detail()->arrows()[3]; }));
    ASSERT_TRUE(pumpUntil([] { return detail()->hero().value("TemplateId", 0) == 1014 && touchesOn(); }));
    // Experience fed to the second hero (below the role's level): a tap on the first item of the
    // add-experience window.
    const int levelBefore = detail()->hero().value("Level", 0);
    const double expBefore = detail()->hero().value("Exp", 0.0);
    ASSERT_TRUE(pumpUntil(touchesOn));
    ASSERT_TRUE(tapWhenShown([] {
        return detail()
            ->layer()
            ->getChildByTag(kqHeroDetailWnd::kTagBase)
            ->getChildByTag(kqHeroDetailWnd_Base::kTagAddExp);
    }));
    auto feed = [] { return g_MainScene->getWnd<kqHeroDetailWnd_AddExp>(kqWnd::HeroAddExp); };
    ASSERT_TRUE(pumpUntil([&] { return feed() && feed()->isShow(); }));
    EXPECT_EQ(feed()->items()[0].countLabel->getString(), "20");
    ASSERT_TRUE(tapWhenShown([&] { return feed()->items()[0].button; }));
    ASSERT_TRUE(pumpUntil([&] { return feed()->items()[0].countLabel->getString() == "19"; })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::EatExp_Req), 1u);
    const double fed = detail()->hero().value("Level", 0) * 100000.0 + detail()->hero().value("Exp", 0.0);
    EXPECT_GT(fed, levelBefore * 100000.0 + expBefore) << "the hero took the item's experience";
    feed()->hide();
    h.stepFrames(1);
    for (int step = 0; step < 11 && detail()->hero().value("TemplateId", 0) != 1001; ++step) {
        // Touches wait for each full hero record the step asks for.
        ASSERT_TRUE(pumpUntil(touchesOn));
        ASSERT_TRUE(tapWhenShown([] { return detail()->arrows()[3]; }));
        h.stepFrames(1);
    }

    const int shown = detail()->hero().value("TemplateId", 0);
    ASSERT_EQ(shown, 1001) << "the right arrow reaches every hero";
    kqHeroEquipSlot& mount = *detail()->layerBase()->slots()[EEquipType::EEquipType_Mount - 1];
    ASSERT_EQ(mount.ItemTempalteId(), 1003001);
    EXPECT_TRUE(onScreen(detail()->layerBase()->slots()[EEquipType::EEquipType_Weapon - 1]->hint()))
        << "the bag's weapon fits the empty weapon slot";

    ASSERT_TRUE(pumpUntil([&] { return onScreen(mount.button()) && touchesOn(); }));
    const engine::Vec2 at = engine::testing::Harness::centerOf(mount.button());
    h.touchDown(at);
    h.touchUp(at);
    ASSERT_TRUE(onScreen(detail()->layerTips()->layer()));
    ASSERT_TRUE(tapWhenShown([] { return detail()->layerTips()->btnTakeOff(); }));
    ASSERT_TRUE(pumpUntil([&] { return mount.ItemTempalteId() == -1; })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::SwapEquip_Req), 1u);
    EXPECT_EQ(g_Self->kBagHandler->getItemCountByTemplateId(1003001), 1);
    EXPECT_FALSE(mount.badge()->isVisible());
}

TEST_F(HeroDetailWindowTest, TheAttributeTabShowsTheServersHeroAndOpensTheExplanation) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    ASSERT_TRUE(tapWhenShown([]() -> engine::Node* {
        kqMainWnd* city = g_MainScene->mainWnd();
        return city && city->mainMenu() ? city->mainMenu()->menuHero().get() : nullptr;
    }));
    ASSERT_TRUE(pumpUntil([] { return roster() && roster()->isShow(); }));
    ASSERT_TRUE(tapWhenShown(firstHeroCard));
    ASSERT_TRUE(pumpUntil([] { return detail() && detail()->isShow(); })) << lastBubble();
    ASSERT_TRUE(pumpUntil([&] { return requestsOf(MSG_ID::GetHeroData_Req) == 1 && touchesOn(); }));
    // The window opens on its attribute tab, filled from the record the stand-in sent.
    ASSERT_EQ(detail()->currTab(), EHeroDetailTab::Detail);
    auto* tab = dynamic_cast<kqHeroDetailWnd_Detail*>(detail()->panel(EHeroDetailTab::Detail));
    ASSERT_NE(tab, nullptr);
    const nlohmann::ordered_json& hero = detail()->hero();
    ASSERT_GT(hero.value("HP", 0.0), 0);
    EXPECT_EQ(tab->content()->value(4)->getString(), std::to_string(hero.value("HP", 0)));
    EXPECT_EQ(tab->content()->lineText(3), getStringTable(400489) + std::to_string(hero.value("HeroForce", 0)));

    ASSERT_TRUE(tapWhenShown([&] { return tab->content()->btnExplain(); }));
    auto page = [] { return g_MainScene->getWnd<kqAttrExplainWnd>(kqWnd::AttrExplain); };
    ASSERT_TRUE(pumpUntil([&] { return page() && page()->isShow(); }));
    ASSERT_TRUE(tapWhenShown([&] { return page()->btnClose(); }));
    ASSERT_TRUE(pumpUntil([&] { return !page()->isShow(); }));
    EXPECT_TRUE(detail()->isShow());
}

TEST_F(HeroDetailWindowTest, ASkillRisesFromThePointsThenFromTheBooksThePopupAsksFor) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    ASSERT_TRUE(tapWhenShown([]() -> engine::Node* {
        kqMainWnd* city = g_MainScene->mainWnd();
        return city && city->mainMenu() ? city->mainMenu()->menuHero().get() : nullptr;
    }));
    ASSERT_TRUE(pumpUntil([] { return roster() && roster()->isShow(); }));
    ASSERT_TRUE(tapWhenShown(firstHeroCard));
    ASSERT_TRUE(pumpUntil([] { return detail() && detail()->isShow(); })) << lastBubble();
    // On to the fixture's Sunjian, who holds his own skills, 7 points and level 1 of each.
    for (int step = 0; step < 11 && detail()->hero().value("TemplateId", 0) != 1029; ++step) {
        ASSERT_TRUE(pumpUntil(touchesOn));
        ASSERT_TRUE(tapWhenShown([] { return detail()->arrows()[3]; }));
        h.stepFrames(1);
    }
    ASSERT_EQ(detail()->hero().value("TemplateId", 0), 1029);
    ASSERT_TRUE(pumpUntil(touchesOn));
    ASSERT_TRUE(tapWhenShown([] {
        return detail()->layer()->getChildByTag(kqHeroDetailWnd::kTagTabButton + EHeroDetailTab::Skill - 1);
    }));
    ASSERT_TRUE(pumpUntil([] { return detail()->currTab() == EHeroDetailTab::Skill; }));
    auto* skills = dynamic_cast<kqHeroDetailWnd_Skill*>(detail()->panel(EHeroDetailTab::Skill));
    ASSERT_NE(skills, nullptr);
    auto level = [] { return detail()->hero().value("Skill0Level", 0); };
    ASSERT_EQ(level(), 1);

    // Level 2 costs 5 of the 7 points: raised from the points alone.
    ASSERT_TRUE(tapWhenShown([&] { return skills->slots()[0]->btnUpgrade(); }));
    ASSERT_TRUE(pumpUntil([&] { return level() == 2; })) << lastBubble();
    EXPECT_EQ(detail()->hero().value("SkillPoint", -1), 2);
    EXPECT_EQ(g_Self->kBagHandler->getItemCountByTemplateId(4009001), 3);

    // Level 3 costs 10: the 8 short are two books, which the popup asks and the server takes.
    ASSERT_TRUE(tapWhenShown([&] { return skills->slots()[0]->btnUpgrade(); }));
    auto popup = [] { return g_MainScene->getWnd<kqWndCommonWnd>(kqWnd::CommomWnd); };
    ASSERT_TRUE(pumpUntil([&] { return popup() && popup()->isShow(); })) << lastBubble();
    EXPECT_EQ(popup()->layerSkill()->number()->getString(), "2");
    ASSERT_TRUE(tapWhenShown([&] { return popup()->layerSkill()->btnUpgrade(); }));
    ASSERT_TRUE(pumpUntil([&] { return level() == 3; })) << lastBubble();
    EXPECT_FALSE(popup()->isShow());
    EXPECT_EQ(detail()->hero().value("SkillPoint", -1), 2);
    EXPECT_EQ(g_Self->kBagHandler->getItemCountByTemplateId(4009001), 1);
    EXPECT_EQ(requestsOf(MSG_ID::UpgradeSkill_Req), 2u);
}

// The stand-in's player whose second god equipment (quality 2) holds the four parts of its next
// grade, which the stand-in asks before it raises the grade.
class HeroGodGradeTest : public HeroDetailWindowTest {
protected:
    HeroGodGradeTest() : HeroDetailWindowTest(options()) {}
    ~HeroGodGradeTest() override { std::filesystem::remove(fixtureFile()); }
    static std::filesystem::path fixtureFile() {
        return std::filesystem::temp_directory_path() / ("kq-god-grade-" + std::to_string(::getpid()) + ".json");
    }
    static kqserver::GameServer::Options options() {
        nlohmann::ordered_json fixture = kqserver::loadFixture(kqserver::defaultFixturePath());
        for (auto& god : fixture["EnterGame"]["GodEquipsInfo"]["GodEquipList"])
            if (god.value("TemplateId", 0) == 2)
                for (int part = 1; part <= 4; ++part)
                    god["EquipPartsInfo"]["EquipPartList"].push_back({{"PartType", part}, {"TemplateId", 5001200 + part}});
        std::ofstream(fixtureFile()) << fixture.dump();
        kqserver::GameServer::Options o = defaultOptions();
        o.fixturePath = fixtureFile().string();
        return o;
    }
};

TEST_F(HeroGodGradeTest, TheUpgradePopupRaisesAHeldGodEquipmentsQualityForItsGold) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    const nlohmann::ordered_json* god = g_Self->kGodEquipHandler->getGodEquipData(2);
    ASSERT_NE(god, nullptr);
    ASSERT_EQ(god->value("Quality", 0), 2);
    kqWnd::showGodUpCommonWnd(*g_MainScene, *god);
    auto popup = [] { return g_MainScene->getWnd<kqWndCommonWnd>(kqWnd::CommomWnd); };
    ASSERT_TRUE(popup() && popup()->isShow());
    const std::optional<double> price = kqTables::get<kqGodEquipTable>().getRecord(2)->goldToLeaveGrade(2);
    ASSERT_TRUE(price.has_value());
    EXPECT_EQ(popup()->layerGodup()->number()->getString(), std::to_string(static_cast<long long>(*price)));
    EXPECT_FALSE(popup()->layerSkill()->layer()->isVisible());
    ASSERT_TRUE(tapWhenShown([&] { return popup()->layerGodup()->btnUpgrade(); }));
    ASSERT_TRUE(pumpUntil([] {
        const nlohmann::ordered_json* now = g_Self->kGodEquipHandler->getGodEquipData(2);
        return now && now->value("Quality", 0) == 3;
    })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::UpGodEquipQuality_Req), 1u);
    EXPECT_FALSE(popup()->isShow());
}

}  // namespace
