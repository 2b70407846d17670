/*
 * Tests the scrolling ticker in two parts. The first drives a real ticker frame by frame: player
 * broadcasts join the back of its queue, system notices are drawn from a source and go to the
 * front, and one line runs at a time. Starts are recorded with their time and text, so both order
 * and spacing can be checked. The second part leaves the ticker out and checks how a notice's type
 * and values become text, using small tables written in the layout of the shipped ones.
 */
#include "game/gamecore/world/kqWorldData.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamelogic/wnd/kqBubble_Broadcast.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <sstream>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "engine/Scene.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamebase/GlobalVars.hpp"

using Json = nlohmann::ordered_json;

namespace {

class kqBubble_BroadcastTest : public ::testing::Test {
protected:
    kqBubble_BroadcastTest() {
        loadStringTable();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene.get());
        ticker = kqBubble_Broadcast::create();
        // Stands in for the supply of system notices: each call hands over the oldest pending one,
        // and an empty optional means there is none. The lambda keeps a pointer to the fixture, so
        // the ticker must be released before the fixture's members go, as the destructor does.
        ticker->setSystemNoticeSource([this]() -> std::optional<Json> {
            if (pending.empty()) return std::nullopt;
            Json n = pending.front();
            pending.pop_front();
            return n;
        });
    }
    ~kqBubble_BroadcastTest() override { kqBubble_Broadcast::releaseTicker(ticker); }

    // The ticker is built with a single line, so the front item is the one that scrolls.
    kqBroadcastLine* line() const { return ticker->items().front().get(); }
    // Steps frame by frame, noting the text of every line that starts (a new rich label).
    void run(double seconds) {
        const double end = now() + seconds;
        while (now() < end) {
            h.stepFrames(1);
            note();
        }
    }
    // A line only moves left while it runs; a jump to the right is the start of the next one.
    void note() {
        const float x = line()->getPositionX();
        // Lines enter from the right at 650 or more, so the first start is seen against the
        // initial 0 and later ones against the spot on the left where the previous line ended. The
        // margin of 1 keeps tiny position changes from counting as a start.
        if (x > lastX + 1 && line()->richText()) started.push_back({now(), line()->labels[1]->getString()});
        lastX = x;
    }
    static double now() { return engine::Director::getInstance()->getTotalTime(); }
    static Json broadcast(const std::string& name, int type, Json v1 = nullptr, Json v2 = nullptr) {
        Json n = {{"PlayerName", name}, {"NoticeType", type}};
        // A null value is left out of the notice altogether, so the ticker sees a missing key and
        // not a key holding null.
        if (!v1.is_null()) n["Value1"] = v1;
        if (!v2.is_null()) n["Value2"] = v2;
        return n;
    }
    // A line's whole run: enter, settle, stay, then leave at 600 points per 5 s.
    static double lineSeconds(float width) { return 0.2 + 0.1 + 2.5 + 5.0 * std::max(650.0f, width) / 600.0; }

    struct Started {
        double at;
        std::string text;
    };
    engine::testing::Harness h;
    engine::RefPtr<engine::Scene> scene;
    kqBubble_Broadcast* ticker = nullptr;
    std::deque<Json> pending;
    std::vector<Started> started;
    float lastX = 0;
};

TEST_F(kqBubble_BroadcastTest, BuildsAOneCellTableOverTheTextArea) {
    ASSERT_EQ(ticker->items().size(), 1u);
    ASSERT_NE(ticker->tableView(), nullptr);
    EXPECT_EQ(ticker->tableView()->getParent(), ticker->layerBroad());
    EXPECT_EQ(ticker->tableView()->getViewSize().width, ticker->layerBroad()->getContentSize().width);
    EXPECT_EQ(ticker->tableViewHelper()->getCellCount(), 1u);
    EXPECT_EQ(line()->getContentSize().height, AttributeText_Height);
    EXPECT_FALSE(ticker->layerInfo()->isVisible());
    EXPECT_TRUE(ticker->getHaveFreeText());
    EXPECT_TRUE(ticker->isMainLayer());
}

TEST_F(kqBubble_BroadcastTest, ShortLineScrollsAsIfItWere650Wide) {
    ticker->insertBubbleMsg("Ngắn");
    EXPECT_LT(line()->labels[1]->getContentSize().width, 650);
    // The start is 650 although the text is narrower, because the width used for scrolling has a
    // lower limit. The same limit sets the end at -650.
    EXPECT_FLOAT_EQ(line()->getPositionX(), 650);
    EXPECT_FALSE(ticker->getHaveFreeText());
    EXPECT_TRUE(ticker->layerInfo()->isVisible());
    EXPECT_EQ(ticker->getParent(), scene.get());
    EXPECT_EQ(ticker->getLocalZOrder(), ZORDER_TOP);
    // Entering and settling take 0.3 s, so at 0.45 s the line is in its stay of 2.5 s, resting at
    // 50.
    h.stepSeconds(0.45);
    EXPECT_FLOAT_EQ(line()->getPositionX(), 50);
    // A line of least width takes 2.8 + 5 * 650 / 600, about 8.22 s. This step stops 0.1 s before
    // that end and the next one goes 0.1 s beyond it, so the release of the line is pinned from
    // both sides.
    h.stepSeconds(lineSeconds(0) - 0.45 - 0.1);
    EXPECT_FALSE(ticker->getHaveFreeText());
    EXPECT_LT(line()->getPositionX(), 0);
    h.stepSeconds(0.2);
    EXPECT_TRUE(ticker->getHaveFreeText());
    EXPECT_FLOAT_EQ(line()->getPositionX(), -650);
    EXPECT_FALSE(line()->isVisible());
    EXPECT_FALSE(ticker->layerInfo()->isVisible());
}

TEST_F(kqBubble_BroadcastTest, WideLineLeavesAtItsOwnWidth) {
    std::string text;
    // Measures with the line's own label, so the text passes 1200 in whatever font the line really
    // uses. Inserting the message afterwards sets the label again.
    while (true) {
        text += "Chúc mừng toàn server ";
        line()->labels[1]->setString(text);
        if (line()->labels[1]->getTxtBound(0).width >= 1200) break;
    }
    ticker->insertBubbleMsg(text);
    // The start position equals the scrolling width, so it doubles as the measured width for the
    // checks that follow.
    const float w = line()->getPositionX();
    EXPECT_GE(w, 1200);
    EXPECT_EQ(line()->richText()->width(), w);
    // Leaving runs at a fixed speed, so a wider line takes longer: at 1200 wide the run is 2.8 +
    // 10 = 12.8 s. The two steps stop 0.15 s before the end and 0.1 s after it.
    h.stepSeconds(lineSeconds(w) - 0.15);
    EXPECT_FALSE(ticker->getHaveFreeText());
    h.stepSeconds(0.25);
    EXPECT_TRUE(ticker->getHaveFreeText());
    EXPECT_FLOAT_EQ(line()->getPositionX(), -w);
}

TEST_F(kqBubble_BroadcastTest, LineShowsItsMarkupInTheRichLabel) {
    ticker->insertBubbleMsg("[color=0xFF0000]Hệ thống[/color]: bảo trì lúc 5 giờ");
    // The plain label holds the text without its colour tags, and the rich label must come out
    // exactly as wide, since the scrolling distance depends on that width.
    EXPECT_EQ(line()->labels[1]->getString(), "Hệ thống: bảo trì lúc 5 giờ");
    ASSERT_TRUE(line()->richText());
    EXPECT_EQ(line()->richText()->getParent(), line()->layer().get());
    EXPECT_FLOAT_EQ(line()->richText()->width(), line()->labels[1]->getTxtBound(0).width);
}

TEST_F(kqBubble_BroadcastTest, BroadcastsAndARepeatedNoticeAlternateAsQueued) {
    // The ticker is free, so An's line starts at once and does not stay in the queue; Binh, sent
    // next, has to wait.
    ticker->bubbleBroadcast(broadcast("An", WS_NoticeType::EActivity));
    ticker->bubbleBroadcast(broadcast("Binh", WS_NoticeType::ETaskStart5));
    note();
    run(1.0);
    // A notice shown three times, ten seconds (plus three) apart, arriving while An's line runs.
    pending.push_back({{"Msg", "[color=0xF0B331]Bảo trì[/color]"}, {"RepeatNum", 3}, {"Interval", 10}});
    const double arrived = now();
    ticker->bubbleSystemNotic();
    EXPECT_EQ(ticker->getMsgCount(), 2u);  // at the front, ahead of Binh
    // With An starting at 0, the notice arrives at about 1 s and lines start near 0, 8.2, 16.4,
    // 24.7 and 32.9 s. The repeats are queued near 14 s and 27 s: the first still gets ahead of
    // Binh, the second finds Binh already running. The last line ends near 41 s, inside the 46 s
    // covered.
    run(45);

    const std::string an = "An" + getStringTable(600153);
    const std::string binh = "Binh" + getStringTable(600160);
    std::vector<std::string> order;
    for (const auto& s : started) order.push_back(s.text);
    // An's line, then the notice ahead of Binh; its second showing (13 s after the first) is
    // queued ahead of Binh again while it is still running; its third comes after Binh.
    EXPECT_EQ(order, (std::vector<std::string>{an, "Bảo trì", "Bảo trì", binh, "Bảo trì"}));
    // Stops here if a start is missing, as the checks below index up to started[4].
    ASSERT_EQ(started.size(), 5u);
    const double line = lineSeconds(0);
    EXPECT_NEAR(started[1].at, started[0].at + line, 0.1);
    EXPECT_NEAR(started[2].at, started[1].at + line, 0.1);
    // The third showing was queued 26 s after the notice arrived and waited for Binh's line.
    EXPECT_GT(started[4].at, arrived + 26);
    EXPECT_NEAR(started[4].at, started[3].at + line, 0.1);
    EXPECT_TRUE(ticker->getHaveFreeText());
    EXPECT_EQ(ticker->getMsgCount(), 0u);
}

TEST_F(kqBubble_BroadcastTest, NoticeShownOnceLetsTheNextPendingNoticeStartAtOnce) {
    // The long interval would show up as a delay if a notice with one showing still waited it out
    // before the next was fetched. Three frames are enough to empty the source.
    pending.push_back({{"Msg", "một"}, {"RepeatNum", 1}, {"Interval", 100}});
    pending.push_back({{"Msg", "hai"}, {"RepeatNum", 1}, {"Interval", 100}});
    ticker->bubbleSystemNotic();
    h.stepFrames(3);
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(ticker->getMsgCount(), 1u);  // "hai" waits behind the running "một"
}

TEST_F(kqBubble_BroadcastTest, NoticeWithoutARepeatCountRepeatsForever) {
    pending.push_back({{"Msg", "mãi"}, {"RepeatNum", 0}, {"Interval", 1}});
    ticker->bubbleSystemNotic();
    note();
    // The notice is queued at 0, 4, 8 and 12 s, but a line takes about 8.2 s, so starts fall at 0
    // and 8.2 and the next would come only at 16.4.
    run(14);
    // Put at the front every 4 s (its interval and 3): four times in 14 s, two of them shown
    // so far and two waiting.
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(ticker->getMsgCount(), 2u);
}

TEST_F(kqBubble_BroadcastTest, EmptySystemNoticeListDoesNothing) {
    // Nothing is pending, so the source gives an empty optional and the ticker stays free.
    ticker->bubbleSystemNotic();
    EXPECT_TRUE(ticker->getHaveFreeText());
    EXPECT_EQ(ticker->getMsgCount(), 0u);
}

TEST_F(kqBubble_BroadcastTest, AbsentOrEmptyBroadcastsAreNotQueued) {
    ticker->bubbleBroadcast(Json());
    // A rank of 600 adds no wording of its own, so with an empty name the whole text is empty, and
    // an empty text must not occupy the line.
    ticker->bubbleBroadcast(broadcast("", WS_NoticeType::EArenaBestRank, 600));
    EXPECT_TRUE(ticker->getHaveFreeText());
    EXPECT_EQ(ticker->getMsgCount(), 0u);
    EXPECT_FALSE(ticker->layerInfo()->isVisible());
}

TEST_F(kqBubble_BroadcastTest, ResetEmptiesTheQueueAndStopsTheLine) {
    ticker->bubbleBroadcast(broadcast("A", WS_NoticeType::EActivity));
    ticker->bubbleBroadcast(broadcast("B", WS_NoticeType::EActivity));
    // One broadcast is running and one is waiting, so the reset has to deal with both the line and
    // the queue.
    ticker->resetBroadCast();
    EXPECT_TRUE(ticker->getHaveFreeText());
    EXPECT_EQ(ticker->getMsgCount(), 0u);
    EXPECT_EQ(line()->getNumberOfRunningActions(), 0u);
}

TEST_F(kqBubble_BroadcastTest, LineGoesOnWhenItsSceneIsClearedAndReplaced) {
    ticker->bubbleBroadcast(broadcast("A", WS_NoticeType::EActivity));
    h.stepSeconds(1);
    // A logout: the scene takes its children down with clean-up, a new scene runs.
    scene->removeAllChildrenWithCleanup(true);
    auto next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(next.get());
    ticker->bubbleBroadcast(broadcast("B", WS_NoticeType::EActivity));
    EXPECT_EQ(ticker->getParent(), next.get());
    note();
    // Time enough for two full lines, A's and B's. Only the last start is checked, so the test
    // does not settle whether A is seen again.
    run(2 * lineSeconds(0));
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.back().text, "B" + getStringTable(600153));
    EXPECT_TRUE(ticker->getHaveFreeText());
}

// ---- Broadcast texts -------------------------------------------------------------------------

// A data table of a few rows, laid out as the shipped table (its two header rows), planted as
// a module of its own.
std::string writeTable(engine::testing::Harness& h, const std::string& shipped, const std::string& module,
                       const std::vector<std::map<std::string, std::string>>& rows) {
    // Borrows the two header rows of the shipped table, so the small table keeps its column order
    // even when columns are added or moved. If the shipped file cannot be read there are no header
    // lines, and lines.at(1) throws.
    auto* files = engine::Director::getInstance()->getFileUtils();
    std::string header = files->getStringFromFile("config/" + shipped + ".csv").value_or("");
    // The byte order mark is taken off here because one is written again in front of the output;
    // otherwise the planted file would carry two.
    if (header.rfind("\xEF\xBB\xBF", 0) == 0) header.erase(0, 3);
    std::vector<std::string> lines;
    std::stringstream in(header);
    for (std::string line; std::getline(in, line) && lines.size() < 2;) {
        // A carriage return left on the line would become part of the last column's name, and no
        // row key would match that column.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    std::vector<std::string> columns;
    std::stringstream names(lines.at(1));
    // The second row holds the column names. It is split at plain commas, with no handling of
    // quotes.
    for (std::string c; std::getline(names, c, ',');) columns.push_back(c);
    std::string out = "\xEF\xBB\xBF" + lines[0] + "\n" + lines[1] + "\n";
    for (const auto& row : rows) {
        for (size_t i = 0; i < columns.size(); ++i) {
            // Cells go by column name, not by position: a row giving only id and name leaves its
            // other cells empty, and a key that matches no column is dropped without a message.
            auto it = row.find(columns[i]);
            out += (i ? "," : "") + (it == row.end() ? std::string() : it->second);
        }
        out += "\n";
    }
    h.plantResource("config/" + module + ".csv", out);
    // The name comes back without its extension, the form the load calls take.
    return "config/" + module;
}

// Fills a table of the data configuration from a module, whether the configuration keeps the
// table's rows or its typed reader.
template <class Field>
void loadInto(Field& field, const std::string& module, const kqTranslationTable& translation) {
    // Chosen at compile time, so the branch not taken need not compile for the field's type; a row
    // module has no element type to build as a reader.
    if constexpr (std::is_same_v<Field, kqRowModulePtr>) {
        field = loadRowModule(module);
    } else {
        // The field may point to a const table, so the table is built and filled as a mutable one
        // and handed over only when complete.
        auto table = std::make_unique<std::remove_const_t<typename Field::element_type>>();
        // Some readers translate names and some do not. The load that takes a translation is used
        // wherever the type has one.
        if constexpr (requires { table->load(module, translation); })
            table->load(module, translation);
        else
            table->load(module);
        field = std::move(table);
    }
}

// The same for a table a feature registers.
template <class T>
void loadInto(kqDataConfig& config, const std::string& module, const kqTranslationTable& translation) {
    // put gives a reference to the table kept in the configuration, which is then filled in place;
    // a copy here would leave the registered table without rows.
    T& table = config.put<T>();
    if constexpr (requires { table.load(module, translation); })
        table.load(module, translation);
    else
        table.load(module);
}

class BroadcastTextTest : public ::testing::Test {
protected:
    BroadcastTextTest() {
        loadStringTable();
        // Modules are cached by name, so the cache is emptied before planting and again at the
        // end, to keep these rows out of other tests.
        clearDataModuleCache();
        // The translations must be in place before any table is loaded, because the loads below
        // receive them. The case table expects the translated names, such as "Triệu Vân" for hero
        // 1025.
        cfg.edit<kqTranslationTable>().records = {{"青龙刀", "Thanh Long Đao"}, {"赵云", "Triệu Vân"}, {"龙胆", "Long Đảm"},
                                          {"红宝石", "Hồng Ngọc"}, {"赤兔", "Xích Thố"}, {"护送", "Hộ Tống"}};
        const kqTranslationTable& tr = cfg.get<kqTranslationTable>();
        loadInto<kqItemTable>(cfg,
                 writeTable(h, "item", "bcast_item",
                            {{{"id", "101"}, {"name", "青龙刀"}, {"color", "5"}},
                             {{"id", "301"}, {"name", "红宝石"}, {"color", "3"}}}),
                 tr);
        loadInto<kqHeroTable>(cfg, writeTable(h, "hero", "bcast_hero", {{{"id", "1025"}, {"name", "赵云"}, {"quality", "5"}}}),
                 tr);
        loadInto<kqSkillTable>(cfg, writeTable(h, "skill", "bcast_skill", {{{"id", "77"}, {"name", "龙胆"}}}), tr);
        loadInto<kqGodEquipTable>(cfg, writeTable(h, "godEquip", "bcast_godequip", {{{"id", "9"}, {"name", "赤兔"}}}), tr);
        loadInto<kqWorldTaskTable>(cfg,
                 writeTable(h, "world_task", "bcast_worldtask", {{{"taskId", "31"}, {"name", "护送"}}}), tr);
        // The global points into this fixture, so the destructor sets it back to null before cfg
        // is destroyed.
        g_DataConfig = &cfg;
    }
    ~BroadcastTextTest() override {
        g_DataConfig = nullptr;
        clearDataModuleCache();
    }

    engine::testing::Harness h;
    kqDataConfig cfg;
};

// One notice and the text expected after the player's name. An int in the body is looked up in the
// string table and a string is taken as it stands; an empty body means the name stands alone.
struct TextCase {
    int type;
    Json v1, v2;
    std::vector<std::variant<int, std::string>> body;  // string ids and literal parts
};

TEST_F(BroadcastTextTest, BodyFollowsTheNoticeType) {
    namespace T = WS_NoticeType;
    using P = std::variant<int, std::string>;
    // Numbers may arrive as text or as floating point: "101" finds the same item as 101, and 30.0
    // is printed as "30". An unknown item or hero gives no body, but an unknown skill of a known
    // hero still gives a sentence, with "common record" as its name. Ranks 10, 11 and 500 pick
    // three different texts and 600 none, while the unlisted type 99 falls back to string 600168.
    const std::vector<TextCase> cases = {
        {T::EBarEquip, 101, nullptr, {P(400384), P("Thanh Long Đao"), P(400385)}},
        {T::EBarEquip, "101", nullptr, {P(400384), P("Thanh Long Đao"), P(400385)}},
        {T::EBarEquip, 999, nullptr, {}},
        {T::EBarHero, 1025, nullptr, {P(400384), P("Triệu Vân"), P(400385)}},
        {T::EBarHero, 0, nullptr, {}},
        {T::EHeroStart5, 1025, nullptr, {P(400386), P("Triệu Vân"), P(600146)}},
        {T::EHeroSkill, 1025, 77, {P(400390), P("Triệu Vân"), P(600147), P("Long Đảm"), P(600148)}},
        {T::EHeroSkill, 1025, 78, {P(400390), P("Triệu Vân"), P(600147), P("common record"), P(600148)}},
        {T::EHeroSkill, 5, 77, {}},
        {T::EGem, 301, nullptr, {P(400392), P("Hồng Ngọc"), P(400393)}},
        {T::ELevel, 30.0, 4, {P(400394), P("4"), P(600150), P("30"), P(600151)}},
        {T::ELevel, 30, 0, {P(600152), P("30"), P(600151)}},
        {T::EActivity, nullptr, nullptr, {P(600153)}},
        {T::EArenaBestRank, 10, nullptr, {P(600154)}},
        {T::EArenaBestRank, 11, nullptr, {P(600155)}},
        {T::EArenaBestRank, 500, nullptr, {P(600156)}},
        {T::EArenaBestRank, 600, nullptr, {}},
        {T::EArenaRank1, 1025, nullptr, {P(600157)}},
        {T::EArenaRank1, 1, nullptr, {}},
        {T::EGodEquipOpen, 9, nullptr, {P(600158), P("Xích Thố"), P(600159)}},
        {T::EGodEquipOpen, 8, nullptr, {}},
        {T::ETaskStart5, nullptr, nullptr, {P(600160)}},
        {T::EGodEquipFragTask, 31, nullptr, {P(600161), P("Hộ Tống"), P(600162)}},
        {T::EVipLevel, 7, nullptr, {P(600163), P("7"), P(600164)}},
        {T::EVipLevel, "0", nullptr, {}},
        {T::EVipLevel, 0, nullptr, {}},
        {T::EVipLevel, nullptr, nullptr, {}},
        {T::ELuckyCatRun, 100, 250, {P(400406), P("100"), P(400407), P("250"), P(400408)}},
        {T::ELuckyCatRun, "0", 250, {}},
        {T::ECampaignSSS, 1, nullptr, {P(600168)}},
        {99, nullptr, nullptr, {P(600168)}},
    };
    for (const TextCase& c : cases) {
        // Unlike broadcast() above, this writes both value keys every time, so an unset value
        // reaches the code as null.
        Json notice = {{"PlayerName", "Tào Tháo"}, {"NoticeType", c.type}, {"Value1", c.v1}, {"Value2", c.v2}};
        std::string expected = "Tào Tháo";
        // For ELevel with 30.0 and 4 this gives the name, string 400394, "4", string 600150, "30"
        // and string 600151.
        for (const auto& part : c.body)
            expected += std::holds_alternative<int>(part) ? getStringTable(std::get<int>(part)) : std::get<std::string>(part);
        EXPECT_EQ(kqBubble_Broadcast::broadcastText(notice), expected) << "type " << c.type << " " << c.v1.dump();
    }
}

// The case test looks up its expected strings in the same table as the ticker does, so an id
// absent from that table could go unnoticed there. Here each id is checked directly. An id newly
// used by broadcastText should be added to this list too.
TEST_F(BroadcastTextTest, EveryBroadcastTextOfTheTickerIsInTheStringTable) {
    for (int id : {400384, 400385, 400386, 400390, 400392, 400393, 400394, 400406, 400407, 400408, 600146, 600147,
                   600148, 600150, 600151, 600152, 600153, 600154, 600155, 600156, 600157, 600158, 600159, 600160,
                   600161, 600162, 600163, 600164, 600168})
        EXPECT_NE(findStringTable(id), nullptr) << id;
}

}  // namespace
