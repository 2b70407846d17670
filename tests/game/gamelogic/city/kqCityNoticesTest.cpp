// The city window keeps the red dots of the player model fresh: its first refreshes and poll,
// then the refreshes on the hero, building and bag events, until it is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

// Checks which red-dot refreshes the main scene asks of the player's notify handler, and in what
// order. The fixture puts a recorder in the handler's place, which appends one name per call to a
// list, and makes the scene after that. The test then compares the list after the scene is shown,
// after each event and once the scene is freed, emptying it between steps so that a comparison
// covers one step alone.
struct RecordingNotices : kqNotifyHandler {
    void refreshHero() override { calls.push_back("hero"); }
    void refreshBag() override { calls.push_back("bag"); }
    void refreshBar() override { calls.push_back("bar"); }
    void refreshTech() override { calls.push_back("tech"); }
    std::vector<std::string> calls;
};

class CityNoticesTest : public nettest::NetTest {
protected:
    CityNoticesTest() {
        g_DataConfig = new kqDataConfig();
        notices = std::make_shared<RecordingNotices>();
        // Set before the scene exists, so that every refresh it asks for while being built or
        // shown lands in the list.
        g_Self->kNotifyHandler = notices;
        scene = engine::make<kqMainScene>();
        g_MainScene = scene;
        director()->replaceScene(scene.get());
    }
    ~CityNoticesTest() override {
        if (scene) scene->free();
        g_MainScene = nullptr;
    }
    std::shared_ptr<RecordingNotices> notices;
    engine::RefPtr<kqMainScene> scene;
};

TEST_F(CityNoticesTest, TheCityRefreshesTheRedDotsWhenMadeAndOnTheirEvents) {
    scene->showMain();
    // Vectors compare by order and length, so a refresh that is repeated, missing or out of turn
    // fails as well.
    EXPECT_EQ(notices->calls, (std::vector<std::string>{"bar", "hero", "bag", "tech"}));
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->msgIdOf(0), MSG_ID::GetNotice_Req);

    struct Case {
        const char* event;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {kqGameEvent::Event_BuildingLevelUp, {"hero", "tech"}},
        {kqGameEvent::Event_Update_Hero, {"hero", "tech"}},
        {kqGameEvent::Event_Update_Bag, {"bag"}},
        {kqGameEvent::Event_Update_Wealth, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        notices->calls.clear();
        g_GameEventMgr->sendEvent(c.event);
        EXPECT_EQ(notices->calls, c.calls);
    }
    // A freed city listens no more.
    scene->free();
    // The fixture's destructor frees the scene only when the pointer is set, so clearing it
    // prevents a second free.
    scene = nullptr;
    notices->calls.clear();
    g_GameEventMgr->sendEvent(kqGameEvent::Event_Update_Bag);
    EXPECT_TRUE(notices->calls.empty());
}

}  // namespace
