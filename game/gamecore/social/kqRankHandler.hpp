#pragma once
// The rank handler of the player object (g_Self->kRankHandler): the rank lists the rank
// windows read. The arena, fight-value, hero and legion lists, the last player's arena record
// and the last ranked hero are held typed, from their answers.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqRankHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    // A ranked player as a rank row shows one.
    struct Player {
        long long playerId = 0;
        std::string roleName;
        int level = 0;
        int vipLevel = 0;
        int headIconId = 0;
        std::string legionName;
    };
    // A row of a rank list. Arena rows carry the player's fields themselves, fight-value and
    // hero rows under PlayerInfo; hero rows also name the hero and its level.
    struct Entry {
        int rank = 0;
        double fightValue = 0;
        Player player;
        int heroTemplateId = 0;
        int heroLevel = 0;
    };
    struct List {
        std::vector<Entry> entries;
        int selfRank = 0;
        int selfOldRank = 0;
    };
    // A hero of a player's arena team, as the hero cards take one.
    struct TeamHero {
        int formationIndex = 0;
        int templateId = 0;
        int level = 0;
        int quality = 0;
        int star = 0;
    };
    // A player's arena record: ArenaBaseInfo and the heroes of FormationHeroInfo.HeroList.
    struct ArenaRecord {
        Player player;
        double fightValue = 0;
        int rank = 0;
        std::vector<TeamHero> heroes;
    };

    // A row of the legion fight-value list.
    struct LegionEntry {
        long long legionId = 0;
        int rank = 0;
        std::string name;
        int level = 0;
        int memberCount = 0;
        int maxMemberCount = 0;
        double fightValue = 0;
        int iconId = 0;
    };
    // A ranked player's hero: whose, which, and its record as it came (the hero detail shows it).
    struct RankedHero {
        long long roleId = 0;
        int templateId = 0;
        Json hero;
    };

    void init() override {
        arena_ = fightValue_ = hero_ = List{};
        arenaRecord_ = ArenaRecord{};
        legions_.clear();
        rankedHero_.reset();
    }

    // Each replaces what the last answer of its kind left; an answer that is none holds none.
    void holdArenaList(const Json& answer);
    void holdFightValueList(const Json& answer);
    void holdHeroList(const Json& answer);
    void holdArenaRecord(const Json& answer);
    const List& arenaList() const { return arena_; }
    const List& fightValueList() const { return fightValue_; }
    const List& heroList() const { return hero_; }
    const ArenaRecord& arenaRecord() const { return arenaRecord_; }
    // The last player-info answer as it came, which the friend detail window shows; null
    // before the first.
    const Json& arenaPlayerInfo() const { return m_arenaPlayerInfo; }

    // Keeps the legion fight-value rank list of the top-legion answer (its RankList), in order.
    void updateLegionList(const Json& rankList);
    const std::vector<LegionEntry>& legionList() const { return legions_; }
    // The hero-rank answer (RoleId, TemplateId, HeroData) until the next; none for an answer
    // that is no record.
    void holdRankedHero(const Json& answer);
    const std::optional<RankedHero>& rankedHero() const { return rankedHero_; }

private:
    List arena_, fightValue_, hero_;
    ArenaRecord arenaRecord_;
    Json m_arenaPlayerInfo;
    std::vector<LegionEntry> legions_;
    std::optional<RankedHero> rankedHero_;
};
