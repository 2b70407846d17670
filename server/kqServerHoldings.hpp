#pragma once
// What the stand-in server's feature answers share: the player's currencies, bag, heroes and
// fragments in the enter-game record it answers from, the data change an answer reports, and
// the answer of a feature request (its RetData, or the error code that refuses it).
//
// Every lookup makes the members it walks when they are missing or not of their kind, so an
// answer may hold references into the record only after its lookups are done (adding a member
// to an ordered record moves the others).
#include <optional>
#include <string_view>
#include <vector>

#include "server/kqServerFormat.hpp"

namespace kqserver {

// A feature request's outcome: RetData, or a refusal with an error code (EErrorCode).
struct FeatureAnswer {
    Json retData = Json::object();
    int error = 0;
    // Notices the answer's header carries besides the queued ones (the client's ENoticeEvent).
    std::vector<int> notices;

    static FeatureAnswer refuse(int code) {
        FeatureAnswer a;
        a.error = code;
        return a;
    }
};

// The members of a request body, read strictly: an integer (a whole number in a float form
// included), or nothing for any other value or a missing member.
std::optional<long long> intField(const Json& msg, std::string_view key);
// A value read as intField reads a member: a whole number within the signed range, else nothing.
std::optional<long long> wholeOf(const Json& v);
// A number a request carries, brought into its range before any arithmetic. intFieldIn: the
// member read as intField reads it when it lies from `lo` to `hi`, else nothing (a count, an
// index or a place no window sends is refused). intFieldHeld: any number held to the range, a
// fraction or a number past either end (past the signed range too) reading as that end (a
// page past the last is an empty page); nothing for a member that is missing or no number.
std::optional<long long> intFieldIn(const Json& msg, std::string_view key, long long lo, long long hi);
// wholeOf's reading of a value that lies from `lo` to `hi`, else nothing (the entries of a
// request's lists).
std::optional<long long> wholeIn(const Json& v, long long lo, long long hi);
// The most of one thing a request may count at once (items sold or used, rounds, draws): beyond
// any holding, and small enough that what so many cost or give stays far inside the range.
inline constexpr long long kMostAtOnce = 1000000;
std::optional<long long> intFieldHeld(const Json& msg, std::string_view key, long long lo, long long hi);

// ---- currencies ------------------------------------------------------------------------------
Json& wealthOf(Json& game);
// Stamina (Junling) is held in seconds of regeneration: one point every 360.
inline constexpr long long kStaminaSeconds = 360;
// Award types (the client's EAwardType numbers).
inline constexpr long long kAwardGold = 1, kAwardDiamond = 2, kAwardFood = 3, kAwardItemFrag = 5, kAwardItem = 6,
                           kAwardRoleExp = 8;
long long currency(Json& game, std::string_view name);
// Takes `amount` of a currency; false (and nothing taken) when fewer are held.
bool spend(Json& game, std::string_view name, long long amount);
void earn(Json& game, std::string_view name, long long amount);

// Role experience on a BaseInfo with the levels it reaches, by the experience each level needs
// to rise in the game's shipped table (config/roleLevel.csv); a level without a row does not rise.
void addRoleExp(Json& base, long long exp);
// The highest level a role reaches by that table.
long long topRoleLevel();

// The role's level in BaseInfo (1 when it has none).
long long playerLevel(Json& game);

// ---- bag, heroes, fragments ------------------------------------------------------------------
// A piece of equipment: template ids from 1000000 to 1999999.
inline constexpr bool isEquipment(long long templateId) { return templateId >= 1000000 && templateId < 2000000; }
// A new piece of equipment of a template as the bag holds it: its kind, slot, quality, main
// attribute and value at level 1 from the shipped item table, no holes open.
Json newEquipment(long long itemId, long long templateId);
// A bag entry's kind, slot kind and quality from the item table (type, subType, color), where
// the entry lacks them (the client sorts the bag into its tabs and colours its cells by them),
// and a new item's level 1, no gem hole opened and no extra attribute, where it tells none.
void completeBagEntry(Json& entry);
// A lineup's LayOut holds one entry per cell of the formation.
inline constexpr size_t kLayoutSlots = 12;
// BagInfo.BagItemInfo.BagEquipList, HeroList.HeroDataList, the two fragment lists: as arrays.
Json& bagList(Json& game);
Json& heroList(Json& game);
Json& heroFragList(Json& game);
Json& equipFragList(Json& game);
// The held entry, or nullptr.
Json* bagItem(Json& game, long long itemId);
Json* bagItemOfTemplate(Json& game, long long templateId);
Json* heroOf(Json& game, long long templateId);
Json* fragOf(Json& list, long long templateId);
// One above the highest ItemId of the list (1 for an empty list): ids are never reused.
long long nextItemId(const Json& list);
// Keeps the list-length members beside the lists true.
void recount(Json& game);

// ---- the data change of one answer -----------------------------------------------------------
class DataChange {
public:
    void heroChanged(const Json& hero) { add("Hero", "Change", "HeroDataList", hero); }
    void heroNew(const Json& hero) { add("Hero", "New", "HeroDataList", hero); }
    void heroDeleted(long long templateId) { del("Hero", templateId); }
    void bagNew(const Json& entry) { add("Bag", "New", "BagEquipList", entry); }
    void bagChanged(const Json& entry) { add("Bag", "Change", "BagEquipList", entry); }
    void bagDeleted(long long itemId) { del("Bag", itemId); }
    // A fragment whose count changed: New when it was not held before, else Change; Del when
    // none is left.
    void heroFrag(const Json& entry, bool wasHeld) { frag("HeroFrag", "HeroFragList", entry, wasHeld); }
    void equipFrag(const Json& entry, bool wasHeld) { frag("EquipFrag", "EquipFragList", entry, wasHeld); }
    const Json& json() const { return m_change; }

private:
    void add(const char* part, const char* section, const char* list, const Json& record);
    void del(const char* part, long long id);
    void frag(const char* part, const char* list, const Json& entry, bool wasHeld);
    Json m_change = Json::object();
};

// Bag changes that report themselves: `count` of a template added to the bag (a stack grows,
// or a new entry), `count` taken from one entry (false when it holds fewer). A piece of
// equipment (template ids from 1000000 to 1999999) never stacks.
void addToBag(Json& game, long long templateId, long long count, DataChange& change);
bool takeFromBag(Json& game, long long itemId, long long count, DataChange& change);
// A hero's values as its level, quality (1 white to 6 red), stars, refinement and what it wears
// make them, from the game's hero and item tables (config/hero.csv, config/item.csv): each main
// value (force, intelligence, stamina) is its base and its quality's growth per level times the
// star's factor, the hero's own (HeroForce ...), to which the worn pieces' values and the
// refinement extras (ForceEx ...) add; the attacks and defences add five points a point of force
// or intelligence, HP twelve a point of stamina, toughness a quarter, as the battle makes a
// fighter of the table, and then what the pieces give; the rest are the table's and the pieces'.
// A piece gives its main value as its upgrades have raised it, its extra attributes and its
// gems'; a mount, a book and a share gem give their share of the hero's own value. The fight
// value is heroFightValue's with the worth of what it wears. A hero the table lacks keeps its
// values. It also holds the skills by slot (putHeroSkills, an empty slot -1), the skill points
// (none unless held), their most and the refinements used. Every action that changes one of
// these calls it before it answers.
void settleHeroValues(Json& hero);
// A hero's skills by slot from the shipped hero table (config/hero.csv), which is what the
// client's battle looks them up by, with the turn order: each slot's level the held record's own
// where it holds one (a skill open from the start never below 1), else the level a hero of
// `level` reaches, each step's hero level of config/skill.csv met; a slot the table leaves
// empty holds `noSkill`.
void putHeroSkills(Json& record, long long templateId, long long level, const Json& held, long long noSkill);
// The skill points a hero's five skills take from their first level to their highest: the most
// a hero can use, which the training room's bar measures the points held against.
long long heroSkillMaxPoint(long long templateId);
// The ordinary refinements a hero has.
inline constexpr long long kOrdinaryRefinements = 3;
// A hero's fight value as the client foretells it on its star-up tab: its level and quality's
// value (config/heroFightValue.csv) times its starting star's factor (config/hero.csv, attrStar1
// to attrStar5) and `worn`, the worth of what it wears, then for each star above it the gain the
// tab foretells for that step; 0 for a quality or star outside the tables.
long long heroFightValue(long long templateId, long long level, long long quality, long long star, long long worn = 0);
// The experience a hero's level takes to rise, from the shipped curve (config/heroexp.csv: the
// row of the next level; the last row's beyond its end, kHeroExpPerLevel without the curve).
inline constexpr long long kHeroExpPerLevel = 1000;
long long heroExpToRise(long long level);
// Experience added to a hero, whole levels taken up to the player's level, where the bar stays
// full; its values settled.
void addHeroExp(Json& game, Json& hero, long long exp);
// The star a recruited hero starts at (config/hero.csv), 1 for one the table lacks.
long long heroStartStar(long long templateId);
// A hero new to the player: level 1, white, with one star unless told, worth heroFightValue.
void addHero(Json& game, long long templateId, DataChange& change, long long star = 1);
// An award as every answer carries it, {AwardType, AwardId, AwardCount}; the fixture's award
// lists hold the same records.
struct Award {
    long long type = 0, id = 0, count = 0;
};
// Nothing for anything else than such a record with whole numbers.
std::optional<Award> awardOf(const Json& record);
Json awardRecord(const Award& award);

// One award given: a currency (gold, diamonds, food, stamina, soul, rank, expedition,
// equipment, nightmare and legion coins by their award type) grows, an item goes to the bag,
// hero fragments to theirs, and a hero new to the player joins (one held already comes as
// kHeroDupFrags of its fragments), at its starting star. Other types give nothing.
inline constexpr long long kHeroDupFrags = 10;
void grantAward(Json& game, long long type, long long id, long long count, DataChange& change);
// `delta` of a fragment template (negative: taken; false when fewer are held).
bool changeFrag(Json& game, Json& list, long long templateId, long long delta, DataChange& change, bool hero);

}  // namespace kqserver
