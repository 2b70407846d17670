#pragma once
// What happens in a battle apart from the fighters: the skills of troops, heroes and
// treasures (config/skill), the silver cost of a skill level (config/skill_upgrade, read by
// nothing), the buffs and debuffs (config/buff) and the visual effects (config/effect).
//
// Records are shared, not copied. The battle writes a buff record's param1, param2 or round
// just around one buff creation and puts the data value back at once, so the buff table also
// hands out its records for writing.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class kqTranslationTable;

// Skill elements (`skillType`); 0 is a skill without element.
namespace ESkillType {
inline constexpr int ESkillType_None = 0;
inline constexpr int ESkillType_Feng = 1, ESkillType_Lei = 2, ESkillType_Shui = 3, ESkillType_Huo = 4,
                     ESkillType_Tu = 5;
}  // namespace ESkillType
// Damage kinds (`damageType`); All occurs in skill rules, never as a kind of damage dealt.
namespace ESkillDamageType {
inline constexpr int Physic = 1, Magic = 2, All = 3;
}

// The icon of a skill without one.
inline constexpr const char* kDefaultSkillIcon = "image/icon/item/item_1.jpg";

// One row of config/skill (its third column, the designers' reference note, is not kept).
// Level series are arrays: entry n - 1 holds level n (descLevel1..10 as descriptionLevel1..10,
// up1NeedHeroLvl..up10NeedHeroLvl, up1NeedSkillPoint..up10NeedSkillPoint).
struct kqSkillRecord {
    std::optional<double> id;
    std::string name;      // translated
    std::string descBase;  // translated; a treasure skill's "*" stands for a computed value
    std::array<std::string, 10> descriptionLevel;  // translated
    std::string icon;
    std::optional<double> defaultOpen;     // 1: the skill starts at level 1
    std::optional<double> maxLevel;
    std::optional<double> activeHeroStar;  // column `needHeroStar`; not read
    std::array<std::optional<double>, 10> upNeedHeroLvl;
    std::array<std::optional<double>, 10> upNeedSkillPoint;
    std::optional<double> damageType;  // ESkillDamageType
    std::optional<double> commonEffectId, riseEffectId, riseAttackEffectId, flyEffectId, hitEffectId, targetEffectId;
    std::optional<double> skillType;   // ESkillType
    std::optional<double> skillClass;  // E_SKILL_CLASS
    std::optional<double> visLevel;    // the common record's only

    // The text of a level: level 0 shows level 1's, levels above 10 level 10's.
    const std::string& getDescriptionLevel(int level) const;
    // Skill points and hero level that raising the skill from `level` needs; 0 and 0 at its
    // highest level or above.
    double nextLevelNeedSkillPoint(int level) const;
    double nextLevelNeedHeroLevel(int level) const;
    // Skill points spent on the skill at `level`: levels 1..level, or 2..level for a skill
    // that starts open.
    double spentSkillPoints(int level) const;
    bool operator==(const kqSkillRecord&) const = default;
};

class kqSkillTable {
public:
    // Reads the rows, gives blank icons the default icon, translates the name and the
    // descriptions, then builds the common record. Above one thread the rows are read in
    // parts on up to `threads` threads, with the same result.
    kqSkillTable& load(std::string_view moduleName, const kqTranslationTable& translation, unsigned threads = 1);
    // The two halves of load, for a load that reads the rows while the translations are still
    // being read: the rows with their texts as written, then the texts translated.
    kqSkillTable& read(std::string_view moduleName, unsigned threads = 1);
    void translate(const kqTranslationTable& translation, unsigned threads = 1);
    // Never absent: an id without a row gives the common record and the warning
    // "warning invalid skillId: <id>".
    const kqSkillRecord& getRecord(int id) const;
    bool hasRecord(int id) const { return records.count(id) != 0; }

    std::map<int, kqSkillRecord> records;
    kqSkillRecord commonRecord = makeCommonRecord();

private:
    static kqSkillRecord makeCommonRecord();
};

struct kqSkillupGradeRecord {
    std::optional<double> level;  // column `curLevel`
    std::optional<double> Cost;   // column `needSilver`: silver from this level to the next
};

class kqSkillUpgradeTable {
public:
    kqSkillUpgradeTable& load(std::string_view moduleName);
    // Absent above the highest level, or for a level without a row.
    const kqSkillupGradeRecord* getSkillUpgradeRecord(int level) const;

    std::map<int, kqSkillupGradeRecord> records;
};

// Stacking rules of `replaceadd`.
inline constexpr int BUFF_REPLACE = 1;
inline constexpr int BUFF_ADD = 2;

struct kqBuffRecord {
    std::optional<double> id;
    std::string name;         // translated; written to the battle log
    std::string description;  // translated
    std::string icon;
    std::optional<double> buffType;  // the buff kind code; -1 for rows no kind serves
    std::optional<double> param1, param2;
    std::optional<double> replaceadd;  // BUFF_REPLACE or BUFF_ADD
    std::optional<double> round;       // rounds it lasts after its start round
    bool canClear = false;             // column `subType` not 0 (an empty cell counts as not 0)
    std::optional<double> ownerDiedDisappear;
    bool bossImmune = false;           // the legion boss never receives it
};

class kqBuffTable {
public:
    kqBuffTable& load(std::string_view moduleName, const kqTranslationTable& translation);
    const kqBuffRecord* getRecord(int id) const;
    // The shared record itself, for a change that is put back right after one creation.
    kqBuffRecord* getRecord(int id);

    std::map<int, kqBuffRecord> records;
};

struct kqEffectRecord {
    std::optional<double> id;  // column `templateId`
    std::string name;          // editors' name
    std::string sound;         // played when the effect starts
    // Column `layoutFile`: a path holding "spine" names a skeleton (the path plus ".json" and
    // ".atlas"), one with the designer's layout extension a layout; anything else no picture.
    std::string ccbi;
    std::optional<double> loop;
    std::optional<double> durationTime;
    std::string dummy;  // the bone the effect sits at
    std::optional<double> attackEffectPosX, attackEffectPosY;
    bool rotateY = false;
    bool heroBehide = false;
    std::optional<double> parentNode;  // 0 on the scene, 1 on the fighter
    std::string sequenceName;
    bool isTimeScale = false;  // column `timeScale`
    std::optional<double> scale;
};

class kqEffectTable {
public:
    kqEffectTable& load(std::string_view moduleName);
    const kqEffectRecord* getRecord(int id) const;

    std::map<int, kqEffectRecord> records;
};
