/*
 * Checks the message catalogue, the shared body templates and the encoding of requests, then the
 * map between short keys and full names. Templates are global and handed out by reference, so what
 * one caller writes stays for the next until a reset. The catalogue and name map are only read
 * here, which is why their tests need no fixture.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "protocol/MsgIds.hpp"
#include "protocol/TypeNameMap.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"

namespace {

using Json = nlohmann::ordered_json;

// Resets on both sides: before, so that a test does not depend on earlier ones, and after, so that
// its own fields do not leak into later suites.
class MsgTemplatesTest : public ::testing::Test {
protected:
    MsgTemplatesTest() { resetMsgTemplates(); }
    ~MsgTemplatesTest() override { resetMsgTemplates(); }
};

TEST(MessageCatalogueTest, HoldsEveryRequestAnswerAndTheOnePushedMessage) {
    int requests = 0, answers = 0, pushed = 0;
    for (const auto& e : kMessageCatalogue) {
        std::string_view n = e.name;
        // Exact counts, so adding or removing a message means updating these numbers too.
        if (n.ends_with("_Req")) ++requests;
        else if (n.ends_with("_Ack")) ++answers;
        else if (n.ends_with("_Ntf")) ++pushed;
    }
    EXPECT_EQ(requests, 287);
    EXPECT_EQ(answers, 293);
    EXPECT_EQ(pushed, 1);
    int login = 0, area = 0, channel = 0;
    for (const auto& e : kMessageCatalogue) {
        // Adds 0 or 1 from the bool. These prefix groups cut across the suffix counts above, so an
        // entry can be counted in both.
        login += e.name.starts_with("LS_");
        area += e.name.starts_with("AS_");
        channel += e.name.starts_with("WS_");
    }
    EXPECT_EQ(login, 7);
    EXPECT_EQ(area, 7);
    EXPECT_EQ(channel, 12);
}

TEST(MessageCatalogueTest, TemplatesFollowTheNameRuleSaveTheSharedAndOlderOnes) {
    struct Row {
        int id;
        const char* templ;
    };
    // By the rule the underscores go, except the one after a prefix such as LS_: Enter_Game_Req
    // becomes EnterGameReq. The exceptions follow, among them four error answers that share one
    // template.
    const Row rows[] = {
        {MSG_ID::UpgradeSkill_Req, "UpgradeSkillReq"},      {MSG_ID::LS_Login_Req, "LS_LoginReq"},
        {MSG_ID::WS_Chat_Ntf, "WS_ChatNtf"},                {MSG_ID::Enter_Game_Req, "EnterGameReq"},
        {MSG_ID::Login_Out_Ack, "LoginOutAck"},             {MSG_ID::GameEnfInfo_Ack, "GameEnvInfoAck"},
        {MSG_ID::PlayerHeadIconChange_Req, "PlayerHeadChangeReq"},
        {MSG_ID::PlayerHeadFrameChange_Ack, "PlayerHeadChangeAck"},
        {MSG_ID::ErrorCode_Ack, "ErrorCodeAck"},            {MSG_ID::LS_ErrorCode_Ack, "ErrorCodeAck"},
        {MSG_ID::AS_ErrorCode_Ack, "ErrorCodeAck"},         {MSG_ID::WS_ErrorCode_Ack, "ErrorCodeAck"},
    };
    for (const Row& r : rows) {
        const kqMessageEntry* e = findMessage(r.id);
        ASSERT_NE(e, nullptr) << r.templ;
        EXPECT_EQ(e->templateName, r.templ) << e->name;
    }
    // Names and numbers find each other both ways.
    EXPECT_EQ(findMessage("PlayerNameChange_Ack")->id, MSG_ID::PlayerNameChange_Ack);
    EXPECT_EQ(messageName(MSG_ID::DailyRefresh_Req), "DailyRefresh_Req");
    EXPECT_EQ(findMessage(999999), nullptr);
}

TEST_F(MsgTemplatesTest, ARequestWithNoBodySendsOnlyItsHeader) {
    // A null body leaves the Msg key out entirely, which is not the same as sending an empty
    // string or an empty record.
    EXPECT_EQ(encodeRequest(nullptr, MSG_ID::GetNotice_Req),
              "{\"Header\":{\"MsgID\":" + std::to_string(MSG_ID::GetNotice_Req) + "}}");
}

TEST_F(MsgTemplatesTest, BodiesAreWrittenAsGivenAndTheLastSendLeavesNoBodyBehind) {
    const Json emptyText = "";
    const Json emptyRecord = Json::object();
    EXPECT_EQ(Json::parse(encodeRequest(&emptyText, MSG_ID::Login_Out_Req))["Msg"], "");
    // Compares the raw text, since "" and {} must reach the wire as different values.
    EXPECT_NE(encodeRequest(&emptyText, MSG_ID::Login_Out_Req).find("\"Msg\":\"\""), std::string::npos);
    EXPECT_NE(encodeRequest(&emptyRecord, MSG_ID::LegionInfo_Req).find("\"Msg\":{}"), std::string::npos);
    // The shared envelope keeps nothing of the send before.
    EXPECT_FALSE(Json::parse(encodeRequest(nullptr, MSG_ID::GetNotice_Req)).contains("Msg"));
}

TEST_F(MsgTemplatesTest, TemplatesStartWithTheirContainersEmptyAndNoPlainFields) {
    EXPECT_EQ(msgTemplate("DataChange").dump(), R"({"Hero":{},"Bag":{},"HeroFrag":{},"EquipFrag":{}})");
    EXPECT_EQ(msgTemplate("IdListInfo").dump(), R"({"IdList":{}})");
    const Json& hero = msgTemplate("HeroData");
    EXPECT_EQ(hero.size(), 2u);
    EXPECT_TRUE(hero.contains("ExtraAttrData") && hero.contains("EquipData"));
    EXPECT_EQ(msgTemplate("EquipBaseData").size(), 5u);
    // Every message of the catalogue has its template, if only an empty one.
    EXPECT_TRUE(msgTemplateOf(MSG_ID::WorldMap_Req).empty());
    // An unknown template name throws, whereas an unknown message number looked up with
    // findMessage gives null.
    EXPECT_THROW(msgTemplate("NoSuchTemplate"), std::out_of_range);
}

TEST_F(MsgTemplatesTest, AFieldOneRequestSetGoesOutAgainWithTheNextUntilLogoutEmptiesIt) {
    msgTemplate("PlayerBaseInfoReq")["PlayerId"] = 100002;
    msgTemplate("PlayerBaseInfoReq")["Extra"] = 7;  // as a builder that sets more than another
    // A reference to the same shared object, not a fresh copy. Only PlayerId is overwritten, so
    // the Extra of 7 goes out again.
    Json& again = msgTemplate("PlayerBaseInfoReq");
    again["PlayerId"] = 100003;
    EXPECT_EQ(Json::parse(encodeRequest(&again, MSG_ID::PlayerBaseInfo_Req))["Msg"]["Extra"], 7);

    resetMsgTemplates();
    EXPECT_TRUE(msgTemplate("PlayerBaseInfoReq").empty());
    msgTemplate("DataChange")["Hero"]["New"] = 1;
    resetMsgTemplates();
    // A reset restores the starting shape rather than wiping it: Hero is still there, as an empty
    // record.
    EXPECT_EQ(msgTemplate("DataChange")["Hero"], Json::object());
}

TEST_F(MsgTemplatesTest, TextThatIsNotUtf8IsReplacedNotThrownOn) {
    Json body = Json::object();
    // The byte 0xff never occurs in valid UTF-8, and the JSON library's default dump throws on it,
    // so the encoder has to ask for replacement.
    body["NewPlayerName"] = std::string("ab\xff");
    std::string out;
    ASSERT_NO_THROW(out = encodeRequest(&body, MSG_ID::PlayerNameChange_Req));
    EXPECT_TRUE(Json::accept(out));
}

TEST(TypeNameMapTest, BeginsWithMsgIdAndNamesTheEnvelope) {
    EXPECT_EQ(findTypeName("A0"), "MsgID");
    // Goes from name to short key and back, so the test holds whatever key the map assigns. An
    // unknown key gives an empty name.
    EXPECT_EQ(findTypeName(findShortKey("Header")), "Header");
    EXPECT_EQ(findTypeName(findShortKey("NoticeEventList")), "NoticeEventList");
    EXPECT_EQ(findTypeName("ZZ"), "");
}

}  // namespace
