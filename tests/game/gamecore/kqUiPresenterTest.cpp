// The model shows things only through the presenter the screens put in place: with none it
// shows nothing (and needs no window), with one every popup, bubble and event reaches it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqUiPresenter.hpp"
#include "game/gamecore/shop/kqShopScreens.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace {

using playertest::Json;

// Writes each call as one text in a single list, so that tests can compare the order of different
// kinds of call. An award popup is noted by the size of its list alone, and extra is not recorded.
class CallLogPresenter : public kqUiPresenter {
public:
    void showCommonAwardShow(const kqAwardGetList& list, double extra) override {
        calls.push_back("award " + std::to_string(list.size()));
    }
    void bubbleInfo(const std::string& text) override { calls.push_back("bubble " + text); }
    void followGameEvent(const std::string& name) override { calls.push_back("event " + name); }
    std::vector<std::string> calls;
};

class UiPresenterTest : public playertest::PlayerTest {
protected:
    // The presenter in place may be this fixture's own member. The destructor body runs before
    // members are destroyed, so the global pointer is cleared while the object still exists.
    ~UiPresenterTest() override { kqSetUiPresenter(nullptr); }
    // Declared before vipLevelUp, whose handler writes into it: members are destroyed in reverse
    // order, so the handler goes first.
    CallLogPresenter presenter;
    // The level-up window the model asks for, in the same log.
    kqScreens::Scoped<kqShowVipLevelUp> vipLevelUp{
        [this](const kqShowVipLevelUp& request) { presenter.calls.push_back("vip " + std::to_string(request.level)); }};
};

TEST_F(UiPresenterTest, WithoutAPresenterTheModelShowsNothingAndNeedsNoScene) {
    kqSetUiPresenter(nullptr);
    g_MainScene.reset();
    g_Self->awardListGet = {{1, -1, {5}}};
    g_Self->endShowAwardGetList(1);
    g_Self->updateBaseInfo(Json{{"Level", 3}, {"VipLevel", 2}});
    EXPECT_TRUE(scene->commonAwards.empty());
    EXPECT_TRUE(scene->vipLevels.empty());
}

TEST_F(UiPresenterTest, PopupsAndEventsReachThePresenterInPlaceNotTheScene) {
    kqSetUiPresenter(&presenter);
    g_Self->awardListGet = {{1, -1, {5}}, {2, -1, {7}}};
    // Both waiting entries are delivered in one popup, hence "award 2" in the log below.
    g_Self->endShowAwardGetList(1);
    g_Self->updateBaseInfo(Json{{"Level", 3}, {"VipLevel", 2}});
    EXPECT_TRUE(scene->commonAwards.empty());
    // Only the first two calls are fixed, since the base info update may add further ones, such as
    // events, after them.
    ASSERT_GE(presenter.calls.size(), 2u);
    EXPECT_EQ(presenter.calls[0], "award 2");
    EXPECT_EQ(presenter.calls[1], "vip 2");
}

TEST_F(UiPresenterTest, AGameEventReachesThePresenterAfterItsListeners) {
    kqSetUiPresenter(&presenter);
    g_GameEventMgr->registerEvent(this, [this] { presenter.calls.push_back("listener"); },
                                  kqGameEvent::Event_Update_BaseInfo);
    // The exact comparison below also shows that one send reaches the listener once and the
    // presenter once.
    g_GameEventMgr->sendEvent(kqGameEvent::Event_Update_BaseInfo);
    EXPECT_EQ(presenter.calls, (std::vector<std::string>{"listener", std::string("event ") + kqGameEvent::Event_Update_BaseInfo}));
}

}  // namespace
