#pragma once
// The social and welfare requests against the stand-in server's whole player fixture (its
// friends, ranks, mails, welfare, activities, tasks and VIP parts beside the enter-game
// record), with screens that also record the feature windows, the reveals with their close
// callbacks and the level-up window.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/gamecore/activity/kqActivityScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/legion/kqLegionScreens.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqShopScreens.hpp"
#include "game/gamecore/social/kqSocialScreens.hpp"
#include "game/gamecore/world/kqWorldScreens.hpp"
#include "server/kqGameServer.hpp"
#include "tests/game/e2e/StandInRequestsSupport.hpp"

namespace standin {

struct FeatureScreens : RecordedScreens {
    // The reveal's or level-up window's last hero shown: its close callback runs.
    void closePending() {
        auto close = std::move(pendingClose);
        pendingClose = nullptr;
        if (close) close();
    }

    std::vector<kqAwardGetList> upgradePopups;
    std::vector<int> vipLevelUps;
    int roleLevelUps = 0;
    // The feature windows opened, and those a test says show, by name ("Friend", "Mail" ...).
    std::vector<std::string> opened, showing;
    // The operations asked of the windows.
    std::vector<std::string> calls;
    std::vector<std::string> order;
    std::function<void()> pendingClose;

    bool shows(const std::string& wnd) const { return std::find(showing.begin(), showing.end(), wnd) != showing.end(); }
};

// Records the opening of a feature window by its name.
template <class Request>
void recordOpened(Listening& listening, FeatureScreens& ui, const char* name) {
    listening.on<Request>([&ui, name](const Request&) { ui.opened.push_back(name); });
}

// Records as recordShown does, and also the feature windows, the order of the popups, the reveals
// and the level-up windows with their close callbacks (held until closePending).
inline void recordFeatures(Listening& listening, FeatureScreens& ui) {
    recordShown(listening, ui);
    listening.on<kqShowUpgradeAwardShow>([&ui](const kqShowUpgradeAwardShow& r) { ui.upgradePopups.push_back(r.list); });
    listening.on<kqShowHeroNewShowWnd>([&ui](const kqShowHeroNewShowWnd& r) {
        ui.reveals.push_back(r.heroList);
        ui.order.push_back("reveal");
        ui.pendingClose = r.onClose;
    });
    listening.on<kqShowCommonAwardShow>([&ui](const kqShowCommonAwardShow& r) {
        ui.popups.push_back(r.list);
        ui.crits.push_back(r.extra);
        ui.order.push_back("popup");
    });
    listening.on<kqShowNewRoleLevel>([&ui](const kqShowNewRoleLevel& r) {
        ++ui.roleLevelUps;
        ui.order.push_back("roleLevelUp");
        ui.pendingClose = r.onClose;
    });
    listening.on<kqBubbleInfo>([&ui](const kqBubbleInfo& r) {
        ui.bubbles.push_back(r.text);
        ui.order.push_back("bubble");
    });
    listening.on<kqShowVipLevelUp>([&ui](const kqShowVipLevelUp& r) {
        ui.vipLevelUps.push_back(r.level);
        ui.order.push_back("vipLevelUp");
    });
    recordOpened<kqShowFriend>(listening, ui, "Friend");
    recordOpened<kqShowMail>(listening, ui, "Mail");
    recordOpened<kqShowActiveness>(listening, ui, "Activeness");
    recordOpened<kqShowTask>(listening, ui, "Task");
    recordOpened<kqShowDailyReward>(listening, ui, "DailyReward");
    recordOpened<kqShowActSeven>(listening, ui, "ActSeven");
    recordOpened<kqShowActivityComm>(listening, ui, "ActivityComm");
    recordOpened<kqShowWorld>(listening, ui, "World");
    recordOpened<kqShowLegionBattleSign>(listening, ui, "LegionBattleSign");
    recordOpened<kqShowLegionBoss>(listening, ui, "LegionBoss");
    recordOpened<kqShowLegionBattleFight>(listening, ui, "LegionBattleFight");
    listening.on<kqIsActivenessShowing>([&ui](const kqIsActivenessShowing&) { return ui.shows("Activeness"); });
    listening.on<kqIsDailyRewardShowing>([&ui](const kqIsDailyRewardShowing&) { return ui.shows("DailyReward"); });
    listening.on<kqIsChatShowing>([&ui](const kqIsChatShowing&) { return ui.shows("Chat"); });
    listening.on<kqIsGuidePlotShowing>([&ui](const kqIsGuidePlotShowing&) { return ui.shows("GuidePlot"); });
    listening.on<kqRefreshAddFriendPanel>([&ui](const kqRefreshAddFriendPanel&) { ui.calls.push_back("refreshAddFriendPanel"); });
    listening.on<kqVipGiftBuyAck>([&ui](const kqVipGiftBuyAck&) {
        if (ui.shows("VipLevelUp")) ui.calls.push_back("vipGiftBuyAck");
    });
}

class FeatureTest : public StandInTest {
public:
    FeatureTest() {
        items({{9000001, 1, 0}, {4001001, 1, 100}});
        loadStringTable();
        fixture = kqserver::loadFixture(kqserver::defaultFixturePath());
    }

    // The fixture as changed by the test, served and mirrored by the client.
    void begin() {
        server = std::make_shared<StandInTransport>(fixture);
        net().setTransport(server);
        *g_GameData = fixture["EnterGame"];
        featureListening.emplace();
        recordFeatures(*featureListening, ui);
    }
    // Starts afresh from the shipped fixture, changed by `adjust` first: one case of a table.
    void restart(const std::function<void(Json&)>& adjust = nullptr) {
        fixture = kqserver::loadFixture(kqserver::defaultFixturePath());
        if (adjust) adjust(fixture);
        featureListening.reset();
        ui = FeatureScreens{};
        g_Bubble->clearLastBubbleText();
        begin();
    }
    Json& serverPart(const char* key) { return const_cast<Json&>(server->state.fixture())[key]; }
    Json& serverWealth() { return serverGame()["BaseInfo"]["Wealth"]; }
    double wealth(const char* key) const { return game()["BaseInfo"]["Wealth"].value(key, 0.0); }
    std::vector<std::string> events(size_t first = 0) const {
        return {ui.events.begin() + static_cast<long>(std::min(first, ui.events.size())), ui.events.end()};
    }
    bool saw(const std::string& event, size_t first = 0) const {
        for (const std::string& e : events(first))
            if (e == event) return true;
        return false;
    }
    bool refusedWith(int code) { return lastBubble().find("[" + std::to_string(code) + "]") != std::string::npos; }

    Json fixture;
    FeatureScreens ui;
    // Last, so its openers go first.
    std::optional<Listening> featureListening;
};

}  // namespace standin
