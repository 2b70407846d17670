#pragma once
// The engine under the fuzz targets that read files or make nodes.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "engine/testing/Harness.hpp"
#include "tests/fuzz/support/FuzzInput.hpp"

namespace kqfuzz {

// Log lines are the readers' own business (a refused file says so); millions of them on
// standard error would only slow the fuzzer down.
inline void quietLog() {
    engine::setLogOutput(false);
    engine::setLogSink(nullptr);
}

// A fresh engine for one input: its own director with a headless frame and a private writable
// folder, both gone when it is destroyed. The input's files go into that folder, which
// FileUtils searches after the source tree's roots.
class Engine {
public:
    Engine() { quietLog(); }

    // Writes the bytes as the file `relative` (folders made as needed) and gives the path by
    // which FileUtils finds it.
    std::string putFile(const std::string& relative, std::string_view bytes) const {
        const std::filesystem::path full = std::filesystem::path(m_harness.writableFolder()) / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return relative;
    }

    engine::testing::Harness& harness() { return m_harness; }

private:
    engine::testing::Harness m_harness;
};

}  // namespace kqfuzz
