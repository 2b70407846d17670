/*
 * Reads and edits one player's game record, a Json tree holding currencies, bag, heroes and
 * fragments, and derives hero values from the shipped CSV tables. grantAward routes an award to
 * addToBag, changeFrag, addHero or earn. The bag, hero and fragment edits change a list, hand the
 * entry to a DataChange and end in recount, which brings the stored list lengths back in line. New
 * heroes and hero experience also pass through settleHeroValues, which works the hero out afresh
 * from table, level, quality, star and worn pieces. Lists are made on first access, which may move
 * neighbouring records, so references into the tree are short-lived.
 */
#include "server/kqServerHoldings.hpp"

#include "server/kqServerData.hpp"

#include <algorithm>
#include <cctype>
#include <utility>
#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace kqserver {

namespace {

// Makes the member if it is missing and replaces a member of another kind, whose old value is then
// lost. The reference may go stale once the same record gains another member.
Json& objectIn(Json& record, std::string_view key) {
    Json& member = record[std::string(key)];
    if (!member.is_object()) member = Json::object();
    return member;
}

// A list member as an array (the shipped fixture writes an empty list as an empty record).
Json& arrayIn(Json& record, std::string_view key) {
    // A missing key becomes a null member here and ends up as an empty list below.
    Json& member = record[std::string(key)];
    if (member.is_array()) return member;
    Json list = Json::array();
    // The values are kept in iteration order and their keys dropped: {"0": a, "1": b} becomes [a,
    // b]. A null or a plain value has nothing to carry over.
    if (member.is_object())
        for (auto& entry : member) list.push_back(entry);
    // The converted list is stored in the record itself, so later calls take the early return and
    // edits through the reference reach the player's data.
    member = std::move(list);
    return member;
}

// Gives the first match, or null. The pointer aims into the list, so an insertion or erasure there
// ends its use. Entries without the key, or with one that is not a whole number, do not match.
Json* findBy(Json& list, const char* key, long long value) {
    for (Json& e : list)
        if (e.is_object() && intField(e, key) == value) return &e;
    return nullptr;
}

// Read on the first call and kept for the life of the process, so later edits of the CSV go unseen
// while it runs.
const TableRows& itemTable() {
    static const TableRows items = readTable("config/item.csv");
    return items;
}

// God-equipment parts (item kind 6) stack, and carry their main attribute as a piece does.
constexpr double kGodPartKind = 6;

}  // namespace

// Turns a JSON number into a long long only if nothing is lost: 7 and 7.0 give 7, while 7.5, "7"
// and true give none.
std::optional<long long> wholeOf(const Json& v) {
    // A whole number beyond the signed range would wrap: it is no number of ours.
    if (v.is_number_unsigned())
        return v.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                   ? std::optional<long long>(static_cast<long long>(v.get<unsigned long long>()))
                   : std::nullopt;
    // This test is true for unsigned values too, so they have to be settled above before the
    // signed read.
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // The limit lies just under 2^53, above which a double can no longer tell neighbouring
        // whole numbers apart. The finite test and the limit also keep the cast within range.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e15) return static_cast<long long>(d);
    }
    return std::nullopt;
}

// A record that is not an object, a missing key and an unfit value all give none, so callers
// choose their fallback with value_or and cannot tell these cases apart.
std::optional<long long> intField(const Json& msg, std::string_view key) {
    if (!msg.is_object()) return std::nullopt;
    auto it = msg.find(std::string(key));
    if (it == msg.end()) return std::nullopt;
    return wholeOf(*it);
}

// Both ends are included, and a value outside is refused, not pulled to the nearest end as
// intFieldHeld does: 11 in 1 to 10 gives none.
std::optional<long long> wholeIn(const Json& v, long long lo, long long hi) {
    const std::optional<long long> value = wholeOf(v);
    return value && *value >= lo && *value <= hi ? value : std::nullopt;
}

std::optional<long long> intFieldIn(const Json& msg, std::string_view key, long long lo, long long hi) {
    if (!msg.is_object()) return std::nullopt;
    const auto it = msg.find(std::string(key));
    return it == msg.end() ? std::nullopt : wholeIn(*it, lo, hi);
}

// Pulls the value into lo to hi where intFieldIn would refuse it: with 1 to 10, 12 gives 10 and
// 3.7 gives 3. Only a missing field, a non-number or NaN gives none. std::clamp needs lo to be no
// greater than hi.
std::optional<long long> intFieldHeld(const Json& msg, std::string_view key, long long lo, long long hi) {
    if (!msg.is_object()) return std::nullopt;
    const auto it = msg.find(std::string(key));
    if (it == msg.end() || !it->is_number() || (it->is_number_float() && std::isnan(it->get<double>()))) return std::nullopt;
    // Compared as unsigned first, because a value above the signed range would read as negative
    // below and land on lo instead of hi.
    if (it->is_number_unsigned() && it->get<unsigned long long>() > static_cast<unsigned long long>(hi)) return hi;
    if (it->is_number_integer()) return std::clamp(it->get<long long>(), lo, hi);
    const double d = std::floor(it->get<double>());
    // The ends are compared as doubles before the cast, since casting a double outside the long
    // long range is undefined. Infinities land on the nearer end this way.
    return d <= static_cast<double>(lo) ? lo : d >= static_cast<double>(hi) ? hi : static_cast<long long>(d);
}

Json& wealthOf(Json& game) { return objectIn(objectIn(game, "BaseInfo"), "Wealth"); }

// The lookup adds a null BaseInfo if there is none, which is why the game is not const here; the
// level then reads as 1.
long long playerLevel(Json& game) { return intField(game["BaseInfo"], "Level").value_or(1); }

long long currency(Json& game, std::string_view name) { return intField(wealthOf(game), name).value_or(0); }

// Takes the whole amount or nothing: 30 of 100 leaves 70, while 101 of 100 returns false and
// leaves the balance alone. A negative amount is refused because subtracting it would raise the
// balance.
bool spend(Json& game, std::string_view name, long long amount) {
    const long long held = currency(game, name);
    if (amount < 0 || held < amount) return false;
    wealthOf(game)[std::string(name)] = held - amount;
    return true;
}

// Adds the amount as given, without looking at its sign; grantAward has turned away counts of zero
// or less before it gets here.
void earn(Json& game, std::string_view name, long long amount) {
    const long long held = currency(game, name);
    wealthOf(game)[std::string(name)] = held + amount;
}

// Equipment and stacked items share this one list. Fetching another list may create records and
// move this one, so take the reference last, just before using it.
Json& bagList(Json& game) { return arrayIn(objectIn(objectIn(game, "BagInfo"), "BagItemInfo"), "BagEquipList"); }
Json& heroList(Json& game) { return arrayIn(objectIn(game, "HeroList"), "HeroDataList"); }
Json& heroFragList(Json& game) { return arrayIn(objectIn(objectIn(game, "BagInfo"), "HeroFragInfo"), "HeroFragList"); }
Json& equipFragList(Json& game) {
    return arrayIn(objectIn(objectIn(game, "BagInfo"), "EquipFragInfo"), "EquipFragList");
}

Json* bagItem(Json& game, long long itemId) { return findBy(bagList(game), "ItemId", itemId); }
// Finds the first entry of the template only. That suits stacked items; equipment has one entry
// per piece, so a particular piece has to be found by ItemId through bagItem.
Json* bagItemOfTemplate(Json& game, long long templateId) { return findBy(bagList(game), "TemplateId", templateId); }
Json* heroOf(Json& game, long long templateId) { return findBy(heroList(game), "TemplateId", templateId); }
Json* fragOf(Json& list, long long templateId) { return findBy(list, "TemplateId", templateId); }

// One above the highest id in the list: ids 3 and 7 give 8, and gaps are not filled. An empty list
// gives 1, and entries without a whole ItemId are passed over.
long long nextItemId(const Json& list) {
    long long last = 0;
    for (const Json& e : list)
        if (auto id = intField(e, "ItemId")) last = std::max(last, *id);
    return last + 1;
}

// Has to follow every insertion into or removal from the four lists, or the stored lengths
// disagree with them. Callers finish with their list references and entry pointers first, since a
// length member added here for the first time may move the records.
void recount(Json& game) {
    // Every list first: making one may move the others' records.
    const size_t bag = bagList(game).size(), heroes = heroList(game).size();
    const size_t heroFrags = heroFragList(game).size(), equipFrags = equipFragList(game).size();
    game["BagInfo"]["BagItemInfo"]["BagEquipListLen"] = bag;
    game["HeroList"]["HeroDataListLen"] = heroes;
    game["BagInfo"]["HeroFragInfo"]["HeroFragListLen"] = heroFrags;
    game["BagInfo"]["EquipFragInfo"]["EquipFragListLen"] = equipFrags;
}

// Files the record under part, section and list, making the levels as needed. Two pieces of one
// template are separate bag entries, so the bag is matched by ItemId and the other parts by
// TemplateId.
void DataChange::add(const char* part, const char* section, const char* list, const Json& record) {
    // One record per entry: a later change of the same entry replaces the one reported.
    const char* key = std::string_view(part) == "Bag" ? "ItemId" : "TemplateId";
    Json& records = m_change[part][section][list];
    for (Json& held : records)
        if (intField(held, key) == intField(record, key)) {
            held = record;
            return;
        }
    // On the first report the list is still null: the loop above finds nothing, and push_back
    // turns it into an array.
    records.push_back(record);
}

// Each deletion is a small record holding only Id, and the length is rewritten after every push so
// that it matches the list.
void DataChange::del(const char* part, long long id) {
    Json entry = Json::object();
    entry["Id"] = id;
    Json& del = m_change[part]["Del"];
    del["IdList"].push_back(std::move(entry));
    del["IdListLen"] = del["IdList"].size();
}

// Chooses between deleted, new and changed from the entry's count after the edit. wasHeld tells
// whether the player had the fragment before this edit, not before the whole answer.
void DataChange::frag(const char* part, const char* list, const Json& entry, bool wasHeld) {
    if (intField(entry, "Count").value_or(0) <= 0) {
        del(part, intField(entry, "TemplateId").value_or(0));
        return;
    }
    // A fragment new in this answer stays new however often it grows again.
    bool isNew = !wasHeld;
    // Going from 0 to 3 to 5 in one answer reports New with 3, then New with 5, as add replaces
    // the earlier record. The contains tests come first because operator[] would put an empty New
    // section into the answer.
    if (m_change.contains(part) && m_change[part].contains("New"))
        for (const Json& e : m_change[part]["New"][list])
            if (intField(e, "TemplateId") == intField(entry, "TemplateId")) isNew = true;
    add(part, isNew ? "New" : "Change", list, entry);
}

// Fills in only members that are missing, so it can run on a new entry or a stored one without
// undoing upgrades. Level has to be settled before the attribute value, which is worked out from
// it.
void completeBagEntry(Json& entry) {
    if (!entry.is_object()) return;
    const std::optional<long long> templateId = intField(entry, "TemplateId");
    if (!templateId) return;
    const TableRows& items = itemTable();
    for (const auto& [member, column] : {std::pair{"ItemType", "type"}, std::pair{"ItemSubType", "subType"},
                                         std::pair{"Quality", "color"}})
        if (!entry.contains(member)) entry[member] = static_cast<long long>(cell(items, *templateId, column));
    // An item made at its first level, with no hole opened and no extra attribute drawn.
    if (!entry.contains("Level")) entry["Level"] = 1;
    // A piece's (or a gem's) main attribute and its value at its level: the table's first
    // level's, and its growth for every level the forge raised it.
    const bool attributed = isEquipment(*templateId) || cell(items, *templateId, "attributeType") > 0;
    if (attributed && !entry.contains("MainAttribute"))
        entry["MainAttribute"] = static_cast<long long>(cell(items, *templateId, "attributeType"));
    // With an initial value of 100 and a growth of 10, level 4 gives 100 + 10 * 3 = 130. Level 1
    // adds no growth, and a lower level counts as 1.
    if (attributed && !entry.contains("MainAttributeValue"))
        entry["MainAttributeValue"] =
            cell(items, *templateId, "initialAttributeValue") +
            cell(items, *templateId, "attributeGrowth") * static_cast<double>(std::max(intField(entry, "Level").value_or(1) - 1, 0LL));
    // List and length are written as a pair, and an entry that already has its list keeps both as
    // they are.
    if (!entry.contains("GemList")) {
        entry["GemListLen"] = 0;
        entry["GemList"] = Json::array();
    }
    if (!entry.contains("ExtraAttribute")) {
        entry["ExtraAttributeLen"] = 0;
        entry["ExtraAttribute"] = Json::array();
    }
}

// Sets the members of a first-level piece, then lets completeBagEntry add the type, quality, gem
// and extra attribute members without touching those set here.
Json newEquipment(long long itemId, long long templateId) {
    const TableRows& items = itemTable();
    Json entry = Json::object();
    entry["ItemId"] = itemId;
    entry["TemplateId"] = templateId;
    entry["Count"] = 1;
    entry["Level"] = 1;
    entry["MainAttribute"] = static_cast<long long>(cell(items, templateId, "attributeType"));
    entry["MainAttributeValue"] = cell(items, templateId, "initialAttributeValue");
    completeBagEntry(entry);
    return entry;
}

// Three of an item already held at 5 make that entry 8, while three of a piece of equipment make
// three entries of Count 1 with ids of their own. A count of zero or less does nothing.
void addToBag(Json& game, long long templateId, long long count, DataChange& change) {
    if (count <= 0) return;
    if (!isEquipment(templateId))
        if (Json* held = bagItemOfTemplate(game, templateId)) {
            (*held)["Count"] = intField(*held, "Count").value_or(0) + count;
            change.bagChanged(*held);
            recount(game);
            return;
        }
    // Worn equipment keeps its item id: a new entry takes none of theirs.
    long long next = nextItemId(bagList(game));
    // If the bag's highest id is 4 and a worn piece has 9, the next id is 10. Looking at the bag
    // alone would give 5 and could meet a worn piece's id.
    for (const Json& hero : heroList(game))
        if (hero.is_object() && hero.contains("EquipData") && hero["EquipData"].is_object())
            next = std::max(next, nextItemId(hero["EquipData"].value("EquipDatas", Json::array())));
    // Fetched only now, because heroList above may have created its record and moved the bag's.
    Json& list = bagList(game);
    // Anything that is not equipment gets a single new entry carrying the whole count.
    const long long pieces = isEquipment(templateId) ? count : 1;
    for (long long i = 0; i < pieces; ++i) {
        Json entry = Json::object();
        if (isEquipment(templateId)) {
            entry = newEquipment(next++, templateId);
        } else {
            entry["ItemId"] = next++;
            entry["TemplateId"] = templateId;
            entry["Count"] = count;
            // Set here because completeBagEntry gives a main attribute only to equipment or to
            // items whose attributeType is above 0.
            if (cell(itemTable(), templateId, "type") == kGodPartKind) {
                entry["MainAttribute"] = static_cast<long long>(cell(itemTable(), templateId, "attributeType"));
                entry["MainAttributeValue"] = cell(itemTable(), templateId, "initialAttributeValue");
            }
            completeBagEntry(entry);
        }
        list.push_back(entry);
        change.bagNew(entry);
    }
    recount(game);
}

// Takes from one entry, all or nothing: false means the item is not there, the count is not
// positive, or the entry holds too few. It does not go on to other entries of the same template.
bool takeFromBag(Json& game, long long itemId, long long count, DataChange& change) {
    Json& list = bagList(game);
    auto it = std::find_if(list.begin(), list.end(), [&](const Json& e) { return intField(e, "ItemId") == itemId; });
    if (it == list.end() || count <= 0) return false;
    const long long held = intField(*it, "Count").value_or(0);
    if (held < count) return false;
    if (held == count) {
        // The erase ends the iterator's use, so the deletion is reported by the id passed in. An
        // entry is removed at zero, not kept with a Count of 0.
        list.erase(it);
        change.bagDeleted(itemId);
    } else {
        (*it)["Count"] = held - count;
        change.bagChanged(*it);
    }
    recount(game);
    return true;
}

namespace {

// The turn order of each hero template as the shipped hero table writes it ("{0,0,2}": slot
// numbers), by template id.
const std::map<long long, std::string>& tableSkillSequences() {
    static const std::map<long long, std::string> sequences = [] {
        std::map<long long, std::string> bySequence;
        forEachCsvRow(readSourceFile("config/hero.csv"), [&](const std::vector<std::string>& names,
                                                             const std::vector<std::string>& cells) {
            const auto column = std::find(names.begin(), names.end(), "skillSequence");
            const size_t at = static_cast<size_t>(column - names.begin());
            // Rows that are too short or have no id are skipped, and a table without the column
            // leaves the map empty.
            if (column == names.end() || cells.size() <= at || cells[0].empty()) return;
            try {
                // stoll throws on a first cell that is not a number; the catch leaves that row out
                // and the reading goes on. If an id appears twice, the later row stands.
                bySequence[std::stoll(cells[0])] = cells[at];
            } catch (...) {
            }
        });
        return bySequence;
    }();
    return sequences;
}

// The level a skill reaches on a fighter of `heroLevel` that raised it as far as its level lets
// it: each step's hero level (config/skill.csv, up1NeedHeroLvl to up10NeedHeroLvl) met, up to
// the skill's highest level; a skill open from the start is at level 1 at the least.
long long skillLevelFor(long long skillId, long long heroLevel) {
    static const TableRows skills = readTable("config/skill.csv");
    // An id the table does not have stays at level 0.
    if (!skills.count(skillId)) return 0;
    const long long open = cell(skills, skillId, "defaultOpen") == 1 ? 1 : 0;
    // Capped at ten because the table has ten step columns; a higher maxLevel would ask for
    // columns past them.
    const long long top = std::min<long long>(10, static_cast<long long>(cell(skills, skillId, "maxLevel")));
    long long level = 0;
    while (level < top &&
           cell(skills, skillId, ("up" + std::to_string(level + 1) + "NeedHeroLvl").c_str()) <= static_cast<double>(heroLevel))
        ++level;
    // With steps needing hero levels 1, 10 and 20, a hero of level 15 stops at skill level 2, as
    // the third step fails. A skill open from the start whose first step is not met still gets 1.
    return std::max(level, open);
}

}  // namespace

// Writes the id and level of six skill slots into main. A level recorded in held wins over one
// worked out from the hero's level, and noSkill is the id written for an empty slot.
void putHeroSkills(Json& main, long long templateId, long long level, const Json& held, long long noSkill) {
    static const TableRows heroes = readTable("config/hero.csv");
    static const TableRows skills = readTable("config/skill.csv");
    for (int slot = 0; slot < 6; ++slot) {
        const std::string id = "Skill" + std::to_string(slot) + "Id", lv = "Skill" + std::to_string(slot) + "Level";
        const long long skillId = static_cast<long long>(cell(heroes, templateId, ("skillId" + std::to_string(slot)).c_str()));
        long long skillLevel = 0;
        // settleHeroValues passes the hero as both main and held, so the old level must be read
        // before main[lv] is written. Once stored, a level is kept on later calls: a rise in hero
        // level does not lift it here.
        if (skillId > 0 && held.contains(lv) && held[lv].is_number_integer())
            skillLevel = std::max(held[lv].get<long long>(), cell(skills, skillId, "defaultOpen") == 1 ? 1LL : 0LL);
        else if (skillId > 0)
            skillLevel = skillLevelFor(skillId, level);
        main[id] = skillId > 0 ? skillId : noSkill;
        main[lv] = skillLevel;
    }
    // Of this order the client keeps the slots whose skill has a level.
    const auto sequence = tableSkillSequences().find(templateId);
    // A template without an order in the table leaves any SkillSequence already in main as it is.
    if (sequence != tableSkillSequences().end() && !sequence->second.empty()) main["SkillSequence"] = sequence->second;
}

// Adds up the points needed to bring the skills of slots 0 to 4 to their highest level; slot 5,
// which putHeroSkills also fills, does not count.
long long heroSkillMaxPoint(long long templateId) {
    static const TableRows heroes = readTable("config/hero.csv");
    static const TableRows skills = readTable("config/skill.csv");
    long long points = 0;
    for (int slot = 0; slot < 5; ++slot) {
        const long long skillId = static_cast<long long>(cell(heroes, templateId, ("skillId" + std::to_string(slot)).c_str()));
        if (skillId <= 0 || !skills.count(skillId)) continue;
        const long long top = std::min<long long>(10, static_cast<long long>(cell(skills, skillId, "maxLevel")));
        // A skill open from the start has its first level free. With step costs 1, 2 and 3 it
        // needs 5 points, and a closed one needs 6.
        for (long long step = cell(skills, skillId, "defaultOpen") == 1 ? 2 : 1; step <= top; ++step)
            points += static_cast<long long>(cell(skills, skillId, ("up" + std::to_string(step) + "NeedSkillPoint").c_str()));
    }
    return points;
}

namespace {

// The hero record's member of each attribute kind an item names (the item table's attribute
// codes, 1 to 25); none for a code outside them.
const char* attributeField(long long kind) {
    // The position is the code, so the order must not change: Force is 1, HP is 4, MagicResist is
    // 25. settleHeroValues walks codes 1 to 25 and builds a string_view from each result, which a
    // null would break, so there must be 25 names.
    static const char* const kFields[] = {
        "Force", "Intelligence", "Tili", "HP", "PhysicAttack", "PhysicDefend", "MagicAttack", "MagicDefend",
        "Violent", "Tough", "Hit", "Dodge", "Resist", "ResistPercent", "MagicResistPercent", "ExceptResist",
        "Reback", "RebackHurt", "EnergyBack", "PierceDamage", "Block", "ViolentPercent", "Courage", "Knowledge",
        "MagicResist"};
    return kind >= 1 && kind <= static_cast<long long>(std::size(kFields)) ? kFields[kind - 1] : nullptr;
}

// What the pieces a hero wears add, by attribute kind: points as they stand, and shares of the
// hero's own value (a mount's, a book's, a share gem's).
struct WornAdds {
    // Both maps add up across pieces. A share is a fraction, so 0.1 adds a tenth of the hero's own
    // value.
    std::map<long long, double> points, shares;
    void add(long long kind, double v, bool share) { (share ? shares : points)[kind] += v; }
};

// The extra attributes of each piece (config/item.csv's subAttributeList, "[[kind,value],...]").
const std::map<long long, Json>& pieceExtras() {
    static const std::map<long long, Json> extras = [] {
        std::map<long long, Json> out;
        forEachCsvRow(readSourceFile("config/item.csv"), [&](const std::vector<std::string>& names,
                                                             const std::vector<std::string>& cells) {
            const auto column = std::find(names.begin(), names.end(), "subAttributeList");
            const size_t k = static_cast<size_t>(column - names.begin());
            if (column == names.end() || cells.size() <= k || cells[0].empty()) return;
            // Parsing without exceptions gives a discarded value on bad text, which is no array
            // and so is skipped by the next line.
            Json list = Json::parse(cells[k], nullptr, false);
            if (!list.is_array() || list.empty()) return;
            try {
                out[std::stoll(cells[0])] = std::move(list);
            } catch (...) {
            }
        });
        return out;
    }();
    return extras;
}

WornAdds wornAdds(const Json& hero) {
    const TableRows& items = itemTable();
    WornAdds adds;
    if (!hero.contains("EquipData") || !hero["EquipData"].is_object()) return adds;
    // value returns a copy, and the const reference keeps that temporary alive to the end of the
    // function.
    const Json& worn = hero["EquipData"].value("EquipDatas", Json());
    if (!worn.is_array()) return adds;
    for (const Json& piece : worn) {
        const long long tid = intField(piece, "TemplateId").value_or(0);
        // A piece unknown to the item table adds nothing, and its gems are passed over with it.
        if (!items.contains(tid)) continue;
        const double slot = cell(items, tid, "subType"), level = static_cast<double>(intField(piece, "Level").value_or(1));
        const long long kind = static_cast<long long>(cell(items, tid, "attributeType"));
        // With an initial share of 0.05 and a growth of 0.01, a level 10 mount lends 0.05 + 0.01 *
        // 10 = 0.15 of the hero's own value.
        if (slot == 3 || slot == 5) {
            // A mount and a book lend a share of the hero's own, growing with their level.
            adds.add(kind, cell(items, tid, "initialAttributePercent") + cell(items, tid, "attributeGrowthPercent") * level, true);
        } else {
            // The value its upgrades have reached; a piece never upgraded holds its first level's.
            const Json main = piece.is_object() ? piece.value("MainAttributeValue", Json()) : Json();
            adds.add(kind, main.is_number() ? main.get<double>()
                                            : cell(items, tid, "initialAttributeValue") + cell(items, tid, "attributeGrowth") * level,
                     false);
        }
        // A list of [[5,40],[6,20]] adds 40 to PhysicAttack and 20 to PhysicDefend; pairs of
        // another shape are ignored.
        if (const auto extras = pieceExtras().find(tid); extras != pieceExtras().end())
            for (const Json& extra : extras->second)
                if (extra.is_array() && extra.size() == 2 && extra[0].is_number_integer() && extra[1].is_number())
                    adds.add(extra[0].get<long long>(), extra[1].get<double>(), false);
        const Json gems = piece.is_object() ? piece.value("GemList", Json()) : Json();
        if (gems.is_array())
            for (const Json& hole : gems) {
                const long long gem = intField(hole, "TemplateId").value_or(0);
                if (gem <= 0 || !items.contains(gem)) continue;
                const long long gemKind = static_cast<long long>(cell(items, gem, "attributeType"));
                const double flat = cell(items, gem, "initialAttributeValue");
                // A gem adds either points or a share: a flat value in the table decides for
                // points, and without one the share is its initial percent plus one step of
                // growth.
                if (flat != 0)
                    adds.add(gemKind, flat, false);
                else
                    adds.add(gemKind, cell(items, gem, "initialAttributePercent") + cell(items, gem, "attributeGrowthPercent"), true);
            }
    }
    return adds;
}

// The worth of what a hero wears: a point of a main value five (it makes five of attack and of
// defence), a point of HP a fifth, any other point one; a share is that share of the hero's own
// worth at its level and quality, so that a star step moves only the hero's own part of it.
long long wornWorth(const WornAdds& adds, double base) {
    // With a base of 1000, 10 Force, 100 HP, 20 PhysicAttack and a share of 0.1 make 50 + 20 + 20
    // + 100 = 190. Rounding happens once, at the end.
    double worth = 0;
    for (const auto& [kind, v] : adds.points) worth += v * (kind >= 1 && kind <= 3 ? 5.0 : kind == 4 ? 0.2 : 1.0);
    for (const auto& [kind, v] : adds.shares) worth += v * base;
    return std::llround(worth);
}

}  // namespace

// Works the values out from scratch instead of adjusting them, so repeated calls do not pile up.
// It has to run after a change of level, quality, star or worn pieces. Refinement extras, skill
// points, skill levels and the refresh count already on the hero are kept.
void settleHeroValues(Json& hero) {
    static const TableRows heroes = readTable("config/hero.csv");
    static const char* const kQualities[] = {"White", "Green", "Blue", "Purple", "Golden", "Red"};
    // The values the table gives as they stand.
    static const char* const kAsTheyStand[][2] = {
        {"Dodge", "dodgeBase"}, {"Resist", "resistBase"}, {"ResistPercent", "resistPercentBase"},
        {"MagicResist", "magicResistBase"}, {"MagicResistPercent", "magicResistPercentBase"},
        {"ExceptResist", "exceptResistBase"}, {"Reback", "rebackBase"}, {"RebackHurt", "rebackHurtBase"},
        {"EnergyBack", "energyBackBase"}, {"PierceDamage", "pierceDamageBase"}, {"Block", "blockBase"},
        {"ViolentPercent", "violentPercentBase"}, {"Courage", "courageBase"}, {"Knowledge", "knowledgeBase"}};
    const long long id = intField(hero, "TemplateId").value_or(0);
    if (!heroes.contains(id)) return;
    const long long level = std::max(intField(hero, "Level").value_or(1), 0LL);
    // Quality indexes kQualities and star picks one of the columns attrStar1 to attrStar5, so both
    // are clamped before use. The clamped numbers are not written back to the hero.
    const long long quality = std::clamp(intField(hero, "Quality").value_or(1), 1LL, 6LL);
    const long long star = std::clamp(intField(hero, "Star").value_or(1), 1LL, 5LL);
    const double factor = cell(heroes, id, ("attrStar" + std::to_string(star)).c_str());
    const std::string q = kQualities[quality - 1];
    const WornAdds worn = wornAdds(hero);
    // A worn piece's point or share of the attribute kind `kind`, over the hero's own `own`.
    const auto withWorn = [&](long long kind, double own) {
        // A share applies to the hero's own value, not to the points added: 200 of its own with 30
        // points and a share of 0.1 gives 200 + 30 + 20 = 250.
        const auto point = worn.points.find(kind), share = worn.shares.find(kind);
        return own + (point != worn.points.end() ? point->second : 0) + (share != worn.shares.end() ? share->second * own : 0);
    };
    std::map<std::string, long long> total;
    // Counts along with the loop, so that Force, Intelligence and Tili meet their attribute codes
    // 1, 2 and 3. Reordering the names would give a value the wrong worn pieces.
    long long kind = 0;
    for (const char* main : {"Force", "Intelligence", "Tili"}) {
        ++kind;
        std::string lower = main;
        lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
        const double growth = cell(heroes, id, (lower + q + "Growth").c_str()) * factor;
        // With a base of 20, a table growth of 2 and a star factor of 1.5, level 10 gives 20 + 3 *
        // 10 = 50. The stored copies are rounded, while the totals below use the unrounded value.
        const double own = cell(heroes, id, (lower + "Base").c_str()) + growth * static_cast<double>(level);
        hero[std::string("Hero") + main] = std::round(own * 100) / 100;
        hero[std::string(main) + "Growth"] = std::round(growth * 10000) / 10000;
        // The refinement's extra, none until refined.
        const std::string extra = std::string(main) + "Ex";
        if (!hero.contains(extra) || !hero[extra].is_number()) hero[extra] = 0;
        // The refinement extra is added after the worn share, so the share does not multiply it.
        total[main] = std::llround(withWorn(kind, own)) + intField(hero, extra).value_or(0);
        hero[main] = total[main];
    }
    const auto at = [&](const char* column) { return cell(heroes, id, column); };
    // Finds the attribute code by field name, so that worn points and shares of that kind are
    // added before rounding to a whole number.
    const auto put = [&](const char* field, double own) {
        for (long long k = 1; k <= 25; ++k)
            if (std::string_view(attributeField(k)) == field) {
                hero[field] = std::llround(withWorn(k, own));
                return;
            }
    };
    // Needs the finished totals, worn pieces and refinement included: a Force of 100 on a base of
    // 50 gives 550 of attack, and a worn attack share is then taken of the 550.
    put("PhysicAttack", at("physicAttackBase") + 5.0 * total["Force"]);
    put("PhysicDefend", at("physicDefendBase") + 5.0 * total["Force"]);
    put("MagicAttack", at("magicAttackBase") + 5.0 * total["Intelligence"]);
    put("MagicDefend", at("magicDefendBase") + 5.0 * total["Intelligence"]);
    put("HP", at("hpBase") + 12.0 * total["Tili"]);
    put("Hit", 950 + at("hitBase"));
    put("Violent", 50 + at("violentBase"));
    put("Tough", at("toughBase") + 0.25 * total["Tili"]);
    for (const auto& [field, column] : kAsTheyStand) {
        // The table's value is written first and replaced only if a worn piece adds to this kind.
        // These fields are not rounded, so small fractions survive.
        hero[field] = at(column);
        for (long long k = 1; k <= 25; ++k)
            if (std::string_view(attributeField(k)) == field && (worn.points.count(k) || worn.shares.count(k)))
                hero[field] = withWorn(k, at(column));
    }
    // The skills by slot as the battle fields them, an empty slot as none (-1).
    putHeroSkills(hero, id, level, hero, -1);
    if (!intField(hero, "SkillPoint")) hero["SkillPoint"] = 0;
    hero["SkillMaxPoint"] = heroSkillMaxPoint(id);
    // Refinement: the ordinary refinements used of those a hero has.
    Json& refined = hero["ExtraAttrData"];
    if (!refined.is_object()) refined = Json::object();
    refined["RefreshMaxCount"] = kOrdinaryRefinements;
    if (!intField(refined, "RefreshCount")) refined["RefreshCount"] = 0;
    static const TableRows fights = readTable("config/heroFightValue.csv");
    hero["FightValue"] = heroFightValue(id, level, quality, star,
                                        wornWorth(worn, cell(fights, level, std::to_string(quality).c_str())));
}

// The worn worth is added once and not multiplied by the star rate. Quality outside 1 to 6 or star
// outside 1 to 5 gives 0.
long long heroFightValue(long long templateId, long long level, long long quality, long long star, long long worn) {
    static const TableRows heroes = readTable("config/hero.csv");
    static const TableRows fights = readTable("config/heroFightValue.csv");
    if (quality < 1 || quality > 6 || star < 1 || star > 5) return 0;
    const double base = cell(fights, level, std::to_string(quality).c_str());
    const auto rate = [&](long long s) { return cell(heroes, templateId, ("attrStar" + std::to_string(s)).c_str()); };
    // From the hero's starting star up, each star step adds what the star-up tab foretells for it
    // (its base's share of the step, rounded with what it had), so that every foretelling holds.
    const long long start = std::min(heroStartStar(templateId), star);
    // With a base of 1000, rates of 1.0 and 1.2 and a worn worth of 190, a hero starting at star 1
    // has 1190 there and 1390 at star 2. The rounding at each step is part of the result.
    long long value = std::llround(base * rate(start)) + worn;
    for (long long s = start; s < star; ++s)
        value = std::llround(base * rate(s + 1) - base * rate(s) + static_cast<double>(value));
    return value;
}

long long heroExpToRise(long long level) {
    static const TableRows curve = readTable("config/heroexp.csv");
    if (curve.empty()) return kHeroExpPerLevel;
    // The row of a level holds the cost of reaching it, so level 4 looks at row 5. Past the end of
    // the table the last row's cost goes on applying.
    auto row = curve.find(level + 1);
    const double need = row != curve.end() ? cell(curve, level + 1, "exp") : cell(curve, curve.rbegin()->first, "exp");
    // At least 1, so each rise in addHeroExp uses up some experience even where the table has 0.
    return std::max(1LL, static_cast<long long>(need));
}

// Raises the hero step by step, no further than the player's own level. At level 3 with 50 held,
// 300 more and needs of 100 and 200 lead to level 5 with 50 left. No DataChange is passed, so
// reporting the hero is left to the caller.
void addHeroExp(Json& game, Json& hero, long long exp) {
    long long level = std::max(intField(hero, "Level").value_or(1), 1LL), have = intField(hero, "Exp").value_or(0) + exp;
    const long long cap = playerLevel(game);
    while (level < cap && have >= heroExpToRise(level)) {
        have -= heroExpToRise(level);
        ++level;
    }
    hero["Level"] = level;
    // At the cap the experience is held to one level's need and the rest is dropped.
    hero["Exp"] = level >= cap ? std::min(have, heroExpToRise(level)) : have;
    settleHeroValues(hero);
}

// A star number of 0 or less in the table counts as 1.
long long heroStartStar(long long templateId) {
    static const TableRows heroes = readTable("config/hero.csv");
    const double start = cell(heroes, templateId, "starNum");
    return start > 0 ? static_cast<long long>(start) : 1;
}

// Does not look for a hero already held; grantAward asks heroOf first. The values are settled
// before the hero is stored, so the list and the report carry the same finished record.
void addHero(Json& game, long long templateId, DataChange& change, long long star) {
    Json hero = Json::object();
    hero["TemplateId"] = templateId;
    hero["Level"] = 1;
    hero["Exp"] = 0;
    hero["Star"] = star;
    hero["Quality"] = 1;
    hero["SkillPoint"] = 0;
    hero["EquipData"] = Json{{"EquipCount", 0}, {"EquipDatas", Json::array()}};
    settleHeroValues(hero);
    heroList(game).push_back(hero);
    recount(game);
    change.heroNew(hero);
}

// Adds or, with a negative delta, takes fragments; false means too few are held, and nothing
// changes. The list must belong to this game and match the hero flag, which only picks the part
// the change is reported under.
bool changeFrag(Json& game, Json& list, long long templateId, long long delta, DataChange& change, bool hero) {
    Json* held = fragOf(list, templateId);
    const long long before = held ? intField(*held, "Count").value_or(0) : 0;
    if (before + delta < 0) return false;
    Json entry = Json::object();
    entry["TemplateId"] = templateId;
    entry["Count"] = before + delta;
    if (held) {
        // Array elements lie in one block, so the pointer difference is the entry's index. From
        // here on held is only compared with null, as it no longer marks this entry.
        if (before + delta == 0)
            list.erase(list.begin() + (held - &list[0]));
        else
            *held = entry;
    } else if (delta > 0) {
        list.push_back(entry);
    }
    if (hero)
        change.heroFrag(entry, held != nullptr);
    else
        change.equipFrag(entry, held != nullptr);
    recount(game);
    return true;
}

namespace {

// The experience each role level needs to rise, by level, from the game's shipped table
// (config/roleLevel.csv), as the client shows it.
const std::map<long long, long long>& roleLevelNeeds() {
    static const std::map<long long, long long> needs = [] {
        std::map<long long, long long> read;
        forEachCsvRow(readSourceFile("config/roleLevel.csv"),
                      [&](const std::vector<std::string>& names, const std::vector<std::string>& cells) {
                          // The columns are read by position, so rows count only if the header
                          // starts with level and exp.
                          if (cells.size() < 2 || names.size() < 2 || names[0] != "level" || names[1] != "exp") return;
                          try {
                              read[std::stoll(cells[0])] = std::stoll(cells[1]);
                          } catch (...) {
                          }
                      });
        return read;
    }();
    return needs;
}

}  // namespace

// The last row gives what is needed to leave its level, so the top is one above it: a last row of
// 99 makes 100.
long long topRoleLevel() { return roleLevelNeeds().empty() ? 1 : roleLevelNeeds().rbegin()->first + 1; }

// Takes the record that holds Level and Exp directly. With needs of 50 and 80, 140 points lift
// level 1 to level 3 with 10 left. A level without a row, or with a need of 0, ends the rise, and
// the experience goes on adding up there.
void addRoleExp(Json& base, long long exp) {
    long long level = intField(base, "Level").value_or(1);
    long long have = intField(base, "Exp").value_or(0) + exp;
    for (auto row = roleLevelNeeds().find(level); row != roleLevelNeeds().end(); row = roleLevelNeeds().find(level)) {
        const long long need = row->second;
        if (need <= 0 || have < need) break;
        have -= need;
        ++level;
    }
    base["Level"] = level;
    base["Exp"] = have;
}


// All three members must be whole numbers, or there is no award. The count may still be zero or
// negative here; grantAward ignores such counts.
std::optional<Award> awardOf(const Json& record) {
    const std::optional<long long> type = intField(record, "AwardType"), id = intField(record, "AwardId"),
                                   count = intField(record, "AwardCount");
    if (!record.is_object() || !type || !id || !count) return std::nullopt;
    return Award{*type, *id, *count};
}

Json awardRecord(const Award& award) {
    Json r = Json::object();
    r["AwardType"] = award.type;
    r["AwardId"] = award.id;
    r["AwardCount"] = award.count;
    return r;
}

void grantAward(Json& game, long long type, long long id, long long count, DataChange& change) {
    static constexpr std::pair<long long, const char*> kCurrencies[] = {
        {1, "MoneyGold"},  {2, "MoneyDiamond"},    {3, "Food"},       {10, "Soal"},           {11, "RankMoney"},
        {12, "Junling"},   {13, "YuanZhengMoney"}, {14, "EquipMoney"}, {15, "MoneyNightmare"}, {16, "LegionMoney"}};
    constexpr long long kHero = 4, kEquipFrag = 5, kItem = 6, kHeroFrag = 9;
    // Checked for every kind of award, so a negative count cannot take fragments or currency away.
    if (count <= 0) return;
    if (type == kItem) {
        addToBag(game, id, count, change);
    } else if (type == kEquipFrag) {
        changeFrag(game, equipFragList(game), id, count, change, false);
    } else if (type == kHeroFrag) {
        changeFrag(game, heroFragList(game), id, count, change, true);
    } else if (type == kHero) {
        // A hero already held is turned into kHeroDupFrags of its fragments for each one awarded.
        if (heroOf(game, id))
            changeFrag(game, heroFragList(game), id, kHeroDupFrags * count, change, true);
        else
            addHero(game, id, change, heroStartStar(id));
    } else {
        // Stamina is held in seconds of its regrowth; an award counts it in points.
        constexpr long long kStamina = 12;
        // A type that matches no currency changes nothing. earn takes no DataChange, so a currency
        // award leaves no entry in change.
        for (const auto& [award, name] : kCurrencies)
            if (award == type) earn(game, name, type == kStamina ? count * kStaminaSeconds : count);
    }
}

}  // namespace kqserver
