/*
 * Checks the skill tip and the hero template's skill cards that open it. The fixture makes one
 * skill record and a tip that belongs to no scene, and the first three tests call refresh with a
 * skill level, the record and a hero level, then read the labels, marks and sizes back. The last
 * two open the tip through a main scene held in g_MainScene. Since that scene is local to the
 * test, they put the fixture's scene back at the end.
 */
#include "game/gamelogic/widgets/tip/kqSkillDescTipsWnd.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamelogic/widgets/getway/kqHeroSkillCard.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"

using namespace engine;

namespace {

class SkillDescTipsTest : public playertest::PlayerTest {
protected:
    SkillDescTipsTest() {
        if (!isStringTableLoaded()) loadStringTable();
        director()->runWithScene(scene.get());
        h.stepFrames(1);
        skill.name = "Hỏa công";
        skill.descBase = "Đốt cháy một hàng địch.";
        // The array starts at 0 and levels start at 1, so entry i holds the text of level i + 1:
        // level 2 shows entry 1, "Cấp 2". Ten texts with a maximum of 5 leave texts beyond the
        // maximum that must not appear.
        for (int i = 0; i < 10; ++i) skill.descriptionLevel[i] = "Cấp " + std::to_string(i + 1);
        skill.maxLevel = 5;
        // The hero level needed to learn the skill. The cases with hero levels 9 and 10 stand on
        // either side of it.
        skill.upNeedHeroLvl[0] = 10;
        skill.skillClass = E_SKILL_CLASS::E_PASSI;
        skill.icon = "image/icon/item/item_1.jpg";
        wnd = kqSkillDescTipsWnd::create();
    }
    // The picture a sprite shows is the texture of that image.
    static bool shows(const Sprite* sprite, const std::string& image) {
        // Comparing pointers is enough, because the cache returns the texture it already holds for
        // an image and does not make a second one.
        return sprite->getTexture() == director()->getTextureCache()->addImage(image).get();
    }
    // Static so that shows(), which is static itself, can call it.
    static Director* director() { return Director::getInstance(); }

    kqSkillRecord skill;
    RefPtr<kqSkillDescTipsWnd> wnd;
};

TEST_F(SkillDescTipsTest, ALearnedSkillBelowItsMaximumShowsThisLevelAndTheNext) {
    ASSERT_TRUE(wnd && wnd->lbLevel() && wnd->scrollView() && wnd->lbNextDesc() && wnd->spriteUnlearned());
    wnd->refresh(2, skill, 20);
    EXPECT_EQ(wnd->lbName()->getString(), "Hỏa công");
    EXPECT_EQ(wnd->lbClass()->getString(), getStringTable(600308));
    EXPECT_EQ(wnd->lbDescBase()->getString(), skill.descBase);
    EXPECT_TRUE(wnd->nodeLevel()->isVisible());
    EXPECT_EQ(wnd->lbLevel()->getString(), "2");
    EXPECT_FLOAT_EQ(wnd->lbLevel()->getScale(), 0.5f);
    EXPECT_EQ(wnd->lbCurTitle()->getString(), getStringTable(400495));
    EXPECT_EQ(wnd->lbCurDesc()->getString(), "Cấp 2");
    EXPECT_TRUE(wnd->lbNextTitle()->isVisible());
    EXPECT_EQ(wnd->lbNextTitle()->getString(), getStringTable(400496));
    EXPECT_EQ(wnd->lbNextDesc()->getString(), "Cấp 3");
    EXPECT_FALSE(wnd->nodeMaxLevel()->isVisible());
    EXPECT_FALSE(wnd->spriteUnlearned()->isVisible());
    EXPECT_EQ(wnd->layerTip()->getPosition(), wnd->layerPoint());
    // Two empty strings would also compare equal, so the title checks mean something only if these
    // ids have text.
    for (int id : {400494, 400495, 400496}) EXPECT_FALSE(getStringTable(id).empty()) << id;
}

TEST_F(SkillDescTipsTest, TheMarksFollowTheLevelAndTheHeroLevel) {
    ASSERT_TRUE(wnd);
    // One row per situation, with the marks expected for it. An unlearnedImage of null means the
    // sprite's picture is not checked, and shift is how far the tip stands to the left of its
    // layerPoint.
    struct Case {
        int skillLevel, heroLevel;
        bool plate, maxMark, next, unlearned;
        const char* unlearnedImage;
        float shift;
    };
    for (const Case& c : {
             Case{5, 20, false, true, false, false, nullptr, 0},                       // at the maximum
             Case{0, 9, false, false, false, true, kqSkillDescTipsWnd::kUnlearnedImage, 0},  // too low to learn
             Case{0, 10, false, false, false, true, kqSkillDescTipsWnd::kLearnableImage, 0}, // high enough
             Case{0, 0, false, false, false, false, nullptr, 55},                     // a hero template's card
             Case{1, 20, true, false, true, false, nullptr, 0},
         }) {
        // One window serves all the cases, so refresh must set each mark both ways. The last case
        // follows the one shifted by 55 and has to bring the tip back to its usual place.
        wnd->refresh(c.skillLevel, skill, c.heroLevel);
        const std::string at = std::to_string(c.skillLevel) + "/" + std::to_string(c.heroLevel);
        EXPECT_EQ(wnd->nodeLevel()->isVisible(), c.plate) << at;
        EXPECT_EQ(wnd->nodeMaxLevel()->isVisible(), c.maxMark) << at;
        EXPECT_EQ(wnd->lbNextTitle()->isVisible(), c.next) << at;
        EXPECT_EQ(wnd->lbNextDesc()->isVisible(), c.next) << at;
        EXPECT_EQ(wnd->spriteUnlearned()->isVisible(), c.unlearned) << at;
        if (c.unlearnedImage) {
            EXPECT_TRUE(shows(wnd->spriteUnlearned(), c.unlearnedImage)) << at;
        }
        if (!c.next) {
            // The next level's text must be emptied as well as hidden when there is no next level
            // to show.
            EXPECT_EQ(wnd->lbNextDesc()->getString(), "") << at;
        }
        // Level 0 has its own title, string 400494, although the description under it is the first
        // level's.
        EXPECT_EQ(wnd->lbCurTitle()->getString(), getStringTable(c.skillLevel ? 400495 : 400494)) << at;
        // Level 0 shows the first level's text.
        EXPECT_EQ(wnd->lbCurDesc()->getString(), "Cấp " + std::to_string(std::max(1, c.skillLevel))) << at;
        EXPECT_EQ(wnd->layerTip()->getPosition(), wnd->layerPoint() - Vec2(c.shift, 0)) << at;
    }
}

TEST_F(SkillDescTipsTest, ALongDescriptionGrowsTheTipAndKeepsItsTopInView) {
    ASSERT_TRUE(wnd && wnd->spriteBg());
    wnd->refresh(2, skill, 20);
    const float shortBg = wnd->spriteBg()->getContentSize().height;
    const float shortText = wnd->layerDetail()->getContentSize().height;
    // The background is the text's height plus 130 for the rest of the tip, so a text 100 high
    // gives a background of 230.
    EXPECT_FLOAT_EQ(shortBg, 130 + shortText);
    EXPECT_FLOAT_EQ(wnd->spriteBg()->getContentSize().width, 420);
    // Makes sure that the first text fits the view, so that the second refresh really crosses from
    // fitting to scrolling.
    EXPECT_LT(shortText, 220);

    std::string longText;
    // Thirty sentences are enough to pass the view's height of 220 at the fixed text width of 380.
    for (int i = 0; i < 30; ++i) longText += "Gây sát thương lớn lên toàn bộ quân địch. ";
    skill.descBase = longText;
    wnd->refresh(2, skill, 20);
    const float longTextHeight = wnd->layerDetail()->getContentSize().height;
    EXPECT_GT(longTextHeight, 220);
    // The background grows by exactly as much as the text does. It is not stopped at the view's
    // height.
    EXPECT_FLOAT_EQ(wnd->spriteBg()->getContentSize().height - shortBg, longTextHeight - shortText);
    EXPECT_FLOAT_EQ(wnd->layerDetail()->getContentSize().width, 380);
    // The top of the text at the top of the 220-point view.
    EXPECT_FLOAT_EQ(wnd->scrollView()->getContentOffset().y, 220 - longTextHeight);
    // The base description is the topmost label, placed by its lower edge, with 5 points left
    // above it.
    EXPECT_FLOAT_EQ(wnd->lbDescBase()->getPositionY() + wnd->lbDescBase()->getContentSize().height + 5, longTextHeight);
}

TEST_F(SkillDescTipsTest, TheMainSceneOpensItModallyAndAnyTapClosesIt) {
    auto city = make<kqMainScene>();
    g_MainScene = city;
    kqWnd::showSkillDescTips(*city, 0, skill, 0);
    auto* tip = city->getWnd<kqSkillDescTipsWnd>(kqWnd::SkillDescTips);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isShow());
    EXPECT_NE(tip->modelLayer(), nullptr);
    EXPECT_EQ(tip->lbName()->getString(), "Hỏa công");
    ASSERT_NE(tip->btnTouchTest(), nullptr);
    // The event goes straight to the button because the director is still running the fixture's
    // scene and not this city, so a tap on the screen would not reach it.
    tip->btnTouchTest()->sendActionsForControlEvents(eventMask(ControlEvent::TouchUpInside));
    EXPECT_FALSE(tip->isShow());
    // Done before city goes out of scope, so the global again refers to the scene the fixture set
    // up.
    g_MainScene = scene;
}

// The skill cards of a hero template's five slots: slot n is the template's entry n-1.
TEST_F(SkillDescTipsTest, AHeroTemplatesSkillCardShowsItsSlotAndHoldsTheTipOpenWhileTouched) {
    config->put<kqSkillTable>();
    skill.icon = "image/icon/item/chiTuMa.jpg";
    // A record is added for 10010001 alone, yet slots 3 and 5 are expected to be visible as well:
    // the id in the slot decides that.
    config->edit<kqSkillTable>().records[10010001] = skill;
    // Both 0 and -1 mean an empty entry, which hides slots 2 and 4. The sixth entry has no slot
    // among the five and shows nowhere.
    hero(1001, 1).skillId = {10010001, 0, 10010003, -1, 10010005, 10010006};
    auto city = make<kqMainScene>();
    g_MainScene = city;
    // This test sends real touches, so the city has to be the running scene, unlike in the test
    // before.
    director()->replaceScene(city.get());
    h.stepSeconds(1);

    std::vector<RefPtr<kqHeroSkillCard>> cards;
    std::vector<bool> visible;
    for (int slot = 1; slot <= 5; ++slot) {
        // Each card gets its own copy of the item layout, read anew for every slot.
        auto card = kqHeroSkillCard::create(LayoutReader::create()->readNodeGraphFromFile("tb_item").get(), slot);
        ASSERT_TRUE(card && card->btnFrame() && card->spriteIcon()) << slot;
        card->refresh(1001);
        visible.push_back(card->layout()->isVisible());
        cards.push_back(card);
    }
    EXPECT_EQ(visible, (std::vector<bool>{true, false, true, false, true}));
    kqHeroSkillCard* first = cards[0].get();
    EXPECT_EQ(first->skillId(), 10010001);
    EXPECT_TRUE(shows(first->spriteIcon(), "image/icon/item/chiTuMa.jpg"));
    // A skill has no count.
    EXPECT_FALSE(first->layout()->getChildByTag(1)->getChildByTag(5)->isVisible());

    // Only the first card is put on the scene, as it alone is touched. The list above keeps its
    // own reference to it.
    city->addChild(first);
    first->setPosition(300, 300);
    // Taken after the card is placed, because the frame's world position depends on it.
    const Vec2 at = first->btnFrame()->convertToWorldSpace(
        {first->btnFrame()->getContentSize().width / 2, first->btnFrame()->getContentSize().height / 2});
    // Press and release are sent separately, since a whole tap would open and close the tip before
    // it could be examined.
    h.touchDown(at);
    auto* tip = city->getWnd<kqSkillDescTipsWnd>(kqWnd::SkillDescTips);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isShow());
    EXPECT_EQ(tip->lbName()->getString(), "Hỏa công");
    // The shift of 55 together with the hidden unlearned mark shows that the card opens the tip as
    // level 0 with hero level 0, the template case in the table above.
    EXPECT_EQ(tip->layerTip()->getPosition(), tip->layerPoint() - Vec2(55, 0));
    EXPECT_FALSE(tip->spriteUnlearned()->isVisible());
    h.touchUp(at);
    EXPECT_FALSE(tip->isShow());
    g_MainScene = scene;
}

}  // namespace
