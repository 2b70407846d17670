/*
 * Runs the kqGameCore singleton through set, save, shutdown and load cycles on a real SQLite
 * store, and checks what comes back, what the files hold in clear and what is logged. The fixture
 * points the singleton at the harness's folder and loads it before each test. Tests then damage,
 * lock or replace the files from outside, through plain file calls or a second SQLite connection,
 * and load again to see how the store recovers. Secrets are judged by searching raw file bytes and
 * log lines, so a value must be absent everywhere and not merely hidden from the getter.
 */
#include "native/kqGameCore.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/testing/Harness.hpp"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& p, const std::string& data) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << data;
}

bool anyFileHolds(const fs::path& dir, const std::string& needle) {
    // Whole files are searched, whatever their name, so clear text left in a database's unused
    // pages or in a side file counts too.
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && readFile(e.path()).find(needle) != std::string::npos) return true;
    return false;
}

// The store pointed at the harness's own writable folder, as a fresh start of the client.
class GameCoreTest : public ::testing::Test {
protected:
    GameCoreTest() {
        core.setStoreFolder(h.writableFolder());
        core.loadConfig();
    }
    ~GameCoreTest() override {
        // Shutdown writes pending changes, so it has to come before the folder is switched. The
        // harness is a member and is still alive here.
        core.shutdown();
        core.setStoreFolder("");
    }
    // Loads again on the same singleton without saving first; a test that wants its changes kept
    // calls saveConfig or shutdown before this.
    void restart() { core.loadConfig(); }
    bool loggedAny(const std::string& needle) const { return linesSince(0, needle) > 0; }
    // Passing the log size noted earlier as the first index counts only the lines written since
    // then; 0 covers the whole run of the test.
    int linesSince(size_t first, const std::string& needle) const {
        int n = 0;
        for (size_t i = first; i < h.logs().size(); ++i)
            if (h.logs()[i].find(needle) != std::string::npos) ++n;
        return n;
    }
    // Straight on the store's file, as another program (or damage) would.
    int exec(const std::string& sql) const {
        sqlite3* db = nullptr;
        int rc = sqlite3_open(core.databasePath().c_str(), &db);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        // SQLite usually hands out a handle even when opening fails, so it is closed on either
        // path; closing null does nothing.
        sqlite3_close(db);
        return rc;
    }
    int rowsOf(const std::string& key) const {
        sqlite3* db = nullptr;
        sqlite3_stmt* st = nullptr;
        // Stays -1 when the file or table cannot be read, so a failed query is never mistaken for
        // 0 rows.
        int n = -1;
        if (sqlite3_open(core.databasePath().c_str(), &db) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT count(*) FROM config WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int(st, 0);
        }
        // The statement goes first, because sqlite3_close refuses to close a connection that still
        // has one open.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n;
    }

    engine::testing::Harness h;
    kqGameCore& core = kqGameCore::Instance();
};

TEST_F(GameCoreTest, AccountAndPasswordSurviveARestartWithThePasswordSealed) {
    core.setConfigValue("account", "abc");
    core.setConfigValue("pwd", "s3cret");
    ASSERT_TRUE(core.saveConfig());

    restart();

    EXPECT_EQ(core.getConfigValue("account"), "abc");
    EXPECT_EQ(core.getConfigValue("pwd"), "s3cret");
    // The account is stored in clear and must be found, which shows that the search below would
    // also find an unsealed password.
    EXPECT_NE(readFile(core.databasePath()).find("abc"), std::string::npos);
    EXPECT_FALSE(anyFileHolds(h.writableFolder(), "s3cret"));
    EXPECT_FALSE(loggedAny("s3cret"));
}

TEST_F(GameCoreTest, EveryCredentialKeyIsSealed) {
    // The list goes beyond exact password names: one key carries an address after "@", and another
    // is not a password at all.
    const char* keys[] = {"pwd", "fastpwd", "fastpwd@127.0.0.1", "ovantagame_pwd", "iapGoodsReceive"};
    for (const char* key : keys) core.setConfigValue(key, std::string("hidden-") + key);
    core.setConfigValue("fastaccount", "visible-fast");
    ASSERT_TRUE(core.saveConfig());
    restart();

    for (const char* key : keys) {
        EXPECT_EQ(core.getConfigValue(key), std::string("hidden-") + key);
        EXPECT_FALSE(anyFileHolds(h.writableFolder(), std::string("hidden-") + key)) << key;
    }
    // A key that shares the "fast" prefix but is no credential stays readable, so sealing is not
    // applied to everything.
    EXPECT_TRUE(anyFileHolds(h.writableFolder(), "visible-fast"));
}

TEST_F(GameCoreTest, NumbersReadBackInTheScriptsTextForm) {
    struct Case {
        const char* key;
        double value;
        const char* text;
    };
    // The texts are what "%.14g" prints: 1234567890123 has 13 digits and stays whole, 1e15 needs
    // 16 and turns into 1e+15, and 0.1 does not grow a tail of digits.
    const Case cases[] = {
        {"whole", 12.0, "12"},     {"negative", -3.0, "-3"},      {"zero", 0.0, "0"},
        {"half", 0.5, "0.5"},      {"fraction", -2.25, "-2.25"},  {"tenth", 0.1, "0.1"},
        {"large", 1e15, "1e+15"},  {"id", 1234567890123.0, "1234567890123"},
    };
    for (const auto& c : cases) core.setConfigValue(c.key, c.value);
    core.setConfigValue("int", 12);
    // This is -(2^53 + 1), which a double cannot hold; a detour through double would give back a
    // text ending in 992.
    core.setConfigValue("int64", int64_t{-9007199254740993});
    core.setConfigValue("unsigned", 7u);
    ASSERT_TRUE(core.saveConfig());
    restart();

    for (const auto& c : cases) EXPECT_EQ(core.getConfigValue(c.key), c.text) << c.key;
    EXPECT_EQ(core.getConfigValue("int"), "12");
    EXPECT_EQ(core.getConfigValue("int64"), "-9007199254740993");
    EXPECT_EQ(core.getConfigValue("unsigned"), "7");
}

TEST_F(GameCoreTest, AbsentKeysAreNothingAndEmptyTextIsKept) {
    // A missing key gives nullopt, which callers can tell apart from a key stored with empty text.
    EXPECT_EQ(core.getConfigValue("lastServerId"), std::nullopt);
    core.setConfigValue("iapGoodsId", "");
    EXPECT_EQ(core.getConfigValue("iapGoodsId"), "");  // read back at once, before a save
    ASSERT_TRUE(core.saveConfig());
    restart();
    EXPECT_EQ(core.getConfigValue("iapGoodsId"), "");
    EXPECT_EQ(core.getConfigValue("lastServerId"), std::nullopt);
}

TEST_F(GameCoreTest, ChangesNotYetSavedAreWrittenAtTheEndOfTheRun) {
    core.setConfigValue("setting_musicmute", 1);
    // There is no saveConfig here, so shutdown alone has to bring the change to the file.
    core.shutdown();
    restart();
    EXPECT_EQ(core.getConfigValue("setting_musicmute"), "1");
}

TEST_F(GameCoreTest, TheNativeAppVersionIsThere) {
    // The test never sets this key; loading has to provide it.
    EXPECT_EQ(core.getConfigValue("kq_app_version"), "13");
}

TEST_F(GameCoreTest, TheAutoPatcherIsOffByDefault) { EXPECT_FALSE(core.isAutopatchEnabled()); }

TEST_F(GameCoreTest, TheKeyFileIsReadableByTheUserAloneEvenIfLoosened) {
    // The key file already exists at this point, made by the load in the fixture without any save.
    struct stat st {};
    ASSERT_EQ(::stat(core.keyFilePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    ::chmod(core.keyFilePath().c_str(), 0644);
    // Loading tightens the mode again, from 0644 back to 0600.
    restart();
    ASSERT_EQ(::stat(core.keyFilePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(GameCoreTest, AnotherKeyFileLosesThePasswordButNothingElse) {
    core.setConfigValue("account", "abc");
    core.setConfigValue("pwd", "s3cret");
    ASSERT_TRUE(core.saveConfig());
    core.shutdown();
    // The file is still there to be read but holds other bytes, so the password sealed under the
    // former key no longer opens, while the clear account does not depend on it.
    writeFile(core.keyFilePath(), std::string(32, 'k'));

    restart();

    EXPECT_EQ(core.getConfigValue("account"), "abc");
    EXPECT_EQ(core.getConfigValue("pwd"), std::nullopt);
    // The log names the key in quotes; the value itself must not appear.
    EXPECT_TRUE(loggedAny("\"pwd\""));
    EXPECT_FALSE(loggedAny("s3cret"));
}

// A sealed value that cannot be opened is no use to any later run: it is reported once, by
// its key, and removed, so the next start has nothing to say about it.
TEST_F(GameCoreTest, ASealedValueThatCannotBeOpenedIsReportedOnceThenGone) {
    struct Case {
        const char* name;
        const char* damage;  // the stored value's replacement, in SQL
    };
    // The first and third keep the stored length and spoil only the content; the other two change
    // the length, down to nothing.
    const Case cases[] = {{"zeroed", "zeroblob(length(value))"},
                          {"cut short", "substr(value, 1, 20)"},
                          {"noise", "randomblob(length(value))"},
                          {"empty", "x''"}};
    // All cases share one store. Each round seals a new password with the case's name in it, so
    // the search of the whole log at the end can tell the rounds apart.
    for (const Case& c : cases) {
        core.setConfigValue("account", "abc");
        core.setConfigValue("pwd", std::string("s3cret-") + c.name);
        ASSERT_TRUE(core.saveConfig());
        core.shutdown();
        // An UPDATE that matches no row also returns SQLITE_OK, so the row must be known to exist
        // before it is damaged.
        ASSERT_EQ(rowsOf("pwd"), 1) << c.name;
        ASSERT_EQ(exec(std::string("UPDATE config SET value = ") + c.damage + " WHERE key = 'pwd'"), SQLITE_OK);

        const size_t before = h.logs().size();
        restart();
        EXPECT_EQ(core.getConfigValue("pwd"), std::nullopt) << c.name;
        EXPECT_EQ(core.getConfigValue("account"), "abc") << c.name;
        EXPECT_EQ(linesSince(before, "\"pwd\""), 1) << c.name;
        // The row is gone from the file right after the load, without a save by the test.
        EXPECT_EQ(rowsOf("pwd"), 0) << c.name;

        const size_t second = h.logs().size();
        restart();
        EXPECT_EQ(linesSince(second, "\"pwd\""), 0) << c.name;
        EXPECT_EQ(core.getConfigValue("pwd"), std::nullopt) << c.name;
        EXPECT_FALSE(loggedAny(std::string("s3cret-") + c.name));
    }
}

// A key file that cannot be read this run (here: a link, which the store never follows) may
// be readable on the next: the sealed values wait for it.
TEST_F(GameCoreTest, WithoutAReadableKeyFileTheSealedValuesAreKept) {
    core.setConfigValue("pwd", "s3cret");
    ASSERT_TRUE(core.saveConfig());
    core.shutdown();
    const std::string away = h.writableFolder() + "/key-elsewhere";
    // The same bytes stay reachable through the link, so only the refusal to follow it keeps the
    // password shut.
    fs::rename(core.keyFilePath(), away);
    fs::create_symlink(away, core.keyFilePath());

    restart();
    EXPECT_EQ(core.getConfigValue("pwd"), std::nullopt);
    EXPECT_TRUE(loggedAny("kept for a later run"));
    core.shutdown();
    // Counted after shutdown, since the final write must not drop the row either.
    EXPECT_EQ(rowsOf("pwd"), 1);

    fs::remove(core.keyFilePath());
    fs::rename(away, core.keyFilePath());
    restart();
    EXPECT_EQ(core.getConfigValue("pwd"), "s3cret");
}

TEST_F(GameCoreTest, AFolderTheStoreMakesIsTheUsersAlone) {
    // Two missing levels, so that the parent the store has to create is checked as well as the
    // folder itself.
    const fs::path fresh = fs::path(h.writableFolder()) / "fresh" / "store";
    core.setStoreFolder(fresh.string());
    // With no mask the modes are exactly those the store asks for; a strict mask could hide a
    // loose request. The mask belongs to the whole process and is put back right after the load.
    const mode_t oldMask = ::umask(0);
    restart();
    ::umask(oldMask);
    core.setConfigValue("account", "abc");
    ASSERT_TRUE(core.saveConfig());
    struct stat st {};
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(fresh.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(GameCoreTest, APasswordFoundInClearIsSealedAtLoad) {
    core.shutdown();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(core.databasePath().c_str(), &db), SQLITE_OK);
    // A row with sealed = 0 holds its value as plain text, here under a key that is otherwise
    // sealed.
    ASSERT_EQ(sqlite3_exec(db, "INSERT OR REPLACE INTO config(key, value, sealed) VALUES('pwd', 'old-s3cret', 0)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    restart();

    EXPECT_EQ(core.getConfigValue("pwd"), "old-s3cret");
    // Rewriting the row is not enough: the old text must also be gone from the bytes SQLite leaves
    // behind in the file.
    EXPECT_FALSE(anyFileHolds(h.writableFolder(), "old-s3cret"));
}

TEST_F(GameCoreTest, ADamagedFileIsKeptAsideAndTheClientStartsWithDefaults) {
    core.setConfigValue("account", "abc");
    ASSERT_TRUE(core.saveConfig());
    core.shutdown();
    // A run of "x" lacks the header that begins every SQLite database, so the file is rejected as
    // a whole.
    const std::string garbage(8192, 'x');
    writeFile(core.databasePath(), garbage);

    restart();

    EXPECT_TRUE(loggedAny("damaged"));
    EXPECT_EQ(core.getConfigValue("account"), std::nullopt);
    const fs::path aside = core.databasePath() + ".damaged-1";
    ASSERT_TRUE(fs::exists(aside));
    // The file set aside keeps its bytes unchanged.
    EXPECT_EQ(readFile(aside), garbage);

    // The fresh store works as any other.
    core.setConfigValue("account", "def");
    ASSERT_TRUE(core.saveConfig());
    restart();
    EXPECT_EQ(core.getConfigValue("account"), "def");
}

TEST_F(GameCoreTest, ALockedFileIsReportedLeftAloneAndSavedOnceFree) {
    core.setConfigValue("account", "abc");
    ASSERT_TRUE(core.saveConfig());
    core.shutdown();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(core.databasePath().c_str(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once instead of at the first write, so the load below already
    // runs into it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    restart();
    EXPECT_TRUE(loggedAny("locked"));
    EXPECT_EQ(core.getConfigValue("account"), std::nullopt);
    // A locked file is healthy and must not be moved aside as a damaged one is.
    EXPECT_FALSE(fs::exists(core.databasePath() + ".damaged-1"));

    core.setConfigValue("lastServerId", 5);
    EXPECT_FALSE(core.saveConfig());  // still locked: the change waits

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The value is not set again: the failed save has to keep the change pending for this one.
    EXPECT_TRUE(core.saveConfig());

    restart();
    // The account was never loaded while the file was locked, so this shows that the late save
    // added its change without wiping rows it had not read.
    EXPECT_EQ(core.getConfigValue("account"), "abc");
    EXPECT_EQ(core.getConfigValue("lastServerId"), "5");
}

}  // namespace
