#include "game/gamecore/kqStringTable.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST_F(StringTableTest, EveryQuotedIdHoldsTheTextItsCallersShow) {
    // The texts the game's windows, battles and logins quote by number, and the ids whose
    // meaning a window fixes (the decomposition's picks, the bag's use notice): an id given two
    // meanings would show one caller the other's words.
    const std::pair<int, const char*> quoted[] = {
        {30001, "Chọn trang bị cần cường hóa"},
        {30005, "Cấp trang bị không hơn cấp chủ công"},
        {30013, "Kim cương toản không đủ"},
        {400018, "Server "},
        {400019, "Server test"},
        {400020, " Trong 1 phút"},
        {400021, "Giây"},
        {400022, "Truy kích"},
        {400023, "Ám tập"},
        {400025, "Điểm nhiên"},
        {400027, "Phản kích"},
        {400028, "Kỹ năng võ tướng không tồn tại: "},
        {400029, "Đạm bạc"},
        {400030, "Quỷ thần"},
        {400031, "Bất khuất"},
        {400032, "Thiên hạ đại cát"},
        {400033, "Diệt thần phá kích"},
        {400034, "Vạn vật hồi xuân"},
        {400035, "Vương giả uy danh"},
        {400036, "Xuất sư vô danh"},
        {400037, "Huyền Vũ chúc phúc"},
        {400038, "Quân ta"},
        {400039, "Quân địch"},
        {400041, "Kim Cương"},
        {400043, "Vàng"},
        {400076, "Đã dùng "},                                   // before an item's name and " X" count
        {500139, "Chỉ chọn được tối đa 5 vật liệu phân giải"},  // a sixth decomposition pick
        {500141, "Đã đủ 5 vật liệu phân giải"},                 // auto add with five in place
        {500142, "Không có trang bị nào để tự động thêm"},      // auto add with no candidate
        {500143, "Chưa chọn vật liệu nào"},                     // decompose with nothing picked
        {600389, "Võ tướng giữ lại sau ải 1-5 đã về danh sách"},
    };
    loadStringTable();
    for (const auto& [id, text] : quoted) {
        const std::string* shipped = findStringTable(id);
        ASSERT_NE(shipped, nullptr) << id;
        EXPECT_EQ(*shipped, text) << id;
    }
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

// Translating a text in place gives what a lookup gives, in both languages, a text found or
// not, shorter or longer than its translation.
TEST_F(TranslationTest, InPlaceTranslationGivesTheLookup) {
    kqTranslationTable t;
    t.load("config/traslation_yn");
    for (int language : {kTranslationVietnamese, kTranslationChinese}) {
        t.setLanguageType(language);
        for (std::string text : {"势力讨伐", "装备强化 ", "", "不在表中"}) {
            std::string inPlace = text;
            inPlace.reserve(64);
            t.translate(inPlace);
            EXPECT_EQ(inPlace, t.getRecord(text)) << language << " " << text;
            std::string tight = text;
            t.translate(tight);
            EXPECT_EQ(tight, inPlace) << language << " " << text;
        }
    }
    EXPECT_TRUE(h.logged("not find yuenan id = 不在表中"));
}

// Many texts translated together give what each gives alone, the missing ones logged in order,
// across more texts than are looked up at once.
TEST_F(TranslationTest, TextsTranslatedTogetherGiveEachOnesLookup) {
    kqTranslationTable t;
    t.load("config/traslation_yn");
    std::vector<std::string> texts;
    for (int i = 0; i < 40; ++i) texts.push_back(i % 3 == 0 ? "缺" + std::to_string(i) : i % 3 == 1 ? "势力讨伐" : "");
    for (int language : {kTranslationVietnamese, kTranslationChinese}) {
        t.setLanguageType(language);
        std::vector<std::string> together = texts;
        std::vector<std::string*> places;
        for (std::string& text : together) places.push_back(&text);
        const size_t before = h.logs().size();
        t.translateAll(places);
        const std::vector<std::string> logged(h.logs().begin() + static_cast<long>(before), h.logs().end());
        std::vector<std::string> expectedLog;
        for (size_t i = 0; i < texts.size(); i += 3)
            if (language == kTranslationVietnamese) expectedLog.push_back("not find yuenan id = " + texts[i]);
        EXPECT_EQ(logged, expectedLog) << language;
        for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(together[i], t.getRecord(texts[i])) << language << " " << i;
    }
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
        // Names that only look like "ch" and "yn" at a glance, or are them written otherwise.
        {R"([{"\u0063h": "丁", "chx": "x", "y": "z", "yn": "bốn"}])", {{"丁", "bốn"}}},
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

// The plain list is read sixteen bytes at a time: each kind of byte is tried at every place in
// such a run and across the edge of the next, against what the general reader makes of it.
TEST_F(TranslationTest, EveryTextIsJudgedAlikeWhereverItsBytesFall) {
    useOwnRoot();
    struct Case {
        const char* bytes;  // as written in the file
        const char* text;   // what the table holds, or nullptr for a refused list
    } cases[] = {
        {"\xE4\xB8\xAD", "\xE4\xB8\xAD"},                  // 中
        {"\xC3\xA9", "\xC3\xA9"},                          // é
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},          // four bytes
        {"\xE0\xA0\x80", "\xE0\xA0\x80"},                  // U+0800, the least in three bytes
        {"\xED\x9F\xBF\xEE\x80\x80", "\xED\x9F\xBF\xEE\x80\x80"},  // beside the surrogates
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},          // U+10FFFF
        {"\x7F", "\x7F"},
        {"\\\"\\\\\\n\\u00e9", "\"\\\n\xC3\xA9"},          // escapes: the general reader reads them
        {"\xC0\xAF", nullptr},                             // overlong forms
        {"\xC1\xBF", nullptr},
        {"\xE0\x9F\xBF", nullptr},
        {"\xF0\x8F\xBF\xBF", nullptr},
        {"\xED\xA0\x80", nullptr},                         // surrogates
        {"\xED\xBF\xBF", nullptr},
        {"\xF4\x90\x80\x80", nullptr},                     // beyond U+10FFFF
        {"\xF5\x80\x80\x80", nullptr},
        {"\xFF", nullptr},
        {"\x80", nullptr},                                 // a continuation with no lead
        {"\xE4\xB8\xAD\xBF", nullptr},
        {"\xE4\xB8", nullptr},                             // cut short by the quote
        {"\xC3", nullptr},
        {"\xF0\x9F\x98", nullptr},
        {"\xE4" "a" "\xAD", nullptr},
        {"\x01", nullptr},                                 // control characters as they stand
        {"\x1F", nullptr},
        {"\t", nullptr},
        {"\n", nullptr},
    };
    for (const Case& c : cases) {
        for (size_t lead = 0; lead <= 34; ++lead) {
            const std::string ascii(lead, 'a');
            SCOPED_TRACE(::testing::Message() << "case " << (&c - cases) << ", after " << lead << " bytes");
            write("config/tr.json", "[\n  {\"ch\": \"" + ascii + c.bytes + "x\", \"yn\": \"" + c.bytes + ascii + "\"}\n]\n");
            kqTranslationTable t;
            if (c.text == nullptr) {
                EXPECT_THROW(t.load("config/tr"), std::runtime_error);
                EXPECT_TRUE(t.records.empty());
                continue;
            }
            t.load("config/tr");
            ASSERT_EQ(t.records.size(), 1u);
            EXPECT_EQ(t.records.begin()->first, ascii + c.text + "x");
            EXPECT_EQ(t.records.begin()->second, c.text + ascii);
        }
    }
}

TEST_F(TranslationTest, AListCutShortAnywhereIsRefused) {
    useOwnRoot();
    const std::string list = "[\n  {\"ch\": \"甲乙丙丁\", \"yn\": \"một hai ba bốn\"},\n  {\"ch\": \"戊\", \"yn\": \"năm\"}\n]";
    for (size_t size = 0; size < list.size(); ++size) {
        SCOPED_TRACE(size);
        write("config/tr.json", list.substr(0, size));
        kqTranslationTable t;
        EXPECT_THROW(t.load("config/tr"), std::runtime_error);
        EXPECT_TRUE(t.records.empty());
    }
}

// A big list is read in parts on several threads: the same table as on one, a later equal
// text winning across parts, and a fault in any part refusing the whole list.
TEST_F(TranslationTest, ABigListReadsTheSameOnAnyNumberOfThreads) {
    useOwnRoot();
    auto bigList = [](const std::string& fault, size_t faultAt) {
        std::string text = "[\n";
        for (size_t i = 0; i < 3000; ++i) {
            text += "  {\"ch\": \"文" + std::to_string(i % 2500) + "\", \"yn\": \"" + (i == faultAt ? fault : "") +
                    "Văn bản số " + std::to_string(i) + "\"}";
            text += i + 1 < 3000 ? ",\n" : "\n";
        }
        return text + "]\n";
    };
    write("config/tr.json", bigList("", 0));
    kqTranslationTable one;
    one.load("config/tr", 1);
    ASSERT_EQ(one.records.size(), 2500u);
    EXPECT_EQ(one.getRecord("文7"), "Văn bản số 2507");
    EXPECT_EQ(one.getRecord("文2499"), "Văn bản số 2499");
    // The same texts in the same order, as the parts fill the table while others are read.
    auto expectSame = [](const kqTranslationTable& got, const kqTranslationTable& want) {
        ASSERT_EQ(got.records.size(), want.records.size());
        EXPECT_TRUE(std::equal(got.records.begin(), got.records.end(), want.records.begin()));
    };
    for (unsigned threads : {2u, 4u, 8u}) {
        SCOPED_TRACE(threads);
        kqTranslationTable t;
        t.load("config/tr", threads);
        expectSame(t, one);
    }
    for (size_t faultAt : {500u, 1500u, 2999u}) {  // in the first part, a middle one, the last
        SCOPED_TRACE(faultAt);
        write("config/tr.json", bigList("\xC0\xAF", faultAt));
        kqTranslationTable t;
        EXPECT_THROW(t.load("config/tr", 4), std::runtime_error);
        EXPECT_TRUE(t.records.empty());
        // A plain part and one with an escape: the parts filled before it are read again whole.
        write("config/tr.json", bigList("\\u0041", faultAt));
        kqTranslationTable whole;
        whole.load("config/tr", 1);
        t.load("config/tr", 4);
        EXPECT_EQ(t.getRecord("文" + std::to_string(faultAt % 2500)), "AVăn bản số " + std::to_string(faultAt));
        expectSame(t, whole);
    }
}

TEST(TranslationRecordsTest, ActLikeAMapOfTexts) {
    kqTranslationTable t;
    EXPECT_TRUE(t.records.empty());
    EXPECT_EQ(t.records.find("x"), t.records.end());
    EXPECT_EQ(t.getRecord("x"), "");
    t.records = {{"青龙刀", "Thanh Long Đao"}, {"赵云", "Triệu Vân"}, {"青龙刀", "Thanh Long"}};
    EXPECT_EQ(t.records.size(), 2u);
    EXPECT_EQ(t.getRecord("青龙刀"), "Thanh Long");
    t.records["董卓"] = "Đổng Trác";
    t.records["赵云"] = "Triệu Tử Long";
    EXPECT_EQ(t.records.size(), 3u);
    EXPECT_EQ(t.getRecord("赵云"), "Triệu Tử Long");
    EXPECT_EQ(t.records.count("董卓"), 1u);
    EXPECT_EQ(t.records.count("董"), 0u);
    // Many more texts: the table grows and every text stays found.
    std::vector<std::string> keys;
    for (int i = 0; i < 5000; ++i) keys.push_back("k" + std::to_string(i));
    for (const std::string& key : keys) t.records.insert_or_assign(key, key);
    EXPECT_EQ(t.records.size(), 5003u);
    size_t seen = 0;
    for (const auto& [ch, yn] : t.records) {
        auto it = t.records.find(ch);
        ASSERT_NE(it, t.records.end());
        EXPECT_EQ(it->second, yn);
        ++seen;
    }
    EXPECT_EQ(seen, 5003u);
    t.records = {};
    EXPECT_TRUE(t.records.empty());
    EXPECT_EQ(t.records.find("k1"), t.records.end());
}

}  // namespace
