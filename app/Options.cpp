/*
 * Turns the command line into an Options value and holds the checks of single values it leans on:
 * server addresses, whole numbers and channel ids. parseOptions walks argv once and stops at the
 * first mistake, with the reason in `error`. How --screenshot goes with the other options is
 * judged afterwards, on the finished Options, since they may come in any order. Nothing here opens
 * a file, so paths are taken as given.
 */
#include "app/Options.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace app {

// The defaults and limits are repeated here as plain text, so a change to a check in parseOptions
// or to a default in Options needs the matching line changed by hand.
std::string usageText(const std::string& defaultRoot) {
    return "Usage: kq-client [options]\n"
           "  --headless          run without a window (drawing is recorded, not shown)\n"
           "  --frames N          run N frames, then exit\n"
           "  --root DIR          folder holding config/, ui/, image/ and the other assets\n"
           "                      (default: " + defaultRoot + ")\n"
           "  --data-dir DIR      writable folder for settings and logs\n"
           "                      (default: $XDG_DATA_HOME/kq-client or ~/.local/share/kq-client)\n"
           "  --size WxH          frame size in pixels (default 1136x640)\n"
           "  --screenshot FILE   write a PNG of the last frame: after --frames N, else when the\n"
           "                      window closes (not with --headless)\n"
           "  --server URL        the login and area server of this run, such as\n"
           "                      http://127.0.0.1:8001 (the area list names the game servers);\n"
           "                      the stored settings stay as they are\n"
           "  --input FILE        play the commands of FILE, one a line, before the frames;\n"
           "                      a headless run ends with the script:\n"
           "                        wait N      let N frames run (30 a second of game time)\n"
           "                        tap X Y     touch and release pixel X, Y (0 0: top left)\n"
           "                        drag X1 Y1 X2 Y2  touch X1, Y1, move in ten frames to X2, Y2\n"
           "                                    and release there\n"
           "                        type TEXT   type the rest of the line into the focused box\n"
           "                        key NAME    return, backspace, delete, escape, tab, left,\n"
           "                                    right, up, down, home or end\n"
           "                        shot FILE   a PNG of the frame now (not with --headless)\n"
           "                        quit        end the run\n"
           "                      blank lines and lines starting with # are skipped\n"
           "  --log-debug         log whole message bodies and tracing (off: one line a message)\n"
           "  --channel ID        the stand-in platform acts as the phone build of that channel\n"
           "                      (Android and six digits, or Other300001); Android100000 logs\n"
           "                      in through the publisher's account service and pays through\n"
           "                      its payment service\n"
           "  --publisher URL     the publisher's account, payment and statistics services of\n"
           "                      this run (https, or http to this machine); the signing secret\n"
           "                      and application id come from KQ_PUBLISHER_SECRET and\n"
           "                      KQ_PUBLISHER_APP_ID, never from the command line\n"
           "  --level-battle ID   once the city shows, fight the campaign level ID (such as\n"
           "                      10001) on automatic, with the strongest heroes held\n"
           "  --help              show this text\n";
}

std::optional<std::string> normalizeServerUrl(const std::string& url) {
    size_t at;
    if (url.rfind("http://", 0) == 0) at = 7;
    else if (url.rfind("https://", 0) == 0) at = 8;
    else return std::nullopt;
    std::string out = url;
    while (out.size() > at && out.back() == '/') out.pop_back();
    const size_t pathAt = out.find('/', at);
    const std::string authority = out.substr(at, pathAt == std::string::npos ? std::string::npos : pathAt - at);
    const std::string path = pathAt == std::string::npos ? "" : out.substr(pathAt);
    // The code below reads authority[0], so an empty authority has to leave here.
    if (authority.empty()) return std::nullopt;
    // host or [v6], then an optional :port
    std::string host = authority, port;
    bool hasPort = false;
    // Brackets keep the colons of an IPv6 address apart from the one before the port. In
    // "[::1]:8080" close is 4, host is "::1" and after is ":8080". A close below 2 means "[]",
    // with no host inside.
    if (authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos || close < 2) return std::nullopt;
        host = authority.substr(1, close - 1);
        const std::string after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return std::nullopt;
            hasPort = true;
            port = after.substr(1);
        }
        for (char c : host)
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return std::nullopt;
    } else {
        // Splits at the first colon, so in "a:1:2" the port is "1:2", which the digit check below
        // refuses.
        const size_t colon = authority.find(':');
        if (colon != std::string::npos) {
            hasPort = true;
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
        }
        if (host.empty()) return std::nullopt;
        // '@', '?' and '#' are not in the list, which is what keeps a user part, or a query
        // straight after the host, from passing.
        for (char c : host)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return std::nullopt;
    }
    // hasPort tells "host", which is fine, from "host:", whose port is empty and refused.
    if (hasPort) {
        // Five digits are enough for 65535, and the cap keeps strtol far from overflow.
        if (port.empty() || port.size() > 5) return std::nullopt;
        for (char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        const long n = std::strtol(port.c_str(), nullptr, 10);
        if (n < 1 || n > 65535) return std::nullopt;
    }
    // An empty path passes. '%' is refused along with '?' and '#', so escaped characters cannot be
    // used in a path.
    for (char c : path)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '/' && c != '.' && c != '-' && c != '_' && c != '~')
            return std::nullopt;
    return out;
}

// `out` is written only on success. Callers may pass an uninitialised variable as long as they
// read it only after true.
bool parseWholeNumber(const std::string& s, long& out) {
    // Digits only: strtol alone would also take leading blanks, a sign, and saturate a number
    // too large for a long.
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); })) return false;
    // strtol does not reset errno when it succeeds, so a stale ERANGE would make a valid number
    // fail.
    errno = 0;
    const long v = std::strtol(s.c_str(), nullptr, 10);
    if (errno == ERANGE) return false;
    out = v;
    return true;
}

bool isChannelId(const std::string& id) {
    if (id == "Other300001") return true;
    // 13 is the 7 letters of "Android" and six digits. The length is tested first, which also
    // makes begin() + 7 valid below.
    if (id.size() != 13 || id.compare(0, 7, "Android") != 0) return false;
    return std::all_of(id.begin() + 7, id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An option given twice keeps its last value. --help only sets its flag and parsing goes on, so a
// later mistake still returns nothing.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i past the value, so the loop does not read it as an option. The next argument is
        // taken as it stands, even when it begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--log-debug") {
            o.logDebug = true;
        } else if (a == "--frames") {
            long n;
            if (!value(v)) return std::nullopt;
            if (!parseWholeNumber(v, n)) {
                error = "--frames takes a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
            // Zero is accepted and differs from no --frames at all, which leaves the optional
            // empty.
            o.frames = n;
        } else if (a == "--root") {
            if (!value(o.root)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--server") {
            if (!value(v)) return std::nullopt;
            auto url = normalizeServerUrl(v);
            if (!url) {
                error = "--server takes http://HOST[:PORT] or https://HOST[:PORT], not \"" + v + "\"";
                return std::nullopt;
            }
            o.server = *url;
        } else if (a == "--input") {
            if (!value(o.input)) return std::nullopt;
        } else if (a == "--channel") {
            if (!value(v)) return std::nullopt;
            if (!isChannelId(v)) {
                error = "--channel takes Android and six digits, or Other300001, not \"" + v + "\"";
                return std::nullopt;
            }
            o.channel = v;
        } else if (a == "--publisher") {
            if (!value(v)) return std::nullopt;
            auto url = normalizeServerUrl(v);
            if (!url) {
                error = "--publisher takes http://HOST[:PORT] or https://HOST[:PORT], not \"" + v + "\"";
                return std::nullopt;
            }
            o.publisher = *url;
        } else if (a == "--level-battle") {
            // In 10001 the force is 1 and the level 1. 20000 is refused because its level would be
            // 0, and 999999, force 99 and level 9999, is the highest taken. The ranges are tested
            // only after the parse succeeded, so n is never read unset.
            long n;
            if (!value(v)) return std::nullopt;
            // A force id of 1 or more and a level index of 1 to 9999.
            if (!parseWholeNumber(v, n) || n < 10001 || n > 999999 || n % 10000 == 0) {
                error = "--level-battle takes a level id such as 10001, not \"" + v + "\"";
                return std::nullopt;
            }
            o.levelBattle = static_cast<int>(n);
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            // Splits at the first 'x': "1136x640" gives 1136 and 640. "800x" leaves an empty
            // height and "800x600x2" leaves "600x2", and parseWholeNumber refuses both.
            auto x = v.find('x');
            long w, h;
            if (x == std::string::npos || !parseWholeNumber(v.substr(0, x), w) || !parseWholeNumber(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192) {
                error = "--size takes WIDTHxHEIGHT (64 to 8192 each), not \"" + v + "\"";
                return std::nullopt;
            }
            o.size = {static_cast<float>(w), static_cast<float>(h)};
        } else {
            // A bare word lands here too, as there are no positional arguments.
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

// An empty answer means the run may go ahead; main stops on any other text before it makes the
// engine.
std::string screenshotRefusal(const Options& o) {
    if (o.screenshot.empty() || !o.headless) return {};
    return "--screenshot takes a picture of the window, and a headless run has none (SDL_VIDEODRIVER=offscreen "
           "gives an invisible one)";
}

std::string screenshotNote(const Options& o) {
    if (o.screenshot.empty()) return {};
    // Tests whether --frames was given, not its number, so --frames 0 also takes this branch.
    if (o.frames) return "the screenshot " + o.screenshot + " is taken after frame " + std::to_string(*o.frames);
    return "the screenshot " + o.screenshot + " is taken when the window closes";
}

}  // namespace app
