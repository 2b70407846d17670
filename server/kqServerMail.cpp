// The stand-in's rank lists, ranked heroes and players' arena records, and the mailbox with
// its award mails, whose attachments are taken once.
#include <algorithm>
#include <string>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqServerClock.hpp"
#include "server/kqServerHoldings.hpp"
#include "server/kqServerSocial.hpp"

namespace kqserver {

namespace {

constexpr long long kAwardMail = 2;  // EMailType_Award

Json& mailList(Json& mails) { return listPart(mails, "MailList"); }

// Ids are compared as text, so a MailID sent as the number 7 and one kept as the string "7" both
// give 7 and name the same mail.
std::string idText(const Json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

// Both award requests ask this before they take anything. A missing ObtainAwardFlag counts as 0
// and does not bar the mail, while a mail of another type, or one whose award list is empty, holds
// nothing.
bool holdsAwards(const Json& mail) {
    return intField(mail, "MailType") == kAwardMail && intField(mail, "ObtainAwardFlag").value_or(0) == 0 &&
           mail.contains("ExtraAwardList") && mail["ExtraAwardList"].is_array() && !mail["ExtraAwardList"].empty();
}

// A stage cannot know the clock it is served at, so its mails give how long before the first
// answer they were sent ("SentAgo", seconds), which becomes their SendTime once.
void settleSendTimes(Json& list) {
    for (Json& mail : list)
        if (mail.is_object() && mail.contains("SentAgo")) {
            const long long ago = intField(mail, "SentAgo").value_or(0);
            // Erasing the key is what makes this happen once: a later request finds no SentAgo and
            // leaves SendTime alone. With the clock at 10000, a SentAgo of 3600 gives 6400; a
            // negative one counts as 0, so no mail is dated after the present.
            mail.erase("SentAgo");
            mail["SendTime"] = ServerClock::shared().utcNow() - std::max(ago, 0LL);
        }
}

// A ranked player shows the legion he is in, where the ranking's row tells none.
void putLegionNames(const Json& fixture, Json& ranking) {
    if (!ranking.is_object() || !ranking.contains("RankList") || !ranking["RankList"].is_array()) return;
    // A row that has a LegionName keeps it, even an empty one. The names are written into the
    // ranking passed in, so callers hand over the answer's copy and the fixture's rows stay as
    // they were.
    for (Json& row : ranking["RankList"])
        if (row.is_object() && row.contains("PlayerInfo") && row["PlayerInfo"].is_object() &&
            !row["PlayerInfo"].contains("LegionName"))
            row["PlayerInfo"]["LegionName"] = legionNameOf(fixture, intField(row["PlayerInfo"], "PlayerId").value_or(0));
}

}  // namespace

// Answers from the fixture and changes it in place: old ranks, send times and taken mails carry
// over to the next request. An empty optional means the message is not one of these, which differs
// from a refusal.
std::optional<FeatureAnswer> answerRankMailRequest(Json& fixture, int msgId, const Json& msg) {
    const auto bad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    Json& game = fixture["EnterGame"];
    Json& ranks = fixture["Ranks"];
    Json& mails = fixture["Mails"];
    settleSendTimes(mailList(mails));
    FeatureAnswer a;
    // Both lambdas fill the shared answer through the reference capture and also return a copy of
    // it, so a case may ignore the result and go on working on the answer.
    auto whole = [&](const char* key) {
        a.retData = ranks.contains(key) ? ranks[key] : Json::object();
        return a;
    };
    // The player's own place, with the place the last answer gave as the old one (the fixture's
    // SelfOldRank the first time); both 0 when he has none.
    auto withSelf = [&](const char* key, long long rank) {
        Json& kept = ranks[key];
        a.retData = Json{{"RankList", kept.is_object() && kept.contains("RankList") ? kept["RankList"] : Json::array()}};
        // The old place must be read before the new one is stored over it. With a SelfOldRank of 8
        // and a present rank of 5, the first answer gives Rank 5 and OldRank 8, the next one 5 and
        // 5. A ranking that is not an object has nowhere to keep the place, so its old rank stays
        // 0.
        const long long old = kept.is_object() ? intField(kept, "SelfOldRank").value_or(0) : 0;
        a.retData["SelfRankInfo"] = Json{{"Rank", rank}, {"OldRank", old}};
        if (kept.is_object()) kept["SelfOldRank"] = rank;
        return a;
    };
    const long long self = intField(game["BaseInfo"], "PlayerId").value_or(0);
    switch (msgId) {
        case MSG_ID::TopArenaRankList_Req: {
            const Json::json_pointer rank("/Arena/Info/ArenaBaseInfo/Rank");
            // The path is tested first because indexing a mutable value by pointer would create
            // the missing parts. Without a numeric rank the player counts as unplaced, 0.
            return withSelf("Arena", fixture.contains(rank) && fixture[rank].is_number() ? fixture[rank].get<long long>() : 0);
        }
        case MSG_ID::TopFightValueList_Req: {
            // Stays 0 when no row carries the player's id; should several do so, the last one
            // decides.
            long long place = 0;
            const Json& list = ranks["FightValue"]["RankList"];
            if (list.is_array())
                for (const Json& row : list)
                    if (row.is_object() && row.contains("PlayerInfo") && intField(row["PlayerInfo"], "PlayerId") == self)
                        place = intField(row, "Rank").value_or(0);
            withSelf("FightValue", place);
            putLegionNames(fixture, a.retData);
            return a;
        }
        case MSG_ID::TopHeroList_Req:
            whole("Hero");
            putLegionNames(fixture, a.retData);
            return a;
        case MSG_ID::TopLegionFightValueList_Req:
            // The legion ranking is kept as the bare list, unlike the others, which are objects
            // with a RankList inside, so it is wrapped here.
            a.retData["RankList"] = ranks.contains("Legion") ? ranks["Legion"] : Json::array();
            return a;
        case MSG_ID::HeroRankData_Req: {
            const std::optional<long long> role = intField(msg, "RoleId"), hero = intField(msg, "TemplateId");
            const Json& records = ranks["HeroRecords"];
            // Records are keyed by role and hero template: role 12 with hero 305 gives "12:305". A
            // real key holds at least the colon, so an empty one can stand for a missing id.
            const std::string key = role && hero ? std::to_string(*role) + ":" + std::to_string(*hero) : "";
            if (key.empty()) return bad;
            if (records.is_object() && records.contains(key)) {
                // The record is copied, so the skills added below go into the answer and not into
                // the fixture.
                a.retData = records[key];
                // The ranked hero's skills as the table gives them to a hero of its level.
                if (Json& held = a.retData["HeroData"]; held.is_object())
                    putHeroSkills(held, intField(held, "TemplateId").value_or(0), intField(held, "Level").value_or(1), held, -1);
                return a;
            }
            // A hero of the ranking the fixture keeps no record of: made from his row.
            const Json rows = ranks.value("Hero", Json::object()).value("RankList", Json::array());
            for (const Json& row : rows.is_array() ? rows : Json::array()) {
                // Both ids must match, as one player may rank with several heroes.
                if (intField(row.value("PlayerInfo", Json::object()), "PlayerId") != role || intField(row, "TemplateId") != hero) continue;
                Json data = Json::object();
                data["TemplateId"] = *hero;
                data["Level"] = row.value("Level", Json(1));
                // Star and quality follow from the level by whole division, with a ceiling. Level
                // 45 gives star 1 + 2 = 3 and quality 1 + 4 = 5; star stops at 5 from level 80,
                // quality at 6 from level 50.
                data["Star"] = 1 + std::min(4LL, intField(row, "Level").value_or(1) / 20);
                data["Quality"] = 1 + std::min(5LL, intField(row, "Level").value_or(1) / 10);
                data["FightValue"] = row.value("FightValue", Json(0));
                data["EquipData"] = Json{{"EquipDatas", Json::array()}};
                settleHeroValues(data);
                a.retData = Json{{"RoleId", *role}, {"TemplateId", *hero}, {"HeroData", std::move(data)}};
                return a;
            }
            return bad;
        }
        case MSG_ID::PlayerArenaInfo_Req: {
            const std::optional<long long> id = intField(msg, "PlayerId");
            // Without an id the record is null, so the one object test below refuses that request
            // too, and the id may be dereferenced after it.
            const Json record = id ? playerInfoRecord(fixture, *id) : Json();
            if (!record.is_object()) return bad;
            a.retData = record;
            // The player's legion, as the legions of the fixture hold it.
            if (a.retData.contains("ArenaBaseInfo") && a.retData["ArenaBaseInfo"].is_object() &&
                !a.retData["ArenaBaseInfo"].contains("LegionName"))
                a.retData["ArenaBaseInfo"]["LegionName"] = legionNameOf(fixture, *id);
            return a;
        }
        case MSG_ID::MailList_Req:
            a.retData["MailList"] = mailList(mails);
            return a;
        case MSG_ID::ObtainMailAward_Req: {
            if (!msg.is_object() || !msg.contains("MailID")) return bad;
            const std::string wanted = idText(msg["MailID"]);
            Json& list = mailList(mails);
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (!it->is_object() || idText(it->value("MailID", Json())) != wanted) continue;
                // The first mail with the id settles the request: with nothing to take it is
                // refused, and the list is not searched further.
                if (!holdsAwards(*it)) return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
                DataChange change;
                // Awards and id are copied out before the erase, which destroys the mail they sit
                // in. As the mail is gone before the grant, a repeated request no longer finds it.
                const Json awards = (*it)["ExtraAwardList"];
                const Json mailId = (*it)["MailID"];
                list.erase(it);
                grantAwards(game, awards, change);
                a.retData["MailID"] = mailId;
                putGains(a, game, change);
                return a;
            }
            return bad;
        }
        case MSG_ID::ObtainAllMailAward_Req: {
            Json& list = mailList(mails);
            // The mails are split in their order: those with awards give them to one joint list,
            // the others stay.
            Json kept = Json::array();
            Json awards = Json::array();
            for (const Json& mail : list) {
                if (holdsAwards(mail))
                    for (const Json& award : mail["ExtraAwardList"]) awards.push_back(award);
                else
                    kept.push_back(mail);
            }
            // Nothing to take leaves the mailbox untouched.
            if (awards.empty()) return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
            // Copied here, since the same list is moved into the answer below as the mails that
            // remain.
            list = kept;
            DataChange change;
            grantAwards(game, awards, change);
            a.retData["MailList"] = std::move(kept);
            putGains(a, game, change);
            return a;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace kqserver
