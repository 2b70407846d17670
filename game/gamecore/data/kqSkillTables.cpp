#include "game/gamecore/data/kqSkillTables.hpp"

#include "engine/Log.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqStringTable.hpp"

using namespace kqTypedCell;

namespace {

// An empty string counts as blank too, since the search then finds nothing.
bool isBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }

// Level n sits at index n - 1; a level outside 1 to 10 gives no value instead of reading past the
// array.
std::optional<double> levelEntry(const std::array<std::optional<double>, 10>& series, int level) {
    if (level < 1 || level > 10) return std::nullopt;
    return series[level - 1];
}

}  // namespace

// ---- Skills ---------------------------------------------------------------------------------

const std::string& kqSkillRecord::getDescriptionLevel(int level) const {
    int index = level < 1 ? 1 : (level > 10 ? 10 : level);
    return descriptionLevel[index - 1];
}

double kqSkillRecord::nextLevelNeedSkillPoint(int level) const {
    // An absent highest level counts as 0, so the cost is then 0 from level 0 up. With the common
    // record, level 1 reads the entry of level 2 and gives 1000, while level 10 has no next entry
    // and gives 0 although its highest level is 100.
    if (level >= maxLevel.value_or(0)) return 0;
    return levelEntry(upNeedSkillPoint, level + 1).value_or(0);
}

double kqSkillRecord::nextLevelNeedHeroLevel(int level) const {
    if (level >= maxLevel.value_or(0)) return 0;
    return levelEntry(upNeedHeroLvl, level + 1).value_or(0);
}

double kqSkillRecord::spentSkillPoints(int level) const {
    double sum = 0;
    // A skill that starts open got level 1 for free. With costs 100, 1000 and 10000, level 3 has
    // cost 11000 for such a skill and 11100 for another.
    int first = defaultOpen == 1 ? 2 : 1;
    for (int n = first; n <= level && n <= 10; ++n) sum += upNeedSkillPoint[n - 1].value_or(0);
    return sum;
}

namespace {

kqSkillRecord readSkill(const kqCsvView& row) {
    kqSkillRecord r;
    setNumber(r.id, row, 0);
    // The texts as written, translated afterwards. Column 3 is the designers' reference note.
    r.name = untranslatedText(row, 1);
    r.descBase = untranslatedText(row, 3);
    for (size_t n = 0; n < 10; ++n) r.descriptionLevel[n] = untranslatedText(row, 4 + n);
    r.icon = text(row, 14);
    setNumber(r.defaultOpen, row, 15);
    setNumber(r.maxLevel, row, 16);
    setNumber(r.activeHeroStar, row, 17);
    // Each series fills ten adjacent cells: hero levels for levels 1 to 10 in cells 18 to 27,
    // skill points in cells 28 to 37. Inserting a column means shifting every later index.
    for (size_t n = 0; n < 10; ++n) setNumber(r.upNeedHeroLvl[n], row, 18 + n);
    for (size_t n = 0; n < 10; ++n) setNumber(r.upNeedSkillPoint[n], row, 28 + n);
    setNumber(r.damageType, row, 38);
    setNumber(r.commonEffectId, row, 39);
    setNumber(r.riseEffectId, row, 40);
    setNumber(r.riseAttackEffectId, row, 41);
    setNumber(r.flyEffectId, row, 42);
    setNumber(r.hitEffectId, row, 43);
    setNumber(r.targetEffectId, row, 44);
    setNumber(r.skillType, row, 45);
    setNumber(r.skillClass, row, 46);
    if (isBlank(r.icon)) r.icon = kDefaultSkillIcon;
    return r;
}

}  // namespace

kqSkillTable& kqSkillTable::load(std::string_view moduleName, const kqTranslationTable& translation,
                                 unsigned threads) {
    read(moduleName, threads);
    // Needs the rows already in records and the translation table already filled.
    translate(translation, threads);
    return *this;
}

kqSkillTable& kqSkillTable::read(std::string_view moduleName, unsigned threads) {
    readTypedRecords(
        moduleName, true, threads, records, [&](const kqCsvView& row, int) { return readSkill(row); });
    // Kept outside records, so translate never touches its name and hasRecord does not report it.
    commonRecord = makeCommonRecord();
    return *this;
}

void kqSkillTable::translate(const kqTranslationTable& translation, unsigned threads) {
    // A level text often repeats the base text, but reusing its translation measured slower
    // than looking it up again: the comparison costs what the lookup costs.
    forEachRecordInParts(records, threads, kTranslatedPerPart, [&](std::pair<const int, kqSkillRecord>& entry) {
        kqSkillRecord& r = entry.second;
        // Gathers pointers to the name, the base text and the ten level texts, twelve in all, so
        // one call translates them in place. Each call writes only to its own record, which lets
        // the parts run on different threads.
        std::array<std::string*, 2 + std::tuple_size_v<decltype(r.descriptionLevel)>> texts{&r.name, &r.descBase};
        for (size_t n = 0; n < r.descriptionLevel.size(); ++n) texts[2 + n] = &r.descriptionLevel[n];
        translation.translateAll(texts);
    });
}

kqSkillRecord kqSkillTable::makeCommonRecord() {
    // What a battle works on when a fighter names a skill the table lacks: it can go on.
    kqSkillRecord r;
    r.id = -1;
    r.name = "common record";
    r.icon = kDefaultSkillIcon;
    r.visLevel = 1;
    r.maxLevel = 100;
    r.upNeedSkillPoint[0] = 100;
    r.upNeedSkillPoint[1] = 1000;
    for (size_t n = 2; n < 10; ++n) r.upNeedSkillPoint[n] = 10000;
    r.damageType = ESkillDamageType::Physic;
    for (auto* e : {&r.commonEffectId, &r.riseEffectId, &r.riseAttackEffectId, &r.flyEffectId, &r.hitEffectId,
                    &r.targetEffectId})
        *e = -1;
    r.skillType = 1;
    r.skillClass = 1;
    return r;
}

// The result can be the common record, so a caller that must know whether the skill exists has to
// ask hasRecord first.
const kqSkillRecord& kqSkillTable::getRecord(int id) const {
    auto it = records.find(id);
    if (it != records.end()) return it->second;
    engine::logDebug("warning invalid skillId: " + std::to_string(id));
    return commonRecord;
}

kqSkillUpgradeTable& kqSkillUpgradeTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        records[key] = {number(row, 0), number(row, 1)};
    });
    return *this;
}

const kqSkillupGradeRecord* kqSkillUpgradeTable::getSkillUpgradeRecord(int level) const {
    // The map is sorted, so its last key is the highest level. The empty test must come first,
    // because an empty map has no last entry to read.
    if (records.empty() || level > records.rbegin()->first) return nullptr;
    auto it = records.find(level);
    return it == records.end() ? nullptr : &it->second;
}

// ---- Buffs ----------------------------------------------------------------------------------

kqBuffTable& kqBuffTable::load(std::string_view moduleName, const kqTranslationTable& translation) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        kqBuffRecord r;
        setNumber(r.id, row, 0);
        r.name = untranslatedText(row, 1);
        r.description = text(row, 2);
        r.icon = text(row, 3);
        setNumber(r.buffType, row, 4);
        setNumber(r.param1, row, 5);
        setNumber(r.param2, row, 6);
        setNumber(r.replaceadd, row, 7);
        setNumber(r.round, row, 8);
        r.canClear = number(row, 9) != 0.0;  // an absent number is "not 0"
        setNumber(r.ownerDiedDisappear, row, 10);
        r.bossImmune = flag(row, 11);
        // Name and description are replaced by their translations before the record is stored, so
        // the translation table must be filled by then.
        r.name = translation.getRecord(r.name);
        r.description = translation.getRecord(r.description);
        records[key] = std::move(r);
    });
    return *this;
}

const kqBuffRecord* kqBuffTable::getRecord(int id) const {
    auto it = records.find(id);
    return it == records.end() ? nullptr : &it->second;
}

// Chosen when the table is not const. A change made through this pointer is seen by everyone who
// reads the buff until the old value is put back.
kqBuffRecord* kqBuffTable::getRecord(int id) {
    auto it = records.find(id);
    return it == records.end() ? nullptr : &it->second;
}

// ---- Effects --------------------------------------------------------------------------------

kqEffectTable& kqEffectTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        kqEffectRecord r;
        setNumber(r.id, row, 0);
        // Stays as written, since this load takes no translation table.
        r.name = untranslatedText(row, 1);
        r.sound = text(row, 2);
        r.ccbi = text(row, 3);
        setNumber(r.loop, row, 4);
        setNumber(r.durationTime, row, 5);
        r.dummy = text(row, 6);
        setNumber(r.attackEffectPosX, row, 7);
        setNumber(r.attackEffectPosY, row, 8);
        r.rotateY = flag(row, 9);
        r.heroBehide = flag(row, 10);
        setNumber(r.parentNode, row, 11);
        r.sequenceName = text(row, 12);
        r.isTimeScale = flag(row, 13);
        setNumber(r.scale, row, 14);
        records[key] = std::move(r);
    });
    return *this;
}

const kqEffectRecord* kqEffectTable::getRecord(int id) const {
    auto it = records.find(id);
    return it == records.end() ? nullptr : &it->second;
}
