/*
 * Requests the legion boss list and holds the answer; a non-null answer given to
 * updateLegionBossInfo is stored and opens the window, while updateLegionBossListData replaces the
 * same data without opening it.
 */
#include "game/gamecore/kqLegionBossHandler.hpp"

#include "game/gamecore/kqUiPresenter.hpp"

std::function<void()> kqLegionBossHandler::sendListRequest;

void kqLegionBossHandler::init() {
    legionBossInfo = nullptr;
    fightBossInfo = nullptr;
    getAwardbossId = -1;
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
