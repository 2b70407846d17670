// The stand-in's answers of the forge: equipment worn and taken off, upgrades, gem holes and
// gems, gem compose, decomposition, and god equipment.
#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "protocol/EErrorCode.hpp"
#include "protocol/ERequestTypes.hpp"
#include "protocol/MsgIds.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "server/kqServerData.hpp"
#include "server/kqServerFeatures.hpp"

namespace kqserver {

namespace {

// The stand-in's own rules; upgrades and holes cost what the shipped tables ask.
constexpr long long kGemGold = 1000;           // changing or removing a gem, composing gems
constexpr long long kHoleMaterial = 9000006;   // the hole-opening material (other items, sub kind 6)
constexpr long long kPurple = 4;               // holes open on purple equipment and better
constexpr int kGemsPerCompose = 3;             // three gems of one kind make one of the next level
constexpr int kTopGemLevel = 6;
constexpr double kDecomposableEquip = 1, kDecomposableGodPart = 6;
constexpr int kGodSlots = 8;

// The last three digits of a gem's template id are its level, which gem compose relies on; the
// range check covers the millions digit only.
bool isGem(long long tid) { return tid >= 3000000 && tid < 4000000; }

// Read on first use and kept for the life of the process, so the returned reference stays valid;
// the other table getters here work the same way.
const TableRows& itemRows() {
    static const TableRows rows = readTable("config/item.csv");
    return rows;
}
const TableRows& upgradeRows() {
    static const TableRows rows = readTable("config/equip_upgrade.csv");
    return rows;
}
const TableRows& decomposeRows() {
    static const TableRows rows = readTable("config/equip_quality.csv");
    return rows;
}
// Whole pieces and god parts, and their fragments, can be decomposed.
bool decomposes(long long tid) {
    // An id the item table lacks reads as type 0 and is therefore not decomposable.
    const double type = cell(itemRows(), tid, "type");
    return type == kDecomposableEquip || type == kDecomposableGodPart;
}
// The gems a mix of lines of one level may make: the configured candidates of that level.
std::vector<long long> gemCandidates(long long level) {
    // A missing or malformed file becomes an empty object, so the result is an empty list and gem
    // compose falls back to its own choice. A gem listed twice stays twice in the list and is
    // drawn that much more often.
    static const Json config = kqParseJson<Json>(readSourceFile("config/gemCompose.json")).value_or(Json::object());
    std::vector<long long> out;
    if (!config.is_object() || !config.contains("randCompose")) return out;
    for (const Json& row : config["randCompose"])
        if (intField(row, "level") == level && row.contains("randConfig"))
            for (const Json& c : row["randConfig"])
                if (auto tid = intField(c, "templateId")) out.push_back(*tid);
    return out;
}
const TableRows& holeRows() {
    static const TableRows rows = readTable("config/openHoleCost.csv");
    return rows;
}
double itemCell(const Json& piece, const char* column) {
    // A record without a TemplateId is looked up under key 0; a row or column the table lacks
    // reads as 0.
    return cell(itemRows(), intField(piece, "TemplateId").value_or(0), column);
}
long long qualityOf(const Json& piece) { return static_cast<long long>(itemCell(piece, "color")); }

// The gold a level of a piece costs at its quality; 0 for a level the table lacks.
long long upgradeGold(const Json& piece, long long level) {
    // Ordered by quality from 1 to 6, so quality 4 reads purpleNextMoney at index 3. The clamp
    // below keeps the index inside the array for a piece with quality 0 or one above 6.
    static const char* const columns[] = {"writeNextMoney", "greenNextMoney", "blueNextMoney",
                                          "purpleNextMoney", "goldenNextMoney", "redNextMoney"};
    const long long quality = std::clamp(qualityOf(piece), 1LL, 6LL);
    return static_cast<long long>(cell(upgradeRows(), level, columns[quality - 1]));
}

// The hole-opening material held, and paying it.
long long holeMaterial(Json& game) {
    // Counts the one stack that the lookup returns, the same stack payHoleMaterial draws from, so
    // the check and the payment agree.
    const Json* stack = bagItemOfTemplate(game, kHoleMaterial);
    return stack ? intField(*stack, "Count").value_or(0) : 0;
}
bool payHoleMaterial(Json& game, long long count, DataChange& change) {
    const Json* stack = bagItemOfTemplate(game, kHoleMaterial);
    // False when there is no stack at all, even for a count of 0; callers treat that as missing
    // material.
    return stack && takeFromBag(game, intField(*stack, "ItemId").value_or(0), count, change);
}
// The part a piece of equipment is worn on (the thousands digit of its template id).
long long partOf(const Json& piece) {
    // The record's own sub type wins; the id is used only when that is absent. For example 1002001
    // / 1000 is 1002, and its last digit gives part 2.
    if (auto sub = intField(piece, "ItemSubType")) return *sub;
    return intField(piece, "TemplateId").value_or(0) / 1000 % 10;
}


// Gives the hero's list of worn pieces, creating the missing containers on the way, so callers may
// loop over or append to it without checks. EquipCount is set from the size at the time of the
// call; a caller that then adds or erases must call recountWorn. The list is looked up again at
// the return, since adding EquipCount may have moved the members.
Json& worn(Json& hero) {
    Json& data = hero["EquipData"];
    if (!data.is_object()) data = Json::object();
    if (!data["EquipDatas"].is_array()) data["EquipDatas"] = Json::array();
    data["EquipCount"] = data["EquipDatas"].size();
    return data["EquipDatas"];
}

void recountWorn(Json& hero) { hero["EquipData"]["EquipCount"] = hero["EquipData"]["EquipDatas"].size(); }

// A piece named by an item slot: in the bag, or worn by the hero of BagParam.
struct Piece {
    // Points into the game record, so it holds only until the bag or the worn list changes. Cases
    // that pay from the bag look the piece up again before they write to it.
    Json* record = nullptr;
    Json* hero = nullptr;  // the wearer, or nullptr for the bag
};

// A slot names its container by BagType. For the bag, ItemId is enough, but the item must be
// equipment; for a hero, BagParam picks the wearer and ItemId the piece in that hero's list.
// Anything else leaves record null, which callers must test before using it.
Piece pieceAt(Json& game, const Json& slot) {
    const std::optional<long long> type = intField(slot, "BagType"), param = intField(slot, "BagParam"),
                                   itemId = intField(slot, "ItemId");
    Piece p;
    if (!type || !itemId) return p;
    if (*type == EBagType::EBagType_NormalBag) {
        Json* item = bagItem(game, *itemId);
        if (item && isEquipment(intField(*item, "TemplateId").value_or(0))) p.record = item;
    } else if (*type == EBagType::EBagType_HeroEquip && param) {
        if (Json* hero = heroOf(game, *param))
            for (Json& e : worn(*hero))
                if (intField(e, "ItemId") == *itemId) {
                    p.record = &e;
                    p.hero = hero;
                }
    }
    return p;
}

// Reports a changed piece where it lies.
void report(const Piece& p, DataChange& change) {
    // A worn piece counts toward its wearer, so the hero's values are settled before the hero is
    // reported; a piece in the bag affects no hero and is reported alone.
    if (p.hero) {
        settleHeroValues(*p.hero);
        change.heroChanged(*p.hero);
    } else {
        change.bagChanged(*p.record);
    }
}

// Gives the piece's gem holes, creating the list if needed, and brings GemListLen in line with the
// size at the call. After appending a hole it has to be called once more, or the length stays one
// behind. HoleIndex in the requests counts from 1, so hole n lies at n - 1.
Json& holes(Json& piece) {
    if (!piece["GemList"].is_array()) piece["GemList"] = Json::array();
    piece["GemListLen"] = piece["GemList"].size();
    return piece["GemList"];
}

// Null when the player does not own it. The pointer leads into the list inside GodEquipsInfo and
// must not be kept across a change to that list or to the game record's members. Reading the key
// can itself add an empty member to the record.
Json* godEquip(Json& game, long long tid) {
    Json& info = game["GodEquipsInfo"];
    if (!info.is_object()) return nullptr;
    if (!info["GodEquipList"].is_array()) return nullptr;
    for (Json& g : info["GodEquipList"])
        if (intField(g, "TemplateId") == tid) return &g;
    return nullptr;
}

// The god-equipment table's rows, and each row's part recipes by the grade they leave
// (upQuality2..5 as written: "[id,id,...]").
const TableRows& godRows() {
    static const TableRows rows = readTable("config/godEquip.csv");
    return rows;
}
const TableRows& godLevelRows() {
    static const TableRows rows = readTable("config/godEquip_upgrade.csv");
    return rows;
}
// Parsed apart from godRows, because readTable keeps only cells that are wholly numeric and would
// drop these bracketed lists. The outer vector holds four entries per id, from upQuality2 to
// upQuality5.
const std::map<long long, std::vector<std::vector<long long>>>& godRecipes() {
    static const auto recipes = [] {
        std::map<long long, std::vector<std::vector<long long>>> out;
        forEachCsvRow(readSourceFile("config/godEquip.csv"),
                      [&](const std::vector<std::string>& names, const std::vector<std::string>& cells) {
                          // A blank line still arrives as one empty cell, and it has no id to file
                          // a recipe under.
                          if (cells.empty() || cells[0].empty()) return;
                          std::vector<std::vector<long long>> grades;
                          for (const char* column : {"upQuality2", "upQuality3", "upQuality4", "upQuality5"}) {
                              std::vector<long long> ids;
                              const auto at = std::find(names.begin(), names.end(), column);
                              if (at != names.end() && static_cast<size_t>(at - names.begin()) < cells.size()) {
                                  // With exceptions switched off, text that is not valid JSON
                                  // gives a discarded value, which is not an array, so the grade
                                  // simply has no parts.
                                  const Json list = Json::parse(cells[static_cast<size_t>(at - names.begin())], nullptr, false);
                                  if (list.is_array())
                                      for (const Json& id : list)
                                          if (id.is_number_integer()) ids.push_back(id.get<long long>());
                              }
                              // Pushed even when empty, so that a grade without a recipe does not
                              // shift the later ones to a wrong index.
                              grades.push_back(std::move(ids));
                          }
                          out[std::stoll(cells[0])] = std::move(grades);
                      });
        return out;
    }();
    return recipes;
}
// The parts that leaving `grade` takes, by slot; empty for none.
std::vector<long long> godRecipe(long long tid, long long grade) {
    // Grade 1 takes index 0, the upQuality2 list: the parts needed to reach grade 2. A grade below
    // 1 or beyond the last list gives an empty recipe, as does an unknown id.
    auto it = godRecipes().find(tid);
    if (it == godRecipes().end() || grade < 1 || grade > static_cast<long long>(it->second.size())) return {};
    return it->second[static_cast<size_t>(grade - 1)];
}

// Creates the nested list when it is missing, so readers and writers can both use it directly;
// clearing it is an assignment through this reference.
Json& godParts(Json& god) {
    Json& parts = god["EquipPartsInfo"];
    if (!parts.is_object()) parts = Json::object();
    if (!parts["EquipPartList"].is_array()) parts["EquipPartList"] = Json::array();
    return parts["EquipPartList"];
}

// Force, Intelligence and Tili of the god equipment's level and grade, with what its fitted
// parts add; FightValue their sum.
void godStats(Json& god) {
    const long long tid = intField(god, "TemplateId").value_or(0), level = intField(god, "Level").value_or(1),
                    grade = intField(god, "Quality").value_or(1);
    static const char* const percents[] = {"attrPercent1", "attrPercent2", "attrPercent3", "attrPercent4"};
    // Grade 3 reads attrPercent3; grades above 4 keep using attrPercent4, and a grade below 1
    // makes the factor 0, which leaves only what the parts add.
    const double factor = grade < 1 ? 0 : cell(godRows(), tid, percents[std::min<long long>(grade, 4) - 1]);
    struct Stat {
        const char* key;
        const char* base;
        const char* growth;
        // Matched against the AttrType of the fitted parts, so a part adds to one of these three
        // values or, with another type, to none.
        long long attr;
    } stats[] = {{"Force", "forceBase", "forceGrowth", 1},
                 {"Intelligence", "intelligenceBase", "intelligenceGrowth", 2},
                 {"Tili", "tiliBase", "tiliGrowth", 3}};
    double total = 0;
    for (const Stat& st : stats) {
        // Level 1 is the plain base. With base 100, growth 10, level 3 and factor 1.2 the value is
        // (100 + 20) * 1.2 = 144. Parts are added after the factor, so the grade does not scale
        // them.
        double v = (cell(godRows(), tid, st.base) + cell(godRows(), tid, st.growth) * static_cast<double>(level - 1)) * factor;
        for (const Json& part : godParts(god))
            if (intField(part, "AttrType") == st.attr && part.contains("AttrValue") && part["AttrValue"].is_number())
                v += part["AttrValue"].get<double>();
        // The stored value is rounded to two decimals, while the total sums the unrounded ones;
        // FightValue can therefore differ slightly from the sum of the three shown values.
        god[st.key] = std::round(v * 100) / 100;
        total += v;
    }
    god["FightValue"] = std::llround(total);
}

}  // namespace

// Gives the player the god equipment whose mapId is forceId and reports whether anything was
// added. Calling it again for the same chapter adds nothing, since pieces already owned are
// skipped.
bool grantChapterGodEquip(Json& game, long long forceId) {
    bool granted = false;
    for (const auto& entry : godRows()) {
        const long long tid = entry.first;
        // A missing mapId cell reads as 0, so without the test for a positive forceId a call with
        // 0 would match rows that name no chapter.
        if (forceId <= 0 || cell(godRows(), tid, "mapId") != static_cast<double>(forceId) || godEquip(game, tid)) continue;
        Json god = Json::object();
        god["TemplateId"] = tid;
        god["Level"] = 1;
        god["Exp"] = 0;
        // At least 1, since grade 1 is the first with a recipe and an attribute percent; a row
        // without a quality starts there.
        god["Quality"] = std::max(1LL, static_cast<long long>(cell(godRows(), tid, "quality")));
        god["EquipPartsInfo"] = {{"EquipPartList", Json::array()}};
        // Needs TemplateId, Level, Quality and the part list in place, so it runs last, just
        // before the piece is moved into the list.
        godStats(god);
        // Copied out of the record first: making GodEquipsInfo may move the record's members.
        Json info = game.value("GodEquipsInfo", Json::object());
        // A member that exists but is not an object is replaced, so the list below can be made
        // whatever was stored before.
        if (!info.is_object()) info = Json::object();
        if (!info["GodEquipList"].is_array()) info["GodEquipList"] = Json::array();
        info["GodEquipList"].push_back(std::move(god));
        info["GodEquipListLen"] = info["GodEquipList"].size();
        game["GodEquipsInfo"] = std::move(info);
        granted = true;
    }
    return granted;
}

// Builds a separate record for battle from an owned god equipment, so later changes to it do not
// touch the player's piece. Nothing is returned for an id of 0 or below or for a piece the player
// lacks.
std::optional<Json> treasureBattleRecord(Json& game, long long templateId) {
    const Json* god = templateId > 0 ? godEquip(game, templateId) : nullptr;
    if (!god) return std::nullopt;
    const long long quality = intField(*god, "Quality").value_or(1);
    Json record = Json::object();
    record["TemplateId"] = templateId;
    // Values are copied as stored, not computed again, so they are as current as the last godStats
    // run; a key the piece lacks is left out.
    for (const char* key : {"Quality", "Level", "Force", "Intelligence", "Tili", "FightValue"})
        if (god->contains(key)) record[key] = (*god)[key];
    record["Energy"] = 0;
    // Skills open with the grade: at quality 2, Skill1Id and Skill2Id come from the table and
    // Skill3Id and Skill4Id are written as 0, so all four keys are present.
    for (int grade = 1; grade <= 4; ++grade) {
        const std::string column = "skillId" + std::to_string(grade);
        record["Skill" + std::to_string(grade) + "Id"] =
            grade <= quality ? static_cast<long long>(cell(godRows(), templateId, column.c_str())) : 0;
    }
    return record;
}

namespace {

// An upgrade of one piece by up to `times` levels, each paid in gold, none above the player's
// level. The levels gained; 0 when not one could be paid or allowed.
long long upgradePiece(Json& game, Json& piece, long long times) {
    // Also the return value: it goes up only after a level has been paid for and written, so
    // stopping halfway keeps the levels already bought.
    long long gained = 0;
    for (; gained < times; ++gained) {
        const long long level = intField(piece, "Level").value_or(1);
        const long long gold = upgradeGold(piece, level);
        // The order matters, because spend takes the gold. The level limit and the price are
        // tested first, so no gold leaves for a level that may not be gained. A price of 0 means
        // the table has no such level and ends the loop.
        if (level >= playerLevel(game) || gold <= 0 || !spend(game, "MoneyGold", gold)) break;
        piece["Level"] = level + 1;
        // A piece that has no stored value yet starts from the table's initial one. With initial
        // 50 and growth 5, the first upgrade stores 55 and the next 60.
        const double value = piece.contains("MainAttributeValue") && piece["MainAttributeValue"].is_number()
                                 ? piece["MainAttributeValue"].get<double>()
                                 : itemCell(piece, "initialAttributeValue");
        piece["MainAttributeValue"] = value + itemCell(piece, "attributeGrowth");
    }
    return gained;
}

}  // namespace

// Handles one forge request against the player's record and returns its answer, or nothing for a
// message id that belongs elsewhere. A case first checks what the request names, then pays, then
// changes the record, collecting bag and hero changes in one DataChange that is added to the
// answer at the end. Refusals return early. Since payments change the bag, pointers and references
// into the record are fetched again afterwards.
std::optional<FeatureAnswer> answerEquipRequest(Json& game, int msgId, const Json& msg) {
    const auto bad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    // Read once for the upgrade, hole and gem cases; the swap, compose, decompose and
    // god-equipment cases read fields of their own.
    const Json slot = msg.is_object() ? msg.value("EquipSlot", Json()) : Json();
    DataChange change;
    FeatureAnswer a;

    switch (msgId) {
        case MSG_ID::SwapEquip_Req: {
            if (!msg.is_object()) return bad;
            const Json src = msg.value("SrcSlot", Json()), dst = msg.value("DstSlot", Json());
            // The two bag types give the direction: bag to hero puts on, hero to bag takes off.
            // Both need -1 as the destination's ItemId, and other combinations are refused.
            const std::optional<long long> srcType = intField(src, "BagType"), dstType = intField(dst, "BagType");
            const std::optional<long long> dstHeroId = intField(dst, "BagParam");
            if (srcType == EBagType::EBagType_NormalBag && dstType == EBagType::EBagType_HeroEquip && dstHeroId &&
                intField(dst, "ItemId") == -1) {
                // Putting on: what the hero wears on that part goes back to the bag.
                Piece p = pieceAt(game, src);
                if (!p.record || !heroOf(game, *dstHeroId)) return bad;
                // Checked while the piece still lies in the bag, so a hero below needLevel is
                // refused with nothing moved.
                if (intField(*heroOf(game, *dstHeroId), "Level").value_or(1) < itemCell(*p.record, "needLevel"))
                    return FeatureAnswer::refuse(EErrorCode_LevelLimit);
                // A copy, because the record in the bag may be gone after takeFromBag and the
                // piece still has to be added to the hero.
                Json piece = *p.record;
                takeFromBag(game, intField(piece, "ItemId").value_or(0), 1, change);
                // Taken only after the bag has changed, so the reference is not one from before
                // the removal.
                Json& hero = *heroOf(game, *dstHeroId);
                Json& list = worn(hero);
                for (auto it = list.begin(); it != list.end();)
                    if (partOf(*it) == partOf(piece)) {
                        // The old piece is copied to the bag and reported before the erase, which
                        // destroys it. The loop continues from the iterator erase returns, since
                        // the old one is no longer valid.
                        bagList(game).push_back(*it);
                        change.bagNew(*it);
                        it = list.erase(it);
                    } else {
                        ++it;
                    }
                list.push_back(piece);
                recountWorn(hero);
                recount(game);
                // Run once the new piece is in the list and the old one out, so the hero is
                // settled, reported and answered in the final state.
                settleHeroValues(hero);
                change.heroChanged(hero);
                a.retData["HeroData"] = hero;
            } else if (srcType == EBagType::EBagType_HeroEquip && dstType == EBagType::EBagType_NormalBag &&
                       intField(dst, "ItemId") == -1) {
                Piece p = pieceAt(game, src);
                if (!p.record) return bad;
                // Copied first, because the record lies in the very list that is about to lose it;
                // the copy also supplies the id compared during the removal.
                Json piece = *p.record;
                Json& list = worn(*p.hero);
                list.erase(std::remove_if(list.begin(), list.end(),
                                          [&](const Json& e) { return intField(e, "ItemId") == intField(piece, "ItemId"); }),
                           list.end());
                recountWorn(*p.hero);
                settleHeroValues(*p.hero);
                // The hero is reported and copied into the answer before the bag grows, while
                // p.hero still points at an unchanged place.
                change.heroChanged(*p.hero);
                a.retData["HeroData"] = *p.hero;
                bagList(game).push_back(piece);
                recount(game);
                change.bagNew(piece);
            } else {
                return bad;
            }
            break;
        }
        case MSG_ID::UpgradeEquip_Req: {
            Piece p = pieceAt(game, slot);
            const std::optional<long long> opt = intField(msg, "OptType");
            // An absent OptType matches neither constant and is refused here, so the choice
            // between 1 and 10 below is complete.
            if (!p.record || (opt != EEquipUpgradeType::Once && opt != EEquipUpgradeType::TenTimes)) return bad;
            const long long level = intField(*p.record, "Level").value_or(1);
            // Tested ahead of the upgrade so that a piece at the limit gets the level error; a
            // result of 0 afterwards is answered as a lack of gold. Ten times with gold for three
            // levels gains three and succeeds.
            if (level >= playerLevel(game)) return FeatureAnswer::refuse(EErrorCode_LevelLimit);
            if (upgradePiece(game, *p.record, opt == EEquipUpgradeType::Once ? 1 : 10) == 0)
                return FeatureAnswer::refuse(EErrorCode_GoldNotEnough);
            report(p, change);
            // A critical upgrade only where the player's state marks one.
            a.retData["Crit"] = intField(*p.record, "UpgradeCrit").value_or(0);
            a.retData["Wealth"] = wealthOf(game);
            break;
        }
        case MSG_ID::UpgradeHeroAllEquip_Req: {
            const std::optional<long long> tid = intField(msg, "TemplateId");
            Json* hero = tid ? heroOf(game, *tid) : nullptr;
            if (!hero || worn(*hero).empty()) return bad;
            // Summed over all worn pieces, which are served in list order from the same gold, so
            // early ones can use it up before later ones are reached. The player's level serves as
            // a generous number of tries; upgradePiece stops at the limit itself.
            long long gained = 0;
            // Every piece as far as the player's level lets it, as the window's total counts.
            for (Json& piece : worn(*hero)) gained += upgradePiece(game, piece, playerLevel(game));
            if (gained == 0) return FeatureAnswer::refuse(EErrorCode_GoldNotEnough);
            // Once for the hero after the last piece, rather than through report, which would
            // settle and report the hero again for each one.
            settleHeroValues(*hero);
            change.heroChanged(*hero);
            a.retData["Wealth"] = wealthOf(game);
            break;
        }
        case MSG_ID::EquipOpenHole_Req: {
            Piece p = pieceAt(game, slot);
            const std::optional<long long> index = intField(msg, "HoleIndex");
            // An item row without maxGemHole reads as 0, so such a piece refuses any index.
            if (!p.record || !index || *index < 1 || *index > itemCell(*p.record, "maxGemHole")) return bad;
            if (qualityOf(*p.record) < kPurple) return bad;
            if (static_cast<long long>(holes(*p.record).size()) + 1 != *index) return bad;  // holes open in order
            if (intField(*p.record, "Level").value_or(1) < cell(holeRows(), *index, "needEquipLevel"))
                return FeatureAnswer::refuse(EErrorCode_LevelLimit);
            // Picks the price column by quality: a quality 5 piece reads equipQuality5, and
            // anything above 6 uses equipQuality6. The row is the number of the hole being opened.
            const std::string costColumn = "equipQuality" + std::to_string(std::clamp(qualityOf(*p.record), 3LL, 6LL));
            const long long cost = static_cast<long long>(cell(holeRows(), *index, costColumn.c_str()));
            // The count is compared before paying, so a short stack is refused untouched. A price
            // of 0 still needs a stack to exist, as payHoleMaterial fails without one.
            if (holeMaterial(game) < cost || !payHoleMaterial(game, cost, change))
                return FeatureAnswer::refuse(EErrorCode_MaterialNotEnough);
            // The payment may have removed a stack from the bag and shifted the items behind it,
            // so the earlier pointer must not be used.
            p = pieceAt(game, slot);
            Json hole = Json::object();
            // The shape starts as the hole's own number, so hole 3 takes gems of shape 3 until a
            // refresh changes it. TemplateId 0 marks it as empty.
            hole["HoleShape"] = *index;
            hole["TemplateId"] = 0;
            holes(*p.record).push_back(hole);
            // Called for its side effect: it brings GemListLen up to the new number of holes
            // before the piece is reported.
            holes(*p.record);
            report(p, change);
            break;
        }
        case MSG_ID::EquipGemInsert_Req:
        case MSG_ID::EquipGemChange_Req:
        case MSG_ID::EquipGemRemove_Req: {
            Piece p = pieceAt(game, slot);
            const std::optional<long long> index = intField(msg, "HoleIndex");
            // The index counts from 1 and must name a hole already open, which makes the index - 1
            // accesses below valid.
            if (!p.record || !index || *index < 1 || *index > static_cast<long long>(holes(*p.record).size())) return bad;
            // The gem now in the hole, 0 for none. It decides whether the request fits and is what
            // goes back to the bag on a change or removal.
            const long long held = intField(holes(*p.record)[*index - 1], "TemplateId").value_or(0);
            std::optional<long long> gemTid;
            // Insert and change name a gem by its bag item id in GemSlot; a removal names none and
            // leaves gemTid empty.
            if (msgId != MSG_ID::EquipGemRemove_Req) {
                const std::optional<long long> gemId = intField(msg, "GemSlot");
                Json* gem = gemId ? bagItem(game, *gemId) : nullptr;
                if (!gem || !isGem(intField(*gem, "TemplateId").value_or(0))) return bad;
                gemTid = intField(*gem, "TemplateId");
                // A gem fits only a hole of its own shape.
                if (static_cast<long long>(cell(itemRows(), *gemTid, "gemShape")) !=
                    intField(holes(*p.record)[*index - 1], "HoleShape").value_or(0))
                    return bad;
            }
            // Both sides must agree: insert needs an empty hole, while change and remove need a
            // filled one.
            if ((msgId == MSG_ID::EquipGemInsert_Req) != (held == 0)) return bad;  // insert into an empty hole only
            // Inserting is free; changing and removing cost gold. This is the last check, so a
            // refused request has not paid.
            if (msgId != MSG_ID::EquipGemInsert_Req && !spend(game, "MoneyGold", kGemGold))
                return FeatureAnswer::refuse(EErrorCode_GoldNotEnough);
            // The new gem leaves the bag and the old one returns before the hole is rewritten.
            // Both steps can move the bag's items, hence the second lookup of the piece below
            // them.
            if (gemTid) takeFromBag(game, *intField(msg, "GemSlot"), 1, change);
            if (held) addToBag(game, held, 1, change);
            p = pieceAt(game, slot);
            // A removal has no gemTid and so writes 0, the mark of an empty hole.
            holes(*p.record)[*index - 1]["TemplateId"] = gemTid.value_or(0);
            report(p, change);
            if (msgId != MSG_ID::EquipGemInsert_Req) a.retData["Wealth"] = wealthOf(game);
            break;
        }
        case MSG_ID::EquipGemHoleRefresh_Req: {
            Piece p = pieceAt(game, slot);
            if (!p.record || holes(*p.record).empty()) return bad;
            // The price row is the number of open holes: a piece with three pays refreshNeed of
            // row 3.
            const long long cost =
                static_cast<long long>(cell(holeRows(), static_cast<long long>(holes(*p.record).size()), "refreshNeed"));
            if (holeMaterial(game) < cost || !payHoleMaterial(game, cost, change))
                return FeatureAnswer::refuse(EErrorCode_MaterialNotEnough);
            p = pieceAt(game, slot);
            // Gems are collected here and handed back only after the loop and the report. Adding
            // them at once could move the bag's items, and with them the holes being walked.
            std::vector<long long> back;
            for (Json& hole : holes(*p.record)) {
                // Shapes go round in a fixed circle from 1 to 5: 1 becomes 2, 5 becomes 1, and a
                // hole without a shape gets 1. The gems come out because they may no longer fit.
                hole["HoleShape"] = intField(hole, "HoleShape").value_or(0) % 5 + 1;
                if (long long gem = intField(hole, "TemplateId").value_or(0)) back.push_back(gem);
                hole["TemplateId"] = 0;
            }
            report(p, change);
            for (long long gem : back) addToBag(game, gem, 1, change);
            a.retData["Wealth"] = wealthOf(game);
            break;
        }
        case MSG_ID::GemCompose_Req: {
            const Json list = msg.is_object() ? msg.value("GemList", Json()) : Json();
            if (!list.is_array() || list.size() != kGemsPerCompose) return bad;
            // Three gems of one level below the top: three of one kind make that kind's next
            // level, a mix of lines one of the next level's gems at random.
            std::map<long long, long long> wanted;
            // -1 means no gem has been read yet, so the first one sets the level the others must
            // share.
            long long level = -1;
            for (const Json& g : list) {
                const std::optional<long long> tid = g.is_number_integer() ? std::optional(g.get<long long>()) : std::nullopt;
                // The level is the id modulo 1000: 3001006 is level 6, the top, and cannot be
                // used.
                if (!tid || !isGem(*tid) || *tid % 1000 >= kTopGemLevel) return bad;
                if (level != -1 && *tid % 1000 != level) return bad;
                level = *tid % 1000;
                // Counts by template id, so three alike make one entry of 3 and a mix makes two or
                // three entries; the size later tells the two apart.
                ++wanted[*tid];
            }
            // All kinds are checked before the gold is spent, so a missing gem costs nothing. A
            // kind named twice needs a stack of at least 2.
            for (const auto& [tid, count] : wanted) {
                const Json* stack = bagItemOfTemplate(game, tid);
                if (!stack || intField(*stack, "Count").value_or(0) < count) return FeatureAnswer::refuse(EErrorCode_MaterialNotEnough);
            }
            if (!spend(game, "MoneyGold", kGemGold)) return FeatureAnswer::refuse(EErrorCode_GoldNotEnough);
            for (const auto& [tid, count] : wanted)
                takeFromBag(game, intField(*bagItemOfTemplate(game, tid), "ItemId").value_or(0), count, change);
            // The level sits in the last digits, so adding 1 gives the same line one level up:
            // 3001002 becomes 3001003. It also serves a mix for which no candidates are
            // configured.
            long long made = list[0].get<long long>() + 1;
            if (wanted.size() > 1) {
                // Looked up by the level of the gems given up, not by the level of the gem to be
                // made.
                const std::vector<long long> candidates = gemCandidates(level);
                if (!candidates.empty()) {
                    // Seeded once and kept, so successive mixes continue one sequence of draws.
                    static std::mt19937 draws(std::random_device{}());
                    made = candidates[draws() % candidates.size()];
                }
            }
            addToBag(game, made, 1, change);
            a.retData["Wealth"] = wealthOf(game);
            break;
        }
        case MSG_ID::EquipDecompose_Req: {
            const Json rows = msg.is_object() ? msg.value("EquipList", Json()) : Json();
            if (!rows.is_array() || rows.empty()) return bad;
            // Every row is checked before anything is given up; a piece named twice is refused.
            std::map<long long, long long> pieces, frags;
            for (const Json& row : rows) {
                if (!row.is_array() || row.size() != 4) return bad;
                for (const Json& n : row)
                    if (!n.is_number_integer()) return bad;
                // A row is award type, item id, template id and count, in that order; the checks
                // above ensure four integers, so these conversions cannot throw.
                const long long type = row[0], itemId = row[1], tid = row[2], count = row[3];
                if (count < 1 || !decomposes(tid)) return bad;
                if (type == kAwardItem) {
                    Json* item = bagItem(game, itemId);
                    if (!item || intField(*item, "TemplateId") != tid || pieces.count(itemId)) return bad;
                    // A record without a Count stands for a single piece.
                    if (intField(*item, "Count").value_or(1) < count) return FeatureAnswer::refuse(EErrorCode_MaterialNotEnough);
                    pieces[itemId] = count;
                } else if (type == kAwardItemFrag) {
                    const Json* frag = fragOf(equipFragList(game), tid);
                    // Added up across rows, so two rows of 3 fragments of one kind need 6 held;
                    // checking them singly would pass with only 3. Fragments have no item id of
                    // their own and must give -1.
                    frags[tid] += count;
                    if (itemId != -1 || !frag || intField(*frag, "Count").value_or(0) < frags[tid])
                        return FeatureAnswer::refuse(EErrorCode_MaterialNotEnough);
                } else {
                    return bad;
                }
            }
            // What comes back follows the quality's row and the sell value: a piece gives its
            // quality's equipment money and its sell price with the gold of its upgrades, a
            // fragment its share of both.
            double money = 0, gold = 0;
            for (const Json& row : rows) {
                const long long type = row[0], itemId = row[1], tid = row[2], count = row[3];
                const long long quality = static_cast<long long>(cell(itemRows(), tid, "color"));
                const double sell = cell(itemRows(), tid, "sellPrice");
                if (type == kAwardItem) {
                    // Read before the piece is taken, since its level is gone with the record.
                    const long long level = intField(*bagItem(game, itemId), "Level").value_or(1);
                    double value = sell;
                    // Whole equipment returns the gold of the levels it was raised through: at
                    // level 4 the prices of levels 1, 2 and 3 are added to the sell price. God
                    // parts count for the sell price alone.
                    if (cell(itemRows(), tid, "type") == kDecomposableEquip)
                        for (long long l = 1; l < level; ++l) value += static_cast<double>(upgradeGold(*bagItem(game, itemId), l));
                    money += cell(decomposeRows(), quality, "decomposeEquip") * static_cast<double>(count);
                    gold += value * static_cast<double>(count);
                    takeFromBag(game, itemId, count, change);
                } else {
                    // A fragment is worth the sell price divided by the number that makes a whole:
                    // at price 100 and 20 needed, 5 fragments give 25 gold. A table without that
                    // number gives no gold rather than dividing by 0.
                    const double need = cell(decomposeRows(), quality, "composeNeedFragNum");
                    // Rounded down per row, unlike the gold: at 0.5 each, 5 fragments give 2.
                    money += std::floor(cell(decomposeRows(), quality, "decomposeEquipFrag") * static_cast<double>(count));
                    gold += (need > 0 ? sell / need : 0) * static_cast<double>(count);
                    changeFrag(game, equipFragList(game), tid, -count, change, false);
                }
            }
            earn(game, "EquipMoney", static_cast<long long>(std::floor(money)));
            earn(game, "MoneyGold", static_cast<long long>(std::floor(gold)));
            a.retData["Wealth"] = wealthOf(game);
            break;
        }
        case MSG_ID::UpGodEquipLevel_Req: {
            const std::optional<long long> tid = intField(msg, "TemplateId"), itemId = intField(msg, "ItemId"),
                                           count = intField(msg, "Count");
            Json* stone = itemId ? bagItem(game, *itemId) : nullptr;
            // The stack must exist under the given item id and also be of the template the request
            // names, so a request with a mismatched pair is refused.
            if (!tid || !godEquip(game, *tid) || !stone || !count || *count < 1 ||
                intField(*stone, "TemplateId") != intField(msg, "ItemTemplateId"))
                return bad;
            // The exp one stone gives; 0 for an item without the value, which is refused below.
            const long long stoneExp = static_cast<long long>(cell(itemRows(), intField(*stone, "TemplateId").value_or(0), "contains"));
            const long long cap = intField(game["BaseInfo"], "Level").value_or(1);
            // Only the god-equipment stones (resources of the god-equipment exp kind) level it.
            if (stoneExp <= 0 || cell(itemRows(), intField(*stone, "TemplateId").value_or(0), "type") != 4 ||
                cell(itemRows(), intField(*stone, "TemplateId").value_or(0), "subType") != 4)
                return bad;
            // Refused before the stones are taken, so a piece already at the player's level uses
            // none up.
            if (intField(*godEquip(game, *tid), "Level").value_or(1) >= cap) return FeatureAnswer::refuse(EErrorCode_LevelLimit);
            if (!takeFromBag(game, *itemId, *count, change)) return FeatureAnswer::refuse(EErrorCode_MaterialNotEnough);
            // Fetched after the stones left the bag and then used to the end of the case, as
            // nothing else changes the record.
            Json& god = *godEquip(game, *tid);
            // Each level's row is the exp from it to the next; never above the player's level,
            // where the bar stops full.
            long long level = intField(god, "Level").value_or(1);
            // Stored exp and the stones' exp form one pool that the loop spends level by level.
            // With 20 stored, five stones of 50 and rows of 100 and 150, the pool of 270 lifts
            // level 1 to 3 and leaves 20.
            long long exp = intField(god, "Exp").value_or(0) + stoneExp * *count;
            // The map is ordered, so its last key is the highest level listed. With an empty table
            // the current level is the top and the piece does not rise.
            const long long top = godLevelRows().empty() ? level : godLevelRows().rbegin()->first;
            auto need = [&](long long lv) { return static_cast<long long>(cell(godLevelRows(), lv, "exp")); };
            while (level < std::min(cap, top) && need(level) > 0 && exp >= need(level)) exp -= need(level++);
            // Exp beyond a full bar is cut off at the limit, and the stones that gave it are not
            // returned. A top level whose row asks for no exp ends at 0.
            if (level >= std::min(cap, top)) exp = std::min(exp, need(level));
            god["Level"] = level;
            god["Exp"] = exp;
            godStats(god);
            a.retData["GodEquipInfo"] = god;
            break;
        }
        case MSG_ID::UpGodEquipQuality_Req: {
            const std::optional<long long> tid = intField(msg, "TemplateId");
            Json* god = tid ? godEquip(game, *tid) : nullptr;
            if (!god) return bad;
            const long long grade = intField(*god, "Quality").value_or(1);
            // An id the table lacks has a qualityMax of 0 and is refused here.
            if (grade >= static_cast<long long>(cell(godRows(), *tid, "qualityMax"))) return bad;
            // Every part of the grade's recipe fitted in its slot.
            const std::vector<long long> recipe = godRecipe(*tid, grade);
            // Slots count from 1, so recipe[0] must sit in part type 1. An empty recipe passes
            // straight through, and the grade then costs gold alone.
            for (size_t i = 0; i < recipe.size(); ++i) {
                bool there = false;
                for (const Json& part : godParts(*god))
                    there = there || (intField(part, "PartType") == static_cast<long long>(i + 1) &&
                                      intField(part, "TemplateId") == recipe[i]);
                if (!there) return FeatureAnswer::refuse(EErrorCode_MaterialNotEnough);
            }
            // The column is named by the grade to be reached: leaving grade 2 reads needGold3.
            const std::string goldColumn = "needGold" + std::to_string(grade + 1);
            if (!spend(game, "MoneyGold", static_cast<long long>(cell(godRows(), *tid, goldColumn.c_str()))))
                return FeatureAnswer::refuse(EErrorCode_GoldNotEnough);
            // Paying changes the game record, so the piece is looked up again before it is
            // written.
            god = godEquip(game, *tid);
            (*god)["Quality"] = grade + 1;
            // The fitted parts are used up, and their slots become free for the next grade's
            // recipe. godStats has to follow, since the parts' share is lost and the new grade
            // brings another percent.
            godParts(*god) = Json::array();
            godStats(*god);
            a.retData["GodEquipInfo"] = *god;
            a.retData["Wealth"] = wealthOf(game);
            // Leaves without the shared ending, so this answer carries no DataChange; no bag item
            // or hero was touched.
            return a;
        }
        case MSG_ID::AddGodEquipParts_Req: {
            const std::optional<long long> tid = intField(msg, "TemplateId"), part = intField(msg, "PartType"),
                                           partTid = intField(msg, "PartTid"), itemId = intField(msg, "ItemId");
            Json* item = itemId ? bagItem(game, *itemId) : nullptr;
            if (!tid || !godEquip(game, *tid) || !part || *part < 1 || *part > kGodSlots || !item ||
                intField(*item, "TemplateId") != partTid)
                return bad;
            // Only the part the grade's recipe names for that slot.
            const std::vector<long long> recipe = godRecipe(*tid, intField(*godEquip(game, *tid), "Quality").value_or(1));
            // Slot 3 is compared with recipe[2]. The size test comes first, so a grade whose
            // recipe is shorter than the slot, or empty, is refused without reading past its end.
            if (*part > static_cast<long long>(recipe.size()) || recipe[static_cast<size_t>(*part - 1)] != *partTid) return bad;
            for (const Json& fitted : godParts(*godEquip(game, *tid)))
                if (intField(fitted, "PartType") == *part) return bad;  // the place is taken
            // Taken only after the slot proved free. The item pointer may be stale from here on,
            // so the new part is built from the request's ids and the table.
            takeFromBag(game, *itemId, 1, change);
            Json& god = *godEquip(game, *tid);
            Json fitted = Json::object();
            fitted["PartType"] = *part;
            fitted["TemplateId"] = *partTid;
            // The part carries its own attribute type and value, copied from the item table, so
            // godStats can add it up without looking the item up again.
            fitted["AttrType"] = static_cast<long long>(cell(itemRows(), *partTid, "attributeType"));
            fitted["AttrValue"] = cell(itemRows(), *partTid, "initialAttributeValue");
            // Appended before godStats, so that the returned record already includes what the part
            // adds.
            godParts(god).push_back(fitted);
            godStats(god);
            a.retData["GodEquipInfo"] = god;
            break;
        }
        default:
            // Tells the caller that the message is not a forge request, which differs from a
            // refusal; nothing has been changed.
            return std::nullopt;
    }
    // Reached by the cases that end in break, after the last change was recorded, so the client
    // gets the bag and hero changes together.
    a.retData["DataChange"] = change.json();
    return a;
}

}  // namespace kqserver
