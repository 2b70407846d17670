#pragma once
// The rank handler of the player object (g_Self->kRankHandler): the rank lists the rank
// windows read. The arena, fight-value and hero lists and the last player's arena record are
// held typed, from their answers; the hero-rank answer stores its whole RetData in
// HeroRankData; the top-legion answer hands its list to updateLegionList.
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

    void init() override {
        LegionRankList = nullptr;
        HeroRankData = nullptr;
        arena_ = fightValue_ = hero_ = List{};
        arenaRecord_ = ArenaRecord{};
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

    // Keeps the legion fight-value rank list of the top-legion answer.
    void updateLegionList(const nlohmann::ordered_json& rankList) { LegionRankList = rankList; }

    nlohmann::ordered_json LegionRankList;
    nlohmann::ordered_json HeroRankData;

private:
    List arena_, fightValue_, hero_;
    ArenaRecord arenaRecord_;
};
