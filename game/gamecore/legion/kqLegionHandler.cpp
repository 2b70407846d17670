/*
 * Stores the legion answers as Json records and edits them in place as later answers arrive. The
 * main record feeds the member methods, which do nothing without it, and its LegionId is mirrored
 * into g_GameData, where inLegion reads it. Training rooms are held as a separate copy that update
 * counts down by the local clock. Office changes take two steps: the setters note the member and
 * the operation, and doOfficeSetting applies them later. List pages and join applications are kept
 * independently of the player's own legion.
 */
#include "game/gamecore/legion/kqLegionHandler.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "protocol/MsgIds.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"

using kqRecord::Json;

namespace {

// The legion training ground has ten rooms, each of which can finish a training.
constexpr int kLegionTrainRoomCount = 10;

void setLegionId(double id) {
    if (!g_GameData) return;
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    kqRecord::setNumber(*g_GameData, "LegionId", id);
}

long long memberIdOf(const Json& record) { return std::llround(kqRecord::number(record, "PlayerId")); }

// The entries of a list answer as an array (an empty list may come as an object or be absent).
Json listOf(const Json& list) {
    Json out = Json::array();
    kqRecord::forEach(list, [&](const Json& e) { out.push_back(e); });
    return out;
}

// A static array lets getLegionListData return a reference that outlives the call even when there
// is no such page.
const Json& emptyList() {
    static const Json none = Json::array();
    return none;
}

}  // namespace

void kqLegionHandler::requestLegionInfo() {
    kqNetMsgFamily::send(&msgTemplate("LegionInfoReq"), MSG_ID::LegionInfo_Req, "LegionInfo_Req");
}

bool kqLegionHandler::inLegion() { return g_GameData && kqRecord::number(*g_GameData, "LegionId") > 0; }

void kqLegionHandler::init() {
    LegionData = nullptr;
    LegionListData = Json::array();
    pageListData.clear();
    PageCount = PageCountMax = 1;
    QuitTime = 0;
    SearchLegionData = Json::array();
    JoinList = nullptr;
    m_applyListCount = 0;
    LegionSignature.clear();
    bReqPlayer = false;
    OpPlayerId = 0;
    OpOfficeType = 0;
    lastTrainInfo.clear();
    legionblessGrowth = 0;
    legionblessGrowthDesc.clear();
    LegionJumpTreasureState = nullptr;
    TrainRoomInfo = nullptr;
    LegionDinnerState = nullptr;
    lastTime = 0;
}

// init leaves lastTime at 0; without this start value the first tick would take the whole clock
// reading off each room's remaining time.
void kqLegionHandler::onAfterEnterGame() { lastTime = os_timenow(); }

// The frame time is ignored, because updateTrainTime measures the elapsed time itself.
void kqLegionHandler::update(double) { updateTrainTime(); }

// ---- the player's legion ------------------------------------------------------------------

void kqLegionHandler::updateLegionReqData(const Json& data) {
    if (!data.is_object()) {
        LegionData = nullptr;
        TrainRoomInfo = nullptr;
        setLegionId(0);
        return;
    }
    LegionData = data;
    // This is a copy: the count-down changes TrainRoomInfo alone, and the rooms inside LegionData
    // keep the times they arrived with.
    TrainRoomInfo = kqRecord::at(data, "TrainRoomInfo");
    setLegionId(kqRecord::number(kqRecord::at(data, "LegionInfo"), "LegionId"));
    doSortMember();
}

void kqLegionHandler::updateCreateLegionData(const Json& data) {
    if (!data.is_object()) {
        updateLegionReqData(nullptr);
        return;
    }
    const Json& legion = kqRecord::at(data, "LegionData");
    // The early return leaves the held legion and the id in g_GameData untouched, unlike the
    // branch above, which clears both.
    if (!legion.is_object()) return;
    LegionData = legion;
    setLegionId(kqRecord::number(kqRecord::at(legion, "LegionInfo"), "LegionId"));
}

void kqLegionHandler::updateLegionSignature(const std::string& text) {
    if (!LegionData.is_object()) return;
    Json& info = LegionData["LegionInfo"];
    if (!info.is_object()) info = Json::object();
    info["LegionSignature"] = text;
}

void kqLegionHandler::updateMemberListData(const Json& data) {
    if (!LegionData.is_object()) return;
    LegionData["MemberListLen"] = kqRecord::at(data, "MemberListLen");
    LegionData["MemberList"] = listOf(kqRecord::at(data, "MemberList"));
    // The new list replaces the sorted one in the order it arrived, so it has to be sorted again.
    doSortMember();
}

void kqLegionHandler::updateLogData(const Json& data) {
    if (!LegionData.is_object()) return;
    LegionData["LogListLen"] = kqRecord::at(data, "LogListLen");
    LegionData["LogList"] = listOf(kqRecord::at(data, "LogList"));
}

void kqLegionHandler::updateLegionDetailData(const Json& legionInfo) {
    if (LegionData.is_object() && legionInfo.is_object()) LegionData["LegionInfo"] = legionInfo;
}

void kqLegionHandler::updateMyMemberInfo(const Json& mine) {
    if (LegionData.is_object() && mine.is_object()) LegionData["MyMemberInfo"] = mine;
}

void kqLegionHandler::doSortMember() {
    if (!LegionData.is_object()) return;
    Json& members = kqRecord::listIn(LegionData, "MemberList");
    // Office outranks contribution: office 2 with 10 comes before office 1 with 500, and within
    // one office 300 comes before 200. Equal members keep their order. Sorting moves the records,
    // so a pointer from getMemberInfo may lead to another member afterwards.
    std::stable_sort(members.begin(), members.end(), [](const Json& a, const Json& b) {
        const double oa = kqRecord::number(a, "LegionOffice"), ob = kqRecord::number(b, "LegionOffice");
        if (oa != ob) return oa > ob;
        return kqRecord::number(a, "Contribution") > kqRecord::number(b, "Contribution");
    });
}

// The result points into MemberList and may be written through. Sorting, erasing or replacing the
// list ends its use.
Json* kqLegionHandler::getMemberInfo(long long playerId) {
    if (!LegionData.is_object()) return nullptr;
    for (Json& m : kqRecord::listIn(LegionData, "MemberList"))
        if (m.is_object() && memberIdOf(m) == playerId) return &m;
    return nullptr;
}

void kqLegionHandler::delMemberInfo(long long playerId) {
    if (!LegionData.is_object()) return;
    Json& members = kqRecord::listIn(LegionData, "MemberList");
    auto it = std::find_if(members.begin(), members.end(), [&](const Json& m) { return m.is_object() && memberIdOf(m) == playerId; });
    if (it != members.end()) members.erase(it);
    // The count is the legion's, which the list (a page of it) may not hold whole.
    Json& info = LegionData["LegionInfo"];
    if (!info.is_object()) info = Json::object();
    kqRecord::setNumber(info, "MemberCount", kqRecord::number(info, "MemberCount") - 1);
}

void kqLegionHandler::doOfficeSetting() {
    if (OpPlayerId == 0) return;
    Json* member = getMemberInfo(OpPlayerId);
    // Cleared before the lookup's result is checked, so a change for a member outside the held
    // list is used up too and cannot be applied by a later answer.
    OpPlayerId = 0;
    if (!member) return;
    switch (OpOfficeType) {
        case E_LegionOfficeOp::E_ChuanZhi: {
            // The player's own office goes to the member and the player drops to none. With 2
            // held, the member gets 2 and the player 0, so the copy must come before the player's
            // office is overwritten. The player's office is stored twice, in MyMemberInfo and in
            // the member list, and both have to change.
            Json& mine = LegionData["MyMemberInfo"];
            if (!mine.is_object()) mine = Json::object();
            (*member)["LegionOffice"] = kqRecord::at(mine, "LegionOffice");
            mine["LegionOffice"] = ELegionOffice::ELegionOffice_None;
            if (Json* self = getMemberInfo(memberIdOf(mine))) (*self)["LegionOffice"] = ELegionOffice::ELegionOffice_None;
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
    // Comes last because office is the first sort key and because member must not be used once the
    // records have moved.
    doSortMember();
}

// ---- the list of legions and the search ---------------------------------------------------

void kqLegionHandler::updateLegionListData(const Json& data) {
    // The server counts pages from 0 while this class counts from 1, so PageIndex 0 is stored as
    // page 1, also as the key in pageListData.
    PageCount = kqUtil::wholeNumber<int>(kqRecord::number(data, "PageIndex")) + 1;
    QuitTime = kqRecord::number(data, "QuitTime");
    const double all = kqRecord::number(data, "MaxLegionCount");
    // The division is done in double so that a part page rounds up: with 10 to a page, 21 legions
    // would give 2.1 and so 3 pages. An empty list still counts as one page.
    PageCountMax = std::max(1, static_cast<int>(std::ceil(all / LEGION_ONEPAGE_NUM)));
    LegionListData = listOf(kqRecord::at(data, "LegionList"));
    pageListData[PageCount] = LegionListData;
}

const Json& kqLegionHandler::getCurPageLegionList() const { return getLegionListData(PageCount); }

const Json& kqLegionHandler::getLegionListData(int page) const {
    // A lookup by find keeps the method const and adds no empty entry for a page that was never
    // received.
    auto it = pageListData.find(page);
    return it == pageListData.end() ? emptyList() : it->second;
}

void kqLegionHandler::updateLegionListSearchData(const Json& data) {
    // Emptied first, so a search without a match shows nothing instead of the previous result. A
    // match is wrapped as a list of one.
    SearchLegionData = Json::array();
    const Json& info = kqRecord::at(data, "LegionInfo");
    if (info.is_object()) SearchLegionData.push_back(info);
}

// ---- join applications --------------------------------------------------------------------

void kqLegionHandler::updateApplyListData(const Json& data) {
    JoinList = listOf(kqRecord::at(data, "JoinList"));
    m_applyListCount = static_cast<int>(JoinList.size());
}

void kqLegionHandler::delApplyPlayerInfo(long long playerId) {
    if (!JoinList.is_array()) return;
    auto it = std::find_if(JoinList.begin(), JoinList.end(), [&](const Json& e) { return e.is_object() && memberIdOf(e) == playerId; });
    if (it != JoinList.end()) JoinList.erase(it);
    // Counted from the list and not decreased by one, so a repeated call for the same player
    // leaves the count right.
    m_applyListCount = static_cast<int>(JoinList.size());
}

// ---- training rooms and the party ---------------------------------------------------------

void kqLegionHandler::updateHeroTrainData(const Json& info) {
    if (info.is_object()) TrainRoomInfo = info;
}

kqLegionHandler::TrainRoom kqLegionHandler::getLegionTrainRoomInfo(int roomIndex) const {
    TrainRoom room;
    if (!LegionData.is_object() || !TrainRoomInfo.is_object()) return room;
    kqRecord::forEach(kqRecord::at(TrainRoomInfo, "FreeRoomInfo"), [&](const Json& index) {
        if (index.is_number() && index.get<double>() == roomIndex) room.free = true;
    });
    // Returning here means free and entry are never both set. The entry found below points into
    // TrainRoomInfo and lasts until that record is replaced.
    if (room.free) return room;
    kqRecord::forEach(kqRecord::at(TrainRoomInfo, {"TrainingRoomInfo", "TrainingRoomList"}), [&](const Json& entry) {
        if (!room.entry && kqRecord::number(entry, "Index", -1) == roomIndex) room.entry = &entry;
    });
    return room;
}

bool kqLegionHandler::hasHeroTrainState() const {
    if (!LegionData.is_object()) return false;
    const Json* cfg = kqTables::json<kqLegionGameCfg>();
    if (!cfg) return false;
    const double level = kqRecord::number(kqRecord::at(LegionData, "LegionInfo"), "LegionLvl");
    if (level < kqRecord::number(*cfg, "trainOpenMinLevel")) return false;
    for (int index = 1; index <= kLegionTrainRoomCount; ++index) {
        const TrainRoom room = getLegionTrainRoomInfo(index);
        // The presence check keeps a room without a LeftTm from passing as finished. A value below
        // 0 does not count yet either; the next tick of updateTrainTime turns it into 0.
        if (room.entry && kqRecord::hasNumber(*room.entry, "LeftTm") && kqRecord::number(*room.entry, "LeftTm") == 0)
            return true;
    }
    return false;
}

void kqLegionHandler::updateTrainTime() {
    const double now = os_timenow();
    const double elapsed = now - lastTime;
    // lastTime stays put on this return, so short frames add up: after 0.4 and 0.8 nothing
    // happens, and at 1.2 the full 1.2 is taken off.
    if (elapsed < 1) return;
    // Moved on before the rooms are looked up, so time that passed without any rooms is not
    // charged to rooms that arrive later.
    lastTime = now;
    Json* rooms = kqRecord::find(TrainRoomInfo, {"TrainingRoomInfo", "TrainingRoomList"});
    if (!rooms || !kqRecord::isTable(*rooms)) return;
    for (Json& room : *rooms) {
        if (!room.is_object()) continue;
        // With 0.5 left and 1.2 elapsed the room is set to -0.7, and the following tick sets it to
        // 0.
        const double left = kqRecord::number(room, "LeftTm");
        // A room reads exactly 0 from the tick after its time ran out.
        kqRecord::setNumber(room, "LeftTm", left > 0 ? left - elapsed : 0);
    }
}

void kqLegionHandler::updateLegionDinnerState(const Json& state) {
    if (state.is_object()) LegionDinnerState = state;
}
