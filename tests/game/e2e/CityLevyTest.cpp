// The levies of the palace and the farm against the stand-in, with the shipped fixture and
// tables: what the building window shows in store after a wait is what its levy button pays.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/Label.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamelogic/city/kqBuildingWnd.hpp"
#include "game/gamelogic/city/kqBuildingWnds.hpp"
#include "server/kqGameServer.hpp"
#include "tests/game/e2e/StandInRequestsSupport.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

class CityLevyTest : public roletest::RoleTest {
protected:
    CityLevyTest() {
        Json fixture = kqserver::loadFixture(kqserver::defaultFixturePath());
        // The farm ten seconds short of its cap, so a short wait fills its store.
        fixture["EnterGame"]["BaseInfo"]["Wealth"]["FoodTm"] = 3590;
        *g_GameData = fixture["EnterGame"];
        server = std::make_shared<standin::StandInTransport>(fixture, [this] { return serverNow; });
        net().setTransport(server);
        g_Self->onAfterEnterGame();
        scene->showMain();
        flush();
    }
    // The player waits: the client's frames and the server's clock move together.
    void wait(int seconds) {
        for (int i = 0; i < seconds * 30; ++i) {
            h.stepFrames(1);
            g_Self->update(1.0 / 30);
            scene->updateWnds(1.0 / 30);
        }
        serverNow += std::chrono::seconds(seconds);
    }
    void flush() {
        auto answers = std::move(server->answers);
        server->answers.clear();
        for (auto& [id, text] : answers) net().onAnswer(id, text);
        h.stepFrames(1);
    }
    static long long digitsOf(const std::string& text) {
        std::string digits;
        for (char c : text)
            if (c >= '0' && c <= '9') digits += c;
        return digits.empty() ? -1 : std::stoll(digits);
    }
    // The store the window shows: "Kho: <stored> /<size>".
    long long shownStore(int type) {
        kqWnd::showBuilding(*scene, type);
        kqBuildingWnd* w = scene->getWnd<kqBuildingWnd>(kqWnd::Building);
        if (!w || !w->nn_lbCapacity()) return -1;
        const std::string text = w->nn_lbCapacity()->getString();
        const std::string prefix = getStringTable(400601);
        const size_t slash = text.find(" /");
        if (text.rfind(prefix, 0) != 0 || slash == std::string::npos) return -1;
        return digitsOf(text.substr(prefix.size(), slash - prefix.size()));
    }
    long long held(const char* currency) const {
        return (*g_GameData)["BaseInfo"]["Wealth"][currency].get<long long>();
    }

    std::chrono::seconds serverNow{1'800'000'000};
    std::shared_ptr<standin::StandInTransport> server;
};

TEST_F(CityLevyTest, ALevyAfterAWaitPaysWhatTheWindowShowed) {
    struct Case {
        int type;
        const char* currency;
        int waitSeconds;
    };
    // The palace starts with 30 s gathered, the farm with 3590 s, of caps of 3600 s: the
    // farm's wait runs into the cap, where the store holds its whole size; the palace's second
    // levy pays for the wait since its first.
    const Case cases[] = {
        {EBuildingType_MainCity, "MoneyGold", 90},
        {EBuildingType_Farm, "Food", 45},
        {EBuildingType_MainCity, "MoneyGold", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " after " + std::to_string(c.waitSeconds) + " s");
        wait(c.waitSeconds);
        const long long stored = shownStore(c.type);
        ASSERT_GT(stored, 0);
        const long long before = held(c.currency);
        kqBuildingWnd* w = scene->getWnd<kqBuildingWnd>(kqWnd::Building);
        ASSERT_TRUE(w && w->miLevySilver());
        h.tapNode(w->miLevySilver());
        flush();
        EXPECT_EQ(held(c.currency) - before, stored);
        EXPECT_EQ(shownStore(c.type), 0) << "the levy emptied the store";
        w->hide();
    }
}

}  // namespace
