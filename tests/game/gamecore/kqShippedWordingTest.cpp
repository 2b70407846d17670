// The shipped texts call one thing by one word: a hero's name is spelled as the hero table
// spells it, and the stamina that fights and sweeps cost is "quân lệnh" wherever it is meant;
// "thể lực" is the hero's attribute alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Text {
    std::string file;
    int line;
    std::string text;
};

// Every line of the player-facing data: the tables, the layouts and the error texts.
std::vector<Text> shippedLines() {
    std::vector<Text> lines;
    const fs::path root(KQ_SOURCE_ROOT);
    auto readFile = [&](const fs::path& p) {
        std::ifstream in(p);
        std::string line;
        int n = 0;
        while (std::getline(in, line)) lines.push_back({fs::relative(p, root).string(), ++n, line});
    };
    for (const char* dir : {"config", "ui"})
        for (const auto& e : fs::recursive_directory_iterator(root / dir))
            if (e.is_regular_file() && (e.path().extension() == ".json" || e.path().extension() == ".csv")) readFile(e.path());
    readFile(root / "game/gamelogic/net/kqErrorCodeText.cpp");
    return lines;
}

bool contains(const std::string& text, const std::string& word) { return text.find(word) != std::string::npos; }

TEST(ShippedWordingTest, EachHeroIsSpelledAsTheHeroTableSpellsHim) {
    struct Spelling {
        const char* table;  // the name the hero table gives
        const char* other;  // a spelling the texts once used beside it
    };
    for (const Spelling& s : {Spelling{"Lữ Bố", "Lã Bố"}}) {
        SCOPED_TRACE(s.table);
        for (const Text& t : shippedLines())
            EXPECT_FALSE(contains(t.text, s.other)) << t.file << ":" << t.line << ": " << t.text;
    }
}

TEST(ShippedWordingTest, StaminaIsQuanLenhAndTheLucIsTheHerosAttributeAlone) {
    // The hero's attribute keeps its name: the hero lists' sort button, the attribute
    // explanation, the detail's growth row and the refinement's and the values' row titles.
    const std::vector<std::string> attribute = {
        "\"400483\":", "\"400490\":", "\"400754\":", "\"600470\":", "Võ tướng thiên về thể lực",
        "Trưởng thành thể lực", "Thể lực: tăng sinh lực"};
    const std::vector<std::string> attributeLayouts = {"ui/hero_list.json", "ui/hero_listSelect.json", "ui/hero_trainSelect.json"};
    for (const Text& t : shippedLines()) {
        if (!contains(t.text, "thể lực") && !contains(t.text, "Thể lực")) continue;
        bool attr = false;
        for (const std::string& a : attribute) attr = attr || contains(t.text, a);
        for (const std::string& f : attributeLayouts) attr = attr || t.file == f;
        EXPECT_TRUE(attr) << t.file << ":" << t.line << " calls the stamina \"thể lực\": " << t.text;
    }
}

}  // namespace
