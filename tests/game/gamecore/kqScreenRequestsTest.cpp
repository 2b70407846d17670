// The model shows things only through the requests the screens register: with none registered
// it shows nothing (and needs no window), with its own opener a test sees every popup, bubble
// and event in place of the game's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/shop/kqShopScreens.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace {

using playertest::Json;

// The fixture's own scene records what its openers are asked to show, so an empty record there
// proves that a test's opener, or none at all, took the request instead.
class ScreenRequestsTest : public playertest::PlayerTest {
protected:
    // The openers and the listener append here, so one comparison checks both what was called and
    // in which order.
    std::vector<std::string> calls;
};

TEST_F(ScreenRequestsTest, WithNothingRegisteredTheModelShowsNothingAndNeedsNoScene) {
    // A null opener stands in for the fixture's until the scope ends, so both requests have nobody
    // to answer them.
    kqScreens::Scoped<kqShowCommonAwardShow> noAward{nullptr};
    kqScreens::Scoped<kqShowVipLevelUp> noVip{nullptr};
    // The main scene goes before the model is driven: a path that still reached for it would fail
    // here. The award list is filled first, because an empty one asks for no window.
    g_MainScene.reset();
    g_Self->setAwardListGet({{1, -1, {5}}});
    g_Self->endShowAwardGetList(1);
    g_Self->updateBaseInfo(Json{{"Level", 3}, {"VipLevel", 2}});
    EXPECT_TRUE(scene->commonAwards.empty());
    EXPECT_TRUE(scene->vipLevels.empty());
}

// The fixture's openers are still registered underneath, so its empty award record shows that a
// request goes to one opener and is not passed on. The expected "award 2" is the length of the
// list, and "vip 2" is the new level.
TEST_F(ScreenRequestsTest, PopupsReachTheOpenerRegisteredLastNotTheOneBefore) {
    kqScreens::Scoped<kqShowCommonAwardShow> award{
        [this](const kqShowCommonAwardShow& r) { calls.push_back("award " + std::to_string(r.list.size())); }};
    kqScreens::Scoped<kqShowVipLevelUp> vip{
        [this](const kqShowVipLevelUp& r) { calls.push_back("vip " + std::to_string(r.level)); }};
    g_Self->setAwardListGet({{1, -1, {5}}, {2, -1, {7}}});
    g_Self->endShowAwardGetList(1);
    g_Self->updateBaseInfo(Json{{"Level", 3}, {"VipLevel", 2}});
    EXPECT_TRUE(scene->commonAwards.empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"award 2", "vip 2"}));
}

TEST_F(ScreenRequestsTest, AGameEventIsFollowedAfterItsListeners) {
    kqScreens::Scoped<kqFollowGameEvent> follow{
        [this](const kqFollowGameEvent& r) { calls.push_back("event " + r.name); }};
    // Registered after the follower, yet it must run first: the order comes from sendEvent and not
    // from the order of registration.
    g_GameEventMgr->registerEvent(this, [this] { calls.push_back("listener"); }, kqGameEvent::Event_Update_BaseInfo);
    g_GameEventMgr->sendEvent(kqGameEvent::Event_Update_BaseInfo);
    EXPECT_EQ(calls, (std::vector<std::string>{"listener", std::string("event ") + kqGameEvent::Event_Update_BaseInfo}));
}

}  // namespace
