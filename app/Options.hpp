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
    bool help = false;
};

// Parses argv; on a mistake returns nothing and fills `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
std::string usageText();

}  // namespace app
