#include <gtest/gtest.h>

#include "protocol/MsgIds.hpp"
#include "server/kqServerFormat.hpp"

namespace {

using kqserver::Json;

TEST(ServerFormatTest, QueryValuesAreFormDecoded) {
    struct Case {
        const char* in;
        std::optional<std::string> out;
    };
    const Case cases[] = {
        {"%7B%22a%22%3A1%7D", std::string("{\"a\":1}")},
        {"a+b", std::string("a b")},
        {"%26%23%25%2B", std::string("&#%+")},
        {"%E1%BA%A1", std::string("\xE1\xBA\xA1")},
        {"%2", std::nullopt},
        {"%zz", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(kqserver::percentDecode(c.in), c.out) << c.in;
}

TEST(ServerFormatTest, TheDataParameterIsFoundAmongOthers) {
    EXPECT_EQ(kqserver::queryParameter("/index.php?data=%7B%7D", "data"), std::string("{}"));
    EXPECT_EQ(kqserver::queryParameter("/index.php?x=1&data=a%26b&y=2", "data"), std::string("a&b"));
    EXPECT_EQ(kqserver::queryParameter("/index.php?x=1", "data"), std::nullopt);
    EXPECT_EQ(kqserver::queryParameter("/index.php", "data"), std::nullopt);
    EXPECT_EQ(kqserver::targetPath("/index.php?data=1"), "/index.php");
}

TEST(ServerFormatTest, AnEnvelopesIdIsAnIntegerInItsHeader) {
    struct Case {
        const char* envelope;
        std::optional<int> id;
    };
    const Case cases[] = {
        {R"({"Header":{"MsgID":1201},"Msg":{}})", 1201},
        {R"({"Header":{"MsgID":-7}})", -7},
        {R"({"Header":{"MsgID":"1"}})", std::nullopt},
        {R"({"Header":{"MsgID":12.5}})", std::nullopt},
        {R"({"Header":{"MsgID":null}})", std::nullopt},
        {R"({"Header":{"MsgID":4294968497}})", std::nullopt},
        {R"({"Header":{"MsgID":-4294967296}})", std::nullopt},
        {R"({"Header":{}})", std::nullopt},
        {R"({"Header":[1201]})", std::nullopt},
        {R"({"Msg":{"MsgID":1201}})", std::nullopt},
        {R"([{"Header":{"MsgID":1201}}])", std::nullopt},
        {R"("text")", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(kqserver::envelopeMsgId(Json::parse(c.envelope)), c.id) << c.envelope;
}

TEST(ServerFormatTest, EachRequestIsAnsweredByItsOwnAnswer) {
    EXPECT_EQ(kqserver::answerIdFor(MSG_ID::GetNotice_Req), MSG_ID::GetNotice_Ack);
    EXPECT_EQ(kqserver::answerIdFor(MSG_ID::Enter_Game_Req), MSG_ID::Enter_Game_Ack);
    EXPECT_EQ(kqserver::answerIdFor(MSG_ID::GameEnvInfo_Req), MSG_ID::GameEnfInfo_Ack);
    EXPECT_EQ(kqserver::answerIdFor(MSG_ID::WS_Chat_Req), 0);  // answered by a pushed message
    EXPECT_EQ(kqserver::answerIdFor(MSG_ID::GetNotice_Ack), 0);
}

TEST(ServerFormatTest, TheShortKeyFormReplacesKnownNamesAtEveryDepth) {
    Json answer = kqserver::makeAnswer(MSG_ID::GetNotice_Ack, kqserver::successMsg(Json::parse(R"({"Unknown":[{"Id":1}]})")),
                                       {3});
    Json s = kqserver::toShortKeys(answer);
    EXPECT_FALSE(s.contains("Header"));
    EXPECT_NE(s.dump().find("\"Unknown\""), std::string::npos);
    EXPECT_EQ(s.dump().find("\"Id\""), std::string::npos);
    EXPECT_EQ(s.dump().find("NoticeEventList"), std::string::npos);
}

TEST(ServerFormatTest, ARefusalCarriesItsCode) {
    Json e = kqserver::makeErrorAnswer(1011);
    EXPECT_EQ(e["Header"]["MsgID"], MSG_ID::ErrorCode_Ack);
    EXPECT_EQ(e["Msg"]["RetCode"], 1011);
    EXPECT_NE(e["Msg"]["Ret"], 0);
}

}  // namespace
