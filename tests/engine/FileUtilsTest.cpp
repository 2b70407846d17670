#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "engine/Audio.hpp"
#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Texture.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

unsigned modeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

struct FilesFixture : ::testing::Test {
    engine::testing::Harness h;
    FileUtils* f = Director::getInstance()->getFileUtils();
    std::string root;
    void SetUp() override {
        // Inside the writable folder, so the harness removes it with that folder.
        root = h.writableFolder() + "/root/";
        write("ui/a.json", "ui-a");
        write("a.json", "root-a");
        write("config/b.txt", "config-b");
        write("secret.txt", "outside");  // the writable folder's own file, not a root
        f->setResourceRoots({root});
        f->setSearchPaths({"ui", "config"});
    }
    // The path a fresh FileUtils with the same roots and search paths finds.
    std::optional<std::string> searchAlone(const std::string& rel) const {
        FileUtils fresh;
        fresh.setResourceRoots(f->getResourceRoots());
        fresh.setSearchPaths(f->getSearchPaths());
        return fresh.fullPathForFilename(rel);
    }
    void write(const std::string& rel, const std::string& text) {
        std::string p = rel == "secret.txt" ? root + "../" + rel : root + rel;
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

// A path once found is remembered; what the folders hold now still decides what is read.
TEST_F(FilesFixture, AFoundPathFollowsTheFilesAndTheSearchOrder) {
    ASSERT_EQ(f->fullPathForFilename("a.json"), root + "ui/a.json");
    fs::remove(root + "ui/a.json");
    EXPECT_EQ(f->getStringFromFile("a.json"), "root-a") << "the place searched next";
    fs::remove(root + "a.json");
    EXPECT_FALSE(f->isFileExist("a.json"));
    EXPECT_FALSE(f->getStringFromFile("a.json").has_value());
    write("a.json", "back");
    EXPECT_EQ(f->getStringFromFile("a.json"), "back") << "a miss is never remembered";
    fs::remove(root + "a.json");
    fs::create_directories(root + "a.json");
    EXPECT_FALSE(f->isFileExist("a.json")) << "a folder is no file";
}

// For a reader that opens the file at once: a remembered path comes back without a look at the
// folders, until the reader forgets it; an unsafe path is refused as ever.
TEST_F(FilesFixture, ARememberedPathComesBackUnlookedUntilForgotten) {
    EXPECT_EQ(f->rememberedPathFor("a.json"), root + "ui/a.json") << "found, the first time";
    fs::remove(root + "ui/a.json");
    EXPECT_EQ(f->rememberedPathFor("a.json"), root + "ui/a.json");
    f->forgetFoundPath("a.json");
    EXPECT_EQ(f->rememberedPathFor("a.json"), root + "a.json");
    EXPECT_FALSE(f->rememberedPathFor("nothing.png").has_value());
    EXPECT_FALSE(f->rememberedPathFor("../secret.txt").has_value());
}

TEST_F(FilesFixture, ChangingTheRootsOrSearchPathsForgetsWhatWasFound) {
    ASSERT_EQ(f->getStringFromFile("b.txt"), "config-b");
    write("ui/b.txt", "ui-b");
    f->setSearchPaths({"ui", "config"});
    EXPECT_EQ(f->getStringFromFile("b.txt"), "ui-b");
    const std::string other = h.writableFolder() + "/other/";
    fs::create_directories(other + "ui");
    std::ofstream(other + "ui/b.txt") << "other-b";
    f->setResourceRoots({other});
    EXPECT_EQ(f->getStringFromFile("b.txt"), "other-b");
    f->setResourceRoots({root});
    ASSERT_EQ(f->getStringFromFile("a.json"), "ui-a");
    f->setSearchPaths({});
    EXPECT_EQ(f->getStringFromFile("a.json"), "root-a");
    f->addSearchPath("ui");
    EXPECT_EQ(f->getStringFromFile("a.json"), "ui-a");
    f->addResourceRoot(other);
    EXPECT_EQ(f->getStringFromFile("b.txt"), "ui-b");
}

// Adding a search path it holds already changes nothing: the list stays as long, and a path
// found stays found without another look at the disk.
TEST_F(FilesFixture, ASearchPathAddedAgainIsKeptOnceAndForgetsNothing) {
    f->setSearchPaths({"ui", "config"});
    const size_t paths = f->getSearchPaths().size();
    ASSERT_EQ(f->rememberedPathFor("a.json"), root + "ui/a.json");
    fs::remove(root + "ui/a.json");
    for (int i = 0; i < 3; ++i) f->addSearchPath("ui");
    f->addSearchPath("config/");
    EXPECT_EQ(f->getSearchPaths().size(), paths);
    EXPECT_EQ(f->rememberedPathFor("a.json"), root + "ui/a.json") << "the found path was not forgotten";
}

// Data modules are looked up from several threads at once; each finds what one thread would.
TEST_F(FilesFixture, LookUpsFromSeveralThreadsAgree) {
    const std::vector<std::string> names = {"a.json", "b.txt", "config/b.txt", "nothing.png"};
    std::vector<std::optional<std::string>> alone;
    for (const auto& n : names) alone.push_back(searchAlone(n));
    std::vector<std::thread> threads;
    std::atomic<int> disagreements{0};
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 400; ++i) {
                const size_t k = static_cast<size_t>(t + i) % names.size();
                if (f->fullPathForFilename(names[k]) != alone[k]) ++disagreements;
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(disagreements.load(), 0);
}

TEST_F(FilesFixture, PathsThatLeaveTheRootsFindNothingAndSayWhy) {
    for (std::string bad : {"../secret.txt", "ui/../../secret.txt", "/etc/passwd", "..", "a\\b", ""}) {
        EXPECT_FALSE(f->getStringFromFile(bad).has_value()) << bad;
    }
    EXPECT_TRUE(h.logged("refused the path \"../secret.txt\""));
    EXPECT_TRUE(h.logged("refused the path \"/etc/passwd\""));
    EXPECT_TRUE(FileUtils::isSafeRelativePath("ui/..x/ok.json"));  // a name that merely starts with dots
}

TEST_F(FilesFixture, TheWritableFolderIsWrittenButNeverSearched) {
    ASSERT_TRUE(f->writeStringToWritable("saved.txt", "mine"));
    EXPECT_EQ(readText(f->writablePathFor("saved.txt")), "mine");
    EXPECT_FALSE(f->isFileExist("saved.txt"));
    EXPECT_FALSE(f->getStringFromFile("saved.txt").has_value());
    EXPECT_FALSE(f->writeStringToWritable("../escape.txt", "x"));
}

// Each kind of resource through the loader that reads it. A file planted in the writable
// folder under a resource's name is never picked up; the same bytes as a resource are.
TEST(WritableFolder, IsNeverSearchedForAnyKindOfResource) {
    engine::testing::Harness h;
    Director* d = Director::getInstance();
    FileUtils* f = d->getFileUtils();
    const std::string picture = readText(std::string(KQ_SOURCE_ROOT) + "/image/combat/yingzi.png");
    const std::string fixtures = KQ_TEST_FIXTURES "/engine/animation/";
    ASSERT_FALSE(picture.empty());
    struct Case {
        const char* kind;
        std::vector<std::pair<std::string, std::string>> files;  // relative path, bytes
        std::function<bool()> found;
    };
    const Case cases[] = {
        {"data", {{"config/planted.csv", "id\n1\n"}},
         [&] { return f->getStringFromFile("config/planted.csv").has_value(); }},
        {"picture", {{"image/planted.png", picture}},
         [&] { return d->getTextureCache()->addImage("image/planted.png") != nullptr; }},
        {"layout", {{"ui/planted.json", R"({"root": {"kind": "Node", "tag": 7}})"}},
         [&] { return LayoutReader::create()->readNodeGraphFromFile("planted") != nullptr; }},
        {"skeleton",
         {{"animation/planted.json", readText(fixtures + "hero.json")},
          {"animation/planted.atlas", readText(fixtures + "hero.atlas")}},
         [&] { return SkeletonAnimation::create("animation/planted.json", "animation/planted.atlas") != nullptr; }},
        {"sound", {{"audio/planted.ogg", "OggS"}}, [&] { return d->getAudio()->resolve("planted.ogg").has_value(); }},
    };
    for (const Case& c : cases) {
        for (const auto& [path, bytes] : c.files) {
            fs::create_directories(fs::path(f->writablePathFor(path)).parent_path());
            ASSERT_TRUE(f->writeStringToWritable(path, bytes)) << path;
        }
        EXPECT_FALSE(c.found()) << c.kind << " read from the writable folder";
        for (const auto& [path, bytes] : c.files) h.plantResource(path, bytes);
        EXPECT_TRUE(c.found()) << c.kind << " not read as a resource";
    }
}

// The folder holds the settings and the key of the sealed credentials: every level the client
// has to make is the user's alone, whatever the process's file mode mask; a folder that is
// there already is left as it is.
TEST(WritableFolder, IsMadeReadableByTheUserAlone) {
    engine::testing::Harness h;
    FileUtils* f = Director::getInstance()->getFileUtils();
    const fs::path base = fs::path(h.writableFolder()) / "home";
    fs::create_directories(base);
    fs::permissions(base, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    const mode_t oldMask = ::umask(0);
    f->setWritablePath((base / "share" / "kq-client").string());
    ::umask(oldMask);

    EXPECT_EQ(f->getWritablePath(), (base / "share" / "kq-client").string() + "/");
    EXPECT_EQ(modeOf(base / "share" / "kq-client"), 0700u);
    EXPECT_EQ(modeOf(base / "share"), 0700u);
    EXPECT_EQ(modeOf(base), 0755u);

    std::string error;
    std::ofstream(base / "file") << "x";
    EXPECT_FALSE(createPrivateFolder((base / "file").string(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(createPrivateFolder((base / "file" / "below").string(), error));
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
