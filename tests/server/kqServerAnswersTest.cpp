// The stand-in game server's own answers from the player's state: creating a new role, and the
// new player's first draw.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerRole.hpp"
#include "server/kqServerStage.hpp"

namespace {

using kqserver::Json;
using kqserver::PlayerState;

// An empty RoleName is what marks a role as not yet created; with a name in place the creation
// request is refused.
Json newRoleFixture() {
    Json f = kqserver::loadFixture(kqserver::defaultFixturePath());
    f["EnterGame"]["BaseInfo"]["RoleName"] = "";
    return f;
}

// The name is a Json and not a string so that a test can send a number in its place. The whole
// answer is returned, Header included, because a refusal is told by its message id. The default
// figure and head icon go together and are accepted.
Json createRole(PlayerState& state, const Json& name, int avatar = 2, int head = 112211) {
    Json m = Json::object();
    m["NewPlayerName"] = name;
    m["AvatarId"] = avatar;
    m["HeadIconId"] = head;
    return state.answerHttp(MSG_ID::FirstRoleInfoSet_Req, m, {});
}

// Reads the stored role and not an answer, so it shows whether a refused request changed anything.
std::string roleName(const PlayerState& state) {
    return state.fixture()["EnterGame"]["BaseInfo"]["RoleName"].get<std::string>();
}

TEST(ServerAnswersTest, ANewRoleIsNamedOnceWithItsFigureAndHeadIcon) {
    PlayerState state(newRoleFixture());
    Json a = createRole(state, "Triệu Vân", 2, 112211);
    ASSERT_EQ(a["Header"]["MsgID"], MSG_ID::FirstRoleInfoSet_Ack) << a.dump();
    EXPECT_EQ(a["Msg"]["Ret"], 0);
    // The client is owed a DataChange record with the acknowledgement, even if it has nothing in
    // it.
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
    // The enumerator is cast to int so that it is compared with the answer's RetCode as a plain
    // number.
    EXPECT_EQ(again["Msg"]["RetCode"], static_cast<int>(EErrorCode_InvalidRequest));
    EXPECT_EQ(roleName(state), "Triệu Vân");
}

// Text that cannot be a name gets 1021, while a name that is not text at all is an invalid
// request. Both leave RoleName empty, so the player can try again.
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
        // A new state for each case, so a name wrongly accepted in one would not make the next
        // fail as already created.
        PlayerState state(newRoleFixture());
        Json a = createRole(state, c.name);
        EXPECT_EQ(a["Header"]["MsgID"], MSG_ID::ErrorCode_Ack);
        EXPECT_EQ(a["Msg"]["RetCode"], c.code);
        EXPECT_EQ(roleName(state), "");
    }
    // Twelve characters are a name, however many bytes they take.
    PlayerState state(newRoleFixture());
    // With the space this name has 12 characters, but 18 bytes in UTF-8 when its letters are
    // composed. A limit counted in bytes would refuse it.
    EXPECT_EQ(createRole(state, "Lưu HuyềnĐức")["Header"]["MsgID"], MSG_ID::FirstRoleInfoSet_Ack);
}

TEST(ServerAnswersTest, TheNewRoleOptionTakesTheNameOffTheFixturesRoleAndARoleNameGivesItOne) {
    struct Case {
        std::optional<std::string> roleName;
        const char* name;
    } const cases[] = {{std::nullopt, ""}, {"Triệu Vân", "Triệu Vân"}};
    // Both rows ask for a new role. Without a name the role is left for the client to create; with
    // one the creation step is already done, yet the role still starts at level 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqserver::GameServer::Options options;
        options.newRole = true;
        options.roleName = c.roleName;
        kqserver::GameServer server(options);
        server.start();
        const Json role = server.player()["EnterGame"]["BaseInfo"];
        EXPECT_EQ(role["RoleName"], c.name);
        EXPECT_EQ(role["Level"], 1) << "the new player either way";
        // The new role keeps the fixture's player id, so just its progress and name differ.
        EXPECT_EQ(role["PlayerId"], kqserver::loadFixture(kqserver::defaultFixturePath())["EnterGame"]["BaseInfo"]["PlayerId"]);
    }
}

// The new player's tavern: the first advanced draw is free and brings the hero its record holds
// for it; then the first time is over, the free draw waits and the pool draws again.
TEST(ServerAnswersTest, ANewPlayersFirstAdvancedDrawIsFreeAndBringsAHeroOnce) {
    Json fixture = kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "new");
    fixture["EnterGame"]["BaseInfo"]["Wealth"]["MoneyDiamond"] = 280;  // one advanced draw's price
    PlayerState state(std::move(fixture));
    // Type 2 is the advanced draw, as the changes under BarInfo.Advance show, and Time 1 asks for
    // a single one.
    auto draw = [&] { return state.answerHttp(MSG_ID::BarGame_Req, Json{{"Type", 2}, {"Time", 1}}, {}); };
    // A reference into the state, so it shows what the draws change, such as the six heroes
    // counted later. The wealth on the next line is a copy, kept to compare with after the free
    // draw.
    const Json& game = state.fixture()["EnterGame"];
    const Json wealth = game["BaseInfo"]["Wealth"];
    ASSERT_EQ(game["BarInfo"]["Advance"]["IsFirstGame"], 1);

    Json first = draw();
    ASSERT_EQ(first["Header"]["MsgID"], MSG_ID::BarGame_Req + 1) << first.dump();
    const Json& data = first["Msg"]["RetData"];
    EXPECT_EQ(data["AwardItemList"], Json::parse(R"([{"AwardType": 4, "AwardId": 1002, "AwardCount": 1}])"));
    EXPECT_EQ(data["Wealth"], wealth) << "free";
    EXPECT_EQ(data["BarInfo"]["Advance"]["IsFirstGame"], 0);
    // 172800 seconds are 48 hours until the next free draw.
    EXPECT_EQ(data["BarInfo"]["Advance"]["FreeCountdown"], 172800);
    ASSERT_EQ(data["DataChange"]["Hero"]["New"]["HeroDataList"].size(), 1u) << data.dump();
    EXPECT_EQ(data["DataChange"]["Hero"]["New"]["HeroDataList"][0]["TemplateId"], 1002);
    // The hero must also be in the stored roster, not just in the answer's DataChange.
    EXPECT_EQ(game["HeroList"]["HeroDataList"].size(), 6u);

    // The next one is paid, and comes from the pool's start.
    Json second = draw();
    ASSERT_EQ(second["Header"]["MsgID"], MSG_ID::BarGame_Req + 1) << second.dump();
    // The 280 diamonds set at the start were untouched by the free draw and pay for exactly this
    // one, leaving 0.
    EXPECT_EQ(second["Msg"]["RetData"]["Wealth"]["MoneyDiamond"], 0);
    // The pool is keyed by the draw's Type as text. Getting its first entry here shows that the
    // free draw did not use up a place in it.
    EXPECT_EQ(second["Msg"]["RetData"]["AwardItemList"][0],
              state.fixture()["EnterGame"]["BarPool"]["2"][0]);
}

// Like createRole it returns the whole answer, so the tests can read the Header's message id as
// well as the Msg.
Json ask(PlayerState& state, int msgId, Json msg) { return state.answerHttp(msgId, msg, {}); }

long long diamonds(const PlayerState& state) {
    return state.fixture()["EnterGame"]["BaseInfo"]["Wealth"]["MoneyDiamond"].get<long long>();
}

TEST(ServerAnswersTest, ARenameCostsTheCommonPriceAndIsRefusedWhenTheDiamondsAreShort) {
    PlayerState state(kqserver::loadFixture(kqserver::defaultFixturePath()));
    const int price = kqserver::RoleRules::shipped().renameDiamonds();
    ASSERT_EQ(price, 150) << "change_name_diamond of config/game_common.json";
    const long long before = diamonds(state);
    // One rename must be affordable here. The last check of this test needs a second one too, so
    // the fixture has to hold at least 300 diamonds.
    ASSERT_GE(before, price);
    Json a = ask(state, MSG_ID::PlayerNameChange_Req, Json{{"NewPlayerName", "Triệu Vân"}});
    ASSERT_EQ(a["Header"]["MsgID"], MSG_ID::PlayerNameChange_Ack) << a.dump();
    EXPECT_EQ(a["Msg"]["RetData"]["PlayerName"], "Triệu Vân");
    EXPECT_EQ(a["Msg"]["RetData"]["Wealth"]["MoneyDiamond"], before - price);
    EXPECT_EQ(diamonds(state), before - price);

    // Renames until the diamonds are short: refused, nothing taken, the name kept.
    while (diamonds(state) >= price)
        ASSERT_EQ(ask(state, MSG_ID::PlayerNameChange_Req, Json{{"NewPlayerName", "Tào Tháo"}})["Msg"]["Ret"], 0);
    const long long left = diamonds(state);
    Json refused = ask(state, MSG_ID::PlayerNameChange_Req, Json{{"NewPlayerName", "Quan Vũ"}});
    EXPECT_EQ(refused["Header"]["MsgID"], MSG_ID::ErrorCode_Ack);
    EXPECT_EQ(refused["Msg"]["RetCode"], static_cast<int>(EErrorCode_DiamondNotEnough));
    EXPECT_EQ(diamonds(state), left);
    EXPECT_EQ(roleName(state), "Tào Tháo");
}

// The listed word counts wherever it stands in the name: inside a longer one at creation, and as
// the whole name at the rename. A refused creation can be followed by a good one, and a refused
// rename takes no diamonds.
TEST(ServerAnswersTest, ANameHoldingAListedWordIsRefusedAtCreationAndAtARename) {
    PlayerState state(newRoleFixture());
    Json created = createRole(state, "Anhvclxyz");
    EXPECT_EQ(created["Msg"]["RetCode"], static_cast<int>(EErrorCode_NameHoldsBannedWord));
    EXPECT_EQ(roleName(state), "");
    ASSERT_EQ(createRole(state, "Triệu Vân")["Msg"]["Ret"], 0);
    const long long before = diamonds(state);
    Json renamed = ask(state, MSG_ID::PlayerNameChange_Req, Json{{"NewPlayerName", "vcl"}});
    EXPECT_EQ(renamed["Msg"]["RetCode"], static_cast<int>(EErrorCode_NameHoldsBannedWord));
    EXPECT_EQ(roleName(state), "Triệu Vân");
    EXPECT_EQ(diamonds(state), before);
}

TEST(ServerAnswersTest, OnlyTheLordIconsAndHeroesOfThreeStarsOrMoreAreOfferedAsHeadIcons) {
    // The fixture's heroes: 1001 (1 star), 1002 (2), 2017 (3) and template 21 (5), the last two
    // sharing avatar 21.
    struct Case {
        long long icon;
        bool offered;
    } const cases[] = {{112211, true}, {112212, true}, {21, true}, {1001, false}, {1002, false}, {424242, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        // The state is built anew for each icon, so an accepted one does not become the starting
        // icon of the next case.
        PlayerState state(kqserver::loadFixture(kqserver::defaultFixturePath()));
        const Json before = state.fixture()["EnterGame"]["BaseInfo"]["HeadIconId"];
        Json a = ask(state, MSG_ID::PlayerHeadIconChange_Req, Json{{"NewHeadId", c.icon}});
        if (c.offered) {
            EXPECT_EQ(a["Header"]["MsgID"], MSG_ID::PlayerHeadIconChange_Ack);
            EXPECT_EQ(state.fixture()["EnterGame"]["BaseInfo"]["HeadIconId"], c.icon);
        } else {
            EXPECT_EQ(a["Msg"]["RetCode"], static_cast<int>(EErrorCode_HeadIconNotOffered));
            // A refusal must leave the stored icon as it was, not clear it.
            EXPECT_EQ(state.fixture()["EnterGame"]["BaseInfo"]["HeadIconId"], before);
        }
    }
    // A new role's head icon is its figure's lord icon.
    PlayerState fresh(newRoleFixture());
    // Icon 21 is accepted for a change above but not here. The creation as a whole is refused, so
    // the name sent with it is not kept either.
    EXPECT_EQ(createRole(fresh, "Triệu Vân", 2, 21)["Msg"]["RetCode"], static_cast<int>(EErrorCode_HeadIconNotOffered));
    EXPECT_EQ(roleName(fresh), "");
}

TEST(ServerAnswersTest, TheRoleRulesReadQuotedHeroCellsAndIgnoreBadData) {
    // The rows follow a heading line and a line of column names. Splitting 2017 at each comma
    // would cut its quoted name in two and shift avatarId, 3001 holds doubled quotes, and 3002 has
    // an empty avatarId.
    const std::string heroes =
        "heading\n"
        "id,name,avatarId\n"
        "2017,\"Tùy quân, y quan\",21\n"
        "3001,\"a \"\"quoted\"\" one\",77\n"
        "3002,no avatar,\n";
    // The three texts are the word list, the common settings and the hero table, in that order.
    kqserver::RoleRules rules = kqserver::RoleRules::fromTexts(R"(["xấu", ""])", R"({"change_name_diamond": 90})", heroes);
    EXPECT_EQ(rules.renameDiamonds(), 90);
    EXPECT_TRUE(rules.holdsListedWord("rất xấu xa"));
    EXPECT_FALSE(rules.holdsListedWord("Triệu Vân")) << "an empty word matches nothing";
    const Json list = Json::parse(R"([{"TemplateId": 2017, "Star": 3}, {"TemplateId": 3001, "Star": 4},
                                       {"TemplateId": 3002, "Star": 5}])");
    EXPECT_TRUE(rules.offersHeadIcon(list, 21));
    EXPECT_TRUE(rules.offersHeadIcon(list, 77));
    // Hero 3002 has five stars but no avatar. Its empty cell must not turn into an offer of icon
    // 0.
    EXPECT_FALSE(rules.offersHeadIcon(list, 0));
    // The word list is not JSON, the settings are an array where an object is expected, and the
    // table is empty. Loading must survive that: the price falls to 0, no word is listed, and the
    // lord icons are still offered.
    kqserver::RoleRules broken = kqserver::RoleRules::fromTexts("not json", "[]", "");
    EXPECT_EQ(broken.renameDiamonds(), 0);
    EXPECT_FALSE(broken.holdsListedWord("vcl"));
    EXPECT_TRUE(broken.offersHeadIcon(Json::array(), 112211));
}

}  // namespace
