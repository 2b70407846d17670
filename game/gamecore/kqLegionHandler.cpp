/*
 * Keeps the player's legion data in step with the server's answers. A full legion record sets
 * LegionData, the training rooms and g_GameData's LegionId together, and later answers edit parts
 * of that record. Member changes go through getMemberInfo, which hands out pointers into the list,
 * and sortMembers, which reorders it, so sorting comes last. Between answers, update counts the
 * training room times down locally.
 */
#include "game/gamecore/kqLegionHandler.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"

using kqRecord::Json;

namespace {

// A g_GameData that holds something other than an object is replaced by an empty one first; with
// no g_GameData at all nothing is written.
void setLegionId(double id) {
    if (!g_GameData) return;
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    kqRecord::setNumber(*g_GameData, "LegionId", id);
}

// Record numbers are read as doubles, so the id is rounded to a whole number before it is compared
// with a long long.
long long idOf(const Json& record) { return std::llround(kqRecord::number(record, "PlayerId")); }

}  // namespace

void kqLegionHandler::init() {
    LegionData = nullptr;
    LegionSignature.clear();
    OpPlayerId = 0;
    OpOfficeType = 0;
    QuitTime = 0;
    PageCount = PageCountMax = 1;
    LegionListPages.clear();
    LegionSearchList = Json::array();
    ApplyList = Json::array();
    ApplyListLen = 0;
    LegionJumpTreasureState = nullptr;
    LegionDinnerState = nullptr;
    TrainRoomInfo = nullptr;
}

// Sets the starting point of the countdown. From a lastTime of 0 the first update would take the
// whole clock value as elapsed and drop the rooms to 0.
void kqLegionHandler::onAfterEnterGame() { lastTime = os_timenow(); }

void kqLegionHandler::update(double) {
    const double now = os_timenow();
    const double elapsed = now - lastTime;
    // lastTime stays put on this return, so short frames add up. Once 1.3 has passed, all of it is
    // subtracted: a LeftTm of 10 becomes 8.7, and one of 1 stops at 0.
    if (elapsed < 1) return;
    lastTime = now;
    Json* rooms = kqRecord::find(TrainRoomInfo, {"TrainingRoomInfo", "TrainingRoomList"});
    if (!rooms || !kqRecord::isTable(*rooms)) return;
    for (Json& room : *rooms) {
        if (!room.is_object()) continue;
        const double left = kqRecord::number(room, "LeftTm");
        kqRecord::setNumber(room, "LeftTm", left > elapsed ? left - elapsed : 0);
    }
}

void kqLegionHandler::sortMembers() {
    if (!LegionData.is_object()) return;
    Json& members = kqRecord::listIn(LegionData, "MemberList");
    // Higher office first, so leader (2), strategist (1), then the rest (0); within an office the
    // larger contribution leads. The stable sort keeps full ties in their previous order, so rows
    // do not jump about.
    std::stable_sort(members.begin(), members.end(), [](const Json& a, const Json& b) {
        const double oa = kqRecord::number(a, "LegionOffice"), ob = kqRecord::number(b, "LegionOffice");
        if (oa != ob) return oa > ob;
        return kqRecord::number(a, "Contribution") > kqRecord::number(b, "Contribution");
    });
}

void kqLegionHandler::updateLegionReqData(const Json& data) {
    if (!data.is_object()) {
        LegionData = nullptr;
        TrainRoomInfo = nullptr;
        setLegionId(0);
        return;
    }
    LegionData = data;
    // This is a separate copy. The countdown in update changes it and leaves the one inside
    // LegionData as received.
    TrainRoomInfo = kqRecord::at(data, "TrainRoomInfo");
    setLegionId(kqRecord::number(kqRecord::at(data, "LegionInfo"), "LegionId"));
    sortMembers();
}

void kqLegionHandler::updateCreateLegionData(const Json& data) {
    const Json& legion = kqRecord::at(data, "LegionData");
    // An answer without a legion leaves the current data alone, unlike updateLegionReqData, which
    // clears it.
    if (!legion.is_object()) return;
    LegionData = legion;
    setLegionId(kqRecord::number(kqRecord::at(legion, "LegionInfo"), "LegionId"));
}

void kqLegionHandler::updateLegionListData(const Json& data) {
    // The server's PageIndex counts from 0 and PageCount from 1, so index 0 is stored as page 1.
    PageCount = static_cast<int>(kqRecord::number(data, "PageIndex")) + 1;
    QuitTime = kqRecord::number(data, "QuitTime");
    const double all = kqRecord::number(data, "MaxLegionCount");
    // A partly filled last page counts as a page: at 10 per page, 21 legions give 2.1 and so 3
    // pages. No legions still give 1.
    PageCountMax = std::max(1, static_cast<int>(std::ceil(all / LEGION_ONEPAGE_NUM)));
    Json list = Json::array();
    kqRecord::forEach(kqRecord::at(data, "LegionList"), [&](const Json& e) { list.push_back(e); });
    LegionListPages[PageCount] = std::move(list);
}

void kqLegionHandler::updateLegionListSearchData(const Json& data) {
    LegionSearchList = Json::array();
    const Json& info = kqRecord::at(data, "LegionInfo");
    if (info.is_object()) LegionSearchList.push_back(info);
}

void kqLegionHandler::updateLegionSignature(const std::string& text) {
    if (!LegionData.is_object()) return;
    LegionData["LegionInfo"]["LegionSignature"] = text;
}

void kqLegionHandler::updateMemberListData(const Json& data) {
    if (!LegionData.is_object()) return;
    LegionData["MemberListLen"] = kqRecord::at(data, "MemberListLen");
    Json list = Json::array();
    kqRecord::forEach(kqRecord::at(data, "MemberList"), [&](const Json& e) { list.push_back(e); });
    LegionData["MemberList"] = std::move(list);
    sortMembers();
}

// The pointer leads into MemberList itself, so writes change the held record. Do not keep it past
// a sort, an erase or a new list: it may then point at another member or at nothing valid.
Json* kqLegionHandler::getMemberInfo(long long playerId) {
    if (!LegionData.is_object()) return nullptr;
    for (Json& m : kqRecord::listIn(LegionData, "MemberList"))
        if (m.is_object() && idOf(m) == playerId) return &m;
    return nullptr;
}

void kqLegionHandler::doOfficeSetting() {
    if (OpPlayerId == 0) return;
    Json* member = getMemberInfo(OpPlayerId);
    // Cleared before the change is made, so one request is applied once; a second call returns at
    // the check above.
    OpPlayerId = 0;
    if (!member) return;
    switch (OpOfficeType) {
        case E_LegionOfficeOp::E_ChuanZhi: {
            Json& mine = LegionData["MyMemberInfo"];
            (*member)["LegionOffice"] = kqRecord::at(mine, "LegionOffice");
            // The office has to be copied to the successor before this line resets it. A leader
            // handing over thus gives 2 to the member and is left with 0.
            mine["LegionOffice"] = ELegionOffice::ELegionOffice_None;
            // The player's own data is held twice, in MyMemberInfo and as a row of MemberList, and
            // both must show the loss of office.
            if (Json* self = getMemberInfo(idOf(mine))) (*self)["LegionOffice"] = ELegionOffice::ELegionOffice_None;
            break;
        }
        case E_LegionOfficeOp::E_Office_Strategist:
            (*member)["LegionOffice"] = ELegionOffice::ELegionOffice_Strategist;
            break;
        case E_LegionOfficeOp::E_Office_None:
            (*member)["LegionOffice"] = ELegionOffice::ELegionOffice_None;
            break;
        default:
            break;
    }
    sortMembers();
}

void kqLegionHandler::updateApplyListData(const Json& data) {
    ApplyList = Json::array();
    kqRecord::forEach(kqRecord::at(data, "JoinList"), [&](const Json& e) { ApplyList.push_back(e); });
    ApplyListLen = static_cast<int>(ApplyList.size());
}

void kqLegionHandler::delApplyPlayerInfo(long long playerId) {
    // The place is emptied, not closed up: the application window keeps its rows where they are.
    for (Json& e : ApplyList)
        if (e.is_object() && idOf(e) == playerId) e = nullptr;
    // The length is the last occupied place plus one. Removing B from A, B, C leaves the length at
    // 3; removing C after that brings it down to 1.
    int highest = 0;
    for (size_t i = 0; i < ApplyList.size(); ++i)
        if (!ApplyList[i].is_null()) highest = static_cast<int>(i) + 1;
    ApplyListLen = highest;
}

void kqLegionHandler::delMemberInfo(long long playerId) {
    if (!LegionData.is_object()) return;
    Json& members = kqRecord::listIn(LegionData, "MemberList");
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (it->is_object() && idOf(*it) == playerId) {
            members.erase(it);
            // The erase invalidates the iterator, so the loop has to end here.
            break;
        }
    }
    Json& info = LegionData["LegionInfo"];
    if (!info.is_object()) info = Json::object();
    kqRecord::setNumber(info, "MemberCount", kqRecord::number(info, "MemberCount") - 1);
}

void kqLegionHandler::updateHeroTrainData(const Json& info) {
    // Anything but a record is ignored, and the rooms held so far go on counting down.
    if (info.is_object()) TrainRoomInfo = info;
}

void kqLegionHandler::updateLegionDinnerState(const Json& state) {
    if (state.is_object()) LegionDinnerState = state;
}
