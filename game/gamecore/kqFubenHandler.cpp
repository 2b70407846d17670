/*
 * Holds the latest tower record and score ranking as optionals. While PataInfo is empty, openPata
 * asks for the data instead of showing a window, and updatePataInfo shows it once the record comes
 * in.
 */
#include "game/gamecore/kqFubenHandler.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqUiPresenter.hpp"

void kqFubenHandler::init() {
    PataInfo.reset();
    refreshTime = 0;
    topScoreList.reset();
}

void kqFubenHandler::openPata() {
    if (!PataInfo) {
        if (requestPataInfo) requestPataInfo();
        return;
    }
    kqUi().showPata();
}

void kqFubenHandler::updatePataInfo(const nlohmann::ordered_json& record) {
    if (!record.is_object()) return;
    PataInfo = record;
    refreshTime = kqRecord::number(record, "LastTm");
    kqUi().showPata();
}

void kqFubenHandler::updateFightPataInfo(const nlohmann::ordered_json& record) {
    if (record.is_object()) PataInfo = record;
}

void kqFubenHandler::updateScoreinfo(const nlohmann::ordered_json& scoreInfo) {
    // The score is nested inside the tower record, so one that comes before any record is dropped.
    if (!PataInfo || !scoreInfo.is_object()) return;
    (*PataInfo)["PataScoreInfo"] = scoreInfo;
}

void kqFubenHandler::updateTopPataScoreInfo(const nlohmann::ordered_json& record) {
    if (!record.is_object()) return;
    topScoreList = record;
    kqUi().showPataScoreRank();
}
