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
// folder, both gone when it is destroyed. The input's files go into a folder inside it that is
// made a resource root: resources are never read from the writable folder, so an input put
// there would only ever be "not found".
class Engine {
public:
    Engine() { quietLog(); }

    // Writes the bytes as the file `relative` (folders made as needed) and gives the path by
    // which FileUtils finds it.
    std::string putFile(const std::string& relative, std::string_view bytes) {
        const std::filesystem::path root = std::filesystem::path(m_harness.writableFolder()) / "kq-fuzz-resources";
        if (!m_rooted) {
            std::filesystem::create_directories(root);
            engine::Director::getInstance()->getFileUtils()->addResourceRoot(root.string());
            m_rooted = true;
        }
        const std::filesystem::path full = root / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return relative;
    }

    engine::testing::Harness& harness() { return m_harness; }

private:
    engine::testing::Harness m_harness;
    bool m_rooted = false;
};

}  // namespace kqfuzz
