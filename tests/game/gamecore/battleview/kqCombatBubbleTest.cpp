/*
 * Makes bubbles through hero HP changes and direct show calls, then inspects the nodes left on the
 * bubble layer: their picture, text, place and lifetime. Numbers are label nodes, status words and
 * marks are sprites, and a critical number or an energy gain is a plain node holding a picture and
 * a number. Status words are also recorded in the hero's view, which is how the tests see them
 * replaced, moved or dropped. Time passes only when a test steps it, so the checks on fades and
 * removals depend on the order of the steps before them.
 */
#include "game/gamecore/battleview/kqCombatBubbleLayer.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "tests/game/gamecore/battle/CombatFormulaTestSupport.hpp"

namespace {

using combattest::CombatFormulaTest;
using combattest::Values;

// A null node or one of another class gives an empty string, so an ends_with check on a file name
// fails instead of crashing.
std::string textureOf(const engine::Node* node) {
    if (auto* label = dynamic_cast<const engine::LabelAtlas*>(node)) return label->getTexture()->getKey();
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) return sprite->getTexture()->getKey();
    return "";
}

// Builds on the formula tests' battle, so a bubble can come from a real HP change as well as from
// a direct call.
class CombatBubbleTest : public CombatFormulaTest {
protected:
    // A hero with half its HP, so that heals show their whole amount.
    kqHero* halfHero(int side, int cell) {
        // With 500 of 1000 HP, a change of 250 either way ends at 750 or 250. Neither limit is
        // reached, so the number shown is the amount passed in.
        Values v;
        v.hp = 1000;
        kqHero* hero = addHero(side, cell, v);
        hero->setHp(500);
        return hero;
    }
    // An empty game data object with a newly made event manager and self role counts as the
    // prologue. The assert ends only this helper when it fails; the calling test goes on.
    void startPrologue() {
        g_GameData = std::make_shared<nlohmann::ordered_json>(nlohmann::ordered_json::object());
        g_GameEventMgr = createGameEventMgr();
        g_Self = createSelfRole();
        ASSERT_TRUE(kqCombatGlobal::isPrologueBattle());
    }
};

TEST_F(CombatBubbleTest, EveryKindHasAPictureAndTheFontsHaveTheirSizes) {
    auto* cache = director()->getTextureCache();
    // Max is itself a kind with a picture, so the loop includes it. A new kind without a loadable
    // image fails here with its number and path.
    for (int kind = 1; kind <= ECombatBubble::Max; ++kind) {
        EXPECT_TRUE(cache->addImage(ECombatBubbleTex(kind))) << "kind " << kind << " " << ECombatBubbleTex(kind);
    }
    // Kinds outside the range give an empty path, both the unknown one and the first one past Max.
    EXPECT_EQ(ECombatBubbleTex(ECombatBubble::Unknown), "");
    EXPECT_EQ(ECombatBubbleTex(ECombatBubble::Max + 1), "");
    // The combined stat words show the word of their first half.
    for (auto [kind, image] : {std::pair{ECombatBubble::PhysicAttackUpPhysicDefendUp, "attack_up.png"},
                               std::pair{ECombatBubble::PhysicDefendDownMagicDefendDown, "defend_down.png"},
                               std::pair{ECombatBubble::MagicAttackDownPhysicDefendDown, "attack_down.png"},
                               std::pair{ECombatBubble::JianMian, "jianmian.png"}}) {
        EXPECT_EQ(ECombatBubbleTex(kind), std::string("image/combat/bubble/") + image);
    }
    // A glyph is a fifteenth of the font's width, so the pictures must have the sizes the fonts use.
    for (int kind = ECombatBubble::SelfAddHp; kind <= ECombatBubble::EnemyViolentDecHp; ++kind) {
        // The kinds from SelfAddHp to EnemyViolentDecHp must stay consecutive number kinds,
        // because each value in between is checked as a digit font.
        const std::string path = ECombatBubbleTex(kind);
        engine::RefPtr<engine::Texture> texture = cache->addImage(path);
        ASSERT_TRUE(texture) << path;
        const kqSize font = kqCombatBubble::getNumTexSize(path);
        EXPECT_EQ(texture->getPixelsWide(), font.width) << path;
        EXPECT_EQ(texture->getPixelsHigh(), font.height) << path;
        // The font's file name decides its size: "_bj_" marks the critical digits. 390 / 15 gives
        // glyphs 26 wide and 300 / 15 gives 20, the item widths the label tests below expect.
        const bool violent = path.find("_bj_") != std::string::npos;
        EXPECT_EQ(font.width, violent ? 390 : 300);
        EXPECT_EQ(font.height, violent ? 42 : 32);
        // Only the critical kinds have a word, and it loads.
        const std::string word = kqCombatBubble::getVolientTexPath(kind);
        EXPECT_EQ(word.empty(), !violent) << kind;
        if (violent) {
            EXPECT_TRUE(cache->addImage(word)) << word;
        }
    }
    // The energy path has no critical mark, so it gets the plain font's width. The pictures of the
    // energy bubble are only checked for loading.
    EXPECT_EQ(kqCombatBubble::getNumTexSize("image/combat/bubble/energy.png").width, 300);
    EXPECT_TRUE(cache->addImage("image/combat/bubble/energy.png"));
    EXPECT_TRUE(cache->addImage("image/combat/bubble/skillbg.png"));
}

TEST_F(CombatBubbleTest, HpChangesShowTheirNumberInTheSidesColour) {
    struct Case {
        int side;
        double amount;
        const char* text;
        const char* font;
    };
    // Side and sign together choose the font, so the four rows cover both sides with a gain and a
    // loss.
    const Case cases[] = {
        {ForceType::Left, 250, "+250", "self_pj_green.png"},
        {ForceType::Right, -250, "-250", "enemy_pj_orange.png"},
        {ForceType::Left, -250, "-250", "self_pj_red.png"},
        {ForceType::Right, 250, "+250", "enemy_pj_blue.png"},
    };
    for (const Case& c : cases) {
        // Without this the labels of the previous case would still be on the layer and the count
        // of one would fail.
        g_CombatBubble->clear();
        kqHero* hero = halfHero(c.side, 5);
        hero->addAndDecHp(c.amount);
        const auto labels = numberLabels();
        ASSERT_EQ(labels.size(), 1u) << c.text;
        EXPECT_EQ(labels[0]->getString(), c.text);
        EXPECT_TRUE(textureOf(labels[0]).ends_with(c.font)) << textureOf(labels[0]);
        EXPECT_EQ(labels[0]->getItemWidth(), 20);
        EXPECT_EQ(labels[0]->getItemHeight(), 32);
        EXPECT_EQ(labels[0]->getPosition().x, hero->getPositionX());
        EXPECT_EQ(labels[0]->getPosition().y, hero->getPositionY() + hero->getCombatBubbleNumHeight());
        // The hero is freed while the list still holds it; pop_back then drops it, so the next
        // case starts without a hero left in cell 5.
        hero->free();
        system->heroes.pop_back();
    }
}

TEST_F(CombatBubbleTest, ACriticalLossPopsWithItsWordInTheCriticalDigits) {
    kqHero* hero = halfHero(ForceType::Left, 1);
    const double delay = 0.5;
    // Called directly, so the hero's HP stays at 500 and only the drawing is tested. The last
    // three arguments are the amount, the delay and the duration.
    g_CombatBubble->showBubble(hero, ECombatBubble::SelfViolentDecHp, -250, delay, 0);
    const auto pairs = bubbles("Node");
    ASSERT_EQ(pairs.size(), 1u);
    engine::RefPtr<engine::Node> pair = pairs[0];  // held past its removal
    ASSERT_EQ(pair->getChildrenCount(), 2u);
    // The order of the children matters: the word comes first and the number second, since the
    // number is placed from the word's width.
    auto* word = dynamic_cast<engine::Sprite*>(pair->getChildren()[0].get());
    auto* number = dynamic_cast<engine::LabelAtlas*>(pair->getChildren()[1].get());
    ASSERT_TRUE(word && number);
    EXPECT_TRUE(textureOf(word).ends_with("bj_selfdechp.png"));
    EXPECT_TRUE(textureOf(number).ends_with("self_bj_red.png"));
    EXPECT_EQ(number->getString(), "-250");
    EXPECT_EQ(number->getItemWidth(), 26);
    EXPECT_EQ(number->getItemHeight(), 42);
    // The number stands 3 to the right of the word; the pair is centred on the hero.
    EXPECT_EQ(number->getPositionX(), word->getContentSize().width + 3);
    EXPECT_EQ(pair->getPositionX(), hero->getPositionX());
    // The pair's x is its middle, so word and number together are centred whatever their widths.
    EXPECT_EQ(pair->getAnchorPoint().x, 0.5f);

    // The checks keep a few frames away from each change. The steps reach 0.5 s less two frames
    // (not yet popped), 0.6 s (full size), 1.325 s less four frames (still on the layer) and 1.325
    // s (gone).
    const double frame = director()->getAnimationInterval();
    h.stepSeconds(delay - 2 * frame);
    EXPECT_EQ(pair->getScale(), 0);
    h.stepSeconds(0.1 + 2 * frame);
    EXPECT_EQ(pair->getScale(), 1);
    EXPECT_EQ(pair->getOpacity(), 255);
    // 0.1 s to pop, 0.4 s held, 0.2 s up and 0.125 s away: 0.825 s after the delay.
    h.stepSeconds(0.825 - 0.1 - 4 * frame);
    EXPECT_TRUE(pair->getParent());
    h.stepSeconds(4 * frame);
    EXPECT_FALSE(pair->getParent());
}

TEST_F(CombatBubbleTest, AChangeSplitIntoHitsShowsEachThreeTenthsLaterAndNearby) {
    Values v;
    v.hp = 1000;
    kqHero* hero = addHero(ForceType::Left, 2, v);
    const int64_t seed = 777;
    kqCombatFormula::setRandomSeed(seed);
    // 1000 - 350.2 is 649.8, and HP keeps the whole part, 649. The real loss is therefore 351, and
    // the three labels must add up to that and not to 350.
    hero->addAndDecHp(-350.2, false, 3);
    EXPECT_EQ(hero->state().hp(), 649);
    // Picture draws never move the battle generator.
    EXPECT_EQ(drawsSince(seed), 0);

    const auto labels = numberLabels();
    ASSERT_EQ(labels.size(), 3u);
    int sum = 0;
    // The labels carry their own minus sign, which stoi reads, so the sum is negative.
    for (engine::LabelAtlas* label : labels) sum += std::stoi(label->getString());
    EXPECT_EQ(sum, -351);
    // The first hit stands over the hero; the later ones up to 15 to either side.
    EXPECT_EQ(labels[0]->getPositionX(), hero->getPositionX());
    for (int i = 1; i < 3; ++i) EXPECT_LE(std::abs(labels[i]->getPositionX() - hero->getPositionX()), 15);

    // They fade in from 0.1, 0.4 and 0.7 s.
    for (auto [seconds, shown] : {std::pair{0.2, 1}, std::pair{0.3, 2}, std::pair{0.3, 3}}) {
        // The clock stands at 0.2, 0.5 and 0.8 s, each 0.1 s after one label starts and 0.2 s
        // before the next would, so one, two and then three labels are visible.
        h.stepSeconds(seconds);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(labels[i]->getOpacity() > 0, i < shown) << "label " << i << " of " << shown;
        }
    }
}

TEST_F(CombatBubbleTest, TheSameSeedGivesTheSameJitter) {
    auto offsets = [this]() {
        // Seeding again before each run is what makes the two lists comparable.
        kqCombatFormula::setRandomSeed(31);
        g_CombatBubble->clear();
        kqHero* hero = system->heroes.front().get();
        // Back to 1000 first, so that both runs lose the same 600 and end at 400. Without it the
        // second run would start from 400 and could not lose the full amount.
        hero->setHp(hero->state().maxHp());
        hero->addAndDecHp(-600, false, 5);
        std::vector<float> xs;
        for (engine::LabelAtlas* label : numberLabels()) xs.push_back(label->getPositionX());
        return xs;
    };
    Values v;
    v.hp = 1000;
    addHero(ForceType::Right, 4, v);
    const auto first = offsets();
    ASSERT_EQ(first.size(), 5u);
    // Compared exactly, without a tolerance: the same seed must give identical positions for all
    // five hits.
    EXPECT_EQ(offsets(), first);
}

TEST_F(CombatBubbleTest, OneStatusWordAtATimeAndItFollowsItsHero) {
    kqHero* hero = halfHero(ForceType::Left, 3);
    g_CombatBubble->showBubble(hero, ECombatBubble::CtrlHunmi, 0, 0, 1);
    ASSERT_EQ(kqHeroView::of(hero)->bubbleNodes.size(), 1u);
    // Held so that its parent can still be asked after the next word has pushed it off the layer.
    engine::RefPtr<engine::Node> first = kqHeroView::of(hero)->bubbleNodes[0].nodeBubble;
    EXPECT_TRUE(textureOf(first.get()).ends_with("ctrl_hunmi.png"));
    EXPECT_EQ(first->getScale(), 0.7f);
    EXPECT_EQ(first->getPositionY(), hero->getPositionY() + hero->getCombatBubbleTextHeight());
    // A number is shown beside the word to prove that the two kinds are handled apart: it neither
    // replaces the word nor follows the hero.
    hero->addAndDecHp(100);
    engine::LabelAtlas* number = numberLabels().at(0);
    const float numberX = number->getPositionX();

    h.stepSeconds(0.05);  // still fading in
    // The new word takes the old one's place at once, even in the middle of its fade, and the
    // hero's view keeps one entry.
    g_CombatBubble->showBubble(hero, ECombatBubble::MpUp, 0, 0, 1);
    EXPECT_FALSE(first->getParent());
    ASSERT_EQ(kqHeroView::of(hero)->bubbleNodes.size(), 1u);
    EXPECT_EQ(kqHeroView::of(hero)->bubbleNodes[0].bubbleType, ECombatBubble::MpUp);

    hero->setPositionX(hero->getPositionX() + 200);
    // A step of zero time is enough to move the word to its hero; the number stays where it was
    // made.
    g_CombatBubble->update(0);
    EXPECT_EQ(kqHeroView::of(hero)->bubbleNodes[0].nodeBubble->getPositionX(), hero->getPositionX());
    EXPECT_EQ(number->getPositionX(), numberX);

    // Shown for the delay, 0.2 s in, the duration and 0.3 s out, then gone.
    h.stepSeconds(1.6);
    // Here the life is 0 + 0.2 + 1 + 0.3 = 1.5 s, so 1.6 s is just past it. The hero's entry still
    // holds the node after it has left the layer.
    EXPECT_FALSE(kqHeroView::of(hero)->bubbleNodes[0].nodeBubble->getParent());
}

TEST_F(CombatBubbleTest, ThePrologueIsSilentUntilTheFightButShowsDeathAndRevival) {
    startPrologue();
    kqHero* hero = halfHero(ForceType::Left, 1);
    // In the prologue this flag alone decides whether words and numbers appear; the same heal that
    // shows nothing now shows one label once it is true.
    system->fighting = false;
    g_CombatBubble->showBubble(hero, ECombatBubble::CtrlHunmi, 0, 0, 1);
    g_CombatBubble->showBubble(hero, ECombatBubble::SelfAddHp, 100, 0, 0);
    EXPECT_TRUE(bubbles("Sprite").empty());
    EXPECT_TRUE(numberLabels().empty());

    g_CombatBubble->showDiedBubble(hero, 1);
    g_CombatBubble->showReviveBubble(hero, 0);
    EXPECT_EQ(bubbles("Sprite").size(), 2u);
    // The marks are not status words: they do not follow the hero.
    EXPECT_TRUE(kqHeroView::of(hero)->bubbleNodes.empty());

    system->fighting = true;
    g_CombatBubble->showBubble(hero, ECombatBubble::SelfAddHp, 100, 0, 0);
    EXPECT_EQ(numberLabels().size(), 1u);
}

TEST_F(CombatBubbleTest, WithBubblesLoweredOnlyTheEnergyAndTheMarksShow) {
    kqHero* hero = halfHero(ForceType::Right, 1);
    g_ShowBubble = false;
    g_CombatBubble->showBubble(hero, ECombatBubble::EnemyDecHp, -10, 0, 0);
    g_CombatBubble->showBubble(hero, ECombatBubble::Block, 0, 0, 1);
    EXPECT_TRUE(numberLabels().empty());
    EXPECT_TRUE(bubbles("Sprite").empty());
    // A word that is not shown must not be recorded either, or the hero's view would hold an entry
    // for nothing.
    EXPECT_TRUE(kqHeroView::of(hero)->bubbleNodes.empty());

    // The energy bubble ignores the switch and takes a position instead of a hero. Its picture is
    // the first child and its number the second.
    g_CombatBubble->showEnergyBubble({300, 200}, 30, 0);
    const auto pairs = bubbles("Node");
    ASSERT_EQ(pairs.size(), 1u);
    auto* number = dynamic_cast<engine::LabelAtlas*>(pairs[0]->getChildren().at(1).get());
    ASSERT_TRUE(number);
    EXPECT_EQ(number->getString(), "+30");
    EXPECT_TRUE(textureOf(number).ends_with("self_pj_green.png"));
    EXPECT_TRUE(textureOf(pairs[0]->getChildren().at(0).get()).ends_with("energy.png"));
    EXPECT_EQ(pairs[0]->getPosition(), engine::Vec2(300, 200));
}

TEST_F(CombatBubbleTest, TheDiedMarkRisesAndClearsTheHerosWord) {
    kqHero* hero = halfHero(ForceType::Left, 6);
    g_CombatBubble->showBubble(hero, ECombatBubble::DebuffGuDu, 0, 0, 1);
    // Held, since the died mark removes the word and its entry in the hero's view.
    engine::RefPtr<engine::Node> word = kqHeroView::of(hero)->bubbleNodes.at(0).nodeBubble;
    g_CombatBubble->showDiedBubble(hero, 1);
    EXPECT_FALSE(word->getParent());
    EXPECT_TRUE(kqHeroView::of(hero)->bubbleNodes.empty());
    const auto marks = bubbles("Sprite");
    ASSERT_EQ(marks.size(), 1u);
    engine::RefPtr<engine::Node> mark = marks[0];  // held past its removal
    EXPECT_TRUE(textureOf(mark.get()).ends_with("died.png"));
    const float startY = mark->getPositionY();
    // Held for the delay, then 60 up over 2 s.
    h.stepSeconds(3.0);
    // The 3.0 s are the 1 s delay and the 2 s rise; half a unit is allowed for the frame steps.
    // The mark is gone within another 0.4 s.
    EXPECT_NEAR(mark->getPositionY(), startY + 60, 0.5);
    h.stepSeconds(0.4);
    EXPECT_FALSE(mark->getParent());
}

TEST_F(CombatBubbleTest, ClearEmptiesTheLayerButKeepsIt) {
    kqHero* hero = halfHero(ForceType::Left, 1);
    hero->addAndDecHp(50);
    // A child the bubble code did not make goes too: clear removes whatever is on the layer.
    auto own = engine::Node::create();
    combatBubbleLayer()->addChild(own.get());
    engine::Node* layer = combatBubbleLayer();
    g_CombatBubble->clear();
    EXPECT_TRUE(layer->getChildren().empty());
    EXPECT_FALSE(own->getParent());
    EXPECT_EQ(layer->getParent(), scene.get());
    // The same layer must come back afterwards, so a pointer taken before clear stays usable.
    EXPECT_EQ(combatBubbleLayer(), layer);
}

// The layer is the screen's: a battle no screen watches never makes it, whatever it shows;
// the first bubble of a watched battle (or a screen's ask) does, once.
TEST_F(CombatBubbleTest, TheLayerIsMadeOnlyForAScreen) {
    kqHero* hero = halfHero(ForceType::Left, 1);
    kqCombatBubble* shown = g_CombatBubble;
    // A newly made object has no layer yet, which the first half of the test needs. The old one is
    // kept aside and put back at the end.
    g_CombatBubble = kqCombatBubble::create();
    system->watched = false;
    // Counted after the hero is made, so nodes made for the hero cannot disturb the comparison.
    const size_t nodes = engine::Node::madeCount();
    hero->addAndDecHp(-50);
    g_CombatBubble->showBubble(hero, ECombatBubble::Dodge, 0, 0, 1);
    g_CombatBubble->showDiedBubble(hero, 0);
    g_CombatBubble->showEnergyBubble({100, 100}, 5, 0);
    // Clear must also cope with a layer that was never made, and must not make one.
    g_CombatBubble->clear();
    EXPECT_EQ(madeBubbleLayer(), nullptr);
    EXPECT_EQ(engine::Node::madeCount(), nodes);
    system->watched = true;
    g_CombatBubble->showDiedBubble(hero, 0);
    engine::Node* layer = madeBubbleLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getChildren().size(), 1u);
    EXPECT_EQ(combatBubbleLayer(), layer);
    // The global is the only pointer to the temporary object, so it is deleted before the old one
    // is put back.
    delete g_CombatBubble;
    g_CombatBubble = shown;
}

// A gain gets a plus, a loss keeps its minus and zero has no sign. Whole amounts are written
// without decimals.
TEST_F(CombatBubbleTest, NumberText) {
    for (auto [value, text] : {std::pair{250.0, "+250"}, std::pair{-250.0, "-250"}, std::pair{0.0, "0"},
                               std::pair{1.0, "+1"}}) {
        EXPECT_EQ(kqCombatBubble::numberText(value), text);
    }
}

}  // namespace
