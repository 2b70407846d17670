#pragma once
// The fighter templates and what hangs off them: heroes, troop kinds and enemy templates
// (config/hero), their looks (config/avatar) and animation sounds (config/avatarsound), the
// tavern's hero preview lists (config/barRewards, loaded on first use) and the fight value of
// one hero by level and quality (config/heroFightValue; config/npcFightValue has the same
// form and is never loaded).
//
// Troop kinds are templates 1 to 36, enemy templates have three digits, heroes four. Hero
// templates refer to avatars, the experience curve (config.heroexp, kept by the data
// configuration as rows) and the tag lists (config.herotag) only when asked, so the tables
// load in any order and are linked afterwards (kqHeroTable::link).
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Geometry.hpp"
#include "game/gamebase/kqDataLoader.hpp"

namespace engine {
class Node;
}
class kqTranslationTable;
class kqGetWayItemTable;
class kqAvatarTable;
class kqHeroTable;

// ---- Codes of the hero columns --------------------------------------------------------------
// Their numbers are fixed by the lists of config.herotag, which are indexed by them.

namespace EHeroType {
inline constexpr int EHeroType_All = 0;  // no filter
inline constexpr int EHeroType_Force = 1, EHeroType_Intelligence = 2, EHeroType_Tili = 3;
}  // namespace EHeroType
namespace ESex {
inline constexpr int ESex_None = 0;  // no filter, and the gender of an unknown template
inline constexpr int ESex_Female = 1, ESex_Male = 2;
}  // namespace ESex
namespace EArmsType {
inline constexpr int EArmsType_Infantry = 1, EArmsType_Cavalry = 2, EArmsType_Archer = 3, EArmsType_Special = 4,
                     EArmsType_Weapon = 5, EArmsType_Animal = 6, EArmsType_GodDemon = 7, EArmsType_Healer = 8,
                     EArmsType_Sorcerer = 9, EArmsType_Barbarian = 10, EArmsType_Strategist = 11;
}  // namespace EArmsType
namespace EFloorHeightType {
inline constexpr int Floor = 1, Sky = 2;
}
// Keys of the two tag globals of config.herotag.
namespace EHeroTagType {
inline constexpr const char* EHeroTagType_EHeroType = "EHeroTagType_EHeroType";
inline constexpr const char* EHeroTagType_ESex = "EHeroTagType_ESex";
inline constexpr const char* EHeroTagType_ECountryType = "EHeroTagType_ECountryType";
inline constexpr const char* EHeroTagType_EFloorHeightType = "EHeroTagType_EFloorHeightType";
inline constexpr const char* EHeroTagType_EArmsType = "EHeroTagType_EArmsType";
}  // namespace EHeroTagType
// Special abilities of the `ability` column, scored by the world-task window.
namespace EAbilityType {
inline constexpr int EAbilityType_Label1 = 1, EAbilityType_Label2 = 2, EAbilityType_Label3 = 3,
                     EAbilityType_Label4 = 4, EAbilityType_Label5 = 5, EAbilityType_Label6 = 6;
}
// The tavern's draw kinds.
namespace EBarGameType {
inline constexpr int Common = 1, Advance = 2, Hero = 3;
}

// ---- Hero templates -------------------------------------------------------------------------

// One row of config/hero, its 80 columns in order. Numbered series are kept as arrays: entry
// k - 1 holds column k of the series (star1NeedFrag ... star5NeedFrag, the six growths from
// white to red).
struct rvHeroRecord {
    std::optional<double> id;
    std::string name;          // translated
    std::string description0;  // the hero's role in one line; translated
    std::string description;   // translated
    std::string description2;  // translated
    std::optional<double> avatarId;
    std::optional<double> heroType;     // EHeroType
    std::optional<double> attackType;   // E_AttackType: 1 physical, 2 magic
    std::optional<double> country;      // ECountryType
    std::optional<double> gender;       // ESex: 1 female, 2 male
    std::optional<double> floorHeight;  // 1 on the ground, 2 in the air
    std::optional<double> armsType;     // EArmsType
    std::vector<double> ability;        // EAbilityType labels
    std::optional<double> startNum;     // column `starNum`: stars at birth
    std::optional<double> startMax;     // column `starMax`
    std::optional<double> quality;      // 1 white .. 6 red
    std::array<std::optional<double>, 5> starNeedFrag;   // upStarFrag1..5 (star1NeedFrag..star5NeedFrag)
    std::array<std::optional<double>, 5> starAttrRate;   // attrStar1..5 (star1AttrRate..star5AttrRate)
    std::optional<double> qualityMax;
    std::array<std::optional<double>, 6> skillId;        // skillId0..skillId5; 0 or -1 is an empty slot
    // Slot numbers 0..5 in the order the hero uses them; a position that is no number stays empty.
    std::vector<std::optional<double>> skillSequence;
    std::optional<double> forceBase;
    std::array<std::optional<double>, 6> forceGrowth;         // forceWhiteGrowth..forceRedGrowth
    std::optional<double> intelligenceBase;
    std::array<std::optional<double>, 6> intelligenceGrowth;  // intelligenceWhiteGrowth..RedGrowth
    std::optional<double> tiliBase;
    std::array<std::optional<double>, 6> tiliGrowth;          // tiliWhiteGrowth..tiliRedGrowth
    std::optional<double> hpBase, physicAttackBase, magicAttackBase, physicDefendBase, magicDefendBase;
    std::optional<double> violentBase, toughBase, hitBase, dodgeBase;  // rates per thousand
    std::optional<double> resistBase, resistPercentBase, magicResistBase, magicResistPercentBase;
    std::optional<double> exceptResistBase, rebackBase, rebackHurtBase, energyBackBase;
    std::optional<double> pierceDamageBase, blockBase, violentPercentBase, courageBase, knowledgeBase;
    std::optional<double> preShow;   // above 0: listed among the hero fragments before the player has any
    std::optional<double> aptitude;  // column `quality2`
    std::optional<double> note;      // column `tips`, read as a number (a remark text is absent)

    // The portrait: the headIcon of the avatar (the fallback avatar's for an unknown one); ""
    // when the hero table is not linked to avatars or no avatar answers.
    std::string getIconPath() const;
    // Field by field, the table the record belongs to included.
    bool operator==(const rvHeroRecord&) const = default;

private:
    friend class kqHeroTable;
    const kqHeroTable* m_table = nullptr;
};

// Level, experience within it and what that level needs, after adding experience.
struct kqLevelExp {
    int level = 0;
    double exp = 0;
    double need = 0;
    bool operator==(const kqLevelExp&) const = default;
};

class kqHeroTable {
public:
    kqHeroTable() = default;
    kqHeroTable(const kqHeroTable&) = delete;  // records point back at their table
    kqHeroTable& operator=(const kqHeroTable&) = delete;

    // Reads the rows (blank rows skipped), notes every template with preShow above 0 in the
    // preview list with its hero type, translates the four texts. Above one thread the rows
    // are read in parts on up to `threads` threads, with the same result.
    kqHeroTable& load(std::string_view moduleName, const kqTranslationTable& translation, unsigned threads = 1);
    // The two halves of load: the rows with their texts as written, then the texts translated.
    kqHeroTable& read(std::string_view moduleName, unsigned threads = 1);
    void translate(const kqTranslationTable& translation, unsigned threads = 1);
    // The tables the lookups need, once all are loaded (any may be null).
    void link(const kqAvatarTable* avatars, const kqCsvRecords* heroExp, const nlohmann::ordered_json* heroTags);

    // Absent for an id of 0 or less and for an id without a row.
    const rvHeroRecord* getRecord(int id) const;
    // Star 1..5; 0 for another star or an unknown template.
    double getHeroStarRate(int id, int star) const;
    double getHeroStarUpNeedFrag(int id, int star) const;
    // Position 1..5 gives the skill of slots 0..4; 0 otherwise.
    int getHeroSkillId(int id, int position) const;
    // Growth per level at quality 1..6: 0 for an unknown template, absent for another quality.
    std::optional<double> getWuliGrowthByQuality(int id, int quality) const;
    std::optional<double> getZhiliGrowthByQuality(int id, int quality) const;
    std::optional<double> getTiliGrowthByQuality(int id, int quality) const;
    // The gender; ESex_None for an unknown template.
    int getSex(int id) const;
    // A copy of the preview list: template id -> hero type.
    std::map<int, int> getNeedShowList() const { return needShowHero; }

    // Experience needed at a level (the step into the next level): 1 for a level of 0 or less
    // or without a curve; the last level's need at or beyond the last level.
    double getHeroUpgradeNeedExp(int level) const;
    static double getHeroUpgradeNeedExp(const kqCsvRecords* heroExp, int level);
    // The level a hero reaches from `level` with `exp` in it after `added` more, stopped at
    // capLevel with a full bar.
    kqLevelExp getLevelExpAfterAddExp(int level, double exp, double added, int capLevel) const;
    static kqLevelExp getLevelExpAfterAddExp(const kqCsvRecords* heroExp, int level, double exp, double added,
                                             int capLevel);

    // Tag icons of a template: hero type (only when withType), country, floor height, arms
    // type; a value outside a tag list adds nothing. Empty for an unknown template.
    std::vector<std::string> getHeroTagIconList(int templateId, bool withType) const;
    struct TagIconDesc {
        std::optional<std::string> icon;
        std::optional<std::string> desc;
    };
    // The same order with the tag texts; every kind gives an entry, empty when out of the lists.
    std::vector<TagIconDesc> getHeroTagIconDescList(int templateId, bool withType) const;

    // "[1015,1002]" -> 1015, 1002: a bracketed list of numbers; non-numbers dropped.
    static std::vector<double> parseAbilityContains(std::string_view text);
    // "{0,1,0,2}" -> 0, 1, 0, 2: the brace form of the battle data's skill order.
    static std::vector<std::optional<double>> parseSkillSequence(std::string_view text);

    const kqAvatarTable* avatars() const { return m_avatars; }

    std::map<int, rvHeroRecord> records;
    std::map<int, int> needShowHero;  // template id -> hero type, for preShow above 0

private:
    const kqAvatarTable* m_avatars = nullptr;
    const kqCsvRecords* m_heroExp = nullptr;
    const nlohmann::ordered_json* m_heroTags = nullptr;
};

// Shows the children tagged 1..5 of a star row up to `count` and hides the rest.
void RefreshHeroStar(engine::Node* starsNode, int count);
// The same with the stars of a player's hero record (its `Star`); all hidden without one.
void RefreshHeroStarLevel(engine::Node* starsNode, const nlohmann::ordered_json* hero);

// ---- Avatars --------------------------------------------------------------------------------

struct kqAvatarRecord {
    std::optional<double> templateID;  // column `templateId`
    std::string name;                  // editors' name, not shown
    std::string headIcon;              // the template's icon
    std::string lordhead;              // a player's round head picture
    std::string lordheadmask;
    std::string lordheadType;          // kept as text, not read
    std::string skeleton;              // column `bone`: the figure's skeleton file (.json)
    std::string texture;               // its atlas (.atlas)
    std::optional<double> enterSpeed;  // not read
    engine::Vec2 hudOffset;            // only y is read: the bar's height above the figure
    std::optional<double> phyAttackFrame;
    std::array<std::optional<double>, 5> skillFrame;  // skill1Frame..skill5Frame, at 30 frames a second
};

// The avatar every unknown id falls back on.
inline constexpr int kFallbackAvatarId = 36;

class kqAvatarTable {
public:
    // Every row after the first two becomes a record; a row without a key is left out.
    kqAvatarTable& load(std::string_view moduleName);
    // The record, or for an id without a row avatar 36's with the warning
    // "-----warning-----: can not find avatarRecrod: <id>"; null only when 36 is missing too.
    const kqAvatarRecord* getRecord(int id) const;
    bool isValidAvatar(int id) const { return records.count(id) != 0; }
    // "{0, 130}" -> (0, 130): y is the number between the first ", " and the last character.
    static engine::Vec2 parseContainsHpHud(std::string_view text);

    std::map<int, kqAvatarRecord> records;
};

class kqAvatarSoundTable {
public:
    // A later row for the same avatar and animation replaces the earlier one.
    kqAvatarSoundTable& load(std::string_view moduleName);
    // "" without a row or with both sounds empty; the one set; with both set, one of the two
    // at random (the general generator, never the battle's).
    std::string getSound(int avatarId, const std::string& sequenceName) const;

    // avatar id -> animation name -> (sound1, sound2)
    std::map<int, std::map<std::string, std::pair<std::string, std::string>>> subRecords;
};

// ---- The tavern's preview lists ---------------------------------------------------------------

class kqHeroPreviewListTable {
public:
    // Hero rows with the preview flag whose template exists go to commonList (below purple) or
    // advanceList, once each; every row registers the tavern as a way to obtain its award.
    kqHeroPreviewListTable& load(std::string_view moduleName, const kqHeroTable& heroes, kqGetWayItemTable& ways);
    static bool contains(const std::vector<int>& list, int id);

    std::vector<int> commonList;
    std::vector<int> advanceList;
};

// ---- Fight values ---------------------------------------------------------------------------

struct kqFightValueRecord {
    std::optional<double> id;  // the level
    std::optional<double> whiteValue, greenValue, blueValue, ziseValue, goldValue, redValue;
};

// The fight value one hero of a level and quality is worth per unit of star coefficient.
class kqHeroFightvalueTable {
public:
    kqHeroFightvalueTable& load(std::string_view moduleName);
    // Absent for a level of 0 or less or without a row.
    const kqFightValueRecord* getRecord(int level) const;
    // Absent for a level of 0 or less, without a row, or a quality outside 1..6.
    std::optional<double> getFightValue(int level, int quality) const;

    std::map<int, kqFightValueRecord> records;
};

// The same over the non-player table; nothing loads it.
class kqNpcFightvalueTable : public kqHeroFightvalueTable {};
