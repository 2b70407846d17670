#include "game/gamebase/kqDataLoader.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/gamebase/kqStructuredText.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "tests/game/gamecore/DataTestSupport.hpp"

using datatest::kBom;

namespace {

std::string csvText(const kqCsvValue& v) { return std::get<std::string>(v); }

// ---- Numeral conversion and the LoadCsvData cell rule ----

TEST(kqToNumber, ReadsTheDataSpellingsOfNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"1", 1},         {"-1", -1},      {" 2.5 ", 2.5},       {"0.0016", 0.0016}, {"1e3", 1000},
        {"1E-2", 0.01},   {".5", 0.5},     {"5.", 5},            {"+7", 7},          {"0x1F", 31},
        {"-0x10", -16},   {"", std::nullopt}, {"  ", std::nullopt}, {"abc", std::nullopt},
        {"1.2.3", std::nullopt}, {"1e", std::nullopt}, {".", std::nullopt}, {"0x", std::nullopt},
        {"inf", std::nullopt},   {"nan", std::nullopt}, {"12abc", std::nullopt}, {"[1]", std::nullopt},
        {"0", 0},         {"007", 7},      {"999999999999999", 999999999999999.0},
        {"12345678901234567", 12345678901234567.0}, {"1 ", 1}, {"\t3", 3}, {"4x", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kqToNumber(c.text), c.expected) << '"' << c.text << '"';
        // Read into a field, it must replace what the field held, a number or none.
        for (const std::optional<double> before : {std::optional<double>(), std::optional<double>(42)}) {
            std::optional<double> field = before;
            kqReadNumber(field, c.text);
            EXPECT_EQ(field, c.expected) << '"' << c.text << "\" over " << before.value_or(-1);
        }
    }
}

TEST(convertCsvCell, NonZeroNumbersAndTheExactZeroBecomeNumbersEverythingElseStaysText) {
    EXPECT_EQ(std::get<double>(convertCsvCell("1")), 1);
    EXPECT_EQ(std::get<double>(convertCsvCell("0")), 0);
    EXPECT_EQ(std::get<double>(convertCsvCell("2.5")), 2.5);
    EXPECT_EQ(std::get<double>(convertCsvCell("1e3")), 1000);
    for (const char* text : {"0.0", "00", "-0", " 0", "", "word", "[[1,-1,5]]"})
        EXPECT_EQ(csvText(convertCsvCell(text)), text) << '"' << text << '"';
}

// ---- LoadCsvLine and LoadCsv ----

struct CsvLineCase {
    const char* line;
    kqCsvRow cells;
};

const CsvLineCase kCsvLineCases[] = {
    {"a,b", {"a", "b"}},
    {"a,", {"a", ""}},
    {"", {""}},
    {"\"x,y\",z", {"x,y", "z"}},
    {"ab\"cd\"ef", {"abcdef"}},
    {"\"say \"\"hi\"\"\",2", {"say \"hi\"", "2"}},
    {"\"  padded  \" , b ", {"padded", "b"}},
    {" \t1\t,\r", {"1", ""}},
    {",,", {"", "", ""}},
    {"one,two three,\"four,five\",,six  ", {"one", "two three", "four,five", "", "six"}},
};

TEST(LoadCsvLine, SplitsTrimsAndJoinsQuotedRuns) {
    for (const auto& c : kCsvLineCases) {
        auto cells = LoadCsvLine(c.line);
        ASSERT_TRUE(cells) << c.line;
        EXPECT_EQ(*cells, c.cells) << c.line;
    }
}

TEST(LoadCsvLine, AnUnclosedQuoteGivesNoValue) {
    for (const char* line : {"\"abc", "a,\"b", "\"a\"\"b", "x,y,\""}) EXPECT_FALSE(LoadCsvLine(line)) << line;
}

TEST(LoadCsvLine, ALineReadsTheSameWhereverItsCommasAndQuotesFall) {
    // Lines are searched many bytes at a time: a cell of every length up to a few blocks put in
    // front moves each comma and quote across the blocks' edges, and a quote met late in a line
    // that began plain is read as from the start.
    for (size_t shift = 0; shift <= 40; ++shift) {
        const std::string lead(shift, 'x');
        for (const auto& c : kCsvLineCases) {
            const std::string line = lead + "," + c.line;
            kqCsvRow expected{lead};
            expected.insert(expected.end(), c.cells.begin(), c.cells.end());
            auto cells = LoadCsvLine(line);
            ASSERT_TRUE(cells) << line;
            EXPECT_EQ(*cells, expected) << line;
        }
        for (const char* unclosed : {"\"abc", "a,\"b", "\"a\"\"b", "x,y,\""})
            EXPECT_FALSE(LoadCsvLine(lead + "," + unclosed)) << shift << unclosed;
    }
    std::string many;
    kqCsvRow cells;
    for (int k = 0; k < 60; ++k) {
        cells.push_back(std::to_string(k * 37));
        many += (k ? "," : "") + cells.back();
    }
    EXPECT_EQ(LoadCsvLine(many), cells);
}

class LoadCsvTest : public datatest::DataTest {};

TEST_F(LoadCsvTest, ReadsAFileThroughTheSearchPathsAndKeepsAPlaceForABadLine) {
    useOwnRoot();
    write("config/list.txt", "1,2\r\n\r\n\n\"open,3\nx,\"y\"\n");
    auto rows = LoadCsv("list.txt");  // found through the search path "config"
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);  // blank lines vanish
    EXPECT_EQ((*rows)[0], (kqCsvRow{"1", "2"}));
    EXPECT_FALSE((*rows)[1]);
    EXPECT_EQ((*rows)[2], (kqCsvRow{"x", "y"}));
    EXPECT_FALSE(LoadCsv("config/none.txt"));
}

// ---- Bracketed lists and award lists ----

kqBracketValue num(double n) { return kqBracketValue{n, {}}; }
kqBracketValue list(std::vector<kqBracketValue> items) { return kqBracketValue{std::nullopt, std::move(items)}; }

TEST(parseBracketList, ReadsNestedListsOfNumbers) {
    EXPECT_EQ(parseBracketList("[[12,-1,60]]"), list({list({num(12), num(-1), num(60)})}));
    EXPECT_EQ(parseBracketList(" [ 1 , [ 2.5 ,[]] ] "), list({num(1), list({num(2.5), list({})})}));
    EXPECT_EQ(parseBracketList("[]"), list({}));
}

TEST(parseBracketList, ABareNumberIsNoList) {
    kqBracketValue v = parseBracketList("0");
    EXPECT_FALSE(v.isList());
    EXPECT_EQ(v.number, 0);
    EXPECT_EQ(parseBracketList(" -1.5 ").number, -1.5);
}

TEST(parseBracketList, TextOutsideTheGrammarGivesAnEmptyList) {
    for (const char* text : {"", "[1,]", "[,1]", "[a]", "[[1]", "[1]]", "\"[1]\"", "[1] x", "[1 2]", "[-]", "[1.]",
                             "[1e3]", "{1,2}", "[os.exit()]"}) {
        kqBracketValue v = parseBracketList(text);
        EXPECT_TRUE(v.isList()) << text;
        EXPECT_TRUE(v.items.empty()) << text;
    }
}

TEST(parseBracketList, NestingStopsAtTheDepthLimit) {
    auto nested = [](int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); };
    kqBracketValue atLimit = parseBracketList(nested(kBracketListMaxDepth));
    int depth = 0;
    for (const kqBracketValue* v = &atLimit; v->isList() && !v->items.empty(); v = &v->items[0]) ++depth;
    EXPECT_EQ(depth, kBracketListMaxDepth);
    EXPECT_TRUE(parseBracketList(nested(kBracketListMaxDepth + 1)).items.empty());
    // Far beyond the limit the reader neither recurses without bound nor accepts the text.
    EXPECT_TRUE(parseBracketList(std::string(100000, '[')).items.empty());
}

TEST(readAwardList, MakesOneEntryPerElementInOrder) {
    using E = kqAwardEntry;
    struct Case {
        const char* text;
        kqAwardList expected;
    } cases[] = {
        {"[[12,-1,60]]", {E{12, -1, 60}}},
        {"[[15,-1,50],[1,-1,5000]]", {E{15, -1, 50}, E{1, -1, 5000}}},
        {"[[6,1006002,1,80]]", {E{6, 1006002, 1}}},  // a fourth member (a weight) is dropped
        {"[[2,-1]]", {E{2, -1, std::nullopt}}},
        {"[]", {}},
        {"", {}},
        {"0", {}},
        {"[[1,-1,5]", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(readAwardList(c.text), c.expected) << c.text;
    kqAwardEntry e{12, -1, 60};
    EXPECT_EQ(e.awardType(), 12);
    EXPECT_EQ(e.awardId(), -1);
    EXPECT_EQ(e.awardNum(), 60);
}

// ---- Data modules ----

class DataModuleTest : public datatest::DataTest {
protected:
    DataModuleTest() { useOwnRoot(); }
};

TEST_F(DataModuleTest, LoadCsvDataConvertsCellsAndStartsAtRowThree) {
    write("config/cells.csv", kBom +
                                  "值,备注,重复\n"
                                  "v,note,v\n"
                                  "1,a,\n"
                                  "0,b\n"
                                  "0.0,c,x\n"
                                  ",d\n"
                                  "word,e,,extra\n"
                                  "\"[[1,-1,5]]\",f\n"
                                  "1e3,g\n");
    kqCsvRecords records = LoadCsvData("config.cells");
    ASSERT_EQ(records.size(), 7u);
    // Two columns named v: the later column wins, so row 3 ("1" then "") ends with "".
    EXPECT_EQ(records[0].text("v"), "");
    EXPECT_EQ(records[0].text("note"), "a");
    // Row 4 has no third cell: the first v stays.
    EXPECT_EQ(records[1].number("v"), 0);
    EXPECT_EQ(records[2].text("v"), "x");
    EXPECT_EQ(records[3].text("v"), "");  // a blank row still becomes a record
    EXPECT_EQ(records[4].text("v"), "");
    EXPECT_FALSE(records[4].has("extra"));  // cells beyond the named columns are ignored
    EXPECT_EQ(records[5].text("v"), "[[1,-1,5]]");
    EXPECT_EQ(records[6].number("v"), 1000);
}

TEST_F(DataModuleTest, ColumnOfTheCellKindsReadsAsTheRuleSays) {
    write("config/kinds.csv", kBom + "c\nc\n1\n0\n0.0\n\nword\n\"[[1,-1,5]]\"\n");
    kqCsvRecords r = LoadCsvData("config/kinds");
    // The empty line vanishes with the other blank lines of the file.
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].number("c"), 1);
    EXPECT_EQ(r[1].number("c"), 0);
    EXPECT_EQ(r[2].text("c"), "0.0");
    EXPECT_EQ(r[3].text("c"), "word");
    EXPECT_EQ(r[4].text("c"), "[[1,-1,5]]");

    write("config/kinds2.csv", kBom + "c,d\nc,d\n,x\n");
    EXPECT_EQ(LoadCsvData("config/kinds2")[0].text("c"), "");
}

TEST_F(DataModuleTest, AModuleIsReadOnceAndSharedUnderEveryNameSpelling) {
    write("config/force/force.csv", kBom + "id\nid\n1\n");
    kqRowModulePtr a = loadRowModule("config.force/force");
    kqRowModulePtr b = loadRowModule("config/force/force.csv");
    kqRowModulePtr c = loadRowModule("config.force.force");
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a.get(), c.get());
    EXPECT_EQ(normalizeModuleName("config.force/force.csv"), "config/force/force");
}

TEST_F(DataModuleTest, GbkModulesAreReadAsUtf8) {
    // "名称" and "宫殿" in GBK; a module without the byte-order mark is GBK.
    write("config/gbk.csv", "\xC3\xFB\xB3\xC6\nname\n\xB9\xAC\xB5\xEE\n");
    kqRowModulePtr rows = loadRowModule("config/gbk");
    EXPECT_EQ((*rows)[0][0], "名称");
    EXPECT_EQ((*rows)[2][0], "宫殿");
    // With the mark the bytes are UTF-8 and the mark itself is dropped.
    write("config/utf8.csv", kBom + "名称\nname\n宫殿\n");
    EXPECT_EQ((*loadRowModule("config/utf8"))[0][0], "名称");
}

TEST(gbkToUtf8, ConvertsAndMarksBytesThatAreNoCharacter) {
    EXPECT_EQ(gbkToUtf8("abc"), "abc");
    EXPECT_EQ(gbkToUtf8("\xD6\xD0\xCE\xC4"), "中文");
    EXPECT_EQ(gbkToUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(gbkToUtf8("a\xD6"), "a\xEF\xBF\xBD");  // cut off at the end
}

TEST_F(DataModuleTest, StructuredModulesAreJson) {
    write("config/settings.json", kBom + R"({"a": [1, 2], "b": "10"})");
    kqStructuredPtr v = loadStructuredModule("config.settings");
    EXPECT_EQ((*v)["a"][1], 2);
    EXPECT_EQ(kqJsonNumber((*v)["b"]), 10);
    EXPECT_EQ(loadStructuredModule("config/settings").get(), v.get());
}

TEST_F(DataModuleTest, AStructuredModuleNestedDeeperThanTheLimitIsRefusedWithALogLine) {
    write("config/deep.json", std::string(200, '[') + std::string(200, ']'));
    std::string error = "no error";
    try {
        loadStructuredModule("config/deep");
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    EXPECT_NE(error.find("config/deep"), std::string::npos) << error;
    EXPECT_TRUE(h.logged("config/deep.json) cannot be read: nested deeper than the limit"));
    // Nesting up to the limit is data like any other.
    write("config/deepest.json", std::string(kJsonMaxDepth, '[') + std::string(kJsonMaxDepth, ']'));
    EXPECT_TRUE(loadStructuredModule("config/deepest")->is_array());
}

// The rows seen in place are the rows loadRowModule keeps, cell for cell: quoted runs with
// commas and doubled quotes, an unclosed quote's blank row, GBK, and a module already shared.
TEST_F(DataModuleTest, RowsSeenInPlaceAreTheRowsKept) {
    write("config/quoted.csv", kBom +
                                   "id,text,more\n"
                                   "id,text,more\n"
                                   "1,\"a, b\",\"say \"\"hi\"\"\"\n"
                                   "2,\"open,x\n"
                                   " 3 ,  pad  ,\"q\"tail,\"r\"\n");
    write("config/gbkrows.csv", "\xC3\xFB\xB3\xC6,x\nname,x\n\xB9\xAC\xB5\xEE,\"y,z\"\n");
    for (const char* module : {"config/quoted", "config/gbkrows"}) {
        kqCsvRows seen;
        forEachRowView(module, [&](size_t r, const kqCsvView& row) {
            EXPECT_EQ(r, seen.size());
            seen.emplace_back(row.begin(), row.end());
        });
        const kqCsvRows kept = *loadRowModule(module);
        EXPECT_EQ(seen, kept) << module;
        kqCsvRows again;  // now from the shared rows
        forEachRowView(module, [&](size_t, const kqCsvView& row) { again.emplace_back(row.begin(), row.end()); });
        EXPECT_EQ(again, kept) << module;
    }
    const kqCsvRows quoted = *loadRowModule("config/quoted");
    ASSERT_EQ(quoted.size(), 5u);
    EXPECT_EQ(quoted[2], (kqCsvRow{"1", "a, b", "say \"hi\""}));
    EXPECT_EQ(quoted[3], kqCsvRow{""});
    EXPECT_EQ(quoted[4], (kqCsvRow{"3", "pad", "qtail", "r"}));
    EXPECT_EQ((*loadRowModule("config/gbkrows"))[2], (kqCsvRow{"宫殿", "y,z"}));
    EXPECT_THROW(forEachRowView("config.missing", [](size_t, const kqCsvView&) {}), std::runtime_error);
}

// A module read in parts is the module read in one pass: every row once, in file order, with
// the whole file's row indices, and the unclosed quotes logged in file order, from the file and
// from the shared rows. Every few rows a quoted cell holds a line break, so cuts fall beside them.
TEST_F(DataModuleTest, RowsReadInPartsAreTheRowsOfOnePass) {
    std::string text = kBom + "id,text,more\nid,text,more\n";
    for (int i = 0; i < 6000; ++i) {
        const std::string id = std::to_string(i);
        if (i % 3 == 0) text += id + ",\"first\nsecond, " + id + "\",tail\n";
        else if (i % 3 == 1) text += id + ",\"a, b\",\"say \"\"hi\"\"\"\r\n";
        else text += " " + id + " ,plain,\n\n";
    }
    write("config/parts.csv", text);
    std::string gbk;  // no byte-order mark: GBK, converted before the cut
    for (int i = 0; i < 1000; ++i) gbk += std::string(100, 'x') + ",\xB9\xAC\xB5\xEE" + (i % 7 ? "" : ",\"\n\"") + "\n";
    write("config/gbkparts.csv", gbk);
    using Part = std::vector<std::pair<size_t, kqCsvRow>>;
    auto seen = [](const kqCsvView& cells) { return kqCsvRow(cells.begin(), cells.end()); };
    for (const char* module : {"config/parts", "config/gbkparts"}) {
        Part whole;
        const auto onePassLog = linesLoggedBy(
            [&] { forEachRowView(module, [&](size_t r, const kqCsvView& row) { whole.emplace_back(r, seen(row)); }); });
        for (unsigned threads : {1u, 2u, 4u, 8u}) {
            std::vector<Part> parts;
            const auto log = linesLoggedBy([&] {
                parts = forEachRowViewChunked<Part>(
                    module, threads, [&](Part& part, size_t r, const kqCsvView& row) { part.emplace_back(r, seen(row)); });
            });
            EXPECT_EQ(parts.size() > 1, threads > 1) << module << " on " << threads;
            Part joined;
            for (const Part& part : parts) joined.insert(joined.end(), part.begin(), part.end());
            EXPECT_EQ(joined, whole) << module << " on " << threads;
            EXPECT_EQ(log, onePassLog) << module << " on " << threads;
        }
        loadRowModule(module);  // now from the shared rows
        const std::vector<Part> shared = forEachRowViewChunked<Part>(
            module, 4, [&](Part& part, size_t r, const kqCsvView& row) { part.emplace_back(r, seen(row)); });
        EXPECT_GT(shared.size(), 1u);
        Part joined;
        for (const Part& part : shared) joined.insert(joined.end(), part.begin(), part.end());
        EXPECT_EQ(joined, whole) << module;
    }
    EXPECT_TRUE(h.logged("data module config/parts: row 3 has an unclosed quote and reads as a blank row"));
    // A small module stays one part whatever the threads.
    write("config/small.csv", kBom + "a\nb\n1\n");
    EXPECT_EQ(forEachRowViewChunked<Part>("config/small", 8, [](Part&, size_t, const kqCsvView&) {}).size(), 1u);
    EXPECT_THROW(forEachRowViewChunked<Part>("config.missing", 4, [](Part&, size_t, const kqCsvView&) {}),
                 std::runtime_error);
}

// What a row throws in a later part ends the reading as it ends one pass: the lines logged before
// it reach the log in file order, none after it, and the exception passes on.
TEST_F(DataModuleTest, APartThatThrowsEndsTheReadingWhereOnePassEnds) {
    std::string text = kBom + "h\nh\n";
    for (int i = 0; i < 6000; ++i) text += (i % 50 == 0 ? "\"open " : "") + std::to_string(i) + ",cells,of,a,row\n";
    write("config/throws.csv", text);
    auto readAll = [](unsigned threads) {
        forEachRowViewChunked<int>("config/throws", threads, [](int&, size_t r, const kqCsvView&) {
            if (r == 3000) throw std::runtime_error("row 3000");
        });
    };
    const auto onePass = linesLoggedBy([&] { EXPECT_THROW(readAll(1), std::runtime_error); });
    const auto inParts = linesLoggedBy([&] { EXPECT_THROW(readAll(4), std::runtime_error); });
    EXPECT_EQ(inParts, onePass);
    EXPECT_EQ(onePass.size(), 60u);  // rows 3, 53, .. 2953
}

// A module's file is opened where it was found before, without a look there first: one that has
// moved since is read where it is now, and one that is gone is named missing, kept or not.
TEST_F(DataModuleTest, AModuleWhoseFileMovedOrWentIsLookedForAgain) {
    files()->setSearchPaths({"first"});
    write("first/config/rows.csv", kBom + "id\nid\n1\n");
    write("config/rows.csv", kBom + "id\nid\n2\n");
    write("first/config/doc.json", "[1]");
    write("config/doc.json", "[2]");
    EXPECT_EQ((*loadRowModule("config/rows"))[2][0], "1");
    EXPECT_EQ((*loadStructuredModule("config/doc"))[0], 1);
    std::filesystem::remove(ownRoot() + "/first/config/rows.csv");
    std::filesystem::remove(ownRoot() + "/first/config/doc.json");
    clearDataModuleCache();
    std::vector<std::string> cells;
    forEachRowView("config/rows", [&](size_t, const kqCsvView& row) { cells.emplace_back(row[0]); });
    EXPECT_EQ(cells.back(), "2");
    EXPECT_EQ((*loadRowModule("config/rows"))[2][0], "2");
    EXPECT_EQ((*loadStructuredModule("config/doc"))[0], 2);
    // Gone while kept.
    std::filesystem::remove(ownRoot() + "/config/rows.csv");
    std::filesystem::remove(ownRoot() + "/config/doc.json");
    EXPECT_THROW(loadRowModule("config/rows"), kqMissingDataModule);
    EXPECT_THROW(forEachRowView("config/rows", [](size_t, const kqCsvView&) {}), kqMissingDataModule);
    EXPECT_THROW(loadStructuredModule("config/doc"), kqMissingDataModule);
    // Gone, and not kept.
    clearDataModuleCache();
    EXPECT_THROW(loadRowModule("config/rows"), kqMissingDataModule);
    EXPECT_THROW(readStructuredModuleText("config/doc"), kqMissingDataModule);
}

TEST_F(DataModuleTest, MissingOrUnreadableModulesAreErrorsThatNameThem) {
    write("config/bad.json", "{ not json");
    write("config/rows.csv", kBom + "a\na\n");
    auto messageOf = [](auto&& fn) {
        try {
            fn();
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(messageOf([] { loadRowModule("config.missing"); }).find("config.missing"), std::string::npos);
    EXPECT_NE(messageOf([] { LoadCsvData("config/missing"); }).find("config/missing"), std::string::npos);
    EXPECT_NE(messageOf([] { loadStructuredModule("config/bad"); }).find("config/bad"), std::string::npos);
    EXPECT_NE(messageOf([] { loadStructuredModule("config/rows"); }).find("row table"), std::string::npos);
    // A name that would leave the resource roots is no module.
    EXPECT_NE(messageOf([] { loadRowModule("config/../../etc/passwd"); }).find("missing"), std::string::npos);
    EXPECT_FALSE(dataModuleExists("config/../secret"));
    EXPECT_TRUE(dataModuleExists("config/rows"));
}

}  // namespace
