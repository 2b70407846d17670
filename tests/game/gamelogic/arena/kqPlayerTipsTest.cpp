// The hero card of a lineup (its stars, a missing record, its press tip) and the two player tips
// popups: the lineup they show, their taps, and where the fight tips land beside the tapped row.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamelogic/widgets/cell/kqArenaHeroItem.hpp"
#include "game/gamelogic/arena/kqArenaWnds.hpp"
#include "game/gamelogic/arena/kqPlayerTipsWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// One lineup entry as the server's answer carries it. The level doubles as a name tag: the tests
// give entries different levels and read them back to tell which entry ended up on which card. The
// lineup cases below count cells 1 to 9 as battle places and cells 10 to 12 as supports.
Json hero(int templateId, int cell, int stars, int level = 20) {
    return Json{{"FormationIndex", cell}, {"TemplateId", templateId}, {"Level", level}, {"Quality", 3}, {"Star", stars},
                {"FightValue", 1000}};
}

class ArenaHeroItemTest : public roletest::RoleTest {
protected:
    ArenaHeroItemTest() {
        card = kqArenaHeroItem::createFromLayout();
        card->setPosition({300, 200});
        scene->addChild(card.get(), 50);
    }
    ~ArenaHeroItemTest() override { card->removeFromParent(); }
    // Collects the visible stars in tag order, 1 to 5, so the first two elements can be compared
    // to see that the stars run from left to right. The layout must hold a child for each of these
    // tags.
    std::vector<engine::Node*> shownStars() const {
        std::vector<engine::Node*> shown;
        for (int i = 1; i <= 5; ++i)
            if (engine::Node* s = card->stars()->getChildByTag(i); s->isVisible()) shown.push_back(s);
        return shown;
    }
    // The tip may not exist before its first showing, so a null window counts as not shown.
    bool tipShown() const {
        kqBaseWnd* tip = scene->getWnd(kqWnd::CommomTip);
        return tip && tip->isShow();
    }
    engine::RefPtr<kqArenaHeroItem> card;
};

TEST_F(ArenaHeroItemTest, NoRecordHidesTheCardAndKeepsTheOldOneUntilARecordShowsItAgain) {
    const Json first = hero(1001, 1, 2, 33);
    card->refresh(&first);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->level()->getString(), "33");
    card->refresh(nullptr);
    EXPECT_FALSE(card->isVisible());
    // A null record only hides the card. The record of the last real refresh stays readable, here
    // the one with level 33.
    EXPECT_EQ(card->heroInfo(), first);
    const Json second = hero(1025, 2, 1, 7);
    card->refresh(&second);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->level()->getString(), "7");
    const rvHeroRecord* record = kqTables::get<kqHeroTable>().getRecord(1025);
    ASSERT_NE(record, nullptr);
    // Textures are compared by address, which works because the cache hands back the texture it
    // already holds for that icon path.
    EXPECT_EQ(card->head()->getTexture(), director()->getTextureCache()->addImage(record->getIconPath()).get());
}

TEST_F(ArenaHeroItemTest, TheShownStarsAreCentredOnTheMiddleStarsPlace) {
    // Read before the first refresh, so it is the place the layout gives the star and not one that
    // a refresh has set.
    const float centre = card->stars()->getChildByTag(3)->getPosition().x;
    for (int count : {0, 1, 3, 4, 5}) {
        const Json record = hero(1001, 1, count);
        card->refresh(&record);
        const std::vector<engine::Node*> shown = shownStars();
        ASSERT_EQ(shown.size(), static_cast<size_t>(count)) << count;
        // With no star shown there is no mean to take, and the division below would be by zero.
        if (shown.empty()) continue;
        float sum = 0;
        for (engine::Node* s : shown) sum += s->getPosition().x;
        // The mean is checked and not a single star, since with an even count such as 4 no star
        // has to stand on the centre itself.
        EXPECT_NEAR(sum / count, centre, 0.01) << count;
        if (count > 1) { EXPECT_GT(shown[1]->getPosition().x, shown[0]->getPosition().x); }
    }
}

TEST_F(ArenaHeroItemTest, AnUnknownTemplateShowsTheCardWithItsPreviousPicture) {
    const Json known = hero(1001, 1, 3, 40);
    card->refresh(&known);
    // Hides the card first, so its being visible afterwards is the doing of the unknown record.
    // Picture, level 40 and three stars must still be those of the known hero, not the 90 and 5
    // the unknown record brings.
    card->refresh(nullptr);
    engine::Texture* before = card->head()->getTexture();
    const Json unknown = hero(987654, 1, 5, 90);
    card->refresh(&unknown);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->head()->getTexture(), before);
    EXPECT_EQ(card->level()->getString(), "40");
    EXPECT_EQ(shownStars().size(), 3u);
}

TEST_F(ArenaHeroItemTest, PressingShowsTheHeroTipUntilReleaseAndWithTipsOffReleaseStillHidesIt) {
    const Json record = hero(1001, 1, 3);
    card->refresh(&record);
    const engine::Vec2 at = engine::testing::Harness::centerOf(card->btnTouch());
    h.touchDown(at);
    EXPECT_TRUE(tipShown());
    h.touchUp(at);
    EXPECT_FALSE(tipShown());

    card->setShowTips(false);
    h.touchDown(at);
    EXPECT_FALSE(tipShown());
    h.touchUp(at);
    // With tips off a press opens nothing, so the tip is opened by hand to give the release
    // something to hide.
    kqWnd::showHeroInfoCommonTip(*scene, &card->heroInfo());
    ASSERT_TRUE(tipShown());
    h.touchDown(at);
    h.touchUp(at);
    EXPECT_FALSE(tipShown());
}

// ---- the arena player tips ----------------------------------------------------------------------

class PlayerTipsTest : public roletest::RoleTest {
protected:
    static Json answer(const Json& heroes) {
        return Json{{"ArenaBaseInfo",
                     {{"PlayerId", 77}, {"RoleName", "Tào Tháo"}, {"Level", 45}, {"VipLevel", 6}, {"FightValue", 123456},
                      {"HeadIconId", 1}}},
                    {"FormationHeroInfo", {{"HeroList", heroes}}}};
    }
    kqPlayerArenaTipsWnd* open(const Json& heroes) {
        kqWnd::showArenaPlayerTips(*scene, answer(heroes));
        return scene->getWnd<kqPlayerArenaTipsWnd>(kqWnd::ArenaPlayerTips);
    }
    // Levels of the visible cards, in card order. A hidden card can still hold the level of an
    // earlier lineup, so visibility is checked before the text is read.
    static std::vector<int> shownLevels(const kqPlayerArenaTipsWnd& w) {
        std::vector<int> levels;
        for (const auto& card : w.heroitems())
            if (card->isVisible()) levels.push_back(std::stoi(card->level()->getString()));
        return levels;
    }
};

TEST_F(PlayerTipsTest, AtMostFiveBattleHeroesShowInTheAnswersOrderAndSupportsNever) {
    struct Case {
        const char* name;
        Json heroes;
        std::vector<int> levels;
    };
    // In the first case levels 99 and 98 sit in cells 10 and 11 and are dropped. The battle heroes
    // follow in cells 5, 1, 9, 2, 4 and 3, so the result 1 to 5 proves the answer's order and not
    // the cell order, and level 6 finds no card left.
    const Case cases[] = {
        {"supports skipped, the sixth battle hero left out",
         Json::array({hero(1001, 10, 1, 99), hero(1001, 5, 1, 1), hero(1025, 1, 2, 2), hero(1001, 11, 1, 98),
                      hero(1001, 9, 1, 3), hero(1001, 2, 1, 4), hero(1001, 4, 1, 5), hero(1001, 3, 1, 6)}),
         {1, 2, 3, 4, 5}},
        {"two battle heroes and a support", Json::array({hero(1001, 12, 1, 97), hero(1001, 7, 1, 8), hero(1001, 1, 1, 9)}),
         {8, 9}},
        {"supports only", Json::array({hero(1001, 10, 1, 1), hero(1001, 12, 1, 2)}), {}},
    };
    kqPlayerArenaTipsWnd* w = nullptr;
    // The cases refill one popup, from the fullest lineup to the empty one, so each later case
    // also proves that cards filled before are hidden again.
    for (const Case& c : cases) {
        w = open(c.heroes);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->heroitems().size(), 5u);
        EXPECT_EQ(shownLevels(*w), c.levels) << c.name;
    }
    EXPECT_TRUE(w->isShow());
    EXPECT_EQ(w->controls().name->getString(), "Tào Tháo");
    EXPECT_EQ(w->controls().level->getString(), "45");
    EXPECT_EQ(w->controls().power->getString(), "123456");
    ASSERT_NE(w->controls().vip, nullptr);
    EXPECT_EQ(w->controls().vip->getString(), "6");
    for (const auto& card : w->heroitems()) EXPECT_FLOAT_EQ(card->getScale(), kqPlayerArenaTipsWnd::kCardScale);
}

TEST_F(PlayerTipsTest, ThePanelPopsOpenAndATapInsideKeepsItWhileATapBesideClosesIt) {
    kqPlayerArenaTipsWnd* w = open(Json::array({hero(1001, 1, 1)}));
    ASSERT_NE(w, nullptr);
    // Must be read before a frame is stepped, while the panel still has the scale its opening
    // starts from.
    EXPECT_FLOAT_EQ(w->controls().panel->getScale(), kqPlayerTipsPanel::kPopScale);
    h.stepSeconds(0.2);
    EXPECT_NEAR(w->controls().panel->getScale(), 1.0, 0.001);
    h.tap(w->controls().panel->convertToWorldSpace({20, 20}));
    EXPECT_TRUE(w->isShow());
    h.tap({10, 10});
    EXPECT_FALSE(w->isShow());
    // The next opening refills the same popup.
    kqPlayerArenaTipsWnd* again = open(Json::array({hero(1001, 2, 1, 31)}));
    EXPECT_EQ(again, w);
    EXPECT_TRUE(w->isShow());
    EXPECT_EQ(shownLevels(*w), std::vector<int>{31});
}

// ---- the fight tips -----------------------------------------------------------------------------

TEST(FightTipsPlace, ThePanelFollowsTheTouchInsideTheRootAndSitsBesideTheAnchor) {
    struct Case {
        const char* name;
        engine::Vec2 touch, anchor;
        bool right;
        engine::Size screen;
        float letterbox;
        engine::Size panel;
        engine::Vec2 expected;
    };
    // The default screen is as large as the root, so touches convert one to one unless a case
    // changes the screen.
    const engine::Size root{1136, 640}, screen{1136, 640}, panel{300, 200};
    // The height follows the touch: 100 stays 100, while at 500 a panel 200 high would not fit
    // above and goes to 640 - 200 = 440. A panel 500 high fits neither above nor below 300 and
    // goes to 0. On the 1280 screen a touch at 400 becomes 400 * 640 / 1280 = 200, and a bar of 40
    // turns 100 into 60. Sideways, anchor 400 gives 250 or, on the right, 700.
    const Case cases[] = {
        {"low touch: at the touch", {10, 100}, {400, 0}, false, screen, 0, panel, {250, 100}},
        {"high touch: against the top edge", {10, 500}, {400, 0}, true, screen, 0, panel, {700, 440}},
        {"at the very top: never above it", {10, 639}, {400, 0}, false, screen, 0, panel, {250, 440}},
        {"taller than both sides: at the bottom", {10, 300}, {400, 0}, false, screen, 0, {300, 500}, {250, 0}},
        {"a screen twice as tall is scaled", {10, 400}, {400, 0}, false, {1136, 1280}, 0, panel, {250, 200}},
        {"the letterbox bar comes off", {10, 100}, {400, 0}, false, screen, 40, panel, {250, 60}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 at =
            kqPlayerFightTipsWnd::panelPosition(c.touch, c.anchor, c.right, c.screen, c.letterbox, root, c.panel);
        EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.name;
    }
}

TEST_F(PlayerTipsTest, FightTipsShowThePlayerAndLandBesideTheTappedPlace) {
    kqWnd::showFightPlayerTips(*scene, 1, "Lưu Bị", 52, 3, 98765);
    auto* w = scene->getWnd<kqPlayerFightTipsWnd>(kqWnd::FightPlayerTips);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isShow());
    EXPECT_EQ(w->controls().name->getString(), "Lưu Bị");
    EXPECT_EQ(w->controls().level->getString(), "52");
    EXPECT_EQ(w->controls().power->getString(), "98765");
    EXPECT_EQ(w->controls().vip->getString(), "3");
    // The positions expected below follow from these sizes, so a changed layout fails here first.
    EXPECT_FLOAT_EQ(w->rootSize().width, 1136);
    EXPECT_FLOAT_EQ(w->panelSize().width, 300);
    EXPECT_FLOAT_EQ(w->panelSize().height, 200);
    // The numbers match the first two placement cases although the touch's x and the anchor's y
    // differ: the place takes only its height from the touch and only its side position from the
    // anchor.
    w->refreshPos({900, 100}, {400, 300}, false);
    EXPECT_FLOAT_EQ(w->controls().panel->getPosition().x, 250);
    EXPECT_FLOAT_EQ(w->controls().panel->getPosition().y, 100);
    w->refreshPos({900, 500}, {400, 300}, true);
    EXPECT_FLOAT_EQ(w->controls().panel->getPosition().x, 700);
    EXPECT_FLOAT_EQ(w->controls().panel->getPosition().y, 440);
    // Lets the opening finish, so that the panel's own point (150, 100), the middle of its 300 by
    // 200, is converted at full scale.
    h.stepSeconds(0.2);
    h.tap(w->controls().panel->convertToWorldSpace({150, 100}));
    EXPECT_TRUE(w->isShow());
    h.tap({1100, 20});
    EXPECT_FALSE(w->isShow());
}

}  // namespace
