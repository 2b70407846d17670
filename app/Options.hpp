#pragma once
// The host's command line.
#include <optional>
#include <string>

#include "engine/Geometry.hpp"

namespace app {

struct Options {
    bool headless = false;
    std::optional<long> frames;  // stop after this many frames
    std::string root;            // resource root
    std::string dataDir;         // writable folder
    engine::Size size{1136, 640};
    std::string screenshot;      // PNG of the last frame
    // The login and area server of this run ("http://127.0.0.1:8001"), without a trailing
    // "/"; empty: the stored settings. It changes nothing in the store.
    std::string server;
    std::string input;           // a file of input commands (app/InputScript.hpp)
    bool logDebug = false;       // the log's debug level: whole message bodies and tracing
    // The distribution channel the stand-in platform acts as ("Android100000"); empty: none.
    std::string channel;
    // The publisher's account, payment and statistics services of this run, without a
    // trailing "/"; empty: the stored settings.
    std::string publisher;
    // A campaign level (force id and four digits, 10001) whose battle starts once the city
    // shows, played on automatic; nothing: none.
    std::optional<int> levelBattle;
    bool help = false;
};

// A server address as --server takes it: http or https, a host, an optional port and path,
// no query, fragment or user part. The address without trailing "/", or nothing.
std::optional<std::string> normalizeServerUrl(const std::string& url);

// A channel id as --channel takes it: "Android" and six digits, or "Other300001".
bool isChannelId(const std::string& id);

// A decimal number of 0 or more and nothing else ("12"; not "", "-1" or "12px").
bool parseWholeNumber(const std::string& s, long& out);

// Parses argv; on a mistake returns nothing and fills `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
// The options, with the resource root used when --root is not given.
std::string usageText(const std::string& defaultRoot);

// Why --screenshot cannot be honoured with these options, or "" when it can.
std::string screenshotRefusal(const Options& o);
// When the shot of --screenshot is taken, for the log; "" without one.
std::string screenshotNote(const Options& o);

}  // namespace app
