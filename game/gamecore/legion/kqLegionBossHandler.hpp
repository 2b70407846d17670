#pragma once
// The legion-boss handler of the player object (g_Self->kLegionBossHandler): the legion's row
// of bosses as the server last listed them ({LegionBossBaseInfo: {LeftCount}, LegionBossList:
// [{BossId, State, LeftHP}]}), the boss chosen for the next fight and the boss whose pass
// award the boss window last asked for.
#include <functional>
#include <optional>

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

    // The last boss list answer (LegionBossBaseInfo, LegionBossList) as it came; null before
    // the first. The boss windows show it.
    const Json& bossInfo() const { return legionBossInfo_; }

    // The boss chosen for the next fight: its id, its state and the share of its health, in
    // percent, the legion has left it (none when the entry gives no number).
    struct FightBoss {
        int bossId = 0;
        int state = 0;
        std::optional<double> leftHpPercent;
    };
    // The boss window chooses a list entry ({BossId, State, LeftHP}); an entry that is no
    // record chooses none.
    void chooseFightBoss(const Json& entry);
    const std::optional<FightBoss>& fightBoss() const { return fightBoss_; }

    // The boss whose award is being taken; -1 for none.
    int getAwardbossId() const { return m_awardBossId; }
    // The boss window names the boss whose award it asks for.
    void setAwardBossId(int bossId) { m_awardBossId = bossId; }

    // How the handler sends its list request (the legion boss family's builder).
    static std::function<void()> sendListRequest;

private:
    int m_awardBossId = -1;
    Json fightSeed_;
    Json legionBossInfo_;
    std::optional<FightBoss> fightBoss_;
};
