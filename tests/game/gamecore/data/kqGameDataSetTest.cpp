// The shipped fighters, skills, buffs, effects, items and their links hold together: every id
// a table or a battle rule names has its row, and every text has its translation.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqFateTable.hpp"
#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqShopItemTable.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillTemplateTable.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/guide/kqGuideHeroNewAward.hpp"
#include "tests/game/gamecore/DataTestSupport.hpp"

namespace {

class GameDataSetTest : public datatest::DataTest {
protected:
    GameDataSetTest() {
        loadStringTable();
        translation.load("config/traslation_yn");
        const size_t before = h.logs().size();
        heroes.load("config/hero", translation);
        skills.load("config/skill", translation);
        buffs.load("config/buff", translation);
        fates.load("config/fate", translation);
        items.load("config.item", translation);
        sets.load("config/Emboitement", translation);
        godEquips.load("config.godEquip", translation);
        for (size_t i = before; i < h.logs().size(); ++i)
            if (h.logs()[i].find("not find yuenan id") != std::string::npos) untranslated.push_back(h.logs()[i]);
        avatars.load("config/avatar");
        effects.load("config/effect");
        heroExp = LoadCsvData("config.heroexp");
        heroTags = loadStructuredModule("config.herotag");
        heroes.link(&avatars, &heroExp, heroTags.get());
        fates.link(&heroes);
    }

    // A hero a shop sells or an award names is one the game can show and field: a record with its
    // avatar, whose skeleton ships, a row for every skill it names and a base HP.
    void expectFieldableHero(int id, const std::string& where) const {
        SCOPED_TRACE(where + ", hero " + std::to_string(id));
        const rvHeroRecord* hero = heroes.getRecord(id);
        ASSERT_NE(hero, nullptr);
        EXPECT_FALSE(hero->name.empty());
        const int avatarId = static_cast<int>(hero->avatarId.value_or(0));
        ASSERT_TRUE(avatars.isValidAvatar(avatarId));
        const kqAvatarRecord* avatar = avatars.getRecord(avatarId);
        EXPECT_TRUE(files()->isFileExist(avatar->skeleton)) << avatar->skeleton;
        // The sequences the hero's figure plays outside a battle: its rest, and the leap of its
        // reveal when a draw or an award brings it.
        if (const std::optional<std::string> path = files()->fullPathForFilename(avatar->skeleton)) {
            std::ifstream in(*path);
            const nlohmann::json skeleton = nlohmann::json::parse(in, nullptr, false);
            for (const char* sequence : {"idle", "jumpmove"})
                EXPECT_TRUE(skeleton.is_object() && skeleton["sequences"].contains(sequence)) << avatar->skeleton << " lacks " << sequence;
        }
        EXPECT_TRUE(files()->isFileExist(avatar->texture)) << avatar->texture;
        EXPECT_TRUE(files()->isFileExist(avatar->headIcon)) << avatar->headIcon;
        ASSERT_GT(hero->skillId[0].value_or(0), 0);
        ASSERT_GT(hero->skillId[1].value_or(0), 0);
        for (const auto& skill : hero->skillId) {
            const int sid = static_cast<int>(skill.value_or(0));
            if (sid <= 0) continue;
            EXPECT_TRUE(skills.hasRecord(sid)) << "skill " << sid;
            EXPECT_TRUE(files()->isFileExist(skills.getRecord(sid).icon)) << sid;
        }
        EXPECT_GT(hero->hpBase.value_or(0), 0);
    }

    kqTranslationTable translation;
    kqHeroTable heroes;
    kqSkillTable skills;
    kqBuffTable buffs;
    kqFateTable fates;
    kqItemTable items;
    kqEmboitementTable sets;
    kqGodEquipTable godEquips;
    kqAvatarTable avatars;
    kqEffectTable effects;
    kqCsvRecords heroExp;
    kqStructuredPtr heroTags;
    std::vector<std::string> untranslated;
};

TEST_F(GameDataSetTest, EveryTextHasItsTranslation) {
    EXPECT_TRUE(untranslated.empty()) << untranslated.size() << " texts, the first: "
                                      << (untranslated.empty() ? "" : untranslated.front());
    EXPECT_EQ(heroes.getRecord(1016)->name, "Tào Tháo");
    EXPECT_EQ(skills.getRecord(360000).name, "Khảm Kích");
    EXPECT_EQ(skills.getRecord(360000).getDescriptionLevel(1), "Gây 90% sát thương vật lý lên mục tiêu");
    EXPECT_EQ(buffs.getRecord(5)->name, "Câm Lặng");
    EXPECT_FALSE(items.getRecord(1001024)->description.empty());
}

TEST_F(GameDataSetTest, TheFightersTheBattlesAndWindowsName) {
    for (int troop = 1; troop <= 36; ++troop) EXPECT_NE(heroes.getRecord(troop), nullptr) << troop;
    // The heroes whose kits the battle has, the tutorial's and the test battle's templates.
    for (int id : {1016, 1022, 1034, 1005, 1006, 1007, 1001, 1020, 1026, 1044, 1003, 1045, 1015, 1009, 1041, 1018,
                   1013, 1043, 1010, 1011, 1036, 1037, 1047, 1014, 1030, 1029, 1025, 1021, 1027, 11, 2017, 2007, 104, 105})
        EXPECT_NE(heroes.getRecord(id), nullptr) << id;
    EXPECT_EQ(heroes.getHeroSkillId(1016, 4), 10160003);
    EXPECT_EQ(heroes.getHeroSkillId(1027, 4), 10270003);
    EXPECT_EQ(heroes.getRecord(2017)->skillId[1], 210001);  // the healer of the tutorial uses the healers' kit
    EXPECT_EQ(heroes.getRecord(104)->skillId[2], 270002);   // the Taoist who rises again
    EXPECT_EQ(heroes.getRecord(1025)->quality, 5);
    EXPECT_TRUE(avatars.isValidAvatar(112211));  // the two lords
    EXPECT_TRUE(avatars.isValidAvatar(112212));
}

TEST_F(GameDataSetTest, EveryIdATableNamesHasItsRow) {
    for (const auto& [id, hero] : heroes.records) {
        EXPECT_TRUE(avatars.isValidAvatar(static_cast<int>(*hero.avatarId))) << id;
        EXPECT_FALSE(hero.getIconPath().empty()) << id;
        for (size_t slot = 0; slot < hero.skillId.size(); ++slot) {
            int sid = static_cast<int>(hero.skillId[slot].value_or(0));
            if (sid <= 0) continue;
            EXPECT_TRUE(skills.hasRecord(sid)) << id << " slot " << slot;
            // Own kits follow template x 10000 + slot; the enemy and tutorial templates borrow one.
            if (id <= 36 || (id >= 1000 && id < 2000)) {
                EXPECT_EQ(sid, id * 10000 + static_cast<int>(slot)) << id;
            }
        }
        EXPECT_GT(skills.getRecord(static_cast<int>(hero.skillId[0].value_or(0))).id.value_or(-1), 0) << id;
        EXPECT_FALSE(hero.skillSequence.empty()) << id;
    }
    for (const auto& [sid, skill] : skills.records) {
        for (auto effect : {skill.commonEffectId, skill.riseEffectId, skill.riseAttackEffectId, skill.flyEffectId,
                            skill.hitEffectId, skill.targetEffectId}) {
            if (effect.value_or(0) > 0) {
                EXPECT_NE(effects.getRecord(static_cast<int>(*effect)), nullptr) << sid;
            }
        }
        // A missile needs a skeleton to fly.
        if (skill.flyEffectId.value_or(0) > 0) {
            EXPECT_NE(effects.getRecord(static_cast<int>(*skill.flyEffectId))->ccbi.find("spine"), std::string::npos)
                << sid;
        }
        EXPECT_FALSE(skill.name.empty()) << sid;
    }
    for (int equip = 1; equip <= 6; ++equip)
        for (int grade = 1; grade <= 4; ++grade) {
            EXPECT_TRUE(skills.hasRecord(equip * 100 + grade * 10 + 1)) << equip << "/" << grade;
            for (double part : **godEquips.getRecord(equip)->partsToLeaveGrade(grade))
                EXPECT_EQ(items.getItemType(static_cast<int>(part)), EItemType::EItemType_GodEquipPart) << part;
        }
    // Buffs and effects that the battle rules, kits and treasures name by id.
    for (int id : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 17, 18, 20, 21, 22,  23,  26,  28,  29,  30, 31,
                   32, 33, 34, 36, 37, 40, 43, 45, 46, 47, 49, 50, 51, 52, 54, 55, 58, 59, 60, 61, 62, 63, 64,
                   103, 104, 201, 202, 203, 204, 205})
        EXPECT_NE(buffs.getRecord(id), nullptr) << id;
    for (int id : {1001, 1002, 1003, 1004, 2001, 2002, 2003, 2004, 2005, 2006, 4001, 1600012, 1600013, 8881111,
                   8881112, 8882111, 8883111, 8884111, 8885111, 8886111, 8886112, 100300002, 101500012, 101500021,
                   101500022, 101500023, 101500024, 104700012, 10200002, 10200004, 340000, 123001, 123003, 123004,
                   123005, 123006})
        EXPECT_NE(effects.getRecord(id), nullptr) << id;
    for (const auto& [id, set] : sets.records)
        for (auto part : {set.part1, set.part2, set.part3, set.part4}) {
            const rvItemRecord* piece = items.getRecord(static_cast<int>(part.value_or(0)));
            ASSERT_NE(piece, nullptr) << id;
            EXPECT_EQ(piece->emboitement, id);
        }
}

TEST_F(GameDataSetTest, FatesAndTags) {
    std::vector<kqFateRecord>* guanyu = fates.getRecord(1001);
    ASSERT_NE(guanyu, nullptr);
    const kqFateRecord* tigers = nullptr;
    const kqFateRecord* blade = nullptr;
    for (const kqFateRecord& f : *guanyu) {
        if (f.fateCondition == std::vector<double>{1002, 1021, 1043, 1044}) tigers = &f;
        if (f.fateCondition == std::vector<double>{1001024}) blade = &f;
    }
    ASSERT_NE(tigers, nullptr);
    EXPECT_EQ(tigers->fateType, 1);
    EXPECT_EQ(tigers->fateAttr, 2);
    EXPECT_EQ(tigers->growthPercent, 0.32);
    ASSERT_NE(blade, nullptr);
    EXPECT_EQ(blade->fateType, 2);
    EXPECT_EQ(blade->growthPercent, 0.24);
    EXPECT_NE(fates.getFateName(1001024).find("Quan Vũ"), std::string::npos);

    // Huangyueying is a machine-maker of Shu; a sky lantern flies.
    auto tags = heroes.getHeroTagIconDescList(1026, true);
    ASSERT_EQ(tags.size(), 4u);
    EXPECT_EQ(tags[0].desc, "Trí");
    EXPECT_EQ(tags[1].desc, "Thục");
    EXPECT_EQ(tags[3].desc, "Người Máy");
    EXPECT_EQ(tags[3].icon, "image/icon/herotag/army_type_qixie.png");
    EXPECT_EQ(heroes.getHeroTagIconDescList(20, false)[1].desc, "Trên trồi");
    EXPECT_EQ(heroes.getHeroTagIconList(1016, false).size(), 3u);
}

TEST_F(GameDataSetTest, StructuredTables) {
    kqStructuredPtr refine = loadStructuredModule("config/heroRefreshAttr");
    const auto& qualities = (*refine)["heroQualitys"];
    ASSERT_EQ(qualities.size(), 6u);
    EXPECT_EQ(qualities[3]["levels"][8]["tiliMax"], 163);  // purple, stage 9
    EXPECT_EQ(qualities[5]["levels"][9]["tiliMax"], 225);  // red as gold
    EXPECT_EQ((*refine)["refreshNeedGold"], 10000);
    kqStructuredPtr gems = loadStructuredModule("config.gemCompose");
    EXPECT_EQ((*gems)["composeNeedNum"], 3);
    ASSERT_EQ((*gems)["appointCompose"].size(), 25u);
    for (const auto& step : (*gems)["appointCompose"]) {
        EXPECT_EQ(step["dstTemplateId"].get<int>(), step["srcTemplateId"].get<int>() + 1);
        EXPECT_NE(items.getRecord(step["dstTemplateId"].get<int>()), nullptr);
    }
    EXPECT_EQ((*gems)["randCompose"][4]["randConfig"][4]["templateId"], 3008006);
}

// A hero a shop sells can be fielded, and the normal shop is among the ways to get its fragments.
TEST_F(GameDataSetTest, EveryHeroTheShopsSellHasItsRecordAvatarAndSkills) {
    kqGetWayItemTable ways;
    kqShopItemTable shops;
    shops.load("config/shop", ways);
    std::set<int> heroGoods;
    for (const kqShopItemRecord& row : shops.record) {
        const int kind = static_cast<int>(row.shopItemType.value_or(0));
        if (kind != EShopItemType::Hero && kind != EShopItemType::HeroFrag) continue;
        const int id = static_cast<int>(row.templateId.value_or(0));
        const int index = static_cast<int>(row.index.value_or(0));
        heroGoods.insert(index);
        expectFieldableHero(id, "good " + std::to_string(index));
        const auto byShop = ways.getWays(id).ways;
        EXPECT_TRUE(std::any_of(byShop.begin(), byShop.end(), [&](const kqItemWay& w) {
            return w.itemType == (kind == EShopItemType::Hero ? EAwardType_Hero : EAwardType_HeroFrag);
        })) << id;
    }
    // The normal shop's sample goods, two fragments each for 50 diamonds.
    for (int index : {1101, 1102, 1103, 1107, 1110, 1111, 1112, 1113, 1114, 1116})
        EXPECT_EQ(heroGoods.count(index), 1u) << index;
}

// The seven-day arena bands award a hero's fragments (Xiahoudun's to the first three ranks):
// each such hero has its record, so its band draws the hero's picture, not an empty frame.
TEST_F(GameDataSetTest, EveryHeroTheSevenDayArenaBandsAwardHasItsRecordAvatarAndSkills) {
    std::set<int> named;
    for (const kqCsvRecord& row : LoadCsvData("config.openServiceArenaAward")) {
        for (const kqAwardEntry& award : readAwardList(row.text("awardList").value_or(""))) {
            const int type = static_cast<int>(award.type.value_or(0));
            if (type != EAwardType_Hero && type != EAwardType_HeroFrag) continue;
            const int id = static_cast<int>(award.value.value_or(0));
            named.insert(id);
            expectFieldableHero(id, "rank " + std::to_string(static_cast<int>(row.number("rank").value_or(0))));
        }
    }
    EXPECT_EQ(named, (std::set<int>{1002, 1037}));
}

// The seven-day recharge targets award heroes' fragments (Xiahouyuan's at 3800, Zhang Liao's from
// 15000): each such hero is one the game can show and field, his skills rows of the template
// table, so the target's cell draws the hero, not an empty frame.
TEST_F(GameDataSetTest, EveryHeroTheSevenDayRechargeTargetsAwardHasItsRecordAvatarAndSkills) {
    kqSkillTemplateTable templates;
    templates.load("config/skill_template");
    std::map<int, std::set<int>> targetsOf;
    for (const kqCsvRecord& row : LoadCsvData("config.openServiceRechargeAward")) {
        for (const kqAwardEntry& award : readAwardList(row.text("rewardItem").value_or(""))) {
            const int type = static_cast<int>(award.type.value_or(0));
            if (type != EAwardType_Hero && type != EAwardType_HeroFrag) continue;
            const int id = static_cast<int>(award.value.value_or(0));
            const int diamond = static_cast<int>(row.number("diamond").value_or(0));
            targetsOf[id].insert(diamond);
            expectFieldableHero(id, "the recharge target of " + std::to_string(diamond));
            const rvHeroRecord* hero = heroes.getRecord(id);
            if (hero == nullptr) continue;
            // A second-swing passive only fires from a normal attack that can swing twice.
            const kqSkillTemplateRecord* normal = templates.find(static_cast<int>(hero->skillId[0].value_or(0)));
            const bool swingsTwice = normal != nullptr && (normal->kind == kqSkillTemplateKind::DoubleNormalAttack ||
                                                           normal->kind == kqSkillTemplateKind::DoubleMagicAttack ||
                                                           normal->kind == kqSkillTemplateKind::DoubleMissileAttack);
            for (const auto& skill : hero->skillId) {
                const int sid = static_cast<int>(skill.value_or(0));
                if (sid > 0) {
                    const kqSkillTemplateRecord* row = templates.find(sid);
                    EXPECT_NE(row, nullptr) << "hero " << id << ", skill " << sid;
                    // A row the skill system has no maker for is never played: the hero idles.
                    EXPECT_NE(std::find(kRegisteredSkillIds.begin(), kRegisteredSkillIds.end(), sid),
                              kRegisteredSkillIds.end())
                        << "hero " << id << ", skill " << sid;
                    if (row != nullptr && row->kind == kqSkillTemplateKind::AddAttack) {
                        EXPECT_TRUE(swingsTwice) << "hero " << id << "'s second swing " << sid << " never fires";
                    }
                }
            }
        }
    }
    EXPECT_EQ(targetsOf, (std::map<int, std::set<int>>{{1038, {3800}}, {1059, {15000, 20000, 30000, 50000}}}));
}

// Every hero an award, a shop, a lesson or a stand-in's fixture names, wherever it is named: a
// hero without a record shows an empty frame where its card or fragments should be, and fields
// nothing. Award lists are found as [type, id, count] triples (in cells and texts) and as objects
// with an award type and an id; fixtures and the enemy tables name owned, fielded and listed
// heroes by their template id under a hero or enemy list.
TEST_F(GameDataSetTest, EveryHeroAnyTableOrFixtureNamesHasAWholeRecord) {
    std::map<int, std::string> named;
    const std::regex triple(R"(\[\s*(4|9)\s*,\s*(\d+)\s*,\s*\d+\s*\])");
    auto fromText = [&](const std::string& text, const std::string& where) {
        for (std::sregex_iterator m(text.begin(), text.end(), triple), end; m != end; ++m)
            named.emplace(std::stoi((*m)[2].str()), where);
    };
    auto isHeroAward = [](const nlohmann::json& v) {
        for (const char* key : {"awardType", "AwardType", "type", "Type", "itemType", "ItemType"})
            if (v.contains(key) && v[key].is_number()) return v[key] == EAwardType_Hero || v[key] == EAwardType_HeroFrag;
        return false;
    };
    std::function<void(const nlohmann::json&, bool, const std::string&)> walk =
        [&](const nlohmann::json& v, bool underHeroes, const std::string& where) {
            if (v.is_object()) {
                if (isHeroAward(v))
                    for (const char* key : {"awardId", "AwardId", "id", "Id", "TemplateId", "templateId"})
                        if (v.contains(key) && v[key].is_number_integer()) {
                            named.emplace(v[key].get<int>(), where);
                            break;
                        }
                for (const auto& [key, value] : v.items()) {
                    const bool heroes = (underHeroes || key.find("Hero") != std::string::npos || key == "Waves" ||
                                         key == "npcList") &&
                                        key.find("Equip") == std::string::npos && key.find("Item") == std::string::npos;
                    if (heroes && value.is_number_integer() &&
                        (key == "TemplateId" || key == "templateId" || key == "HeroTid" || key == "HeroTids" ||
                         key == "HeroTidList"))
                        named.emplace(value.get<int>(), where);
                    walk(value, heroes, where);
                }
            } else if (v.is_array()) {
                if (v.size() == 3 && v[0].is_number_integer() && v[1].is_number_integer() &&
                    (v[0] == EAwardType_Hero || v[0] == EAwardType_HeroFrag))
                    named.emplace(v[1].get<int>(), where);
                for (const auto& e : v) walk(e, underHeroes, where);
            } else if (v.is_string()) {
                fromText(v.get<std::string>(), where);
            }
        };
    const std::filesystem::path root(KQ_SOURCE_ROOT);
    for (const char* folder : {"config", "server/fixtures", "tests/fixtures"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".json" && ext != ".csv") continue;
            const std::string name = entry.path().filename().string();
            if (name == "timing.json" || name == "traslation_yn.json") continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::string where = std::filesystem::relative(entry.path(), root).string();
            if (ext == ".csv") {
                fromText(text, where);
                continue;
            }
            const auto json = nlohmann::json::parse(text.substr(text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0), nullptr, false);
            if (!json.is_discarded()) walk(json, false, where);
        }
    // The new-hero award lesson levels this hero from the lord's own list.
    named.emplace(kqGuideHeroNewAward::kHero, "the new-hero award lesson");
    for (const auto& [id, where] : named) {
        expectFieldableHero(id, where);
        const rvHeroRecord* hero = heroes.getRecord(id);
        if (hero == nullptr) continue;
        // A skill the system has no maker for leaves the fighter's turn empty.
        for (const auto& skill : hero->skillId) {
            const int sid = static_cast<int>(skill.value_or(0));
            if (sid <= 0) continue;
            EXPECT_NE(std::find(kRegisteredSkillIds.begin(), kRegisteredSkillIds.end(), sid), kRegisteredSkillIds.end())
                << where << ", hero " << id << ", skill " << sid;
        }
    }
    // Zhou Tai answers an enemy's lead attack with his own skill class.
    EXPECT_EQ(heroes.getRecord(1032)->skillId[3], SKILLID_ZHOUTAI_3);
    // The expedition's fragments and the lesson's hero among them.
    for (int id : {1004, 1019, 1023, 1028, 1031, 1032, 1039, 1040, 2019}) EXPECT_EQ(named.count(id), 1u) << id;
}

// The designers' rows of the tavern's common pool: its items with their weights.
TEST_F(GameDataSetTest, TheTavernsCommonPoolHoldsTheDesignersItemRows) {
    struct Row {
        int awardType, templateId, count, probability, preview;
    };
    const Row wanted[] = {{6, 9000006, 1, 500, 0}, {6, 4004002, 1, 200, 0}, {6, 1001001, 1, 200, 0}, {6, 1001002, 1, 100, 0}};
    const kqCsvRecords rows = LoadCsvData("config/barRewards");
    for (const Row& w : wanted) {
        const bool found = std::any_of(rows.begin(), rows.end(), [&](const kqCsvRecord& r) {
            return r.number("poolType") == 1 && r.number("awardType") == w.awardType &&
                   r.number("templateId") == w.templateId && r.number("count") == w.count &&
                   r.number("probability") == w.probability && r.number("bPreview") == w.preview;
        });
        EXPECT_TRUE(found) << w.templateId;
        EXPECT_NE(items.getRecord(w.templateId), nullptr) << w.templateId;
    }
}

TEST(kqGetWayItemTable, CampaignLevelsAndOtherAwards) {
    kqGetWayItemTable ways;
    std::vector<kqWayAward> normal{{4001001, 6}}, elite{{4001001, 6}, {1001, 9}};
    ways.addItem(EItemGetWayType::GetWay_WarPath, kqWayCampaignLevel{2, 1, 10004, {&normal, &elite, nullptr}});
    ways.addItem(EItemGetWayType::GetWay_WarPath, kqWayCampaignLevel{1, 1, 10003, {&normal, &elite, nullptr}});
    // Level 10004 is no multiple of 3: only its elite ways; level 10003 has one mode.
    auto pills = ways.getWays(4001001).ways;
    ASSERT_EQ(pills.size(), 2u);
    EXPECT_EQ(pills[0], (kqItemWay{EItemGetWayType::GetWay_WarPath, 2, 1, 10004, 6}));
    EXPECT_EQ(pills[1], (kqItemWay{EItemGetWayType::GetWay_WarPath, 1, 1, 10003, 6}));
    EXPECT_EQ(ways.getWays(1001).ways.size(), 1u);
    ways.addItem(EItemGetWayType::GetWay_Pata, kqWayAward{1001, 9});
    ways.addItem(EItemGetWayType::GetWay_Pata, kqWayAward{1001, 9});
    EXPECT_EQ(ways.getWays(1001).ways.size(), 2u);  // once per kind
    EXPECT_TRUE(ways.getWays(55).ways.empty());
    EXPECT_EQ(ways.itemWays.count(55), 0u);         // asking stores nothing
}

}  // namespace
