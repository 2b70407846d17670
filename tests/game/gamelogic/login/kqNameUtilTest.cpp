// The name utility: random names from the two columns of the name table, the sensitive-word
// check, and both lists loaded on first use only.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "game/gamebase/kqRandomUtil.hpp"
#include "game/gamecore/data/kqNameTables.hpp"
#include "game/gamelogic/login/kqNameUtil.hpp"
#include "tests/game/gamecore/DataTestSupport.hpp"

namespace {

// The shipped lists.
class NameUtilTest : public datatest::DataTest {};

TEST_F(NameUtilTest, ListsLoadOnFirstUseAndRandomNamesJoinAFamilyAndAGivenNameDirectly) {
    std::unique_ptr<kqNameUtil> util(kqNameUtil::create());
    util->init();
    EXPECT_EQ(util->randomNameTable(), nullptr);
    EXPECT_EQ(util->sensitiveWordList(), nullptr);

    kqUtil::randomSeed(11);
    const kqRandomNameTable& table = randomNameTable();
    const std::set<std::string> firsts(table.firstName.begin(), table.firstName.end());
    const std::set<std::string> lasts(table.lastName.begin(), table.lastName.end());
    std::set<std::string> seenFirst;
    for (int i = 0; i < 200; ++i) {
        const std::string name = util->randomName();
        bool split = false;
        // The given-name column has empty cells, and some family names are two words.
        for (size_t cut = 1; cut <= name.size() && !split; ++cut)
            if (firsts.count(name.substr(0, cut)) && lasts.count(name.substr(cut))) {
                split = true;
                seenFirst.insert(name.substr(0, cut));
            }
        EXPECT_TRUE(split) << name;
    }
    EXPECT_GT(seenFirst.size(), 20u) << "the family names are drawn, not fixed";
    EXPECT_EQ(util->randomNameTable(), &table);
    EXPECT_EQ(util->sensitiveWordList(), nullptr) << "the word list waits for its own first use";
}

TEST_F(NameUtilTest, ANameHoldingAListedWordAnywhereIsRefused) {
    std::unique_ptr<kqNameUtil> util(kqNameUtil::create());
    util->init();
    struct Case {
        const char* text;
        bool valid;
    } const cases[] = {
        {"Triệu Vân", true}, {"vcl", false}, {"Anhvclxyz", false}, {"Bao lồn", false}, {"", true},
    };
    for (const Case& c : cases) EXPECT_EQ(util->isValidText(c.text), c.valid) << c.text;
    EXPECT_EQ(util->sensitiveWordList(), &sensitiveWordTable());
}

}  // namespace
