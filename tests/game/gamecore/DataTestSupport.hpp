#pragma once
// Data tests read either the shipped data under the repository's config/ or small modules
// written for the test into a folder of their own, which then becomes the only resource root.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamebase/kqDataLoader.hpp"

namespace datatest {

inline const std::string kBom = "\xEF\xBB\xBF";

class DataTest : public ::testing::Test {
protected:
    DataTest() {
        clearDataModuleCache();
        files()->addSearchPath("config");
    }
    ~DataTest() override { clearDataModuleCache(); }

    static engine::FileUtils* files() { return engine::Director::getInstance()->getFileUtils(); }

    // The folder that useOwnRoot() makes the resource root.
    std::string ownRoot() const { return h.writableFolder() + "/root"; }

    // Writes a file under the test's own root (bytes as given: add kBom for UTF-8 modules).
    void write(const std::string& relative, const std::string& bytes) {
        std::filesystem::path p = std::filesystem::path(ownRoot()) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        clearDataModuleCache();
    }

    void useOwnRoot() {
        std::filesystem::create_directories(ownRoot());
        files()->setResourceRoots({ownRoot()});
        clearDataModuleCache();
    }

    // A copy of the shipped config/ under the test's own root, which becomes the root.
    void copyShippedDataToOwnRoot() {
        std::filesystem::create_directories(ownRoot());
        std::filesystem::copy(std::string(KQ_SOURCE_ROOT) + "/config", ownRoot() + "/config",
                              std::filesystem::copy_options::recursive);
        useOwnRoot();
    }

public:
    // The lines `work` logs.
    template <class Fn>
    std::vector<std::string> linesLoggedBy(Fn&& work) {
        const size_t before = h.logs().size();
        work();
        return {h.logs().begin() + static_cast<std::ptrdiff_t>(before), h.logs().end()};
    }

protected:
    engine::testing::Harness h;
};

}  // namespace datatest
