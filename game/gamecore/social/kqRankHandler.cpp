/*
 * Turns the JSON rank answers into the typed lists and records that the rank windows read. The
 * three player lists go through one reader, list(), steered by two flags, and it reads the player
 * part of a row through player(). Legion rows, the ranked hero and the arena record have readers
 * of their own. New data replaces the old as a whole, so nothing is merged between answers.
 */
#include "game/gamecore/social/kqRankHandler.hpp"

#include "game/gamecore/kqRecord.hpp"

namespace {

using Json = kqRankHandler::Json;

// Anything but a text, such as a number or null, gives an empty string instead of an exception
// from get.
std::string text(const Json& record, std::string_view key) {
    const Json& v = kqRecord::at(record, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

// What a record tells of its player: all of it (the fight-value list, a player's arena record),
// an arena list row (no VIP level, legion or fight value) or a hero list row (the player's id,
// name and legion; its Level is the hero's, and the list tells no own place).
enum class Told { Whole, ArenaRow, HeroRow };

// The counterpart of text() for a key that the row kind is not expected to carry.
std::string probedText(const Json& record, std::string_view key) {
    const Json& v = kqRecord::probe(record, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

// told picks how a field is read, not whether: fields that the row kind does not tell are still
// looked up, but with an explicit 0 or through probedText. A hero row does this for Level,
// VipLevel and HeadIconId, an arena row for VipLevel and LegionName.
kqRankHandler::Player player(const Json& record, Told told = Told::Whole) {
    kqRankHandler::Player p;
    p.playerId = kqRecord::id(record, "PlayerId");
    p.roleName = text(record, "RoleName");
    const bool hero = told == Told::HeroRow, whole = told == Told::Whole;
    p.level = hero ? kqUtil::wholeNumber<int>(kqRecord::number(record, "Level", 0)) : kqRecord::intNumber(record, "Level");
    p.vipLevel = whole ? kqRecord::intNumber(record, "VipLevel") : kqUtil::wholeNumber<int>(kqRecord::number(record, "VipLevel", 0));
    p.headIconId = hero ? kqUtil::wholeNumber<int>(kqRecord::number(record, "HeadIconId", 0)) : kqRecord::intNumber(record, "HeadIconId");
    p.legionName = told == Told::ArenaRow ? probedText(record, "LegionName") : text(record, "LegionName");
    return p;
}

// heroRows: the row's Level and TemplateId are its hero's, not the player's.
kqRankHandler::List list(const Json& answer, bool nestedPlayer, bool heroRows) {
    kqRankHandler::List out;
    kqRecord::forEach(kqRecord::at(answer, "RankList"), [&](const Json& row) {
        kqRankHandler::Entry e;
        e.rank = kqRecord::intNumber(row, "Rank");
        e.fightValue = nestedPlayer ? kqRecord::number(row, "FightValue") : kqRecord::number(row, "FightValue", 0);
        e.player = nestedPlayer ? player(kqRecord::at(row, "PlayerInfo"), heroRows ? Told::HeroRow : Told::Whole)
                                : player(row, Told::ArenaRow);
        if (heroRows) {
            e.heroTemplateId = kqRecord::intNumber(row, "TemplateId");
            e.heroLevel = kqRecord::intNumber(row, "Level");
        }
        out.entries.push_back(std::move(e));
    });
    // The hero list tells no own place, so its SelfRankInfo is only probed for.
    const Json& self = heroRows ? kqRecord::probe(answer, "SelfRankInfo") : kqRecord::at(answer, "SelfRankInfo");
    out.selfRank = kqRecord::intNumber(self, "Rank");
    out.selfOldRank = kqRecord::intNumber(self, "OldRank");
    return out;
}

}  // namespace

void kqRankHandler::updateLegionList(const Json& rankList) {
    legions_.clear();
    kqRecord::forEach(rankList, [&](const Json& row) {
        // The values fill LegionEntry by position, so their order must follow the order of its
        // fields; several neighbours are int, and a swap would still compile.
        legions_.push_back({kqRecord::id(row, "LegionId"), kqRecord::intNumber(row, "LegionRank"), text(row, "LegionName"),
                            kqRecord::intNumber(row, "LegionLvl"), kqRecord::intNumber(row, "MemberCount"),
                            kqRecord::intNumber(row, "MaxMemberCount"), kqRecord::number(row, "FightValue"),
                            kqRecord::intNumber(row, "LegionIconId")});
    });
}

void kqRankHandler::holdRankedHero(const Json& answer) {
    // Cleared before the check, so an answer that is no object leaves no hero instead of the
    // previous one.
    rankedHero_.reset();
    if (!answer.is_object()) return;
    rankedHero_ = RankedHero{kqRecord::id(answer, "RoleId"), kqRecord::intNumber(answer, "TemplateId"),
                             kqRecord::at(answer, "HeroData")};
}

// The flags are nestedPlayer and heroRows. Arena rows hold the player directly, so both are false.
void kqRankHandler::holdArenaList(const Json& answer) { arena_ = list(answer, false, false); }

void kqRankHandler::holdFightValueList(const Json& answer) { fightValue_ = list(answer, true, false); }

void kqRankHandler::holdHeroList(const Json& answer) { hero_ = list(answer, true, true); }

// Keeps the answer twice: typed in arenaRecord_ and as it came in m_arenaPlayerInfo. The typed
// record is built aside and moved in at the end, so heroes of the previous player cannot remain in
// it.
void kqRankHandler::holdArenaRecord(const Json& answer) {
    const Json& base = kqRecord::at(answer, "ArenaBaseInfo");
    ArenaRecord r;
    r.player = player(base);
    r.fightValue = kqRecord::number(base, "FightValue");
    r.rank = kqRecord::intNumber(base, "Rank");
    kqRecord::forEach(kqRecord::at(answer, {"FormationHeroInfo", "HeroList"}), [&](const Json& h) {
        // Filled by position into TeamHero, whose fields are all int, so the compiler would not
        // notice a changed order.
        r.heroes.push_back({kqRecord::intNumber(h, "FormationIndex"), kqRecord::intNumber(h, "TemplateId"),
                            kqRecord::intNumber(h, "Level"), kqRecord::intNumber(h, "Quality"),
                            kqRecord::intNumber(h, "Star")});
    });
    arenaRecord_ = std::move(r);
    // An answer that is no object is kept as null, so readers find either an object or null here.
    m_arenaPlayerInfo = answer.is_object() ? answer : Json();
}
