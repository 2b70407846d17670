#pragma once
// The legion-boss handler of the player object (g_Self->kLegionBossHandler): the legion's row
// of bosses as the server last listed them ({LegionBossBaseInfo: {LeftCount}, LegionBossList:
// [{BossId, State, LeftHP}]}), the boss chosen for the next fight and the boss whose pass
// award the boss window last asked for.
#include <functional>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqLegionBossHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    void init() override;

    // Sends the list request; its answer opens the boss window.
    void openLegionBoss();
    // Holds a list answer and opens the boss window; nothing for none.
    void updateLegionBossInfo(const Json& answer);
    // Holds the list an award or result answer brings; opens nothing; nothing for none.
    void updateLegionBossListData(const Json& list);
    // The held list's entry of that boss, or nullptr.
    const Json* getLegionBossInfo(int bossId) const;

    // The seed of the last fight answer (BattleInfo.RandomSeed, as the server sent it), which the
    // result's ticket signs; held until the next fight answer.
    void holdFightSeed(const Json& fightAnswer);
    const Json& fightSeed() const { return fightSeed_; }

    Json legionBossInfo;
    // The list entry chosen for the next fight (set by the boss window).
    Json fightBossInfo;
    int getAwardbossId = -1;

    // How the handler sends its list request (the legion boss family's builder).
    static std::function<void()> sendListRequest;

private:
    Json fightSeed_;
};
