#include "app/Options.hpp"

#include <cstdlib>

namespace app {

std::string usageText() {
    return "Usage: kq-client [options]\n"
           "  --headless          run without a window (drawing is recorded, not shown)\n"
           "  --frames N          run N frames, then exit\n"
           "  --root DIR          folder holding config/, ui/, image/ and the other assets\n"
           "                      (default: the folder the client was built from)\n"
           "  --data-dir DIR      writable folder for settings and logs\n"
           "                      (default: $XDG_DATA_HOME/kq-client or ~/.local/share/kq-client)\n"
           "  --size WxH          frame size in pixels (default 1136x640)\n"
           "  --screenshot FILE   write a PNG of the last frame (needs --frames)\n"
           "  --help              show this text\n";
}

namespace {
bool parseLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || v < 0) return false;
    out = v;
    return true;
}
}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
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
        } else if (a == "--frames") {
            long n;
            if (!value(v)) return std::nullopt;
            if (!parseLong(v, n)) {
                error = "--frames takes a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--root") {
            if (!value(o.root)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            long w, h;
            if (x == std::string::npos || !parseLong(v.substr(0, x), w) || !parseLong(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192) {
                error = "--size takes WIDTHxHEIGHT (64 to 8192 each), not \"" + v + "\"";
                return std::nullopt;
            }
            o.size = {static_cast<float>(w), static_cast<float>(h)};
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
