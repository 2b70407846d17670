/*
 * Builds reward cells on a hand-made node tree and checks what each refresh leaves on them: name
 * or count text, marks, glow and visibility. The fixture fills the item and hero tables and points
 * the cells' shared tip handlers at its own vector and counter, so a touch can be followed from
 * the frame button to the recorded type, id and point. The trial award tests extend that fixture
 * with entries of chosen quality and pass awards as JSON. Many tests refresh one cell several
 * times in a set order, because a value left over from the previous award is what they look for.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Scene.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "engine/Skeleton.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "game/gamelogic/widgets/cell/kqHeroTrial_RewItem.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/widgets/cell/kqTbItem.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

using namespace engine;

namespace {

// A cell layout as the windows read it: a root whose child tagged 1 holds the controls
// tagged 1 (frame button), 2 (icon), then, by cell kind, labels and marks.
RefPtr<Node> cellLayout(bool nameLine) {
    // The children are handed over as raw pointers from temporaries that end with their statement,
    // so it is the parent's own reference that keeps them alive after this function returns the
    // root.
    auto root = Node::create();
    auto content = Node::create();
    // The height of 100 is read back later as the height of a kqRewardSingleItem, while
    // kqForceAwardItem reports a width of 110, not the 96 given here.
    content->setContentSize({96, 100});
    root->addChild(content.get(), 0, 1);
    auto button = ControlButton::create();
    button->setPreferredSize({96, 96});
    // Anchored at its lower left corner, the button covers 0 to 96 on both axes of the content. A
    // cell placed at (200, 100) is therefore hit by a touch at (240, 140), 40 units in from each
    // edge.
    button->setAnchorPoint({0, 0});
    content->addChild(button.get(), 0, 1);
    content->addChild(Sprite::create().get(), 0, 2);
    // Tag 3 is a label in one layout and a plain node in the other, where the label has tag 5. A
    // cell must be built from the layout of its own kind: kqForceAwardItem takes the name line,
    // the other cells here take the second form.
    if (nameLine) {
        content->addChild(Label::create().get(), 0, 3);
    } else {
        content->addChild(Node::create().get(), 0, 3);
        content->addChild(Node::create().get(), 0, 4);
        content->addChild(Label::create().get(), 0, 5);
        content->addChild(Node::create().get(), 0, 6);
    }
    return root;
}

// Shared state of the cell tests: table entries with known names, and a record of the tip calls
// the cells make.
class RewardCellsTest : public playertest::PlayerTest {
protected:
    RewardCellsTest() {
        if (!isStringTableLoaded()) loadStringTable();
        // Id 999 gets no entry here, and the name-line test relies on that for its awards without
        // a name.
        item(201, 1, 1, 3).name = "Sword";
        item(202, 1, 1, 2).name = "Shield";
        hero(101, 1).name = "Guan Yu";
        // The handlers are static, so they serve all cells at once, and they capture this fixture.
        // They have to be taken off again before the fixture dies, or a later touch would call
        // into a destroyed object.
        kqAwardCell::setAwardTipHandlers(
            [this](int type, int id, Vec2 p) { shown.push_back({type, id, p}); }, [this] { ++hidden; });
    }
    ~RewardCellsTest() override { kqAwardCell::setAwardTipHandlers(nullptr, nullptr); }

    // Suffix for a count shortened by ten thousands: 30000 is shown as 3 followed by this text.
    // Reading it from the string table keeps the expectations independent of its wording.
    static std::string unit() { return getStringTable(600506); }

    struct Tip {
        int type, id;
        Vec2 point;
    };
    // One entry per call of the show handler, in call order; the counter below does the same for
    // the hide handler.
    std::vector<Tip> shown;
    int hidden = 0;
};

TEST_F(RewardCellsTest, ForceAwardItemNameLine) {
    auto cell = kqForceAwardItem::create(cellLayout(true).get());
    ASSERT_TRUE(cell && cell->lbName() && cell->btnFrame() && cell->spriteIcon());
    EXPECT_EQ(cell->getContentSize().width, 110);
    struct Case {
        int type, id;
        double count;
        std::string name;
    };
    // A count of 1 adds no suffix, a hero's count of 2 is left out, and 30000 is shortened. An
    // unknown id has an empty name but keeps its count, which leaves the leading space in " X5".
    const std::vector<Case> cases = {
        {EAwardType_Item, 201, 1, "Sword"},
        {EAwardType_Item, 201, 3, "Sword X3"},
        {EAwardType_Hero, 101, 2, "Guan Yu"},
        {EAwardType_ItemFrag, 202, 30000, "Shield X3" + unit()},
        {EAwardType_Item, 999, 5, " X5"},
        {EAwardType_Item, 999, 1, ""},
    };
    for (const Case& c : cases) {
        // One cell takes all the rows in turn, so the last row also proves that " X5" from the row
        // before is cleared.
        cell->refresh(c.type, c.id, c.count);
        EXPECT_EQ(cell->lbName()->getString(), c.name) << c.type << "/" << c.id << "/" << c.count;
        EXPECT_EQ(cell->awardType(), c.type);
        EXPECT_EQ(cell->awardId(), c.id);
    }
}

TEST_F(RewardCellsTest, CreateWithoutLayoutGivesNothing) {
    // A missing layout must give a null result that the caller can test, not a half-built cell.
    EXPECT_FALSE(kqForceAwardItem::create(nullptr));
    EXPECT_FALSE(kqRewardSingleItem::create(nullptr));
    EXPECT_FALSE(kqTbItem::create(nullptr));
}

TEST_F(RewardCellsTest, ForceAwardItemTipSwitchIsKeptUntilGivenAgain) {
    auto cell = kqForceAwardItem::create(cellLayout(true).get());
    // The last argument switches tips off. The next refresh omits it, and the cell must keep the
    // earlier false and not fall back to a default of true.
    cell->refresh(EAwardType_Item, 201, 1, false);
    cell->refresh(EAwardType_Item, 202, 1);
    EXPECT_FALSE(cell->canShowTips());
    // Calls the touch handler directly, so neither a running scene nor a hit test is involved.
    cell->onTouchDown();
    EXPECT_TRUE(shown.empty());
    cell->refresh(EAwardType_Item, 202, 1, true);
    cell->onTouchDown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, 202);
}

TEST_F(RewardCellsTest, TipStaysUpWhileTheFingerIsDownEvenWhenItSlidesOff) {
    auto scene = Scene::create();
    director()->runWithScene(scene.get());
    auto cell = kqRewardSingleItem::create(cellLayout(false).get());
    cell->setPosition({200, 100});
    scene->addChild(cell.get());
    cell->refresh(EAwardType_Item, 201, 4);
    h.stepFrames(1);

    // The button leaves the touch open to listeners beneath it.
    EXPECT_FALSE(cell->btnFrame()->isSwallowsTouches());
    h.touchDown({240, 140});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].type, EAwardType_Item);
    EXPECT_EQ(shown[0].id, 201);
    // The handler gets the touch point in world coordinates; inside the cell the same point would
    // be (40, 40).
    EXPECT_FLOAT_EQ(shown[0].point.x, 240);
    EXPECT_FLOAT_EQ(shown[0].point.y, 140);
    EXPECT_EQ(hidden, 0);
    // The finger leaves the button and is lifted far outside it. The hide handler must still run,
    // and just once, or the tip would stay on screen.
    h.touchMove({600, 500});
    h.touchUp({600, 500});
    EXPECT_EQ(hidden, 1);
}

TEST_F(RewardCellsTest, RewardSingleItemCountLabelAndMarks) {
    // The 7 has no meaning for the test; it only has to come back unchanged from type().
    auto cell = kqRewardSingleItem::create(cellLayout(false).get(), 7);
    ASSERT_TRUE(cell && cell->lbCount());
    EXPECT_EQ(cell->type(), 7);
    EXPECT_FALSE(cell->spriteFragHeroTag()->isVisible());
    EXPECT_FALSE(cell->spriteFragEquipTag()->isVisible());
    EXPECT_EQ(cell->getContentSize().height, 100);

    cell->refresh(EAwardType_ItemFrag, 202, 30000);
    EXPECT_TRUE(cell->spriteFragEquipTag()->isVisible());
    EXPECT_EQ(cell->lbCount()->getString(), "3" + unit());
    // The same item as a whole must switch the fragment mark off again. 30001 is no multiple of
    // 10000, so it is written in full, where 30000 became 3 and the unit.
    cell->refresh(EAwardType_Item, 202, 30001);
    EXPECT_FALSE(cell->spriteFragEquipTag()->isVisible());
    EXPECT_EQ(cell->lbCount()->getString(), "30001");
    // A single award shows an empty count, which also clears the text of the previous refresh.
    cell->refresh(EAwardType_Hero, 101, 1);
    EXPECT_EQ(cell->lbCount()->getString(), "");
}

TEST_F(RewardCellsTest, TbItemShowsTheFullCountAndHidesWithoutAward) {
    // The second argument ends up as the touch priority of the frame button.
    auto cell = kqTbItem::create(cellLayout(false).get(), -200);
    ASSERT_TRUE(cell && cell->lbNum() && cell->spriteDouble());
    EXPECT_EQ(cell->btnFrame()->getTouchPriority(), -200);
    // This cell does not shorten: 30000 stays "30000", unlike in kqRewardSingleItem.
    cell->refresh(EAwardType_Item, 201, 30000);
    EXPECT_TRUE(cell->isVisible());
    EXPECT_EQ(cell->lbNum()->getString(), "30000");
    EXPECT_FALSE(cell->spriteDouble()->isVisible());

    // No award type means no award, and the whole cell is hidden whatever the id and count are.
    cell->refresh(std::nullopt, 0, 1);
    EXPECT_FALSE(cell->isVisible());
}

TEST_F(RewardCellsTest, TbItemGoldAndDoubleDrop) {
    auto cell = kqTbItem::create(cellLayout(false).get());
    // The list holds the award types that drop double; the mark depends on whether the cell's own
    // type is in it.
    const nlohmann::ordered_json drop = {{"DropTypeInfo", {EAwardType_Item, EAwardType_Gold}}};
    const nlohmann::ordered_json otherDrop = {{"DropTypeInfo", {EAwardType_Diamond}}};

    // Zero gold hides the cell, so the next call with 500 also checks that it becomes visible
    // again.
    cell->refreshGold(0);
    EXPECT_FALSE(cell->isVisible());

    cell->refreshGold(500, &drop);
    EXPECT_TRUE(cell->isVisible());
    EXPECT_EQ(cell->awardType(), EAwardType_Gold);
    EXPECT_EQ(cell->awardId(), 0);
    EXPECT_EQ(cell->lbNum()->getString(), "500");
    EXPECT_TRUE(cell->spriteDouble()->isVisible());

    cell->refreshGold(500, &otherDrop);
    EXPECT_FALSE(cell->spriteDouble()->isVisible());
    cell->refresh(EAwardType_Item, 201, 2, &drop);
    EXPECT_TRUE(cell->spriteDouble()->isVisible());
    // The list is the same as in the refresh before, but diamonds are not in it, so the mark has
    // to go off again.
    cell->refresh(EAwardType_Diamond, -1, 2, &drop);
    EXPECT_FALSE(cell->spriteDouble()->isVisible());
}

// The trial award cell: its glow by kind and quality once glows are allowed, and its count.
class TrialRewItemTest : public RewardCellsTest {
protected:
    TrialRewItemTest() {
        // Entries come in pairs, one that glows and one that does not: hero 301 and 302, god
        // equipment part 401 and 402, ordinary item 403 and 404. Purple is enough for a hero or an
        // ordinary item, while a god equipment part needs golden.
        hero(301, 1).quality = EHeroQuality::EHeroQuality_Purple;
        hero(302, 1).quality = EHeroQuality::EHeroQuality_Blue;
        item(401, EItemType::EItemType_GodEquipPart, 1, EHeroQuality::EHeroQuality_Golden);
        item(402, EItemType::EItemType_GodEquipPart, 1, EHeroQuality::EHeroQuality_Purple);
        item(403, 1, 1, EHeroQuality::EHeroQuality_Purple);
        item(404, 1, 1, EHeroQuality::EHeroQuality_Blue);
    }
    static nlohmann::ordered_json award(int type, int id, std::optional<double> count = 1) {
        nlohmann::ordered_json a = {{"awardType", type}, {"awardId", id}};
        // Without a value the key is left out altogether, which is a different case for the cell
        // than a count of zero.
        if (count) a["awardCount"] = *count;
        return a;
    }
    // The glow's skeleton, by its file (the engine keeps one record of a file).
    static const SkeletonData* skeleton(const char* base) {
        // The animation made here dies on return, so the pointer stays usable only through the
        // engine's record of the file. The tests compare its address to tell which glow was
        // chosen.
        auto s = SkeletonAnimation::create(std::string(base) + ".json", std::string(base) + ".atlas");
        return s ? &s->getSkeletonData() : nullptr;
    }
    static int glowsUnder(const Node* node) {
        int n = 0;
        // Counts the skeleton animations at any depth below the node, but not the node itself.
        for (const auto& c : node->getChildren()) n += (dynamic_cast<const SkeletonAnimation*>(c.get()) != nullptr) + glowsUnder(c.get());
        return n;
    }
};

TEST_F(TrialRewItemTest, AWorthyAwardGlowsByItsKindOnceGlowsAreAllowed) {
    const SkeletonData* fragment = skeleton(kqHeroTrial_RewItem::kFragmentGlow);
    const SkeletonData* whole = skeleton(kqHeroTrial_RewItem::kAwardGlow);
    // With a null pointer here, a glow that failed to load would compare equal to the expected
    // one.
    ASSERT_TRUE(fragment && whole);
    struct Case {
        int type, id;
        const SkeletonData* glow;
    };
    // Item 403 appears twice, as a whole and as a fragment, to show that the award type picks the
    // glow file while the table entry decides whether there is one. Gold has no table entry and
    // gets none.
    for (Case c : {Case{EAwardType_HeroFrag, 301, fragment}, Case{EAwardType_Hero, 301, whole}, Case{EAwardType_HeroFrag, 302, nullptr},
                   Case{EAwardType_Item, 401, whole}, Case{EAwardType_Item, 402, nullptr}, Case{EAwardType_Item, 403, whole},
                   Case{EAwardType_ItemFrag, 403, fragment}, Case{EAwardType_Item, 404, nullptr}, Case{EAwardType_Gold, -1, nullptr}}) {
        SCOPED_TRACE(std::to_string(c.type) + ":" + std::to_string(c.id));
        // Each case needs a fresh cell, since the permission to glow stays on once it is given.
        auto cell = kqHeroTrial_RewItem::create(cellLayout(false).get());
        ASSERT_TRUE(cell);
        cell->refresh(award(c.type, c.id));
        EXPECT_FALSE(cell->texiao()) << "no glow before glows are allowed";
        cell->setTexiaoVisible(true);
        cell->refresh(award(c.type, c.id));
        EXPECT_EQ(cell->texiao() ? &cell->texiao()->getSkeletonData() : nullptr, c.glow);
        if (cell->texiao()) {
            EXPECT_FLOAT_EQ(cell->texiao()->getScale(), 0.8f);
            ASSERT_TRUE(cell->texiao()->getCurrent(0));
            EXPECT_EQ(cell->texiao()->getCurrent(0)->getAnimationName(), "animation");
        }
    }
}

TEST_F(TrialRewItemTest, TheNextRefreshTakesTheOldGlowAway) {
    auto cell = kqHeroTrial_RewItem::create(cellLayout(false).get());
    cell->setTexiaoVisible(true);
    cell->refresh(award(EAwardType_HeroFrag, 301));
    ASSERT_TRUE(cell->texiao());
    // The tree is searched as well, because texiao() alone would not reveal an old glow still
    // attached to the cell.
    EXPECT_EQ(glowsUnder(cell.get()), 1);
    cell->refresh(award(EAwardType_Gold, -1, 500));
    EXPECT_FALSE(cell->texiao());
    EXPECT_EQ(glowsUnder(cell.get()), 0) << "the fragment's glow is gone, none added for gold";
}

TEST_F(TrialRewItemTest, ACountIsShownOnlyWhenGivenAndTheEmptyCellTakesNoTouch) {
    auto cell = kqHeroTrial_RewItem::create(cellLayout(false).get());
    cell->onTouchDown();
    EXPECT_TRUE(shown.empty()) << "a cell without an award ignores touches";
    cell->refresh(award(EAwardType_Item, 403, 20000));
    ASSERT_TRUE(cell->lbCount());
    EXPECT_TRUE(cell->lbCount()->isVisible());
    EXPECT_EQ(cell->lbCount()->getString(), "2" + unit());
    // The label still has text from the refresh before, so it must be hidden when the award has no
    // count key.
    cell->refresh(award(EAwardType_Item, 403, std::nullopt));
    EXPECT_FALSE(cell->lbCount()->isVisible()) << "an award without a count shows no count";
    cell->onTouchDown();
    // A size of exactly one also confirms that the touch on the empty cell at the start recorded
    // nothing.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, 403);
}

}  // namespace
