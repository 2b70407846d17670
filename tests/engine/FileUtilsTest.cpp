#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct FilesFixture : ::testing::Test {
    engine::testing::Harness h;
    FileUtils* f = Director::getInstance()->getFileUtils();
    std::string root;
    void SetUp() override {
        root = h.writableFolder() + "root/";
        write("ui/a.json", "ui-a");
        write("a.json", "root-a");
        write("config/b.txt", "config-b");
        write("secret.txt", "outside");  // the writable folder's own file, not a root
        f->setResourceRoots({root});
        f->setSearchPaths({"ui", "config"});
    }
    void write(const std::string& rel, const std::string& text) {
        std::string p = rel == "secret.txt" ? h.writableFolder() + "../" + rel : root + rel;
        fs::create_directories(fs::path(p).parent_path());
        std::ofstream(p) << text;
    }
};

TEST_F(FilesFixture, SearchPathsAreTriedInOrderBeforeTheRoot) {
    EXPECT_EQ(f->getStringFromFile("a.json"), "ui-a");
    EXPECT_EQ(f->getStringFromFile("b.txt"), "config-b");
    EXPECT_EQ(f->getStringFromFile("config/b.txt"), "config-b");
    EXPECT_FALSE(f->isFileExist("nothing.png"));
}

TEST_F(FilesFixture, PathsThatLeaveTheRootsFindNothingAndSayWhy) {
    for (std::string bad : {"../secret.txt", "ui/../../secret.txt", "/etc/passwd", "..", "a\\b", ""}) {
        EXPECT_FALSE(f->getStringFromFile(bad).has_value()) << bad;
    }
    EXPECT_TRUE(h.logged("refused the path \"../secret.txt\""));
    EXPECT_TRUE(h.logged("refused the path \"/etc/passwd\""));
    EXPECT_TRUE(FileUtils::isSafeRelativePath("ui/..x/ok.json"));  // a name that merely starts with dots
}

TEST_F(FilesFixture, TheWritableFolderIsSearchedLastAndWritten) {
    ASSERT_TRUE(f->writeStringToWritable("saved.txt", "mine"));
    EXPECT_EQ(f->getStringFromFile("saved.txt"), "mine");
    EXPECT_FALSE(f->writeStringToWritable("../escape.txt", "x"));
}

TEST(DefaultWritableFolder, FollowsXdg) {
    const char* old = std::getenv("XDG_DATA_HOME");
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(defaultWritableFolder(), "/tmp/xdg-test/kq-client/");
    setenv("XDG_DATA_HOME", "relative/not/allowed", 1);
    EXPECT_NE(defaultWritableFolder().find(".local/share/kq-client/"), std::string::npos);
    if (old) setenv("XDG_DATA_HOME", old, 1);
    else unsetenv("XDG_DATA_HOME");
}

}  // namespace
