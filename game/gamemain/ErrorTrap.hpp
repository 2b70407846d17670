#pragma once
// The error trap. Every entry from the host (frame, touch and control events, network
// answers, timers) runs under engine::guarded, which hands an escaping exception here: the
// trap builds a report, logs it, shows it in the error dialog and, on "android" and "ios",
// appends it to a log file under the writable folder. The failed callback is abandoned and
// the next frame goes on.
//
// Report:
//   <os version, "1.1" without a login object> <40 dashes>
//   Script error: <message>
//   stack traceback:
//   	<frames>
//   <40 dashes>
// Credentials held by the configuration store and the signing secret never appear in a report:
// they are masked wherever the message or the trace holds them.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

// An error the game raises on purpose; it keeps the call stack of the place that raised it,
// so the report shows where the error happened rather than where it was caught.
class kqGameError : public std::runtime_error {
public:
    explicit kqGameError(const std::string& message);
    const std::string& trace() const { return m_trace; }

private:
    std::string m_trace;
};

// The log file stops growing once it is larger than this many bytes.
inline constexpr std::uintmax_t kErrorLogLimit = 204800;
inline constexpr const char* kErrorLogName = "scripterror.log";
// The crash reporter's folder under Library/Caches on "ios".
inline constexpr const char* kCrashReporterFolder = "CrashReports";

// "stack traceback:" and the frames of the current call stack, the innermost `skip` frames
// left out.
std::string currentStackTrace(int skip = 0);
// The report text of one error (trace as currentStackTrace gives it).
std::string buildErrorReport(const std::string& message, const std::string& trace);
// The log file of the current platform: "gamedmp/" in the writable folder on "android", the
// crash reporter's folder in Library/Caches beside the writable folder on "ios"; nothing on
// any other platform.
std::optional<std::string> errorLogPath();
// Reports one error.
void errorTrap(const std::string& message, const std::string& trace);
// Installs the trap as the engine's error trap.
void installErrorTrap();
