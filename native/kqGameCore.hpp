#pragma once
// The configuration store: settings and account data kept on the device by key.
//
// Values live in memory once loaded; setConfigValue changes them at once and saveConfig
// writes every change since the last save in one transaction, so a crash loses nothing
// already saved. Changes not yet saved are written when the store is switched to another
// folder, re-loaded, or shut down at the end of the run.
//
// The store is an SQLite file in the writable folder. Values under the credential keys
// ("pwd", "fastpwd" and each login server's "fastpwd@HOST", "ovantagame_pwd", and the pending store receipt
// "iapGoodsReceive") are sealed with libsodium under a key file beside
// it that only the user may read; they never stand in clear in the file or in any log line.
// A sealed value that cannot be opened (damaged, or sealed under a key file since replaced)
// is reported once and removed at load; without a readable key file this run it is kept.
// The folder is made readable by the user alone when the store has to make it.
//
// A damaged file is renamed aside and the client starts with defaults; a file locked by
// another program is left alone and the client starts with defaults; both are logged.
#include <cstdint>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

struct sqlite3;

class kqGameCore {
public:
    static kqGameCore& Instance();

    // --- the store --------------------------------------------------------------------
    // Opens the store (in the folder set below, else the writable folder) and reads it.
    // Pending changes of the store open before are written first.
    void loadConfig();
    // The value as text, or nothing when the key was never set.
    std::optional<std::string> getConfigValue(std::string_view key) const;
    void setConfigValue(std::string_view key, std::string_view value);
    void setConfigValue(std::string_view key, const char* value) {
        setConfigValue(key, std::string_view(value ? value : ""));
    }
    // Numbers are stored in their shortest text form: 12 as "12", 0.5 as "0.5".
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    void setConfigValue(std::string_view key, T value) {
        setConfigValue(key, std::string_view(formatNumber(value)));
    }
    // Writes every change since the last save, in one transaction. False when it could not
    // (logged); the changes stay pending and the next save tries again.
    bool saveConfig();

    // --- settings of the build ----------------------------------------------------------
    // True when the native auto-patcher runs before the game: the game then starts in Login.
    bool isAutopatchEnabled() const { return m_autopatch; }
    void setAutopatchEnabled(bool on) { m_autopatch = on; }

    // --- for tests and the host ---------------------------------------------------------
    // Points the store at a folder (with or without a trailing '/'); empty means the
    // writable folder. Pending changes go to the store open before; call loadConfig next.
    void setStoreFolder(std::string folder);
    // Writes pending changes and closes the file (the end of a run).
    void shutdown();
    std::string databasePath() const;
    std::string keyFilePath() const;
    static bool isCredentialKey(std::string_view key);

    static std::string formatNumber(double value);
    static std::string formatNumber(long long value) { return std::to_string(value); }
    static std::string formatNumber(unsigned long long value) { return std::to_string(value); }
    template <class T>
        requires std::is_integral_v<T>
    static std::string formatNumber(T value) {
        if constexpr (std::is_signed_v<T>)
            return formatNumber(static_cast<long long>(value));
        else
            return formatNumber(static_cast<unsigned long long>(value));
    }
    static std::string formatNumber(float value) { return formatNumber(static_cast<double>(value)); }

    kqGameCore(const kqGameCore&) = delete;
    kqGameCore& operator=(const kqGameCore&) = delete;
    ~kqGameCore();

private:
    kqGameCore() = default;

    std::string folder() const;
    void closeDatabase();
    bool openDatabase();
    bool readAll();
    void loadKey();
    void setAside(const std::string& path, const std::string& reason);
    // What a failure means for the player, for the log line.
    std::string consequence() const;

    std::map<std::string, std::string, std::less<>> m_values;
    std::set<std::string, std::less<>> m_dirty;  // keys changed since the last save
    std::string m_folder;                               // as set; empty: the writable folder
    std::string m_openFolder;                           // folder of the open database
    sqlite3* m_db = nullptr;
    unsigned char m_key[32] = {};
    bool m_haveKey = false;
    bool m_autopatch = false;
    bool m_loading = false;
};
