// The stand-in login and area servers: accounts, passwords, tickets, the area list, roles and
// the admission of an enter-game request.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqLoginService.hpp"

namespace {

using kqserver::Json;
using kqserver::LoginService;

// Drives a LoginService by message id and JSON body, with no connection in between, and checks the
// answers. The fixture's helpers build the messages; a registration, login or quick play yields an
// account with a ticket, and that ticket is what admit needs before it leaves a role on a server.
// The store tests point the service at an account file, then open the same file with a second
// service to stand for the next run. Further tests cover password digests, the blanking of
// credentials and the token forms of channel logins.
constexpr uint16_t kPort = 7301;

// GoogleTest builds a new fixture object for each test, so a test begins with no accounts and with
// guest numbering at its start. Tests may therefore rely on exact account counts.
class LoginServiceTest : public ::testing::Test {
protected:
    Json reg(const std::string& name, const std::string& pass, const std::string& again) {
        Json m = Json::object();
        m["UserName"] = name;
        m["Pass"] = pass;
        m["RePass"] = again;
        return service.answer(MSG_ID::LS_FastRegUser_Req, m, kPort);
    }
    // The token is passed on as one string, with name and password already joined by the caller.
    // Tests can so send malformed tokens, and pass another type to try the same text as a
    // channel's token.
    Json login(const std::string& token, int tokenType = LoginService::kTokenTypeInHouse) {
        Json m = Json::object();
        m["TokenType"] = tokenType;
        m["Token"] = token;
        return service.answer(MSG_ID::LS_Login_Req, m, kPort);
    }
    Json quickPlay() {
        Json m = Json::object();
        m["IMEI"] = "412";
        return service.answer(MSG_ID::LS_FastGameUser_Req, m, kPort);
    }
    // Builds the request without sending it, so a test can change or erase a field before calling
    // admit. The ticket is copied out of the given login answer, which lets a test hold on to an
    // outdated one.
    static Json enter(const Json& loggedIn, int serverId) {
        Json m = Json::object();
        m["AreaId"] = LoginService::kAreaId;
        m["ServerId"] = serverId;
        m["TokenType"] = LoginService::kTokenTypeInHouse;
        m["AccountId"] = loggedIn["AccountId"];
        m["Account"] = loggedIn["Account"];
        m["Ticket"] = loggedIn["Ticket"];
        return m;
    }
    // Takes the id as JSON rather than as a number so that a test can also send it as text. It
    // asks the fixture's own service, so a test with a second service has to build this request
    // itself.
    Json roles(const Json& accountId) {
        Json m = Json::object();
        m["TokenType"] = LoginService::kTokenTypeInHouse;
        m["AccountId"] = accountId;
        return service.answer(MSG_ID::AS_RoleInfo_Req, m, kPort)["Msg"]["RoleList"];
    }
    // The expectation on the message id does not stop the test, so a wrong kind of answer is
    // reported and the comparison at the caller still runs. An answer without a RetCode gives 0,
    // which the tests use for success.
    static int refusedWith(const Json& answer) {
        EXPECT_EQ(answer["Header"]["MsgID"], MSG_ID::LS_ErrorCode_Ack) << answer.dump();
        return answer["Msg"].value("RetCode", 0);
    }

    LoginService service;
};

TEST_F(LoginServiceTest, ARegisteredAccountLogsInWithItsPasswordAndNoOther) {
    Json r = reg("zhangfei", "s3cret;x", "s3cret;x");
    EXPECT_EQ(r["Header"]["MsgID"], MSG_ID::LS_FastRegUser_Ack);
    EXPECT_EQ(r["Msg"]["Ret"], 0);

    // The password may hold the separator: only the first ";" splits the token.
    Json ok = login("zhangfei;s3cret;x");
    // Stops here if the login failed, since the lines below read fields that an error answer need
    // not have.
    ASSERT_EQ(ok["Header"]["MsgID"], MSG_ID::LS_Login_Ack) << ok.dump();
    EXPECT_TRUE(ok["Msg"]["AccountId"].is_number_integer());
    EXPECT_EQ(ok["Msg"]["Account"], "zhangfei");
    EXPECT_EQ(ok["Msg"]["Ticket"].get<std::string>().size(), 32u);

    // The part of the password before its own ";" is not enough, nor is an empty password. An
    // unknown name and a token with no separator get the same code as a wrong password, so the
    // answer does not tell which names exist.
    EXPECT_EQ(refusedWith(login("zhangfei;s3cret")), EErrorCode_LS_WrongAccount);
    EXPECT_EQ(refusedWith(login("zhangfei;")), EErrorCode_LS_WrongAccount);
    EXPECT_EQ(refusedWith(login("guanyu1;s3cret;x")), EErrorCode_LS_WrongAccount);
    EXPECT_EQ(refusedWith(login("no separator")), EErrorCode_LS_WrongAccount);
    // A channel's token cannot be proven here.
    EXPECT_EQ(refusedWith(login("zhangfei;s3cret;x", 100003)), EErrorCode_LS_TokenError);
}

TEST_F(LoginServiceTest, RegistrationRefusesWhatTheAccountRulesForbid) {
    // Registered ahead of the table so that its last row, the same name with another password,
    // meets a taken name.
    ASSERT_EQ(reg("liubei_1", "pw", "pw")["Header"]["MsgID"], MSG_ID::LS_FastRegUser_Ack);
    // The rows sit on both sides of the limits: 6 bytes pass and 5 do not, and 21 are too many.
    // The name with accented letters is refused for its characters, not for its length.
    struct Case {
        const char* name;
        const char* pass;
        const char* again;
        int code;  // 0: registered
    } cases[] = {
        {"caocao", "pw", "pw", 0},                         // exactly 6 bytes
        {"sunq_1", "pw", "pw", 0},                         // an underscore is allowed
        {"caoc1", "pw", "pw", EErrorCode_NameLength},
        {"abcdefghijklmnopqrstu", "pw", "pw", EErrorCode_NameLength},  // 21 bytes
        {"liu-bei", "pw", "pw", EErrorCode_LS_BadName},
        {"lưubị12", "pw", "pw", EErrorCode_LS_BadName},
        {"zhaoyun", "", "", EErrorCode_LS_BadPassword},
        {"zhaoyun", "pw1", "pw2", EErrorCode_LS_PasswordsDiffer},
        {"liubei_1", "other", "other", EErrorCode_LS_NameTaken},
    };
    for (const Case& c : cases) {
        Json r = reg(c.name, c.pass, c.again);
        if (c.code == 0)
            EXPECT_EQ(r["Header"]["MsgID"], MSG_ID::LS_FastRegUser_Ack) << c.name << r.dump();
        else
            EXPECT_EQ(refusedWith(r), c.code) << c.name;
    }
    // The taken name kept its first password.
    EXPECT_EQ(login("liubei_1;pw")["Header"]["MsgID"], MSG_ID::LS_Login_Ack);
    // The three are liubei_1, caocao and sunq_1. The refused rows left no account behind.
    EXPECT_EQ(service.accountCount(), 3u);
}

TEST_F(LoginServiceTest, QuickPlayMakesANewAccountWhosePasswordLogsInLater) {
    // Two quick plays with the same IMEI are sent on purpose: the device does not identify an
    // account, so the second must differ from the first in name and password.
    Json first = quickPlay();
    Json second = quickPlay();
    ASSERT_EQ(first["Header"]["MsgID"], MSG_ID::LS_FastGameUser_Ack);
    const Json& a = first["Msg"];
    for (const char* key : {"AccountId", "Account", "Pass", "Ticket"}) EXPECT_TRUE(a.contains(key)) << key;
    EXPECT_NE(a["Account"], second["Msg"]["Account"]);
    EXPECT_NE(a["Pass"], second["Msg"]["Pass"]);
    // A name a person registered first is not handed out again.
    reg("guest000003", "pw", "pw");
    // Two guests were made before, so counting on would reach number 3, the name just registered.
    // Numbering has to step over it instead of handing out or overwriting that account.
    EXPECT_NE(quickPlay()["Msg"]["Account"], "guest000003");

    // The answer to a quick play carries the password in clear, and joined to the name it forms an
    // ordinary login token.
    Json again = login(a["Account"].get<std::string>() + ";" + a["Pass"].get<std::string>());
    ASSERT_EQ(again["Header"]["MsgID"], MSG_ID::LS_Login_Ack);
    EXPECT_EQ(again["Msg"]["AccountId"], a["AccountId"]);
    // A login issues a new ticket even though the account is the same; admission relies on this to
    // tell the latest login from earlier ones.
    EXPECT_NE(again["Msg"]["Ticket"], a["Ticket"]);
}

TEST_F(LoginServiceTest, TheAreaListNamesThisPortAndOneServerClosedForMaintenance) {
    Json list = service.answer(MSG_ID::AS_AreaList_Req, Json::object(), kPort);
    ASSERT_EQ(list["Header"]["MsgID"], MSG_ID::AS_AreaList_Ack);
    // A reference into list, which therefore has to stay alive until the end of the test.
    const Json& m = list["Msg"];
    EXPECT_EQ(m["AreaID"], LoginService::kAreaId);
    EXPECT_TRUE(m["AreaNotice"].is_string());
    ASSERT_GE(m["ServerList"].size(), 2u);
    int closed = 0;
    // Stays false when the default server is missing from the list as well as when it is closed,
    // so one check at the end covers both.
    bool defaultListedAndOpen = false;
    for (const Json& e : m["ServerList"]) {
        for (const char* key : {"ServerID", "SortID", "ServerName", "ServerStatus", "OnlineStatus", "IP", "Port", "WSIP", "WSPort"})
            EXPECT_TRUE(e.contains(key)) << key;
        EXPECT_EQ(e["IP"], "127.0.0.1");
        EXPECT_EQ(e["Port"], kPort);
        EXPECT_EQ(e["WSPort"], kPort);
        // An OnlineStatus of 0 marks a server closed for maintenance.
        if (e["OnlineStatus"] == 0) ++closed;
        if (e["ServerID"] == m["DefaultServerID"]) defaultListedAndOpen = e["OnlineStatus"] != 0;
    }
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(defaultListedAndOpen);
}

TEST_F(LoginServiceTest, EnteringNeedsTheLatestTicketAndAnOpenServerAndLeavesARole) {
    Json guest = quickPlay()["Msg"];
    Json other = quickPlay()["Msg"];
    EXPECT_TRUE(roles(guest["AccountId"]).empty());

    // A listed but closed server and an unlisted one get different codes. The ticket is valid in
    // both requests, so the refusal comes from the server id alone.
    EXPECT_EQ(service.admit(enter(guest, 3)), EErrorCode_AS_ServerClosed);
    EXPECT_EQ(service.admit(enter(guest, 99)), EErrorCode_InvalidRequest);
    Json beyondAnyServer = enter(guest, 2);
    // This is 4294967298, whose low 32 bits are 2. Cut down to a 32-bit integer it would name the
    // open server 2, so the range has to be checked on the full value.
    beyondAnyServer["ServerId"] = (1LL << 32) + 2;
    EXPECT_EQ(service.admit(beyondAnyServer), EErrorCode_InvalidRequest);
    Json forged = enter(guest, 1);
    // The ticket is a current one, but it belongs to the other guest. It must match the account
    // named in the request, not merely exist.
    forged["Ticket"] = other["Ticket"];
    EXPECT_EQ(service.admit(forged), EErrorCode_WrongTicket);
    Json noTicket = enter(guest, 1);
    noTicket.erase("Ticket");
    EXPECT_EQ(service.admit(noTicket), EErrorCode_WrongTicket);
    Json unknown = enter(guest, 1);
    unknown["AccountId"] = 1;
    EXPECT_EQ(service.admit(unknown), EErrorCode_WrongTicket);
    // With the fields absent altogether the answer is a refusal about the ticket, not an
    // exception.
    EXPECT_EQ(service.admit(Json::object()), EErrorCode_WrongTicket);
    // The channel decides how the role pays: a role logged in here cannot enter as the publisher's.
    for (const Json& type : {Json(LoginService::kTokenTypePublisher), Json(100323), Json("100322"), Json(100322.5)}) {
        Json otherChannel = enter(guest, 2);
        otherChannel["TokenType"] = type;
        EXPECT_EQ(service.admit(otherChannel), EErrorCode_WrongTicket) << type;
    }

    // The same ticket still works after the refusals above, so a failed attempt does not use it
    // up. Those attempts left no role either: the list then holds just the one for server 2.
    EXPECT_EQ(service.admit(enter(guest, 2)), 0);
    ASSERT_EQ(roles(guest["AccountId"]).size(), 1u);
    EXPECT_EQ(roles(guest["AccountId"])[0]["ServerID"], 2);
    // The account id may come back as text.
    EXPECT_EQ(roles(Json(std::to_string(guest["AccountId"].get<long long>()))).size(), 1u);
    EXPECT_TRUE(roles(other["AccountId"]).empty());

    // A new login makes the old ticket worthless.
    Json relogin = login(guest["Account"].get<std::string>() + ";" + guest["Pass"].get<std::string>())["Msg"];
    // The account id and name are unchanged, so the outdated ticket is the reason for this
    // refusal. The next line sends the same server id with the new ticket and is admitted.
    EXPECT_EQ(service.admit(enter(guest, 1)), EErrorCode_WrongTicket);
    EXPECT_EQ(service.admit(enter(relogin, 1)), 0);
    // Entering server 1 adds to the role on server 2 rather than replacing it.
    EXPECT_EQ(roles(guest["AccountId"]).size(), 2u);
}

// An account file in a fresh folder of the test's own.
class LoginStoreTest : public LoginServiceTest {
protected:
    // Only works out the paths and creates nothing, so the store has to make the "state" folder
    // itself at its first write. The random number keeps runs at the same time out of each other's
    // folder.
    LoginStoreTest() {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("kq-accounts-" + std::to_string(rd()));
        file = (dir / "state" / "accounts.json").string();
    }
    // Uses the form of remove_all that reports through an error code: an exception leaving a
    // destructor would end the whole test program. A folder that was not created is no error.
    ~LoginStoreTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
    // empty string.
    std::string fileText() const {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path dir;
    std::string file;
};

TEST_F(LoginStoreTest, TheNoticeSaysWhetherAccountsOutliveTheServer) {
    // Asks for the area list anew at each call, so the two notices can be compared before and
    // after the store is set.
    auto notice = [&] { return service.answer(MSG_ID::AS_AreaList_Req, Json::object(), kPort)["Msg"]["AreaNotice"].get<std::string>(); };
    const std::string inMemory = notice();
    EXPECT_NE(inMemory.find("chỉ giữ đến khi máy chủ dừng"), std::string::npos) << inMemory;
    // Choosing a store is enough to change the notice; no account has to be made first.
    service.useStore(file);
    const std::string kept = notice();
    EXPECT_EQ(kept.find("chỉ giữ đến khi máy chủ dừng"), std::string::npos) << kept;
    EXPECT_NE(kept.find("được giữ lại"), std::string::npos) << kept;
}

TEST_F(LoginStoreTest, AccountsAndRolesOutliveTheServerWithoutTheirPasswords) {
    service.useStore(file);
    // The password has a space and a ";" so that it is easy to search for in the file and also
    // tests the token's split after a reload.
    ASSERT_EQ(reg("zhangfei", "Truong Ban;1", "Truong Ban;1")["Header"]["MsgID"], MSG_ID::LS_FastRegUser_Ack);
    Json guest = quickPlay()["Msg"];
    ASSERT_EQ(service.admit(enter(guest, 2)), 0);

    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask keeps the nine permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "readable by its owner alone";
    ASSERT_EQ(::stat((dir / "state").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the folder the store made is its owner's alone";
    // The file is searched for the registered password, the guest's generated one and the ticket;
    // none of them may appear as plain text.
    const std::string text = fileText();
    EXPECT_EQ(text.find("Truong Ban"), std::string::npos);
    EXPECT_EQ(text.find(guest["Pass"].get<std::string>()), std::string::npos);
    EXPECT_EQ(text.find(guest["Ticket"].get<std::string>()), std::string::npos);

    // The next run of the server.
    LoginService next;
    // Reads what the fixture's service wrote. That service made its changes before this point and
    // is not asked to change anything afterwards, so the file has one writer at a time.
    next.useStore(file);
    EXPECT_EQ(next.accountCount(), 2u);
    Json m = Json::object();
    m["TokenType"] = LoginService::kTokenTypeInHouse;
    m["Token"] = guest["Account"].get<std::string>() + ";" + guest["Pass"].get<std::string>();
    Json again = next.answer(MSG_ID::LS_Login_Req, m, kPort);
    ASSERT_EQ(again["Header"]["MsgID"], MSG_ID::LS_Login_Ack) << again.dump();
    EXPECT_EQ(again["Msg"]["AccountId"], guest["AccountId"]);
    // The registered password without its last two characters, to show that the digest read from
    // the file still covers the whole password.
    m["Token"] = "zhangfei;Truong Ban";
    EXPECT_EQ(refusedWith(next.answer(MSG_ID::LS_Login_Req, m, kPort)), EErrorCode_LS_WrongAccount);
    // The ticket of the earlier run admits nobody; the role is still there.
    EXPECT_EQ(next.admit(enter(guest, 1)), EErrorCode_WrongTicket);
    // Built by hand because the fixture's roles helper would ask the first service, which knows
    // the role anyway and would prove nothing about the file.
    Json who = Json::object();
    who["AccountId"] = guest["AccountId"];
    Json roles = next.answer(MSG_ID::AS_RoleInfo_Req, who, kPort)["Msg"]["RoleList"];
    ASSERT_EQ(roles.size(), 1u);
    EXPECT_EQ(roles[0]["ServerID"], 2);
    // New accounts take new ids and names.
    Json newer = next.answer(MSG_ID::LS_FastGameUser_Req, Json::object(), kPort)["Msg"];
    // Id and name numbering must continue past the accounts that were loaded; starting over would
    // give a new guest an existing identity.
    EXPECT_NE(newer["AccountId"], guest["AccountId"]);
    EXPECT_NE(newer["Account"], guest["Account"]);
}

TEST_F(LoginStoreTest, AFileThatIsNoAccountListIsAClearError) {
    // The test writes the file itself here, so it also has to make the folder that the store would
    // otherwise create.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // Nested past the shared limit: refused while it is read, before anything walks it.
    const std::string deep = R"({"Accounts": )" + std::string(200, '[') + std::string(200, ']') + "}";
    const std::vector<std::string> texts = {
        "not json",
        R"({"Accounts": [{"Id": 1, "Name": "x"}]})",
        R"({"Accounts": [{"Id": 1, "Name": "x", "Salt": "zz", "Digest": "00", "Roles": []}]})",
        deep,
        // The log form: a line that is no record, a damaged account, a role of no account.
        "{\"AccountLog\":1}\nnot json\n",
        "{\"AccountLog\":1}\n{\"Account\":{\"Id\":1,\"Name\":\"x\"}}\n",
        "{\"AccountLog\":1}\n{\"Role\":{\"Id\":7,\"ServerID\":1}}\n",
        "{\"AccountLog\":1}\n{\"Other\":1}\n",
    };
    for (const std::string& text : texts) {
        // The stream is a temporary, closed and flushed at the end of this statement, so useStore
        // below reads the complete text. Truncating removes the previous case.
        std::ofstream(file, std::ios::trunc) << text;
        LoginService fresh;
        try {
            // The failure must be a std::runtime_error whose text names the file. The JSON
            // library's own exceptions do not derive from that type, so one that escaped from
            // useStore would pass the catch and fail the test.
            fresh.useStore(file);
            ADD_FAILURE() << "read " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
    }
}

TEST_F(LoginStoreTest, AnAccountFileOfTheEarlierWholeListFormStillLogsIn) {
    // A file as the store wrote it before it kept a log: one list, rewritten at every change.
    const std::string salt(kqserver::kSaltBytes, 's');
    // Computed with the server's own function and a fixed salt, so the file holds a digest that
    // the login check can reproduce. Salt and digest are raw bytes and are stored as hex.
    const std::string digest = kqserver::passwordDigest("9f8e7d6c5b4a", salt);
    Json account = Json::object();
    account["Id"] = 10007;
    account["Name"] = "guest000007";
    account["Salt"] = kqserver::hex(salt);
    account["Digest"] = kqserver::hex(digest);
    account["Roles"] = Json::array({2});
    Json old = Json::object();
    old["Accounts"] = Json::array({account});
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file, std::ios::trunc) << old.dump(1) << "\n";

    // The first pass loads the whole-list form and the second loads the log that the first one
    // left. Both must give the same login, refusal and role.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "the run that finds the earlier form" : "the run after it");
        LoginService next;
        next.useStore(file);
        // The run after also has the guest the first run made.
        ASSERT_EQ(next.accountCount(), run == 0 ? 1u : 2u);
        Json m = Json::object();
        m["TokenType"] = LoginService::kTokenTypeInHouse;
        m["Token"] = "guest000007;9f8e7d6c5b4a";
        Json in = next.answer(MSG_ID::LS_Login_Req, m, kPort);
        ASSERT_EQ(in["Header"]["MsgID"], MSG_ID::LS_Login_Ack) << in.dump();
        EXPECT_EQ(in["Msg"]["AccountId"], 10007);
        m["Token"] = "guest000007;wrong";
        EXPECT_EQ(refusedWith(next.answer(MSG_ID::LS_Login_Req, m, kPort)), EErrorCode_LS_WrongAccount);
        Json who = Json::object();
        who["AccountId"] = 10007;
        Json roles = next.answer(MSG_ID::AS_RoleInfo_Req, who, kPort)["Msg"]["RoleList"];
        ASSERT_EQ(roles.size(), 1u);
        EXPECT_EQ(roles[0]["ServerID"], 2);
        // Rewritten once as a log, readable by its owner alone, still without a password.
        const std::string text = fileText();
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the text begins with the log's header line.
        EXPECT_EQ(text.rfind("{\"AccountLog\":1}\n", 0), 0u) << text;
        EXPECT_EQ(text.find("9f8e7d6c5b4a"), std::string::npos);
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        // New guests are numbered past the kept one.
        Json made = next.answer(MSG_ID::LS_FastGameUser_Req, Json::object(), kPort)["Msg"];
        // The kept account has id 10007, so a counter that began anew after loading would give ids
        // at or below it.
        EXPECT_GT(made["AccountId"].get<long long>(), 10007);
        EXPECT_NE(made["Account"], "guest000007");
    }
}

TEST_F(LoginStoreTest, EachQuickPlayAccountAndRoleIsOneLineAddedToTheSameFile) {
    service.useStore(file);
    quickPlay();  // the first change writes the file
    struct stat first {};
    // Keeps the file's inode number for the comparison after the loop.
    ASSERT_EQ(::stat(file.c_str(), &first), 0);
    std::vector<Json> guests;
    std::string before = fileText();
    // Guests 0, 10, 20 and 30 also enter a server, so their passes add an account line and a role
    // line, and the other 36 add one line.
    for (int i = 0; i < 40; ++i) {
        Json guest = quickPlay()["Msg"];
        ASSERT_TRUE(guest.contains("Pass")) << guest.dump();
        if (i % 10 == 0) {
            ASSERT_EQ(service.admit(enter(guest, 1)), 0);
        }
        guests.push_back(guest);
        const std::string after = fileText();
        // What was there stays byte for byte; one line (or two, with the role) follows it.
        ASSERT_EQ(after.compare(0, before.size(), before), 0) << "change " << i << " rewrote the file";
        const std::string added = after.substr(before.size());
        EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), i % 10 == 0 ? 2 : 1) << added;
        EXPECT_EQ(added.find(guest["Pass"].get<std::string>()), std::string::npos);
        before = after;
    }
    struct stat last {};
    ASSERT_EQ(::stat(file.c_str(), &last), 0);
    // A file written beside the old one and renamed over it would have another inode, even if its
    // text were the same.
    EXPECT_EQ(last.st_ino, first.st_ino) << "the file was replaced, not added to";
    EXPECT_EQ(last.st_mode & 0777, 0600u);

    // A last line cut short by a crash is dropped; everything before it logs in.
    { std::ofstream(file, std::ios::app) << R"({"Account":{"Id":99999,"Na)"; }
    LoginService next;
    next.useStore(file);
    // The guest made before the loop and the 40 made in it. The record with id 99999 has no line
    // end and does not count.
    EXPECT_EQ(next.accountCount(), 41u);
    for (const Json& guest : {guests.front(), guests.back()}) {
        Json m = Json::object();
        m["TokenType"] = LoginService::kTokenTypeInHouse;
        m["Token"] = guest["Account"].get<std::string>() + ";" + guest["Pass"].get<std::string>();
        Json in = next.answer(MSG_ID::LS_Login_Req, m, kPort);
        ASSERT_EQ(in["Header"]["MsgID"], MSG_ID::LS_Login_Ack) << in.dump();
        EXPECT_EQ(in["Msg"]["AccountId"], guest["AccountId"]);
    }
    Json who = Json::object();
    // Guest 10 is one of the four that entered a server, so exactly one role is expected.
    who["AccountId"] = guests[10]["AccountId"];
    EXPECT_EQ(next.answer(MSG_ID::AS_RoleInfo_Req, who, kPort)["Msg"]["RoleList"].size(), 1u);
    // The next account follows the last whole line, and the run after reads it too.
    Json newer = next.answer(MSG_ID::LS_FastGameUser_Req, Json::object(), kPort)["Msg"];
    EXPECT_GT(newer["AccountId"].get<long long>(), guests.back()["AccountId"].get<long long>());
    LoginService third;
    third.useStore(file);
    // The 41 accounts and the one just added. If the cut line had stayed in the file, the new
    // record would have been joined to it and this run could not read it.
    EXPECT_EQ(third.accountCount(), 42u);
}


// A write that fails says why, as the system gave it: a folder where the file written beside
// the account file (at the first change) or the account file itself (at a later one) should be.
TEST_F(LoginStoreTest, AFileThatCannotBeWrittenIsLoggedWithTheSystemsReason) {
    // The first change writes a ".tmp" file beside the account file, while a later one adds to the
    // account file directly. The flag chooses which of the two steps is made to fail.
    struct Case {
        bool later;
        std::string blocked;
        std::string line;
    };
    const Case cases[] = {
        {false, file + ".tmp", "cannot write the account file " + file + ".tmp: "},
        {true, file, "cannot add to the account file " + file + ": "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Clears what the previous case left, including the folder that blocked its write.
        std::filesystem::remove_all(dir);
        LoginService store;
        store.useStore(file);
        auto guest = [&] { return store.answer(MSG_ID::LS_FastGameUser_Req, Json::object(), kPort); };
        if (c.later) {
            ASSERT_EQ(guest()["Header"]["MsgID"], MSG_ID::LS_FastGameUser_Ack);
            // Takes away the file just written so that a folder of the same name can stand in its
            // place.
            std::filesystem::remove(file);
        }
        // Opening a folder for writing fails with EISDIR, also for a user whom file permissions
        // would not stop.
        std::filesystem::create_directories(c.blocked);
        // Captures just the one failing request, so the log holds no output from the preparation
        // above.
        testing::internal::CaptureStderr();
        const Json refused = guest();
        const std::string log = testing::internal::GetCapturedStderr();
        // An account that could not be saved is refused, so the player is not given a password
        // that the next run would not know.
        EXPECT_EQ(refused["Header"]["MsgID"], MSG_ID::LS_ErrorCode_Ack) << refused.dump();
        // The expected line ends with the system's text for EISDIR and a line break, so the reason
        // has to be the last thing logged on it.
        EXPECT_NE(log.find(c.line + std::strerror(EISDIR) + "\n"), std::string::npos) << log;
    }
}

TEST_F(LoginServiceTest, RegistrationsOfOneNameAtOnceMakeOneAccount) {
    // The name is free when each of them starts; only the first to finish its digest gets it.
    constexpr int kThreads = 6;
    // Sized before the threads start and not resized afterwards. Each thread writes its own
    // element, so the vector needs no lock.
    std::vector<Json> answers(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            // The passwords differ, so the requests are competing registrations and not repeats of
            // one.
            const std::string pass = "pw" + std::to_string(i);
            answers[i] = reg("samename", pass, pass);
        });
    // The answers may be read only after the joins, which also make the threads' writes visible
    // here.
    for (std::thread& t : threads) t.join();
    int made = 0;
    for (const Json& a : answers) {
        if (a["Header"]["MsgID"] == MSG_ID::LS_FastRegUser_Ack) ++made;
        else EXPECT_EQ(refusedWith(a), EErrorCode_LS_NameTaken);
    }
    EXPECT_EQ(made, 1);
    // The losers must leave nothing behind, so the name being checked and the account being added
    // have to count as one step within the service.
    EXPECT_EQ(service.accountCount(), 1u);
}

TEST(PasswordDigestTest, SaltedAndNotThePassword) {
    const std::string salt1(16, 'a'), salt2(16, 'b');
    const std::string d = kqserver::passwordDigest("pw", salt1);
    // The digest is 32 raw bytes, which is why the store writes it as hex.
    EXPECT_EQ(d.size(), 32u);
    // The same password and salt must give the same digest, or a stored account could not be
    // checked at login. Changing either one must change it.
    EXPECT_EQ(d, kqserver::passwordDigest("pw", salt1));
    EXPECT_NE(d, kqserver::passwordDigest("pw", salt2));
    EXPECT_NE(d, kqserver::passwordDigest("pw2", salt1));
}

TEST(RedactCredentialsTest, PasswordsAreBlankedAndNothingElse) {
    // Builds the envelope around a body, because redaction chooses what to blank by the message id
    // in the header.
    auto envelope = [](int id, Json msg) {
        Json e = Json::object();
        e["Header"]["MsgID"] = id;
        e["Msg"] = std::move(msg);
        return e;
    };
    // A login token keeps the name up to the first ";" and loses the rest: "liubei;pw;x" becomes
    // "liubei;***", as the password may hold the separator. Without a separator nothing shows
    // which part is the name, so the whole token is blanked.
    struct Case {
        int id;
        const char* msg;
        const char* expected;
    } cases[] = {
        {MSG_ID::LS_Login_Req, R"({"TokenType":100322,"Token":"liubei;pw;x"})", R"({"TokenType":100322,"Token":"liubei;***"})"},
        {MSG_ID::LS_Login_Req, R"({"Token":"nosep"})", R"({"Token":"***"})"},
        {MSG_ID::LS_FastRegUser_Req, R"({"UserName":"liubei","Pass":"a","RePass":"b"})",
         R"({"UserName":"liubei","Pass":"***","RePass":"***"})"},
        {MSG_ID::Enter_Game_Req, R"({"Account":"liubei","Ticket":"t"})", R"({"Account":"liubei","Ticket":"t"})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kqserver::redactCredentials(envelope(c.id, Json::parse(c.msg)))["Msg"], Json::parse(c.expected)) << c.msg;
    // A value that is not an object has no header to look at and comes back unchanged.
    EXPECT_EQ(kqserver::redactCredentials(Json("text")), Json("text"));
}

}  // namespace

namespace {

// Adds nothing to its base; it gives the channel tests a suite name of their own while they use
// the same login helpers.
class ChannelLoginTest : public LoginServiceTest {};

// Each channel's form of the stand-in SDK's users (the first has the second id "qq;open-an",
// the second none) logs in; the same user through the same channel is the same account.
TEST_F(ChannelLoginTest, TheStandInSdkUsersLogInInTheirChannelsForm) {
    struct Case {
        int type;
        std::string token;
    };
    // The order of the parts depends on the type: 100007 puts the second id before the token,
    // 100025 after it. That id has a ";" of its own, so cutting at each separator would break it.
    // Types 100041 and 100013 both begin with "0;", but one goes on with the user's id and the
    // other with the token.
    const Case cases[] = {
        {100323, "sdk-an;tk-an-7f3a"},   {300001, "sdk-binh;tk-binh-2c9e"}, {100017, "sdk-an;tk-an-7f3a"},
        {100007, "qq;open-an;tk-an-7f3a"}, {100025, "tk-an-7f3a;qq;open-an"}, {100041, "0;sdk-binh"},
        {100013, "0;tk-an-7f3a"},        {100040, "0;tk-binh-2c9e"},       {100092, "qq;sdk-an;tk-an-7f3a"},
        {100092, "wx;sdk-binh;tk-binh-2c9e"}, {100043, "sdk-an;dGstYW4tN2YzYQ=="},
        {100324, "sdk-an;tk-an-7f3a;qq;open-an"}, {100138, "sdk-binh;tk-binh-2c9e;"},
    };
    for (const Case& c : cases) {
        const Json first = login(c.token, c.type);
        ASSERT_EQ(first["Header"]["MsgID"], MSG_ID::LS_Login_Ack) << c.type << " " << c.token;
        // Logging in again must find the account made the first time instead of creating another.
        EXPECT_EQ(login(c.token, c.type)["Msg"]["AccountId"], first["Msg"]["AccountId"]) << c.type;
    }
    // Different channels are different accounts for one SDK user.
    EXPECT_NE(login("sdk-an;tk-an-7f3a", 100323)["Msg"]["AccountId"], login("sdk-an;tk-an-7f3a", 100016)["Msg"]["AccountId"]);
}

TEST_F(ChannelLoginTest, AnotherFormOrUserIsRefusedAsABadToken) {
    struct Case {
        int type;
        std::string token;
    };
    // The rows are close to accepted ones. In the first, user and token both exist but do not
    // belong together; in the third, "wx;" is a prefix the same type accepts for the other user.
    const Case cases[] = {
        {100323, "sdk-an;tk-binh-2c9e"},  // another user's token
        {100323, "tk-an-7f3a;sdk-an"},    // another channel's form
        {100092, "wx;sdk-an;tk-an-7f3a"}, // the second id begins with "qq;"
        {100041, "0;sdk-carol"},
        {100001, "sdk-an;tk-an-7f3a"},    // no channel's type
        {100043, "sdk-an;tk-an-7f3a"},
    };
    // A channel refusal has the bad-token code, unlike the wrong-account code that a failed
    // in-house login gets.
    for (const Case& c : cases) EXPECT_EQ(refusedWith(login(c.token, c.type)), EErrorCode_LS_TokenError) << c.type << " " << c.token;
}

}  // namespace
