#pragma once
// A fresh engine and a clean game for each test: a harness, the configuration store in the
// harness's writable folder, and every global the game sets put back afterwards.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/ErrorHook.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamelogic/login/kqChannelPostUtil.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/state/kqGameState.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "native/kqHostHooks.hpp"
#include "game/gamemain/kqGame.hpp"
#include "native/kqGameCore.hpp"
#include "native/kqGlobalUtil.hpp"

namespace gametest {

inline void resetGame() {
    game::exit();
    game::releaseLongLivedGlobals();
    engine::setErrorTrap(nullptr);
    engine::Control::setEventHook(nullptr);
    kqHost::clearAll();
    kqChannelPostUtil::setStatisticsEndpoint("");
    kqChannelPostUtil::setReportSender(nullptr);
    kqGameCore::Instance().setAutopatchEnabled(false);
    kqGlobalUtil::Instance().setTargetPlatform("win32");
    clearDataModuleCache();
}

// The server time, in seconds, at h:m:s of a day counted from the epoch.
inline double dayTime(int day, int h, int m, int s = 0) { return day * 86400.0 + h * 3600 + m * 60 + s; }

// A game state that counts how often it is entered, in place of a real scene's.
struct CountingState : kqGameState {
    explicit CountingState(int* counter) : entered(counter) {}
    void onEnter() override { ++*entered; }
    int* entered;
};

class GameTest : public ::testing::Test {
protected:
    explicit GameTest(engine::Size frame = {1136, 640}) : h(frame) {
        resetGame();
        kqWnd::registerScreens();
        kqGameCore::Instance().setStoreFolder("");
        kqGameCore::Instance().loadConfig();
    }
    ~GameTest() override {
        resetGame();
        kqGameCore::Instance().shutdown();
    }

    engine::Director* director() const { return engine::Director::getInstance(); }
    int countLogs(const std::string& part) const {
        int n = 0;
        for (const auto& l : h.logs())
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }

    engine::testing::Harness h;
};

}  // namespace gametest
