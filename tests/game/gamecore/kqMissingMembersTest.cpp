// The tests' check of what the answers lack: which reads of a record report a member it lacks,
// and under which message and path the member is kept.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMissingMembers.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "protocol/MsgIds.hpp"

namespace {

using kqRecord::Json;
using Entries = std::vector<kqMissingMembers::Entry>;

class MissingMembersTest : public ::testing::Test {
protected:
    void SetUp() override { kqMissingMembers::start(); }
    void TearDown() override {
        kqMissingMembers::stop();
        g_GameData.reset();
    }
    const Json answer = Json::parse(R"({"RetData": {"Info": {"Level": 3, "Name": "a"},
        "List": [{"Id": 1, "Star": 2}, {"Id": 2}], "Keyed": {"1001": {"Id": 1001}}, "Flags": [1, 2]}})");
};

// A read the code relies on reports the member; a probe, whose caller has its answer for the
// member's absence, does not.
TEST_F(MissingMembersTest, ReadsReliedOnReportWhatTheRecordLacksAndProbesDoNot) {
    using Read = std::function<void(const Json&)>;
    struct Case {
        const char* what;
        Read read;
        Entries kept;
    };
    const Entries exp{{"Enter_Game_Ack", "RetData.Info.Exp"}};
    const Case cases[] = {
        {"at", [](const Json& r) { kqRecord::at(r["RetData"]["Info"], "Exp"); }, exp},
        {"at down a path", [](const Json& r) { kqRecord::at(r, {"RetData", "Info", "Exp"}); }, exp},
        {"number", [](const Json& r) { kqRecord::number(r["RetData"]["Info"], "Exp"); }, exp},
        {"intNumber", [](const Json& r) { kqRecord::intNumber(r["RetData"]["Info"], "Exp"); }, exp},
        {"id", [](const Json& r) { kqRecord::id(r["RetData"]["Info"], "Exp"); }, exp},
        {"number with a fallback", [](const Json& r) { kqRecord::number(r["RetData"]["Info"], "Exp", 0); }, {}},
        {"hasNumber", [](const Json& r) { kqRecord::hasNumber(r["RetData"]["Info"], "Exp"); }, {}},
        {"find", [](const Json& r) { kqRecord::find(r["RetData"]["Info"], "Exp"); }, {}},
        {"a member it holds", [](const Json& r) { kqRecord::number(r["RetData"]["Info"], "Level"); }, {}},
        {"a list lacks no member", [](const Json& r) { kqRecord::at(r["RetData"]["Flags"], "Exp"); }, {}},
        {"below a missing member, once",
         [](const Json& r) { kqRecord::number(kqRecord::at(r["RetData"], "Wealth"), "Gold"); },
         {{"Enter_Game_Ack", "RetData.Wealth"}}},
        {"an entry of a list, once for all entries",
         [](const Json& r) {
             for (const Json& e : r["RetData"]["List"]) kqRecord::number(e, "Star");
             kqRecord::number(r["RetData"]["List"][1], "Star");
         },
         {{"Enter_Game_Ack", "RetData.List[].Star"}}},
        {"an entry of a list sent as an object", [](const Json& r) { kqRecord::at(r["RetData"]["Keyed"]["1001"], "Star"); },
         {{"Enter_Game_Ack", "RetData.Keyed[].Star"}}},
    };
    for (const Case& c : cases) {
        kqMissingMembers::start();
        {
            const kqMissingMembers::Handling handling(MSG_ID::Enter_Game_Ack, answer);
            c.read(answer);
        }
        EXPECT_EQ(kqMissingMembers::entries(), c.kept) << c.what << ":\n" << kqMissingMembers::describe();
    }
}

// A member of another type than the read takes reads as missing, with the read's own answer for
// that, and is kept with the type it came as, from a probe too; nothing throws.
TEST_F(MissingMembersTest, AMemberOfTheWrongTypeReadsAsMissingAndIsKeptWithItsType) {
    const Json wrong = Json::parse(R"({"RetData": {"Hero": {"TemplateId": "abc", "Name": 5, "IsFrag": 1,
        "Level": null, "Exp": [1], "Star": {"a": 1}}}})");
    using Read = std::function<void(const Json&)>;
    struct Case {
        const char* what;
        Read read;
        const char* kept;  // the path kept, nullptr for none
    };
    const Case cases[] = {
        {"number", [](const Json& h) { EXPECT_EQ(kqRecord::number(h, "TemplateId"), 0); }, "TemplateId (string)"},
        {"intNumber with a fallback", [](const Json& h) { EXPECT_EQ(kqRecord::intNumber(h, "TemplateId", -1), -1); },
         "TemplateId (string)"},
        {"id", [](const Json& h) { EXPECT_EQ(kqRecord::id(h, "Exp"), 0); }, "Exp (array)"},
        {"id with a fallback", [](const Json& h) { EXPECT_EQ(kqRecord::id(h, "Star", 7), 7); }, "Star (object)"},
        {"text", [](const Json& h) { EXPECT_EQ(kqRecord::text(h, "Name"), ""); }, "Name (number)"},
        {"text with a fallback", [](const Json& h) { EXPECT_EQ(kqRecord::text(h, "TemplateId", "x"), "abc"); }, nullptr},
        {"flag", [](const Json& h) { EXPECT_TRUE(kqRecord::flag(h, "IsFrag", true)); }, "IsFrag (number)"},
        {"null is no type: a probe finds it absent", [](const Json& h) { EXPECT_EQ(kqRecord::number(h, "Level", 1), 1); },
         nullptr},
        {"a record that is no object", [](const Json& h) { EXPECT_EQ(kqRecord::number(h["TemplateId"], "Level", 2), 2); },
         nullptr},
    };
    for (const Case& c : cases) {
        kqMissingMembers::start();
        {
            const kqMissingMembers::Handling handling(MSG_ID::Enter_Game_Ack, wrong);
            c.read(wrong["RetData"]["Hero"]);
        }
        const Entries kept = c.kept ? Entries{{"Enter_Game_Ack", std::string("RetData.Hero.") + c.kept}} : Entries{};
        EXPECT_EQ(kqMissingMembers::entries(), kept) << c.what << ":\n" << kqMissingMembers::describe();
    }
}

// After its handler, a record is found by what it holds: the model's copy of an answer's
// record under that answer; a copy the client changed since in the player data, under its
// path there; a record no answer brought (a data table's row) is not kept.
TEST_F(MissingMembersTest, ARecordReadAfterItsAnswerIsPlacedByItsCopyOrInThePlayerData) {
    {
        const kqMissingMembers::Handling handling(MSG_ID::Enter_Game_Ack, answer);
        g_GameData = std::make_shared<Json>(answer["RetData"]);
    }
    const Json copy = answer["RetData"]["Info"];
    kqRecord::number(copy, "Exp");
    (*g_GameData)["Info"]["Level"] = 4;
    kqRecord::number(kqRecord::at(*g_GameData, "Info"), "Vip");
    const Json row = Json::parse(R"({"dayCount": 3})");
    kqRecord::number(row, "treasureOpenTimes");
    const Entries expected{{"Enter_Game_Ack", "RetData.Info.Exp"}, {"player data", "Info.Vip"}};
    EXPECT_EQ(kqMissingMembers::entries(), expected) << kqMissingMembers::describe();
}

TEST_F(MissingMembersTest, OffNothingIsKeptAndOnAFileHoldsTheRunsEntries) {
    const std::string file = (std::filesystem::temp_directory_path() / "kq-missing-members-test.txt").string();
    std::ofstream(file) << "an earlier run's line\n";
    kqMissingMembers::start(file);
    {
        const kqMissingMembers::Handling handling(MSG_ID::Enter_Game_Ack, answer);
        kqRecord::at(answer["RetData"], "CombatInfo");
        kqRecord::at(answer["RetData"], "CombatInfo");
    }
    kqMissingMembers::stop();
    {
        const kqMissingMembers::Handling handling(MSG_ID::Enter_Game_Ack, answer);
        kqRecord::at(answer["RetData"], "Other");
    }
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "Enter_Game_Ack RetData.CombatInfo\n");
    EXPECT_EQ(kqMissingMembers::entries().size(), 1u);
    std::remove(file.c_str());
}

}  // namespace
