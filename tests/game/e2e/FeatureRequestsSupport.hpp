#pragma once
// The social and welfare requests against the stand-in server's whole player fixture (its
// friends, ranks, mails, welfare, activities, tasks and VIP parts beside the enter-game
// record), with a presenter that also records the feature windows, the reveals with their
// close callbacks and the level-up window.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqShopScreens.hpp"
#include "server/kqGameServer.hpp"
#include "tests/game/e2e/StandInRequestsSupport.hpp"

namespace standin {

class FeaturePresenter : public RecordingPresenter {
public:
    void showUpgradeAwardShow(const kqAwardGetList& list, double) override { upgradePopups.push_back(list); }
    void showHeroNewShowWnd(const nlohmann::ordered_json& heroes, std::function<void()> onClose) override {
        reveals.push_back(heroes);
        order.push_back("reveal");
        pendingClose = std::move(onClose);
    }
    void showCommonAwardShow(const kqAwardGetList& list, double extra) override {
        RecordingPresenter::showCommonAwardShow(list, extra);
        order.push_back("popup");
    }
    void showNewRoleLevel(std::function<void()> onClose) override {
        ++roleLevelUps;
        order.push_back("roleLevelUp");
        pendingClose = std::move(onClose);
    }
    void showFeatureWnd(kqFeatureWnd wnd) override { opened.push_back(wnd); }
    bool isFeatureWndShowing(kqFeatureWnd wnd) override {
        for (kqFeatureWnd s : showing)
            if (s == wnd) return true;
        return false;
    }
    void callFeatureWnd(kqFeatureWnd wnd, const std::string& method) override { calls.emplace_back(wnd, method); }
    void bubbleInfo(const std::string& text) override {
        RecordingPresenter::bubbleInfo(text);
        order.push_back("bubble");
    }

    // The reveal's or level-up window's last hero shown: its close callback runs.
    void closePending() {
        auto close = std::move(pendingClose);
        pendingClose = nullptr;
        if (close) close();
    }

    std::vector<kqAwardGetList> upgradePopups;
    std::vector<int> vipLevelUps;
    int roleLevelUps = 0;
    std::vector<kqFeatureWnd> opened, showing;
    std::vector<std::pair<kqFeatureWnd, std::string>> calls;
    std::vector<std::string> order;
    std::function<void()> pendingClose;
};

class FeatureTest : public StandInTest {
public:
    FeatureTest() {
        items({{9000001, 1, 0}, {4001001, 1, 100}});
        loadStringTable();
        fixture = kqserver::loadFixture(kqserver::defaultFixturePath());
    }
    ~FeatureTest() override { kqSetUiPresenter(nullptr); }

    // The fixture as changed by the test, served and mirrored by the client.
    void begin() {
        server = std::make_shared<StandInTransport>(fixture);
        net().setTransport(server);
        *g_GameData = fixture["EnterGame"];
        kqSetUiPresenter(&ui);
    }
    // Starts afresh from the shipped fixture, changed by `adjust` first: one case of a table.
    void restart(const std::function<void(Json&)>& adjust = nullptr) {
        fixture = kqserver::loadFixture(kqserver::defaultFixturePath());
        if (adjust) adjust(fixture);
        ui = FeaturePresenter{};
        g_Bubble->lastBubbleText.clear();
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
    FeaturePresenter ui;
    // The level-up window the model asks for, recorded by the presenter in place of opened.
    kqScreens::Scoped<kqShowVipLevelUp> vipLevelUpScreen{[this](const kqShowVipLevelUp& request) {
        ui.vipLevelUps.push_back(request.level);
        ui.order.push_back("vipLevelUp");
    }};
};

}  // namespace standin
