/*
 * Turns an escaped exception into a report and sends it to the log, the error dialog and, where
 * errorLogPath names one, a file. The installed handler recovers the message and trace from the
 * exception, using the trace a kqGameError stored when it was built, or else one taken where the
 * error was caught. buildErrorReport masks both texts before errorTrap passes the result on, so
 * the outputs share one masked text.
 */
#include "game/gamemain/ErrorTrap.hpp"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include <boost/stacktrace.hpp>

#include "engine/Director.hpp"
#include "engine/ErrorHook.hpp"
#include "engine/FileUtils.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamemain/kqScriptErrorDialog.hpp"
#include "native/kqGameCore.hpp"
#include "native/kqGlobalUtil.hpp"

namespace fs = std::filesystem;

namespace {

const std::string kDashes(40, '-');
constexpr size_t kMaxFrames = 32;
constexpr const char* kMask = "******";

std::string formatTrace(const boost::stacktrace::stacktrace& st) {
    std::ostringstream out;
    out << "stack traceback:";
    for (const auto& frame : st) {
        out << "\n\t";
        std::string name = frame.name();
        // A frame without a symbol name is still listed, by its address.
        if (name.empty()) {
            out << frame.address();
        } else {
            out << name;
        }
        std::string file = frame.source_file();
        if (!file.empty()) out << " at " << file << ":" << frame.source_line();
    }
    return out.str();
}

// Every secret the client holds that could end up in an error text.
std::vector<std::string> secrets() {
    std::vector<std::string> out;
    std::vector<std::string> keys = {"pwd", "fastpwd", "ovantagame_pwd"};
    if (g_Login) keys.push_back(g_Login->quickPlayKey("fastpwd"));
    // Empty values must stay out of the list: masked would match an empty string at every position
    // and never finish.
    for (const std::string& key : keys)
        if (auto v = kqGameCore::Instance().getConfigValue(key); v && !v->empty()) out.push_back(*v);
    if (g_Login && !g_Login->strTsecret().empty()) out.push_back(g_Login->strTsecret());
    return out;
}

std::string masked(std::string text, const std::vector<std::string>& hidden) {
    for (const std::string& s : hidden) {
        // The search goes on behind the mask just written, so a secret made of the mask's own
        // characters cannot match it again and loop. With abc1 hidden, "pwd=abc1;" matches at 4,
        // gets the six-character mask there and is searched again from 10.
        for (size_t at = text.find(s); at != std::string::npos; at = text.find(s, at + std::strlen(kMask)))
            text.replace(at, s.size(), kMask);
    }
    return text;
}

}  // namespace

// The trace is taken on construction because unwinding has removed the throwing frames by the time
// a handler runs. The 1 leaves this constructor out of it.
kqGameError::kqGameError(const std::string& message)
    : std::runtime_error(message), m_trace(currentStackTrace(1)) {}

std::string currentStackTrace(int skip) {
    // One more for this function itself.
    return formatTrace(boost::stacktrace::stacktrace(static_cast<size_t>(skip) + 1, kMaxFrames));
}

std::string buildErrorReport(const std::string& message, const std::string& trace) {
    std::string os = (g_Login && !g_Login->osVersion().empty()) ? g_Login->osVersion() : "1.1";
    const std::vector<std::string> hidden = secrets();
    std::string text = os + " " + kDashes + "\n";
    text += "Script error: " + masked(message, hidden) + "\n";
    text += masked(trace, hidden);
    text += "\n" + kDashes + "\n";
    return text;
}

std::optional<std::string> errorLogPath() {
    const std::string platform = kqGlobalUtil::Instance().getTargetPlatform();
    const std::string writable = engine::Director::getInstance()->getFileUtils()->getWritablePath();
    if (writable.empty()) return std::nullopt;
    fs::path base(writable);
    // Without this, parent_path below would strip just the slash. On iOS "/app/Documents/" becomes
    // "/app/Documents", whose parent "/app" then leads to "/app/Library/Caches".
    if (!base.has_filename()) base = base.parent_path();  // drop the trailing '/'
    if (platform == TARGET_PLATFORM_ANDROID) return (base / "gamedmp" / kErrorLogName).string();
    if (platform == TARGET_PLATFORM_IOS)
        return (base.parent_path() / "Library" / "Caches" / kCrashReporterFolder / kErrorLogName).string();
    return std::nullopt;
}

void errorTrap(const std::string& message, const std::string& trace) {
    const std::string text = buildErrorReport(message, trace);
    echo(text);
    if (g_ScriptErrorDialog) g_ScriptErrorDialog->show(text);

    std::optional<std::string> path = errorLogPath();
    if (!path) return;
    std::error_code ec;
    // With an error code this does not throw inside the trap; a folder that could not be made
    // shows up as a failed fopen.
    fs::create_directories(fs::path(*path).parent_path(), ec);
    FILE* f = std::fopen(path->c_str(), "ab");
    if (!f) return;
    // The starting position of a file opened for appending depends on the C library, so ftell
    // needs this seek to give the size.
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    // The size is tested before the write, so a file of exactly 204800 bytes still takes one more
    // report. A failed ftell gives -1 and does not stop the write.
    if (size >= 0 && static_cast<std::uintmax_t>(size) > kErrorLogLimit) {
        std::fclose(f);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

void installErrorTrap() {
    engine::setErrorTrap([](const std::string& where, std::exception_ptr error) {
        std::string message;
        std::string trace;
        try {
            // Rethrowing gives the handlers below the real type. kqGameError has to come first,
            // because the std::exception handler would take it too and lose its trace.
            std::rethrow_exception(error);
        } catch (const kqGameError& e) {
            message = e.what();
            trace = e.trace();
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
            message = "unknown error";
        }
        // Without a trace of its own, the error is placed by the entry it escaped from.
        if (trace.empty()) trace = currentStackTrace(1);
        // Added in the form of one more frame line, so it passes through the same masking as the
        // rest of the trace.
        trace += "\n\tin " + where;
        errorTrap(message, trace);
    });
}
