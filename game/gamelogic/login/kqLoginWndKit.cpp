/*
 * Helpers shared by the login windows, most of them turning a server entry into label text and
 * colour. The field readers replace a missing or unsuitable value with a fallback, so an
 * incomplete entry can still be drawn. The label functions build on those readers.
 */
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/login/kqLoginWndKit.hpp"

#include <nlohmann/json.hpp>

#include "engine/Label.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace kqLoginWndKit {

using Json = nlohmann::ordered_json;

// Hides the account switch button too; the version and the notice button stay as they are. Does
// nothing until the scene has created its login window.
void showLoginEntry(bool visible) {
    if (!g_LoginScene || !g_LoginScene->wndLogin()) return;
    kqLoginWnd& login = *g_LoginScene->wndLogin();
    if (login.btnLogin()) login.btnLogin()->setVisible(visible);
    if (login.serverRoot()) login.serverRoot()->setVisible(visible);
    if (login.btnSwitchAccount()) login.btnSwitchAccount()->setVisible(visible);
}

std::string trimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    // Text of blanks alone must leave here, as substr would throw on npos. For two spaces, "ab"
    // and a space, first is 2 and last is 3, so two characters are kept.
    if (first == std::string_view::npos) return "";
    const size_t last = text.find_last_not_of(kBlanks);
    return std::string(text.substr(first, last - first + 1));
}

int intField(const Json& entry, const char* key, int fallback) {
    if (!entry.is_object()) return fallback;
    auto it = entry.find(key);
    if (it == entry.end()) return fallback;
    if (it->is_number()) return kqRecord::whole<int>(*it, 0);
    // Numbers the servers send as text.
    if (it->is_string()) {
        try {
            size_t used = 0;
            const std::string& s = it->get_ref<const std::string&>();
            int v = std::stoi(s, &used);
            // The whole text must be the number: "12" gives 12, "12a" gives the fallback. Empty or
            // out-of-range text makes stoi throw and ends at the fallback as well.
            if (used == s.size()) return v;
        } catch (...) {
        }
    }
    return fallback;
}

std::string textField(const Json& entry, const char* key) {
    if (!entry.is_object()) return "";
    auto it = entry.find(key);
    if (it == entry.end()) return "";
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    return "";
}

std::string serverNumber(const Json& entry) { return "S" + std::to_string(intField(entry, "SortID", 0)); }

bool isGreyed(const Json& entry) {
    const int online = intField(entry, "OnlineStatus", 1);
    return online == 0 || online == -1;
}

engine::Color3B serverColor(const Json& entry) {
    return EServerStateColor(intField(entry, "ServerStatus", 0)).value_or(engine::Color3B(255, 255, 255));
}

engine::Color3B drawnColor(engine::Color3B c, bool greyed) {
    if (!greyed) return c;
    // The sum is computed as int, so it cannot wrap: 255 becomes 383 / 2 = 191, and 0 becomes 64.
    auto mix = [](uint8_t v) { return static_cast<uint8_t>((v + 128) / 2); };
    return engine::Color3B(mix(c.r), mix(c.g), mix(c.b));
}

void showServerLabel(engine::Label* label, const std::string& text, const Json& entry) {
    if (!label) return;
    label->setString(text);
    label->setColor(drawnColor(serverColor(entry), isGreyed(entry)));
}

}  // namespace kqLoginWndKit
