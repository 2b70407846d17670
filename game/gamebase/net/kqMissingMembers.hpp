#pragma once
// The members of the servers' answers that the client reads and an answer lacked: a check for
// the tests, off in play. While it is on, a read that relies on a member (kqRecord::at,
// number and intNumber without a fallback, id) and finds the record without it is kept once,
// by the message that brought the record and the member's path in that message's body; a
// probe (kqRecord::find, hasNumber, number with a fallback of its own) is never kept, since
// the code has its answer for the member's absence. A member of the wrong type is kept from
// either kind of read: no code has an answer for a server that sends text for a number.
//
// Where a record came from: the answer being handled (Handling, opened by the message core
// around each answer and channel message's handler), else the latest body of any message
// that holds the record unchanged (the mirrored player data and the model keep copies), else
// the mirrored player data itself (g_GameData, as "player data"). A record found in none of
// them (a data table's row, a record the client made) is no answer's, and is not kept.
// Lists are kept by their entries' form: an index, or an entry's id key, reads as "[]".
//
// Off, a miss costs one test of a flag; nothing is copied or kept.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kqMissingMembers {

struct Entry {
    std::string message;  // "Enter_Game_Ack", or "player data"
    std::string path;     // "RetData.HeroList[].Skill"
    bool operator==(const Entry&) const = default;
};

namespace detail {
extern bool g_on;
}
inline bool on() { return detail::g_on; }

// On, with nothing kept yet. With a file, each new entry is also added to it as a line
// "<message> <path>", so that what a run found outlives it.
void start(const std::string& file = "");
// Off; what was kept stays readable until the next start.
void stop();
std::vector<Entry> entries();
// The entries as lines, one "<message> <path>" each, for a test's failure message.
std::string describe();

// A relied-on read of `key` that found `record` without it (a record that is no object lacks
// no member: nothing is kept). A member of another type than the read takes is missing too,
// and kept with the type it came as: "RetData.HeroList.HeroDataList[].TemplateId (string)".
void missing(const nlohmann::ordered_json& record, std::string_view key, std::string_view cameAs = {});

// The message being handled, from its handler's start to its end.
class Handling {
public:
    Handling(int msgId, const nlohmann::ordered_json& msg);
    ~Handling();
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

private:
    bool m_open = false;
};

}  // namespace kqMissingMembers
