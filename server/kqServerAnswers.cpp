#include "server/kqServerAnswers.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "server/kqServerAwards.hpp"
#include "server/kqServerClock.hpp"
#include "server/kqServerData.hpp"
#include "server/kqServerRole.hpp"
#include "server/kqServerFeatures.hpp"
#include "server/kqServerStage.hpp"
#include "server/kqServerSocial.hpp"

namespace kqserver {

namespace {

// The notice of a new mail (the client's ENoticeEvent number).
constexpr int kNoticeMailNew = 7;

// The members of the player's game data that the daily refresh hands out again.
const char* const kDailyMembers[] = {"BaseInfo",       "GameLevelInfo", "TaskInfo",       "ActiveTask",
                                     "BarInfo",        "GodEquipsInfo", "SignDaysInfo",   "MeiShiInfo",
                                     "LoginAwardInfo", "HeroTrialInfo", "WishTurnTable",  "CommonInfo"};

// The characters of a text as the client's text input counts them, one for each UTF-8
// sequence. The channel's reader takes only well-formed UTF-8, so each sequence is its lead
// byte and the bytes that continue it.
size_t characters(const std::string& text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

Json loadFixture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("stand-in server: cannot read the fixture " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    kqJsonError error = kqJsonError::None;
    std::optional<Json> j = kqParseJson(ss.str(), &error);
    if (!j) throw std::runtime_error("stand-in server: the fixture " + path + " is " + kqJsonErrorText(error));
    if (!j->is_object() || !j->contains("EnterGame"))
        throw std::runtime_error("stand-in server: the fixture " + path + " is no player state");
    return std::move(*j);
}

std::chrono::seconds PlayerState::clockNow() { return std::chrono::seconds(ServerClock::shared().utcNow()); }

PlayerState::PlayerState(Json fixture, Clock clock) : m_fixture(std::move(fixture)), m_clock(std::move(clock)) {
    if (!m_fixture.contains("Players")) m_fixture["Players"] = Json::object();
    for (const char* key : {"Session", "Friends", "Ranks", "Mails", "Welfare", "Activities", "Tasks", "Vip"})
        if (!m_fixture[key].is_object()) m_fixture[key] = Json::object();
    // Made here, so that no answer adds a member to the record it holds references into.
    Json& game = m_fixture["EnterGame"];
    if (game.is_object() && !game["OnlineAwardInfo"].is_object()) game["OnlineAwardInfo"] = Json::object();
    if (game.is_object() && !game["GameEnvInfo"].is_object()) game["GameEnvInfo"] = Json::object();
    if (game.is_object() && !game["GameLevelInfo"].is_object()) game["GameLevelInfo"] = Json::object();
    startBuildingCountDowns(game);
    startShopRecords(game);
    settleTrainRooms(game);
    // A role that has chosen no head frame wears the one a new role is born with.
    if (game.is_object() && game.contains("BaseInfo") && game["BaseInfo"].is_object() &&
        !game["BaseInfo"].contains("HeadFrameId"))
        game["BaseInfo"]["HeadFrameId"] = gameCommon().value("bornHeadFrameId", Json(0));
    if (game.is_object() && game.contains("HeroList") && game["HeroList"].is_object() &&
        game["HeroList"].contains("HeroDataList") && game["HeroList"]["HeroDataList"].is_array())
        for (Json& hero : game["HeroList"]["HeroDataList"])
            if (hero.is_object()) {
                // A hero that wears nothing says so.
                if (!hero.contains("EquipData")) hero["EquipData"] = Json{{"EquipCount", 0}, {"EquipDatas", Json::array()}};
                Json& worn = hero["EquipData"];
                if (worn.is_object() && worn.contains("EquipDatas") && worn["EquipDatas"].is_array())
                    for (Json& piece : worn["EquipDatas"]) completeBagEntry(piece);
            }
    {
        // The bag's entries with what the item table says of them.
        Json* bag = &game;
        for (const char* key : {"BagInfo", "BagItemInfo", "BagEquipList"})
            bag = bag && bag->is_object() && bag->contains(key) ? &(*bag)[key] : nullptr;
        if (bag && bag->is_array())
            for (Json& entry : *bag) completeBagEntry(entry);
    }
    settleLevies(m_fixture, m_clock().count());
    const Json* left = game.is_object() && game["OnlineAwardInfo"].contains("LeftTm") ? &game["OnlineAwardInfo"]["LeftTm"] : nullptr;
    const long long seconds = left && left->is_number() ? static_cast<long long>(left->get<double>()) : 0;
    m_onlineDueAt = m_clock() + std::chrono::seconds(std::max(seconds, 0LL));
}

namespace {

// `now` made equal to `was`, rewriting only the values that differ: the members and entries
// of an object or a list that still has the same names and length are compared one by one.
void rewriteChanged(Json& now, const Json& was) {
    if (now.type() == was.type() && now.size() == was.size()) {
        if (now.is_object()) {
            bool sameNames = true;
            for (auto a = now.cbegin(), b = was.cbegin(); sameNames && a != now.cend(); ++a, ++b)
                sameNames = a.key() == b.key();
            if (sameNames) {
                auto b = was.cbegin();
                for (auto a = now.begin(); a != now.end(); ++a, ++b) rewriteChanged(a.value(), b.value());
                return;
            }
        } else if (now.is_array()) {
            for (size_t i = 0; i < now.size(); ++i) rewriteChanged(now[i], was[i]);
            return;
        } else if (now == was) {
            return;
        }
    }
    now = was;
}

// One record a player: another player an answer names by PlayerId (a ranking's row, a holder of
// the world map, an arena card, a friend, a legion's member) shows his record's name, level, VIP
// level and head, and its power where the answer shows one, as his details do, so that one player
// never reads two levels, two powers or two faces; a ranking's own figures (its rank, damage,
// score, floor) stand beside him and stay its own. Each player's record is looked up once an
// answer.
void showPlayersAsTheirRecords(const Json& fixture, std::optional<long long> self, std::map<long long, Json>& records,
                               Json& node) {
    if (node.is_array()) {
        for (Json& entry : node) showPlayersAsTheirRecords(fixture, self, records, entry);
        return;
    }
    if (!node.is_object()) return;
    if (const auto at = node.find("PlayerId"); at != node.end()) {
        std::optional<long long> id = wholeOf(*at);
        if (const std::string* text = at->get_ptr<const std::string*>();
            text && !text->empty() && text->size() < 19 && text->find_first_not_of("0123456789") == std::string::npos)
            id = std::stoll(*text);
        if (id && id != self) {
            auto [kept, made] = records.try_emplace(*id);
            if (made) kept->second = playerRecordOf(fixture, *id);
            const Json& record = kept->second;
            if (record.is_object())
                for (const char* key : {"RoleName", "Level", "VipLevel", "HeadIconId", "FightValue"})
                    if (node.contains(key) && record.contains(key)) node[key] = record[key];
        }
    }
    for (auto& [key, value] : node.items())
        if (value.is_structured()) showPlayersAsTheirRecords(fixture, self, records, value);
}

}  // namespace

PlayerState::Mark PlayerState::mark() const {
    auto rest = std::make_shared<PlayerState>(*this);
    rest->m_fixture = Json();
    return Mark{m_fixture, std::move(rest)};
}

void PlayerState::backTo(const Mark& mark) {
    Json record = std::move(m_fixture);
    *this = *mark.rest;
    rewriteChanged(record, mark.fixture);
    m_fixture = std::move(record);
}

long long PlayerState::onlineAwardLeft() {
    Json& info = m_fixture["EnterGame"]["OnlineAwardInfo"];
    if (!info.is_object()) return -1;
    if (info.contains("LeftTm") && info["LeftTm"].is_number() && info["LeftTm"].get<double>() < 0) return -1;
    const long long left = std::max<long long>((m_onlineDueAt - m_clock()).count(), 0);
    info["LeftTm"] = left;
    return left;
}

Json PlayerState::answerHttp(int msgId, const Json& msg, const std::vector<int>& notices) {
    Json answer = answerOf(msgId, msg, notices);
    if (answer.contains("Msg") && answer["Msg"].is_object() && answer["Msg"].contains("RetData")) {
        std::map<long long, Json> records;
        const Json& base = m_fixture["EnterGame"].is_object() ? m_fixture["EnterGame"]["BaseInfo"] : Json();
        showPlayersAsTheirRecords(m_fixture, intField(base, "PlayerId"), records, answer["Msg"]["RetData"]);
    }
    return answer;
}

Json PlayerState::answerOf(int msgId, const Json& msg, const std::vector<int>& notices) {
    // Every answer that carries the wealth carries the levies gathered until now.
    settleLevies(m_fixture, m_clock().count());
    Json& game = m_fixture["EnterGame"];
    Json& base = game["BaseInfo"];
    const int ack = answerIdFor(msgId);
    auto ok = [&](Json retData) { return makeAnswer(ack, successMsg(std::move(retData)), notices); };

    switch (msgId) {
        case MSG_ID::Enter_Game_Req:
            onlineAwardLeft();
            // Called only for a request the login service admitted.
            noteLoginTicket(msg);
            settleBuildings(game);
            settleTrainRooms(game);
            // The client's server clock starts from this, and its day of the new server.
            game["GameEnvInfo"]["ServTime"] = ServerClock::shared().gameNow();
            game["GameEnvInfo"]["OpenServDay"] = ServerClock::shared().openServDay();
            // The campaign's stars as the progress holds them.
            game["GameLevelInfo"] = gameLevelInfo(m_fixture);
            {
                // The VIP record is kept apart, with the player's other features.
                Json answer = game;
                answer["VipInfo"] = vipInfoOf(m_fixture);
                putWelfareRecords(m_fixture, answer);
                putSlotMachineInfo(m_fixture, answer);
                putTaskRecords(m_fixture, answer);
                // The arena's counts, as the arena's own answers give them.
                if (const Json::json_pointer combat("/Arena/Info/CombatInfo"); m_fixture.contains(combat) && m_fixture[combat].is_object())
                    answer["CombatInfo"] = m_fixture[combat];
                if (Json drops = doubleDropInfoOf(m_fixture); !drops.is_null()) answer["DoubleDropInfo"] = std::move(drops);
                return ok(std::move(answer));
            }
        case MSG_ID::Login_Out_Req: {
            Json m = Json::object();
            m["Ret"] = 0;
            return makeAnswer(ack, m, notices);
        }
        case MSG_ID::GetNotice_Req: {
            Json m = Json::object();
            m["Ret"] = 0;
            m["RetData"] = Json::object();
            // The stand-in always has a new mail to tell of, so the city's mail dot can be seen.
            std::vector<int> withMail = notices;
            if (std::find(withMail.begin(), withMail.end(), kNoticeMailNew) == withMail.end())
                withMail.push_back(kNoticeMailNew);
            return makeAnswer(ack, m, withMail);
        }
        case MSG_ID::DailyRefresh_Req: {
            game["GameLevelInfo"] = gameLevelInfo(m_fixture);
            Json data = Json::object();
            for (const char* name : kDailyMembers)
                if (game.contains(name)) data[name] = game[name];
            putWelfareRecords(m_fixture, data);
            putTaskRecords(m_fixture, data);
            return ok(std::move(data));
        }
        case MSG_ID::PlayerBaseInfo_Req: {
            if (!msg.is_object() || !msg.contains("PlayerId")) break;
            const std::string id = msg["PlayerId"].is_string() ? msg["PlayerId"].get<std::string>()
                                                                : msg["PlayerId"].dump();
            auto it = m_fixture["Players"].find(id);
            if (it == m_fixture["Players"].end()) break;
            return ok(*it);
        }
        case MSG_ID::PlayerNameChange_Req: {
            if (!msg.is_object() || !msg.contains("NewPlayerName") || !msg["NewPlayerName"].is_string()) break;
            std::string name = msg["NewPlayerName"].get<std::string>();
            if (!acceptableName(name)) return makeErrorAnswer(EErrorCode_NameLength, notices);
            const RoleRules& rules = RoleRules::shipped();
            if (rules.holdsListedWord(name)) return makeErrorAnswer(EErrorCode_NameHoldsBannedWord, notices);
            // A rename is paid in diamonds.
            if (!base["Wealth"].is_object()) base["Wealth"] = Json::object();
            Json& diamonds = base["Wealth"]["MoneyDiamond"];
            const long long held = diamonds.is_number_integer() ? diamonds.get<long long>() : 0;
            if (held < rules.renameDiamonds()) return makeErrorAnswer(EErrorCode_DiamondNotEnough, notices);
            diamonds = held - rules.renameDiamonds();
            base["RoleName"] = name;
            Json data = Json::object();
            data["PlayerName"] = name;
            data["Wealth"] = base["Wealth"];
            return ok(std::move(data));
        }
        case MSG_ID::FirstRoleInfoSet_Req: {
            // Only a role without a name is created, once; its name follows the rename rules.
            if (!msg.is_object() || !msg.contains("NewPlayerName") || !msg["NewPlayerName"].is_string()) break;
            if (base.contains("RoleName") && !(base["RoleName"].is_string() && base["RoleName"].get<std::string>().empty()))
                break;
            std::string name = msg["NewPlayerName"].get<std::string>();
            if (!acceptableName(name)) return makeErrorAnswer(EErrorCode_NameLength, notices);
            const RoleRules& rules = RoleRules::shipped();
            if (rules.holdsListedWord(name)) return makeErrorAnswer(EErrorCode_NameHoldsBannedWord, notices);
            // A new role's head icon is its figure's lord icon; no hero can be offered yet.
            if (msg.contains("HeadIconId") &&
                (!msg["HeadIconId"].is_number_integer() ||
                 !rules.offersHeadIcon(Json::array(), msg["HeadIconId"].get<long long>())))
                return makeErrorAnswer(EErrorCode_HeadIconNotOffered, notices);
            base["RoleName"] = name;
            for (const char* key : {"AvatarId", "HeadIconId"})
                if (msg.contains(key) && msg[key].is_number_integer()) base[key] = msg[key];
            Json data = Json::object();
            data["DataChange"] = Json::object();
            return ok(std::move(data));
        }
        case MSG_ID::OnlineAward_Req: {
            // An award is taken once, when due. A claim within a minute of the last one
            // repeats it (its answer came late or unreadable): it gets that answer again, with
            // nothing paid. Any other claim before the next is due is refused.
            if (onlineAwardLeft() != 0) {
                if (!m_lastOnlineAward || m_clock() - m_lastOnlineAwardAt > kOnlineAwardRepeatWindow)
                    return makeErrorAnswer(EErrorCode_AwardNotDue, notices);
                return ok(*m_lastOnlineAward);
            }
            Json data = grantOnlineAward(game);
            const long long next = game["OnlineAwardInfo"].value("LeftTm", -1LL);
            if (next >= 0) m_onlineDueAt = m_clock() + std::chrono::seconds(next);
            m_lastOnlineAward = data;
            m_lastOnlineAwardAt = m_clock();
            return ok(std::move(data));
        }
        case MSG_ID::PlayerHeadIconChange_Req: {
            if (!msg.is_object() || !msg.contains("NewHeadId") || !msg["NewHeadId"].is_number_integer()) break;
            const Json& heroes = game.contains("HeroList") && game["HeroList"].is_object()
                                     ? game["HeroList"].value("HeroDataList", Json::array())
                                     : Json::array();
            if (!RoleRules::shipped().offersHeadIcon(heroes, msg["NewHeadId"].get<long long>()))
                return makeErrorAnswer(EErrorCode_HeadIconNotOffered, notices);
            base["HeadIconId"] = msg["NewHeadId"];
            Json data = Json::object();
            data["HeadId"] = msg["NewHeadId"];
            return ok(std::move(data));
        }
        default:
            if (std::optional<FeatureAnswer> answer = m_battles.answer(m_fixture, msgId, msg))
                return answer->error ? makeErrorAnswer(answer->error, notices) : ok(std::move(answer->retData));
            if (std::optional<FeatureAnswer> answer = answerSocialRequest(m_fixture, msgId, msg)) {
                if (answer->error) return makeErrorAnswer(answer->error, notices);
                std::vector<int> all = notices;
                for (int n : answer->notices)
                    if (std::find(all.begin(), all.end(), n) == all.end()) all.push_back(n);
                return makeAnswer(ack, successMsg(std::move(answer->retData)), all);
            }
            if (std::optional<FeatureAnswer> answer = answerFeatureRequest(game, msgId, msg))
                return answer->error ? makeErrorAnswer(answer->error, notices) : ok(std::move(answer->retData));
            break;
    }
    return makeErrorAnswer(EErrorCode_InvalidRequest, notices);
}

// Battle tickets, purchase orders and duel results are signed with the login ticket the role
// entered with.
void PlayerState::noteLoginTicket(const Json& msg) {
    const auto ticket = msg.is_object() ? msg.find("Ticket") : msg.end();
    if (!msg.is_object() || ticket == msg.end() || !ticket->is_string()) return;
    m_battles.useLoginTicket(ticket->get<std::string>());
    if (!m_fixture["Session"].is_object()) m_fixture["Session"] = Json::object();
    m_fixture["Session"]["LoginTicket"] = *ticket;
    const auto tokenType = msg.find("TokenType");
    if (tokenType != msg.end() && tokenType->is_number_integer()) m_fixture["Session"]["TokenType"] = *tokenType;
    else m_fixture["Session"].erase("TokenType");
    // Battle tickets are signed with it too.
    m_battles.useLoginTicket(ticket->get<std::string>());
}

void PlayerState::holdNotice(int notice) {
    Json& held = m_fixture["Session"]["Notices"];
    if (!held.is_array()) held = Json::array();
    if (std::find(held.begin(), held.end(), Json(notice)) == held.end()) held.push_back(notice);
}

std::vector<int> PlayerState::takeHeldNotices() {
    std::vector<int> taken;
    const auto session = m_fixture.find("Session");
    if (session == m_fixture.end() || !session->is_object() || !session->contains("Notices")) return taken;
    for (const Json& n : (*session)["Notices"])
        if (n.is_number_integer()) taken.push_back(n.get<int>());
    session->erase("Notices");
    return taken;
}

PublisherPayment PlayerState::payPublisherOrder(const std::map<std::string, std::string>& form) {
    return kqserver::payPublisherOrder(m_fixture, form);
}

Json PlayerState::channelPlayer() const {
    const Json game = m_fixture.value("EnterGame", Json::object());
    const Json base = game.value("BaseInfo", Json::object());
    Json p = Json::object();
    p["PlayerId"] = base.value("PlayerId", Json(0));
    p["RoleName"] = base.value("RoleName", Json(""));
    p["Level"] = base.value("Level", Json(1));
    p["HeadIconId"] = base.value("HeadIconId", Json(0));
    p["HeadFrameId"] = base.value("HeadFrameId", Json(0));
    p["LegionId"] = game.value("LegionId", Json(0));
    return p;
}

std::optional<Json> PlayerState::chatLine(const Json& player, const Json& msg) {
    if (!msg.is_object() || !player.is_object()) return std::nullopt;
    const std::optional<long long> type = intField(msg, "ChatType");
    const auto text = msg.find("ChatMsg");
    if (!type || (*type != kWorldChat && *type != kLegionChat) || text == msg.end() || !text->is_string())
        return std::nullopt;
    if (characters(text->get_ref<const std::string&>()) > kChatChars) return std::nullopt;
    Json line = Json::object();
    line["ChatType"] = *type;
    line["ChatMsg"] = *text;
    line["SenderId"] = player.value("PlayerId", Json(0));
    line["SenderName"] = player.value("RoleName", Json(""));
    line["HeadFrameId"] = player.value("HeadFrameId", Json(0));
    line["HeadIconId"] = player.value("HeadIconId", Json(0));
    line["Level"] = player.value("Level", Json(1));
    line["ChatTm"] = secondsNow() - kTimeDelt;
    return line;
}

std::vector<Json> PlayerState::afterChannelLogin() const {
    std::vector<Json> frames;
    const Json chat = m_fixture.value("Chat", Json::object());
    const Json lines = chat.value("Lines", Json::array());
    if (lines.is_array() && !lines.empty()) {
        Json push = Json::object();
        push["WS_ChatList"] = Json::array();
        for (Json line : lines) {
            if (!line.is_object()) continue;
            line["ChatTm"] = secondsNow() - kTimeDelt;
            push["WS_ChatList"].push_back(std::move(line));
        }
        frames.push_back(makeAnswer(MSG_ID::WS_Chat_Ntf, std::move(push)));
    }
    const auto notice = chat.find("Notice");
    if (notice != chat.end() && notice->is_string()) {
        Json m = Json::object();
        m["Msg"] = *notice;
        m["RepeatNum"] = 1;
        m["Interval"] = 0;
        frames.push_back(makeAnswer(MSG_ID::WS_SysNoticePush_Ack, std::move(m)));
    }
    return frames;
}

}  // namespace kqserver
