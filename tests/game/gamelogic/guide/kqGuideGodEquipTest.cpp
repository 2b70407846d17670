// The god-equipment lessons, none registered, made as the manager would make them: the part
// lesson's road from the new-function window through the hall, the carousel and the detail to
// the four part windows, the upgrade lesson that ends as it starts, and the stage flow into
// stage 10008's battle.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/bag/kqGodEquipStoveWnd.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideGodEquip.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqGodEquipOpeners.hpp"
#include "tests/game/gamelogic/guide/LessonTestSupport.hpp"

namespace {

using lessontest::Json;

// The order is that of the slots: slot k takes kParts[k - 1], so the fourth slot takes 5000144.
constexpr int kParts[] = {5000111, 5000122, 5000133, 5000144};

// The two ids differ in role. The template id says which part it is, and the item id names the one
// entry in the bag; the request that fits a part carries both.
Json part(int itemId, int templateId) {
    return {{"ItemId", itemId}, {"TemplateId", templateId}, {"Count", 1}, {"ItemType", 2}, {"ItemSubType", 6}};
}

// The fixture starts from the state in which the part lesson may begin, level 5 with all four
// parts in the bag, and each test changes only what it needs to. Bag entries 91 to 94 hold the
// parts in slot order, which ties the item id in a request to its slot.
class GodEquipLessonTest : public lessontest::LessonTest {
protected:
    GodEquipLessonTest() {
        setLevel(5);
        setBag(Json::array({part(91, kParts[0]), part(92, kParts[1]), part(93, kParts[2]), part(94, kParts[3])}));
    }
    // Replaces the whole equipment list, so passing three parts is how a test takes the fourth
    // away.
    void setBag(Json bag) { (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] = std::move(bag); }
    kqGodEquipHandler& gods() { return *g_Self->kGodEquipHandler; }
    // Counts over everything sent since the transport was last cleared, each matching message
    // adding 1 through the comparison's bool.
    size_t sentOf(int msgId) const {
        size_t n = 0;
        for (size_t i = 0; i < transport->sent.size(); ++i) n += transport->msgIdOf(i) == msgId;
        return n;
    }
    // The counts come in the order of kParts, so two results can be compared as a whole to show
    // that no part was used up.
    std::vector<double> bagCounts() const {
        std::vector<double> counts;
        for (int p : kParts) counts.push_back(g_Self->kBagHandler->getItemCountByTemplateId(p));
        return counts;
    }
    // Null when the window is not running. One that a tap has closed can still be found, which is
    // why tests read isShow() from it and do not expect null.
    const kqGodEquipStoveWnd* stove() const { return kqWndStack::runningWnd<kqGodEquipStoveWnd>(kqWnd::GodEquipStove); }
    // From the start to the first part window.
    kqGuideGodEquip& toFirstPart() {
        auto& guide = make<kqGuideGodEquip>();
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(guide.isCanExec());
        guide.start();
        // The four taps are the new-function window, the hall, the carousel and the detail's first
        // slot; each needs the tick after it before the next finger can be tapped.
        for (int step = 0; step < 4; ++step) {
            tapTarget();
            tick();
        }
        return guide;
    }
};

TEST_F(GodEquipLessonTest, TheFingerLeadsFromTheNewFunctionThroughTheHallAndTheCarouselToTheDetailsFirstSlot) {
    auto& guide = make<kqGuideGodEquip>();
    ASSERT_TRUE(guide.isCanExec());
    guide.start();
    ASSERT_TRUE(shows(kqWnd::NewFuncOpen));
    ASSERT_TRUE(overlayShown());
    EXPECT_EQ(finger(), (engine::Vec2{530, 320}));
    EXPECT_EQ(said(), getStringTable(600070));
    tapTarget();
    tick();
    EXPECT_FALSE(shows(kqWnd::NewFuncOpen)) << "every window over the city closed";
    EXPECT_EQ(finger(), (engine::Vec2{585, 380}));
    EXPECT_EQ(said(), getStringTable(600071));
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::GodEquip));
    EXPECT_EQ(finger(), (engine::Vec2{575, 380}));
    EXPECT_EQ(said(), getStringTable(600072));
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::GodEquipDetail));
    EXPECT_EQ(finger(), (engine::Vec2{135, 480}));
    EXPECT_FALSE(adviserShown());
    tapTarget();
    tick();
    // The null check comes first so that a window that never opened fails the assertion and is not
    // dereferenced.
    ASSERT_TRUE(stove() && stove()->isShow());
    EXPECT_EQ(stove()->index(), 1);
    EXPECT_EQ(stove()->itemTemplateId(), kParts[0]);
    EXPECT_EQ(finger(), (engine::Vec2{335, 140}));
    EXPECT_FALSE(guide.isOver());
}

TEST_F(GodEquipLessonTest, ThreePlaceStepsArrangeOnlyTheLessonsListAndTheFourthFitsThePartThroughTheServer) {
    auto& guide = toFirstPart();
    // Taken before the first placing. Equal counts after three parts show that placing changes
    // only the handler's list and leaves the bag alone.
    const std::vector<double> before = bagCounts();
    // nextSlot[k - 1] is where slot k + 1 lies: after part 1 the finger goes to {395, 480}, the
    // second slot.
    const engine::Vec2 nextSlot[] = {{395, 480}, {140, 330}, {395, 330}};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE("part " + std::to_string(k));
        ASSERT_TRUE(stove() && stove()->isShow());
        EXPECT_EQ(stove()->index(), k);
        EXPECT_EQ(stove()->itemTemplateId(), kParts[k - 1]);
        tapTarget();
        EXPECT_FALSE(stove()->isShow()) << "placed at once within the tap, the window closed";
        EXPECT_EQ(finger(), nextSlot[k - 1]);
        // The first tap of a round places the part, and this one opens the next slot's window, so
        // the third round ends with the fourth part's window open.
        tapTarget();
        tick();
    }
    EXPECT_EQ(gods().curEditGodEquipId(), 1);
    EXPECT_EQ(gods().getClientGodEquipList(1), (std::map<int, int>{{1, 5000111}, {2, 5000122}, {3, 5000133}}));
    EXPECT_EQ(sentOf(MSG_ID::AddGodEquipParts_Req), 0u);
    EXPECT_EQ(bagCounts(), before);
    // The fourth: the part window shows 5000144 and its equip asks the server to fit it.
    ASSERT_TRUE(stove() && stove()->isShow());
    EXPECT_EQ(stove()->itemTemplateId(), kParts[3]);
    tapTarget();
    ASSERT_EQ(sentOf(MSG_ID::AddGodEquipParts_Req), 1u);
    // The tap just made sent the request, so it is the last message. The assertion above also
    // ensures that the list is not empty when 1 is taken from its size.
    const Json body = transport->envelope(transport->sent.size() - 1)["Msg"];
    EXPECT_EQ(body["TemplateId"], 1);
    EXPECT_EQ(body["PartType"], 4);
    EXPECT_EQ(body["PartTid"], 5000144);
    EXPECT_EQ(body["ItemId"], 94);
    EXPECT_FALSE(stove()->isShow());
    EXPECT_TRUE(guide.isOver());
}

TEST_F(GodEquipLessonTest, AFourthPartGoneFromTheBagSendsNothingAndTheLessonEndsAllTheSame) {
    auto& guide = toFirstPart();
    // Each part placed, then the next slot.
    for (int k = 1; k <= 3; ++k) {
        tapTarget();
        tapTarget();
        tick();
    }
    ASSERT_TRUE(stove() && stove()->isShow());
    // The part is taken away only after its window has opened, so the lesson meets the gap at the
    // equip tap and not on the way there.
    setBag(Json::array({part(91, kParts[0]), part(92, kParts[1]), part(93, kParts[2])}));
    tapTarget();
    EXPECT_EQ(sentOf(MSG_ID::AddGodEquipParts_Req), 0u);
    EXPECT_FALSE(stove()->isShow());
    EXPECT_TRUE(guide.isOver());
}

// Without a god equipment the level must be exactly 5 and all four parts must be held. With one,
// neither counts: level 9 and an empty bag still start, and the start ends at once.
TEST_F(GodEquipLessonTest, ItStartsAtLevel5WithTheFourPartsOrAtOnceOverForAPlayerWithAGodEquipment) {
    struct Case {
        const char* what;
        int level;
        int partsHeld;
        bool current;
        bool starts;
    };
    const Case cases[] = {
        {"level 5, the four parts", 5, 4, false, true},   {"level 4", 4, 4, false, false},
        {"level 6", 6, 4, false, false},                  {"a part missing", 5, 3, false, false},
        {"a god equipment, level 9", 9, 0, true, true},
    };
    // Registered by nothing: the manager makes neither the part lesson nor the battle one.
    kqGuide manager;
    // A manager of its own, apart from g_Guide, is enough to ask which steps have creators.
    manager.init();
    EXPECT_EQ(manager.getGuideStep(GUIDE_STEP_STOVE_GODEQUIP), nullptr);
    EXPECT_EQ(manager.getGuideStep(GUIDE_STEP_FIGHT_GODEQUIP), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setLevel(c.level);
        Json bag = Json::array();
        for (int k = 0; k < c.partsHeld; ++k) bag.push_back(part(91 + k, kParts[k]));
        setBag(bag);
        // Set in every round, also to 0, because the handler is shared by all of them.
        gods().setCurGodEquipId(c.current ? 1 : 0);
        auto& guide = make<kqGuideGodEquip>();
        EXPECT_EQ(guide.isCanExec(), c.starts);
        EXPECT_EQ(guide.preStepId(), GUIDE_STEP_WARPATH_7);
        if (!c.current) continue;
        guide.start();
        EXPECT_TRUE(guide.isOver()) << "over at once";
        EXPECT_FALSE(overlayShown());
        // No value at all is expected here, not an empty one: a lesson that is over at once leaves
        // the key unwritten.
        EXPECT_FALSE(stored("godequip"));
    }
}

TEST_F(GodEquipLessonTest, TheUpgradeLessonEndsAtItsStartAndItsStepsEndWhereNothingProvidesTheUpgrade) {
    auto& upgrade = make<kqGuideGodEquipUpgrade>();
    // 10 and 12 enclose the only level accepted, 11.
    for (int level : {10, 12}) {
        setLevel(level);
        EXPECT_FALSE(upgrade.isCanExec());
    }
    setLevel(11);
    ASSERT_TRUE(upgrade.isCanExec());
    upgrade.start();
    EXPECT_TRUE(upgrade.isOver());
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(stored("godequipup"));
    // The steps its start never enters, driven one by one while it still guides: the words
    // with no finger, the hall, the carousel, the detail; the upgrade beyond is nowhere.
    upgrade.stepActive();
    ASSERT_TRUE(overlayShown());
    EXPECT_EQ(said(), getStringTable(600088));
    EXPECT_FALSE(overlay()->layerFinger()->isVisible());
    tapAside();
    tick();
    EXPECT_EQ(finger(), (engine::Vec2{585, 380}));
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::GodEquip));
    EXPECT_EQ(finger(), (engine::Vec2{575, 380}));
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::GodEquipDetail));
    EXPECT_EQ(finger(), (engine::Vec2{835, 86}));
    // Counted before both the tap and the direct call below, so a message from either of them
    // would show.
    const size_t sent = transport->sent.size();
    tapTarget();
    upgrade.touchGodEquipSkill();
    EXPECT_EQ(transport->sent.size(), sent) << "nothing is sent";
    EXPECT_TRUE(upgrade.isOver());
}

}  // namespace
