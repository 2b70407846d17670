// The stand-in game server's own answers from the player's state: creating a new role.
#include <gtest/gtest.h>

#include <string>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"

namespace {

using kqserver::Json;
using kqserver::PlayerState;

Json newRoleFixture() {
    Json f = kqserver::loadFixture(kqserver::defaultFixturePath());
    f["EnterGame"]["BaseInfo"]["RoleName"] = "";
    return f;
}

Json createRole(PlayerState& state, const Json& name, int avatar = 2, int head = 112211) {
    Json m = Json::object();
    m["NewPlayerName"] = name;
    m["AvatarId"] = avatar;
    m["HeadIconId"] = head;
    return state.answerHttp(MSG_ID::FirstRoleInfoSet_Req, m, {});
}

std::string roleName(const PlayerState& state) {
    return state.fixture()["EnterGame"]["BaseInfo"]["RoleName"].get<std::string>();
}

TEST(ServerAnswersTest, ANewRoleIsNamedOnceWithItsFigureAndHeadIcon) {
    PlayerState state(newRoleFixture());
    Json a = createRole(state, "Triệu Vân", 2, 112211);
    ASSERT_EQ(a["Header"]["MsgID"], MSG_ID::FirstRoleInfoSet_Ack) << a.dump();
    EXPECT_EQ(a["Msg"]["Ret"], 0);
    EXPECT_TRUE(a["Msg"]["RetData"]["DataChange"].is_object());
    EXPECT_EQ(roleName(state), "Triệu Vân");
    EXPECT_EQ(state.fixture()["EnterGame"]["BaseInfo"]["AvatarId"], 2);
    EXPECT_EQ(state.fixture()["EnterGame"]["BaseInfo"]["HeadIconId"], 112211);
    // The enter-game answer now carries the name, so the next entry goes to the city.
    Json enter = state.answerHttp(MSG_ID::Enter_Game_Req, Json::object(), {});
    EXPECT_EQ(enter["Msg"]["RetData"]["BaseInfo"]["RoleName"], "Triệu Vân");

    // A role that has its name is not created again.
    Json again = createRole(state, "Tào Tháo");
    EXPECT_EQ(again["Header"]["MsgID"], MSG_ID::ErrorCode_Ack);
    EXPECT_EQ(again["Msg"]["RetCode"], static_cast<int>(EErrorCode_InvalidRequest));
    EXPECT_EQ(roleName(state), "Triệu Vân");
}

TEST(ServerAnswersTest, ARefusedNameLeavesTheRoleUnnamed) {
    struct Case {
        Json name;
        int code;
    } const cases[] = {
        {"", 1021},
        {"Lưu Huyền Đức", 1021},  // 13 characters
        {"tab\there", 1021},
        {12, static_cast<int>(EErrorCode_InvalidRequest)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.dump());
        PlayerState state(newRoleFixture());
        Json a = createRole(state, c.name);
        EXPECT_EQ(a["Header"]["MsgID"], MSG_ID::ErrorCode_Ack);
        EXPECT_EQ(a["Msg"]["RetCode"], c.code);
        EXPECT_EQ(roleName(state), "");
    }
    // Twelve characters are a name, however many bytes they take.
    PlayerState state(newRoleFixture());
    EXPECT_EQ(createRole(state, "Lưu HuyềnĐức")["Header"]["MsgID"], MSG_ID::FirstRoleInfoSet_Ack);
}

TEST(ServerAnswersTest, TheNewRoleOptionTakesTheNameOffTheFixturesRole) {
    kqserver::GameServer::Options options;
    options.newRole = true;
    kqserver::GameServer server(options);
    server.start();
    EXPECT_EQ(server.player()["EnterGame"]["BaseInfo"]["RoleName"], "");
    EXPECT_EQ(server.player()["EnterGame"]["BaseInfo"]["PlayerId"],
              kqserver::loadFixture(kqserver::defaultFixturePath())["EnterGame"]["BaseInfo"]["PlayerId"]);
}

}  // namespace
