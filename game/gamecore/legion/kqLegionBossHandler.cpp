/*
 * Keeps the last boss list, the boss picked for the next fight and the fight's seed. The window
 * message carries no data, so updateLegionBossInfo stores the answer before showing it. Other
 * answers refresh the same list through updateLegionBossListData without opening anything.
 */
#include "game/gamecore/legion/kqLegionBossHandler.hpp"

#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/legion/kqLegionScreens.hpp"

std::function<void()> kqLegionBossHandler::sendListRequest;

void kqLegionBossHandler::init() {
    legionBossInfo_ = nullptr;
    fightBoss_.reset();
    m_awardBossId = -1;
    fightSeed_ = nullptr;
}

void kqLegionBossHandler::holdFightSeed(const Json& fightAnswer) {
    fightSeed_ = kqRecord::at(kqRecord::at(fightAnswer, "BattleInfo"), "RandomSeed");
}

void kqLegionBossHandler::chooseFightBoss(const Json& entry) {
    fightBoss_.reset();
    if (!entry.is_object()) return;
    FightBoss boss{kqRecord::intNumber(entry, "BossId"), kqRecord::intNumber(entry, "State"), std::nullopt};
    // A missing LeftHP stays nullopt, which keeps it apart from a real 0 percent.
    if (kqRecord::hasNumber(entry, "LeftHP")) boss.leftHpPercent = kqRecord::number(entry, "LeftHP");
    fightBoss_ = boss;
}

void kqLegionBossHandler::openLegionBoss() {
    if (sendListRequest) sendListRequest();
}

void kqLegionBossHandler::updateLegionBossInfo(const Json& answer) {
    if (answer.is_null()) return;
    legionBossInfo_ = answer;
    kqScreens::show(kqShowLegionBoss{});
}

void kqLegionBossHandler::updateLegionBossListData(const Json& list) {
    if (!list.is_null()) legionBossInfo_ = list;
}

// The pointer leads into the held list, so use it before the next list answer or init. The first
// of duplicate ids wins.
const kqLegionBossHandler::Json* kqLegionBossHandler::getLegionBossInfo(int bossId) const {
    const Json* found = nullptr;
    kqRecord::forEach(kqRecord::at(legionBossInfo_, "LegionBossList"), [&](const Json& boss) {
        if (!found && kqRecord::hasNumber(boss, "BossId") && kqRecord::number(boss, "BossId") == bossId) found = &boss;
    });
    return found;
}
