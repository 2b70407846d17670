// The manager as the city makes it holds a creator for every lesson a player can meet, each
// making its own class, and none for the lessons that exist only as classes: queueing one of
// those must stay a no-op however the chains or the new functions reach its id.
#include <gtest/gtest.h>
#include <set>
#include <typeindex>
#include <vector>
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "tests/game/gamelogic/guide/LessonTestSupport.hpp"

namespace {

class GuideRegistryTest : public lessontest::LessonTest {};

TEST_F(GuideRegistryTest, TheManagerMakesEachOfTheFortyLessonsAndNothingForTheClassOnlyOnes) {
    const std::vector<int> registered = {
        1001,  1002,  1003,  1004,  1005,  1006,  1007,  1008,  1009,  1010,  1011,  1012,  1013,  1014,
        1019,  1021,  1025,  1026,  1028,  1029,  1030,  1031,  1032,  1033,  1034,  1035,  10001, 10002,
        10003, 10005, 10006, 10008, 10009, 10010, 10012, 10013, 10014, 10015, 10016, 10017};
    ASSERT_EQ(registered.size(), 40u);
    // Stages 7 to 10 past 6, the hero, star-up, rebirth, mail and god-equipment lessons, the
    // second equipment, forge and fragment lessons, the formation level and the gaps of the chains.
    const std::vector<int> classOnly = {1015, 1016, 1017, 1018, 1020, 1022, 1023, 1024, 1027, 1036, 1037, 10004, 10007, 10011};
    setLevel(1);
    kqGuide manager;
    manager.init();
    std::set<std::type_index> classes;
    for (int id : registered) {
        kqGuideBase* guide = manager.getGuideStep(id);
        ASSERT_NE(guide, nullptr) << id;
        // Asked again, the same guide: it is made once.
        EXPECT_EQ(manager.getGuideStep(id), guide) << id;
        classes.insert(typeid(*guide));
    }
    // Every id makes a class of its own: no creator was copied under a second id.
    EXPECT_EQ(classes.size(), registered.size());
    for (int id : classOnly) {
        EXPECT_EQ(manager.getGuideStep(id), nullptr) << id;
        manager.performGuideById(id, 0);
        EXPECT_EQ(manager.stepsPerform().count(id), 0u) << id;
    }
}

}  // namespace
