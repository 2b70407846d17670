#pragma once
// Look-ups of the legion's windows: the text of a legion log entry, the picture of an office,
// the join limits as the windows show and keep them, the office tests that decide which
// buttons a member is shown, the player's blessings (LegionBlessInfo of the game data,
// {BlessBuffList: [{AttrType, Level, LeftTm}]}) and the blessing's growth by the legion's level
// (the growthList of the blessing table). It reads the player's legion in the legion handler.
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

// Kinds of the legion log's entries (OpType), as the server numbers them.
namespace ELegionLogType {
inline constexpr int ELegionLog_Join = 1, ELegionLog_Leave = 2, ELegionLog_Kick = 3, ELegionLog_BeLeader = 4,
                     ELegionLog_BeStrategist = 5, ELegionLog_Donation = 6, ELegionLog_DinnerStart = 7;
}

namespace kqLegionHelper {

// The bounds of a join limit's level: 19 is "no limit", the levels run 20 to 60.
inline constexpr int kLimitedLevelMin = 20, kLimitedLevelMax = 60, kNoLevelLimit = kLimitedLevelMin - 1;

// --- log, offices and join limits ----------------------------------------------------------
// The line of a log entry ({OpType, RoleName, OpValue, ExpDesc, LogTm}); its OpType and ExpDesc
// held as text become numbers in the entry. "nil" without an entry, "" for an unknown kind.
std::string getLogDesc(nlohmann::ordered_json* entry);
// The badge of an office, "" for a value that is none.
std::string getOfficePicPath(int office);
// The label of a minimum level and the level kept (19 for none or below 20, 60 above 60).
std::pair<std::string, int> getLimitedLevel(std::optional<int> level);
// The label of a join type and the type kept in 1..2.
std::pair<std::string, int> getLimitedType(int type);
// The player's office tests; all false outside a legion.
bool isShowDisLegionBtn();
bool isShowShenHeBtn();
bool isShowManageBtn(long long playerId);
bool isShowShengZhiBtn(long long playerId);
// The player's own office, none outside a legion.
std::optional<int> myOffice();
// A member's presence from his OnLineState: text 400442 for 0 (number or text), else the time
// since that stamp (the server clock less TIME_DELT less the stamp).
std::string presenceText(const nlohmann::ordered_json& onLineState);
// "YYYY-MM-DD HH:MM" of a count of seconds, the date and the clock both read from the count
// itself (as UTC), so that a device in any zone shows a date that goes with the clock.
std::string dateAndClock(double seconds);

// --- blessings ------------------------------------------------------------------------------

// The blessing entry of that attribute, or nullptr without a blessing record or entry.
const nlohmann::ordered_json* getBlessInfo(int attrType);
// The growth in percent (growthPercent × 100) of the legion's present level; nothing while the
// player holds no blessing record or no row has that level.
std::optional<double> getBlessGrowth();
// The same for a given level, whatever the player holds.
std::optional<double> getOffLineBlessGrowth(int level);
// The legion's level (LegionLvl of the held legion record), 0 without one.
int legionLevel();
// Seconds from now to a server stamp (stamp + TIME_DELT − the server clock), at least 0.
double secondsUntil(double stamp);

}  // namespace kqLegionHelper
