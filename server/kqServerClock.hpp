#pragma once
// The stand-in's one clock. Every rule of the stand-in that reads a time (meals, refreshes,
// count-downs, seasons, the server time handed to the client) reads it here, so that a run
// started at a chosen moment (kq-server --clock) or a test that moves time sees every rule
// move together.
//
// Two readings of the same instant:
// - utcNow(): seconds since the epoch, the form of the time stamps the records carry;
// - gameNow(): the game's clock, utcNow() plus the game's time zone (kTimeDelt): its remainder
//   of a day is the time of day the game shows, whatever the host's own zone. The client's
//   server clock (GameEnvInfo.ServTime) is this reading, and a record time plus kTimeDelt is
//   compared with it.
//
// The clock runs with the machine's by default, or from the game time that the environment's
// KQ_SERVER_CLOCK names ("YYYY-MM-DD HH:MM:SS"); set or moved, it keeps running from there.
// Held, it stands still until it is set, moved or reset again (a test that compares the times
// of an answer holds it, so an answer made a second later reads the same), until released.
// One clock serves the whole process, as one stand-in serves one game.
#include <atomic>
#include <optional>
#include <string>
#include <string_view>

namespace kqserver {

// The game's time zone, in seconds east of UTC.
inline constexpr long long kTimeDelt = 25200;
inline constexpr long long kDaySeconds = 86400;
// The new server's day of a run that names none.
inline constexpr int kDefaultOpenDay = 3;

class ServerClock {
public:
    static ServerClock& shared();

    long long utcNow() const;
    long long gameNow() const { return utcNow() + kTimeDelt; }
    // Seconds since the game's midnight, 0 to 86399.
    long long secondOfDay() const;
    int hourOfDay() const { return static_cast<int>(secondOfDay() / 3600); }

    // From now on the game's clock reads `gameSeconds` (a gameNow() value), and runs on (or
    // stays there, held).
    void setGame(long long gameSeconds);
    void moveBy(long long seconds);
    // From now on the clock stands at its reading; setGame, moveBy and reset step it.
    void hold();
    // It runs on from where it stands.
    void release();
    // Back to the machine's clock (where it stands now, while held), or to the start that
    // KQ_SERVER_CLOCK names, the server opened today.
    void reset();
    static constexpr const char* kStartVariable = "KQ_SERVER_CLOCK";

    // The server's day number, 1 on the game's day it opened; set so that today is `day`.
    void setOpenDay(int day);
    int openServDay() const;

    // "YYYY-MM-DD HH:MM:SS" of the game's clock as a gameNow() value; nothing for a text of
    // another form or a date that does not exist.
    static std::optional<long long> parseGameTime(std::string_view text);
    // The game's clock as "YYYY-MM-DD HH:MM:SS".
    static std::string formatGameTime(long long gameSeconds);

private:
    ServerClock();
    long long machineOrHeld() const;
    std::atomic<long long> m_offset{0};   // seconds added to the machine's clock
    std::atomic<bool> m_held{false};
    std::atomic<long long> m_heldAt{0};   // the machine's clock it stands at, while held
    std::atomic<long long> m_openDay{0};  // the game day number (days since the epoch) it opened
};

// The game's clock now (ServerClock::shared().gameNow()); record times the client reads are
// this less kTimeDelt, as the client compares them with its clock.
long long secondsNow();

}  // namespace kqserver
