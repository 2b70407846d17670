#pragma once
// The login scene of a client built for the publisher's channel (Android100000), with the
// account service's settings, a fixed device clock for the posts, and a transport that records
// what would leave the client; helpers read the recorded posts and play the service's answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/login/kqOvantaPost.hpp"
#include "game/gamelogic/login/kqOvantaWndKit.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "native/kqPlatformBridge.hpp"
#include "tests/game/GameTestSupport.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace ovantatest {

using nettest::Json;

inline constexpr const char* kService = "http://127.0.0.1:9";
inline constexpr const char* kDevice = "thiet-bi-1";

class OvantaSceneTest : public gametest::GameTest {
protected:
    OvantaSceneTest() {
        platform = std::make_shared<kqStandInPlatform>();
        platform->channel = kqLogin::kPublisherChannel;
        platform->imei = kDevice;
        kqGlobalUtil::Instance().setPlatformBridge(platform);
        kqGlobalUtil::Instance().setTargetPlatform("android");
        kqGameCore& store = kqGameCore::Instance();
        store.setConfigValue(kqLogin::kAppIdKey, "a1b2c3d4e5f6");
        store.setConfigValue(kqLogin::kAppSecretKey, "0123456789abcd");
        store.setConfigValue(kqLogin::kPublisherAccountServiceKey, kService);
        kqOvantaPost::setClock([] { return 1700000000LL; });
        store.setAutopatchEnabled(true);
    }
    ~OvantaSceneTest() override {
        kqOvantaPost::setClock(nullptr);
        kqGlobalUtil::Instance().setPlatformBridge(nullptr);
    }
    // Starts the client: its login scene opens the account window.
    void start() {
        game::entry();
        transport = std::make_shared<nettest::RecordingTransport>();
        g_NetMsgHandler->setTransport(transport);
    }
    kqLoginScene& scene() { return *g_LoginScene; }

    // --- the posts ---------------------------------------------------------------------
    size_t posts() const { return transport->posts.size(); }
    std::string postUrl(size_t i) const {
        const std::string& p = transport->posts.at(i);
        return p.substr(0, p.find(' '));
    }
    // The value of a field of the post as it stands in the body (form-encoded).
    std::string postField(size_t i, const std::string& name) const {
        const std::string& p = transport->posts.at(i);
        const std::string body = "&" + p.substr(p.find(' ') + 1) + "&";
        const size_t at = body.find("&" + name + "=");
        if (at == std::string::npos) return "<none>";
        const size_t from = at + name.size() + 2;
        return body.substr(from, body.find('&', from) - from);
    }
    std::string lastOperation() const {
        const std::string url = postUrl(posts() - 1);
        return url.substr(url.rfind('/') + 1);
    }
    // The service's answer to the latest post.
    void answerPost(const Json& answer) {
        g_NetMsgHandler->onPostAnswer(nettest::RecordingTransport::kFirstPost - 1 + posts(), answer.dump());
    }
    static Json ok(Json data = Json::object()) {
        Json a = Json::object();
        a["state"] = 0;
        a["data"] = std::move(data);
        return a;
    }
    static Json withToken(const std::string& token) {
        Json d = Json::object();
        d["token"] = token;
        return ok(d);
    }
    static Json refused(int state, const std::string& message) {
        Json a = Json::object();
        a["state"] = state;
        a["message"] = message;
        return a;
    }

    // --- what the client did -----------------------------------------------------------
    std::string lastBubble() const { return g_Bubble ? g_Bubble->lastBubbleText() : ""; }
    void clearBubble() {
        if (g_Bubble) g_Bubble->clearLastBubbleText();
    }
    static std::string text(int id) { return getStringTable(id); }
    // The game-login requests sent, as their Msg.
    std::vector<Json> loginRequests() const {
        std::vector<Json> found;
        for (size_t i = 0; i < transport->sent.size(); ++i)
            if (transport->msgIdOf(i) == MSG_ID::LS_Login_Req) found.push_back(transport->envelope(i)["Msg"]);
        return found;
    }
    bool reminderShown() const {
        if (!g_MessageBox || !g_MessageBox->m_yesnoMsgBox) return false;
        const auto& wnd = g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._wnd;
        return wnd && wnd->getParent() && wnd->isVisible();
    }
    static std::string stored(const char* key) { return kqOvantaWndKit::stored(key); }
    // Whether the key stands in the store's file now, as a client killed at this point
    // would find it at its next start.
    static bool onDisk(const char* key) {
        sqlite3* db = nullptr;
        sqlite3_stmt* st = nullptr;
        int n = 0;
        if (sqlite3_open_v2(kqGameCore::Instance().databasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
                SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT count(*) FROM config WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key, -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int(st, 0);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n == 1;
    }

    std::shared_ptr<kqStandInPlatform> platform;
    std::shared_ptr<nettest::RecordingTransport> transport;
};

}  // namespace ovantatest
