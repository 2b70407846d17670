/*
 * Holds the game's settings as text in memory and mirrors them in an SQLite file, with credentials
 * encrypted under a key kept in a second file beside it. loadConfig() fetches the key, opens the
 * store and reads the rows. Getting and setting a value touch memory alone; a change puts its key
 * in m_dirty, and saveConfig() writes those keys in one transaction, dropping them from the set
 * after the commit. A key in m_dirty with no value in m_values means that its row is to be
 * deleted. While m_openFolder is set, both files are taken from that folder; shutdown() saves what
 * is pending and clears it.
 */
#include "native/kqGameCore.hpp"

#include <fcntl.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDatabaseName = "config.sqlite";
constexpr const char* kKeyFileName = "config.key";
// The native app version the game reads (skeletal animations need no extra hold from 13 on).
constexpr const char* kAppVersionKey = "kq_app_version";
constexpr const char* kAppVersion = "13";
// How long a save or a load waits for another program's lock before it gives up.
constexpr int kBusyTimeoutMs = 100;

void log(const std::string& text) { engine::logLine("kqGameCore: " + text); }

std::string sqliteError(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    // The connection's own message is added when it says more than the general text for the code.
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && text != msg) text += std::string(": ") + msg;
    }
    return text;
}

bool isDamagedCode(int rc) {
    // The low byte is the primary result code, so extended codes match too: 517, a form of busy,
    // gives 5, which is SQLITE_BUSY.
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_FORMAT;
}
bool isLockedCode(int rc) {
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

// One prepared statement, finalised on every path.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    // After a failed prepare the pointer is null, which sqlite3_finalize accepts.
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int prepareResult() const { return m_rc; }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc = SQLITE_OK;
};

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The store's folder, made readable by the user alone when it is missing (the key file lives
// there). A failure shows again when the store cannot be opened; this says why.
void makeStoreFolder(const std::string& dir) {
    std::string error;
    if (!engine::createPrivateFolder(dir, error)) log("the folder " + dir + " cannot be made (" + error + ")");
}

// The first free name beside `path` for a file put aside.
std::string asideName(const std::string& path, const char* tag) {
    // Gives for example config.sqlite.damaged-1, then damaged-2 when that exists, so a file put
    // aside earlier is not replaced.
    for (int n = 1;; ++n) {
        std::string candidate = path + "." + tag + "-" + std::to_string(n);
        std::error_code ec;
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

}  // namespace

kqGameCore& kqGameCore::Instance() {
    static kqGameCore instance;
    return instance;
}

kqGameCore::~kqGameCore() {
    // The key is wiped after shutdown(), because the last save may still have to seal credentials
    // with it.
    shutdown();
    sodium_memzero(m_key, sizeof m_key);
}

// This list decides what saveConfig() encrypts. readAll() also uses it to mark such a value found
// in clear, so a key added here has its stored value sealed at the next load, provided the key
// file can be used.
bool kqGameCore::isCredentialKey(std::string_view key) {
    // The quick-play password is kept for each login server, as "fastpwd@HOST".
    return key == "pwd" || key == "fastpwd" || key.starts_with("fastpwd@") || key == "ovantagame_pwd" ||
           key == "iapGoodsReceive";
}

// 5.0 gives "5" and 0.1 gives "0.1". The 1e15 limit keeps the cast in range and the digits exact;
// 1e15 itself goes to to_chars and gives "1e+15".
std::string kqGameCore::formatNumber(double value) {
    // Whole numbers are written without a fraction, so stored settings read as they were
    // written; others in the shortest form that reads back to the same number.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

// --- folder and paths --------------------------------------------------------------------

void kqGameCore::setStoreFolder(std::string folder) {
    // Pending changes go to the old folder first. The new one is opened by the next load or save.
    shutdown();
    m_folder = std::move(folder);
}

std::string kqGameCore::folder() const {
    // The folder set by hand comes first, then the director's writable path, then the engine's
    // default. The closing slash matters because the file names are simply appended.
    std::string dir = m_folder;
    if (dir.empty()) {
        auto* director = engine::Director::peekInstance();
        if (director && director->getFileUtils()) dir = director->getFileUtils()->getWritablePath();
        if (dir.empty()) dir = engine::defaultWritableFolder();
    }
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string kqGameCore::databasePath() const {
    // An open store keeps its folder even if folder() would now answer differently, so the
    // database and its key stay a pair.
    return (m_openFolder.empty() ? folder() : m_openFolder) + kDatabaseName;
}
std::string kqGameCore::keyFilePath() const {
    return (m_openFolder.empty() ? folder() : m_openFolder) + kKeyFileName;
}

// --- loading -----------------------------------------------------------------------------

std::string kqGameCore::consequence() const {
    return m_loading ? "the client starts with default settings" : "the changes are kept and saved later";
}

void kqGameCore::loadConfig() {
    shutdown();
    m_loading = true;
    // Stored values replace whatever was set before; shutdown() above has already tried to save
    // pending changes if a store was in use.
    m_values.clear();
    m_dirty.clear();
    m_openFolder = folder();
    makeStoreFolder(m_openFolder);

    // The key comes before the rows, since readAll() decrypts while it reads.
    loadKey();
    if (openDatabase()) readAll();
    m_loading = false;

    // A changed version stamp does not cause a write by itself; it waits in m_dirty for the next
    // save.
    if (auto v = getConfigValue(kAppVersionKey); !v || *v != kAppVersion) setConfigValue(kAppVersionKey, kAppVersion);
    // Credentials found in clear (written by an older build) are sealed now, and sealed
    // values that cannot be opened are dropped now.
    if (std::any_of(m_dirty.begin(), m_dirty.end(),
                    [&](const std::string& k) { return isCredentialKey(k) || !m_values.contains(k); }))
        saveConfig();
}

void kqGameCore::loadKey() {
    // Becomes true again only after a whole key has been read, or a new one written and synced.
    // While it is false, credentials are neither opened nor stored.
    m_haveKey = false;
    if (sodium_init() < 0) {
        log("the crypto library could not start; credentials are kept for this run only");
        return;
    }
    const std::string path = keyFilePath();
    // With O_NOFOLLOW a symbolic link in the key's place fails to open and ends in the branch for
    // unreadable files, without a new key being made.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {};
        ssize_t got = -1;
        // Anything but a regular file leaves got at -1 and is handled as damaged.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            if (st.st_mode & 077) {
                // Anyone else who could read it could open the sealed values.
                ::fchmod(fd, 0600);
                log("the key file " + path + " was readable by others; it is now readable by the user alone");
            }
            unsigned char extra;
            got = ::read(fd, m_key, sizeof m_key);
            // One more byte is asked for, and must not be there: a key file that is too long is as
            // damaged as one that is too short.
            if (got == static_cast<ssize_t>(sizeof m_key) && ::read(fd, &extra, 1) != 0) got = -1;
        }
        ::close(fd);
        if (got == static_cast<ssize_t>(sizeof m_key)) {
            m_haveKey = true;
            return;
        }
        // Moving the file frees its name for the exclusive create below. If the move fails, that
        // create fails too, and the run goes on without a key instead of overwriting the file.
        const std::string aside = asideName(path, "damaged");
        std::error_code ec;
        fs::rename(path, aside, ec);
        log("the key file " + path + " is damaged; it is kept as " + aside +
            " and a new one is made (saved passwords must be typed again)");
    } else if (errno != ENOENT) {
        log("the key file " + path + " cannot be read (" + std::string(std::strerror(errno)) +
            "); credentials are kept for this run only");
        // The file exists but could not be opened now. A new key would make the values sealed
        // under the old one unreadable, so none is made.
        return;
    }
    randombytes_buf(m_key, sizeof m_key);
    // O_EXCL refuses a key file that another program has made in the meantime, and the mode keeps
    // the file private from its first moment.
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const bool created = fd >= 0;
    // fsync comes before the key is accepted, so that no value is sealed under a key that has not
    // reached the disk.
    bool ok = created && ::write(fd, m_key, sizeof m_key) == static_cast<ssize_t>(sizeof m_key) && ::fsync(fd) == 0;
    if (created) ::close(fd);
    if (!ok) {
        std::error_code ec;
        if (created) fs::remove(path, ec);  // a half-written key of ours, never someone else's file
        sodium_memzero(m_key, sizeof m_key);
        log("the key file " + path + " cannot be written; credentials are kept for this run only");
        return;
    }
    m_haveKey = true;
}

bool kqGameCore::openDatabase() {
    const std::string path = databasePath();
    // The second attempt is for a damaged file: the first puts it aside, and the second creates a
    // fresh one in its place. Other failures return at once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int rc = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
            ::chmod(path.c_str(), 0600);
            {
                // SQLite opens a file without reading it, so one that is no database shows up only
                // here. The check answers with the single word "ok" or with descriptions of
                // problems, so its first row is enough. The inner block finalises the statement,
                // ending its read before the journal mode is set.
                Statement check(m_db, "PRAGMA quick_check");
                rc = check.prepareResult();
                if (rc == SQLITE_OK) {
                    rc = sqlite3_step(check.get());
                    if (rc == SQLITE_ROW) {
                        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
                        rc = (text && std::string_view(text) == "ok") ? SQLITE_OK : SQLITE_CORRUPT;
                    }
                }
            }
            // secure_delete overwrites removed content, so a password that was once stored in
            // clear does not linger in the file after it is sealed. An existing table is left as
            // it is.
            if (rc == SQLITE_OK)
                rc = exec(m_db,
                          "PRAGMA journal_mode=DELETE;"
                          "PRAGMA synchronous=FULL;"
                          "PRAGMA secure_delete=ON;"
                          "CREATE TABLE IF NOT EXISTS config("
                          " key TEXT PRIMARY KEY NOT NULL,"
                          " value BLOB NOT NULL,"
                          " sealed INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID;");
            if (rc == SQLITE_OK) return true;
        }
        // The text is fetched before closing because it belongs to the connection, which SQLite
        // normally supplies even when opening fails.
        const std::string why = sqliteError(m_db, rc);
        if (isLockedCode(rc)) {
            // Someone else holds the file: leave it be, run on defaults and save when the lock goes.
            log("the configuration store " + path + " is locked by another program (" + why + "); " + consequence());
            closeDatabase();
            return false;
        }
        closeDatabase();
        // Only damage is cured by starting a fresh file. With missing rights, for example, a new
        // file would fare no better, so the old one stays where it is.
        if (!isDamagedCode(rc)) {
            log("the configuration store " + path + " cannot be opened (" + why + "); " + consequence());
            return false;
        }
        setAside(path, why);
    }
    return false;
}

bool kqGameCore::readAll() {
    Statement select(m_db, "SELECT key, value, sealed FROM config");
    int rc = select.prepareResult();
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(select.get());
        // SQLITE_DONE ends a full read; any other code leaves the loop as an error and is dealt
        // with below.
        if (rc != SQLITE_ROW) break;
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        std::string key = k ? k : "";
        const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(select.get(), 1));
        const size_t size = static_cast<size_t>(sqlite3_column_bytes(select.get(), 1));
        const bool sealed = sqlite3_column_int(select.get(), 2) != 0;
        if (!sealed) {
            // SQLite returns a null pointer for a value of length zero, so null here means an
            // empty string.
            m_values[key] = blob ? std::string(reinterpret_cast<const char*>(blob), size) : std::string();
            // Marked as changed although its value is the same, so that the next save writes it
            // back sealed.
            if (isCredentialKey(key)) m_dirty.insert(key);
            continue;
        }
        if (!m_haveKey) {
            // The key file could not be read this run (said when it was tried): the value
            // may open on a later run, so it stays as it is.
            log("the saved value under \"" + key +
                "\" cannot be opened without the key file; it is kept for a later run");
            continue;
        }
        // A sealed value is a 24-byte nonce, a 16-byte authentication tag and the encrypted text,
        // so a password of 5 characters takes 45 bytes. Anything under 40 bytes cannot be valid,
        // and testing that first keeps the size subtraction from wrapping round.
        constexpr size_t overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
        std::string plain(size >= overhead ? size - overhead : 0, '\0');
        if (size < overhead || !blob ||
            crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                       blob + crypto_secretbox_NONCEBYTES, size - crypto_secretbox_NONCEBYTES,
                                       blob, m_key) != 0) {
            // Damaged, or sealed under another key: no later run opens it either. It goes at
            // the next save (loadConfig saves at once), so it is reported this once.
            log("the saved value under \"" + key + "\" cannot be opened (damaged, or the key file changed); "
                "it is removed and must be entered again");
            // With no entry in m_values, this mark tells saveConfig() to delete the row.
            m_dirty.insert(key);
            continue;
        }
        m_values[key] = std::move(plain);
    }
    if (rc == SQLITE_DONE) return true;

    const std::string why = sqliteError(m_db, rc);
    // Rows read before the error are dropped, so the client does not run on half of the stored
    // settings.
    m_values.clear();
    m_dirty.clear();
    if (isLockedCode(rc)) {
        log("the configuration store " + databasePath() + " is locked by another program (" + why + "); " +
            consequence());
        closeDatabase();
        return false;
    }
    closeDatabase();
    setAside(databasePath(), why);
    // The fresh store is empty, so there is nothing further to read from it.
    return openDatabase();
}

void kqGameCore::setAside(const std::string& path, const std::string& reason) {
    const std::string aside = asideName(path, "damaged");
    std::error_code ec;
    fs::rename(path, aside, ec);
    // A journal left by a crash belongs to the damaged file, not to the fresh one.
    std::error_code ignored;
    // Renamed to match, as config.sqlite.damaged-1-journal, the journal still belongs to its
    // database by SQLite's naming rule.
    if (fs::exists(path + "-journal", ignored)) fs::rename(path + "-journal", aside + "-journal", ignored);
    if (ec)
        log("the configuration store " + path + " is damaged (" + reason + ") and could not be moved aside (" +
            ec.message() + "); " + consequence());
    else
        log("the configuration store " + path + " is damaged (" + reason + "); it is kept as " + aside + " and " +
            (m_loading ? "the client starts with default settings" : "a fresh one is made"));
}

void kqGameCore::closeDatabase() {
    // sqlite3_close_v2 allows for a statement that is still alive, as select is when readAll()
    // fails: the connection is then released once that statement is finalised.
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void kqGameCore::shutdown() {
    // Without an open folder nothing is written here, since saveConfig() would otherwise create a
    // store just to shut it down.
    if (!m_dirty.empty() && !m_openFolder.empty()) saveConfig();
    closeDatabase();
    m_openFolder.clear();
}

// --- values ------------------------------------------------------------------------------

std::optional<std::string> kqGameCore::getConfigValue(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

void kqGameCore::setConfigValue(std::string_view key, std::string_view value) {
    auto it = m_values.find(key);
    if (it != m_values.end()) {
        // Setting the same value again does not mark the key, so it costs no write.
        if (it->second == value) return;
        // The old text is wiped in place first, because assign may move to a larger buffer and
        // leave the old one in freed memory.
        if (isCredentialKey(key)) sodium_memzero(it->second.data(), it->second.size());
        it->second.assign(value);
    } else {
        m_values.emplace(std::string(key), std::string(value));
    }
    m_dirty.emplace(key);
}

bool kqGameCore::saveConfig() {
    // True means that nothing is left to write. False means that at least one change is still
    // waiting in m_dirty.
    if (m_dirty.empty()) return true;
    if (m_openFolder.empty()) {
        // Saved before any load: open the store now; stored values stay as they are.
        m_openFolder = folder();
        makeStoreFolder(m_openFolder);
        loadKey();
    }
    // After a load that met a lock there is no connection, so each save tries to open the store
    // again.
    if (!m_db && !openDatabase()) return false;

    auto fail = [&](int rc) {
        // The message is built before the rollback, which would replace the connection's last
        // error. m_dirty is left untouched, so the next save writes the same keys again.
        log("the configuration could not be saved (" + sqliteError(m_db, rc) + "); the changes are kept and saved later");
        exec(m_db, "ROLLBACK");
        return false;
    };
    // IMMEDIATE takes the write lock at the start, so another writer is met here, after the busy
    // timeout of 100 ms, and not halfway through the rows. Nothing has begun yet if it fails, so
    // no rollback is needed.
    int rc = exec(m_db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) {
        log("the configuration could not be saved (" + sqliteError(m_db, rc) + "); the changes are kept and saved later");
        return false;
    }
    Statement upsert(m_db, "INSERT OR REPLACE INTO config(key, value, sealed) VALUES(?1, ?2, ?3)");
    if (upsert.prepareResult() != SQLITE_OK) return fail(upsert.prepareResult());
    Statement remove(m_db, "DELETE FROM config WHERE key = ?1");
    if (remove.prepareResult() != SQLITE_OK) return fail(remove.prepareResult());

    std::vector<std::string> skipped;
    for (const auto& key : m_dirty) {
        auto it = m_values.find(key);
        if (it == m_values.end()) {
            // A key changed without a value: a stored value that could not be read back.
            sqlite3_stmt* st = remove.get();
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(st);
            if (rc != SQLITE_DONE) return fail(rc);
            continue;
        }
        sqlite3_stmt* st = upsert.get();
        // A statement that has been stepped must be reset before it takes new bindings.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::vector<unsigned char> box;
        if (isCredentialKey(key)) {
            if (!m_haveKey) {
                // Never in clear: without a key the value lives in memory only.
                skipped.push_back(key);
                // Skipping the step leaves any older sealed row under this key as it was.
                continue;
            }
            const std::string& plain = it->second;
            box.resize(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
            // A new random nonce for each write: it must not repeat under one key, and it is no
            // secret, so it is stored at the front, where readAll() looks for it.
            randombytes_buf(box.data(), crypto_secretbox_NONCEBYTES);
            crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                                  reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), box.data(),
                                  m_key);
            // SQLITE_TRANSIENT makes SQLite take its own copy, as the binding lasts into the next
            // pass while box ends with this one.
            sqlite3_bind_blob(st, 2, box.data(), static_cast<int>(box.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 3, 1);
        } else {
            // An empty string still has a non-null data pointer, so it is stored as empty text and
            // not as NULL, which the column refuses.
            sqlite3_bind_text(st, 2, it->second.data(), static_cast<int>(it->second.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 3, 0);
        }
        rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) return fail(rc);
    }
    rc = exec(m_db, "COMMIT");
    if (rc != SQLITE_OK) return fail(rc);
    // Cleared after the commit has succeeded. The credentials that were passed over then go back
    // in, so a later save with a key can store them.
    m_dirty.clear();
    for (auto& key : skipped) {
        log("the value under \"" + key + "\" is kept for this run only (no key file)");
        m_dirty.insert(std::move(key));
    }
    return skipped.empty();
}
