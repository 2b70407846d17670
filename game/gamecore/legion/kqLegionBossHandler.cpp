#include "game/gamecore/legion/kqLegionBossHandler.hpp"

#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqUiPresenter.hpp"

std::function<void()> kqLegionBossHandler::sendListRequest;

void kqLegionBossHandler::init() {
    legionBossInfo = nullptr;
    fightBossInfo = nullptr;
    getAwardbossId = -1;
    fightSeed_ = nullptr;
}

void kqLegionBossHandler::holdFightSeed(const Json& fightAnswer) {
    fightSeed_ = kqRecord::at(kqRecord::at(fightAnswer, "BattleInfo"), "RandomSeed");
}

void kqLegionBossHandler::openLegionBoss() {
    if (sendListRequest) sendListRequest();
}

void kqLegionBossHandler::updateLegionBossInfo(const Json& answer) {
    if (answer.is_null()) return;
    legionBossInfo = answer;
    kqUi().showFeatureWnd(kqFeatureWnd::LegionBoss);
}

void kqLegionBossHandler::updateLegionBossListData(const Json& list) {
    if (!list.is_null()) legionBossInfo = list;
}

const kqLegionBossHandler::Json* kqLegionBossHandler::getLegionBossInfo(int bossId) const {
    const Json* found = nullptr;
    kqRecord::forEach(kqRecord::at(legionBossInfo, "LegionBossList"), [&](const Json& boss) {
        if (!found && kqRecord::hasNumber(boss, "BossId") && kqRecord::number(boss, "BossId") == bossId) found = &boss;
    });
    return found;
}
