#pragma once
// The login scene of a started desktop client, with a transport that records what would
// leave the client, and helpers that play the area server's answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "tests/game/GameTestSupport.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace logintest {

using nettest::Json;

class LoginSceneTest : public gametest::GameTest {
protected:
    explicit LoginSceneTest(engine::Size frame = {1136, 640}) : gametest::GameTest(frame) {
        kqGameCore::Instance().setAutopatchEnabled(true);
        game::entry();
        transport = std::make_shared<nettest::RecordingTransport>();
        g_NetMsgHandler->setTransport(transport);
    }
    kqLogin& L() { return *g_Login; }
    kqLoginScene& scene() { return *g_LoginScene; }
    void answer(int msgId, const Json& msg) { g_NetMsgHandler->HandlerMsg(nettest::answerText(msgId, msg)); }
    // An area list of `count` servers with ids 1..count (sort ids 101..), all open.
    static Json areaOf(int count, int defaultId = 1, const std::string& notice = "") {
        Json a = Json::object();
        a["AreaID"] = 3;
        a["AreaNotice"] = notice;
        a["DefaultServerID"] = defaultId;
        a["ServerList"] = Json::array();
        for (int id = 1; id <= count; ++id) {
            Json s = Json::object();
            s["ServerID"] = id;
            s["SortID"] = 100 + id;
            s["ServerName"] = "Máy " + std::to_string(id);
            s["ServerStatus"] = 2;
            s["OnlineStatus"] = 1;
            s["IP"] = "127.0.0.1";
            s["Port"] = 7000 + id;
            s["WSIP"] = "127.0.0.1";
            s["WSPort"] = 7500 + id;
            a["ServerList"].push_back(s);
        }
        return a;
    }
    void answerArea(const Json& area) { answer(MSG_ID::AS_AreaList_Ack, area); }
    std::string lastBubble() const { return g_Bubble ? g_Bubble->lastBubbleText() : ""; }
    // The message ids of what was sent, in order.
    std::vector<int> sentIds() const {
        std::vector<int> ids;
        for (size_t i = 0; i < transport->sent.size(); ++i) ids.push_back(transport->msgIdOf(i));
        return ids;
    }

    std::shared_ptr<nettest::RecordingTransport> transport;
};

}  // namespace logintest
