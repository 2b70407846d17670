#pragma once
// What every layer of the game shares: the enter-game player state, the platform ids,
// configuration keys, fonts, language switch, the shared mask textures, the log switch, and
// the small helpers every subsystem uses.
//
// The global objects (g_Self, g_MainScene, ...) are declared beside their classes, each in its
// class's header, so that a file includes what it uses. Start-up makes them in its fixed order
// and exit deletes them (game::exit); the scenes of the states are held by reference while
// their global names them. g_Layout, g_Audio, g_Bubble, g_BubbleBroadcast and the mask
// textures live until the process ends (game::releaseLongLivedGlobals lets a test start
// afresh).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/Ref.hpp"

namespace engine {
class Texture;
}

// The player state of the enter-game answer.
extern std::shared_ptr<nlohmann::ordered_json> g_GameData;

// ---- Platform ids (compared with kqGlobalUtil::getTargetPlatform) ------------------------
inline constexpr const char* TARGET_PLATFORM_WIN32 = "win32";
inline constexpr const char* TARGET_PLATFORM_ANDROID = "android";
inline constexpr const char* TARGET_PLATFORM_IOS = "ios";

// ---- Fonts of labels made in code ----------------------------------------------------------
inline constexpr const char* DefaultFontName = "Heiti SC";
inline constexpr const char* DefaultFontTypeName = "ui/font/tahoma.ttf";

// ---- Language ------------------------------------------------------------------------------
inline constexpr int CHINENS_TRANS = 0;  // Chinese texts, shown untranslated
inline constexpr int YUENAN_TRANS = 1;   // Vietnamese texts
inline constexpr int LanguageType = YUENAN_TRANS;

// ---- Shared mask textures, loaded by start-up and held for the whole run -------------------
inline constexpr const char* MASK_NOMRML_TEX_PATH = "image/frame/mask_frame.jpg";
inline constexpr const char* MASK_FRAG_TEX_PATH = "image/frame/mask_frag.jpg";
extern engine::Texture* MASK_NOMRML_TEX;
extern engine::Texture* MASK_FRAG_TEX;

// ---- The log switch of echo and echoInfo ---------------------------------------------------
// Unset until start-up decides it; the logging functions print while it is unset or true.
extern std::optional<bool> v_PutoutLog;

// ---- Keys of the configuration store -------------------------------------------------------
inline constexpr const char* CONFIG_KEY_ACCOUNT = "account";
inline constexpr const char* CONFIG_KEY_PWD = "pwd";  // a credential
inline constexpr const char* CONFIG_KEY_FASTACCOUNT = "fastaccount";
inline constexpr const char* CONFIG_KEY_FASTPWD = "fastpwd";  // a credential
inline constexpr const char* CONFIG_KEY_FIRST_FASTGAME = "first_fastgame";
inline constexpr const char* CONFIG_KEY_LAST_SERVERID = "lastServerId";
inline constexpr const char* CONFIG_KEY_FIRST_LOGIN = "first_login";
inline constexpr const char* CONFIG_KEY_SETTING_MUSICMUTE = "setting_musicmute";
inline constexpr const char* CONFIG_KEY_SETTING_SOUNDMUTE = "setting_soundmute";
inline constexpr const char* CONFIG_KEY_SETTING_NOTIFY = "setting_notify";

// ---- Logging -------------------------------------------------------------------------------
void echo(std::string_view text);
void echoInfo(std::string_view text);
// Tracing of ours beyond the game's log lines: written only at the debug level (engine/Log).
void echoDebug(std::string_view text);
// Runs a call under the error trap, as the engine runs each of its callbacks: an exception
// is reported where the game reports its errors, and the caller goes on.
void runTrapped(const char* where, const std::function<void()>& fn);

// ---- Helpers -------------------------------------------------------------------------------
// Values are JSON values in the game's table model: null is absent, arrays are tables
// numbered from 1, objects are tables keyed by text.

// The text of a value in table-literal form: numbers in decimal (up to 14 significant digits
// for fractions), true/false, quoted texts, tables as "{\n[key]=value,\n...}". Absent gives
// no text. A value without a literal form throws "can not serialize a <kind> type.".
std::optional<std::string> serialize(const nlohmann::ordered_json& value);

// Parses text in that literal form back into a value; never runs it. "nil" gives absent
// (null); the empty text, text that does not parse completely, text longer than
// kUnserializeMaxBytes and tables nested deeper than kUnserializeMaxDepth give an empty table
// (an empty array). A table whose keys are exactly 1..n comes back as an array, any other
// table as an object keyed by the keys' text. Never throws.
inline constexpr size_t kUnserializeMaxBytes = 1 << 20;
inline constexpr int kUnserializeMaxDepth = 64;
nlohmann::ordered_json rvUnserialize(std::string_view text);
nlohmann::ordered_json rvUnserialize(const std::string& text);
nlohmann::ordered_json rvUnserialize(const char* text);
// Absent (null) gives absent; a text is parsed as above; any other value gives an empty table.
nlohmann::ordered_json rvUnserialize(const nlohmann::ordered_json& value);

// Seconds, with a fraction, on the director's clock (the native millisecond clock / 1000).
double os_timenow();

// Texts are UTF-8 already; kept so that display code reads as it always has.
std::string a2u(std::string_view text);

// False for absent and false; true for texts, numbers, true and tables; false otherwise.
bool isValidData(const nlohmann::ordered_json& value);
