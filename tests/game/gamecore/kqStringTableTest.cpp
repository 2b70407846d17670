#include "game/gamecore/kqStringTable.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/game/gamecore/DataTestSupport.hpp"

namespace {

class StringTableTest : public datatest::DataTest {
protected:
    // The table is the process's; leave the shipped one loaded for the tests that follow.
    ~StringTableTest() override {
        files()->setResourceRoots({KQ_SOURCE_ROOT});
        clearDataModuleCache();
        loadStringTable();
    }
};

TEST_F(StringTableTest, ShippedTextsKeepTheirBlanks) {
    loadStringTable();
    EXPECT_EQ(getStringTable(400041), "Kim Cương");
    EXPECT_EQ(getStringTable(400043), "Vàng");
    EXPECT_EQ(getStringTable(30001), "Chọn trang bị cần cường hóa");
    EXPECT_EQ(getStringTable(400018), "Server ");
    EXPECT_EQ(getStringTable(400020), " Trong 1 phút");
}

TEST_F(StringTableTest, AMissingIdGivesTheEmptyTextAndOneLogLine) {
    loadStringTable();
    EXPECT_EQ(getStringTable(30009), "");
    EXPECT_TRUE(h.logged("getStringTable not find id = 30009"));
    // A direct read gives nothing, silently.
    size_t before = h.logs().size();
    EXPECT_EQ(findStringTable(30009), nullptr);
    EXPECT_EQ(h.logs().size(), before);
    ASSERT_NE(findStringTable(400041), nullptr);
}

TEST_F(StringTableTest, TheShippedFileListsIdsInAscendingOrderOnce) {
    // The file keeps its ids in order so that additions land where a reader looks for them.
    kqStructuredPtr file = loadStructuredModule("config/stringtable");
    long last = 0;
    for (const auto& [key, text] : file->items()) {
        long id = std::stol(key);
        EXPECT_GT(id, last) << key;
        last = id;
    }
    loadStringTable();
    EXPECT_EQ(StringTable().size(), file->size());
}

TEST_F(StringTableTest, AMissingOrMalformedTableStopsStartUpWithItsName) {
    useOwnRoot();
    try {
        loadStringTable("config.stringtable");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("config.stringtable"), std::string::npos) << e.what();
    }
    write("config/stringtable.json", R"({"12": "a", "x": "b"})");
    EXPECT_THROW(loadStringTable("config/stringtable"), std::runtime_error);
    write("config/stringtable.json", R"({"12": " a ", "7": "b"})");
    loadStringTable("config/stringtable");
    EXPECT_EQ(getStringTable(12), " a ");
}

class TranslationTest : public datatest::DataTest {};

TEST_F(TranslationTest, ShippedListTranslatesByExactText) {
    kqTranslationTable t;
    t.load("config/traslation_yn");
    EXPECT_EQ(t.getRecord("完成10次征战"), "Chinh chiến 10 lần");
    EXPECT_EQ(t.getRecord("势力讨伐"), "Thảo phạt thế lực");
    EXPECT_EQ(t.getRecord("装备强化"), "Cường hóa trang bị");
    // One blank more is another text, which has no translation.
    EXPECT_EQ(t.getRecord("装备强化 "), "");
    EXPECT_TRUE(h.logged("not find yuenan id = 装备强化 "));
    EXPECT_EQ(t.getRecord(""), "");
}

TEST_F(TranslationTest, ChineseLeavesTextsUnchanged) {
    kqTranslationTable t;
    t.load("config/traslation_yn");
    t.setLanguageType(kTranslationChinese);
    EXPECT_EQ(t.getRecord("势力讨伐"), "势力讨伐");
    EXPECT_EQ(t.getRecord("不在表中"), "不在表中");
}

TEST_F(TranslationTest, EveryEntryCountsAndALaterEqualTextWins) {
    useOwnRoot();
    write("config/tr.json", R"([{"ch": "甲", "yn": "một"}, {"ch": "乙", "yn": "hai"}, {"ch": "甲", "yn": "Một"}])");
    kqTranslationTable t;
    t.load("config/tr");
    EXPECT_EQ(t.getRecord("甲"), "Một");
    EXPECT_EQ(t.getRecord("乙"), "hai");
    write("config/tr.json", R"([{"ch": "甲"}])");
    EXPECT_THROW(kqTranslationTable().load("config/tr"), std::runtime_error);
}

TEST_F(TranslationTest, OtherMembersAreSkippedHoweverTheyNest) {
    useOwnRoot();
    write("config/tr.json",
          R"([{"ch": "甲", "note": {"yn": "không", "more": [[1, {"ch": "乙"}], null, true, 2.5]}, "yn": "một"}])");
    kqTranslationTable t;
    t.load("config/tr");
    EXPECT_EQ(t.records.size(), 1u);
    EXPECT_EQ(t.getRecord("甲"), "một");
}

TEST_F(TranslationTest, EveryWayOfWritingAListReadsAsJson) {
    useOwnRoot();
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::string>> records;
    } cases[] = {
        {"[]", {}},
        {" \r\n[ {\"yn\":\"một\",\"ch\":\"甲\"}\t] \n", {{"甲", "một"}}},
        {R"([{"ch": "", "yn": ""}, {"ch": "😀", "yn": "ǅ"}])", {{"", ""}, {"😀", "ǅ"}}},
        // Escapes, and a member named twice: the later one counts.
        {R"([{"ch": "a\"b\u00e9", "yn": "x\ny"}])", {{"a\"bé", "x\ny"}}},
        {R"([{"ch": "甲", "ch": "乙", "yn": "hai"}])", {{"乙", "hai"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write("config/tr.json", c.text);
        kqTranslationTable t;
        t.load("config/tr");
        EXPECT_EQ(t.records.size(), c.records.size());
        for (const auto& [ch, yn] : c.records) {
            auto it = t.records.find(ch);
            ASSERT_NE(it, t.records.end()) << ch;
            EXPECT_EQ(it->second, yn);
        }
    }
}

TEST_F(TranslationTest, AListThatCannotBeReadIsRefusedAndAddsNothing) {
    useOwnRoot();
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    const char* const kCases[] = {
        "",
        R"({"ch": "丙", "yn": "ba"})",
        R"([["丙", "ba"]])",
        R"([{"ch": "丙", "yn": "ba"}, 5])",
        R"([{"ch": "丙", "yn": 3}])",
        R"([{"ch": "丙", "yn": "ba", "ch": ["x"]}])",
        R"([{"ch": "丙", "yn": "ba"},)",
        R"([{"ch": "丙", "yn": "ba"}] [])",
        // Bytes that are no UTF-8: a broken sequence, an overlong form, a surrogate, and a
        // control character, which JSON texts may not hold as they stand.
        "[{\"ch\": \"\xC3\x28\", \"yn\": \"ba\"}]",
        "[{\"ch\": \"\xC0\xAF\", \"yn\": \"ba\"}]",
        "[{\"ch\": \"\xED\xA0\x80\", \"yn\": \"ba\"}]",
        "[{\"ch\": \"\x01\", \"yn\": \"ba\"}]",
    };
    std::vector<std::string> cases(std::begin(kCases), std::end(kCases));
    cases.push_back(R"([{"ch": "丙", "yn": "ba", "x": )" + deep + "}]");
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        write("config/good.json", R"([{"ch": "甲", "yn": "một"}])");
        write("config/tr.json", text);
        kqTranslationTable t;
        t.load("config/good");
        EXPECT_THROW(t.load("config/tr"), std::runtime_error);
        EXPECT_EQ(t.records.size(), 1u);
        EXPECT_EQ(t.getRecord("甲"), "một");
    }
}

}  // namespace
