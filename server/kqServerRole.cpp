/*
 * Checks names and head icons against rules parsed from three config texts. The shipped rules are
 * built on first use and shared from then on; the parsing takes plain texts, so rules can also be
 * built without the files. A part that does not parse is skipped, which leaves its rule empty
 * instead of failing. The length and control character check needs no rules and stands apart from
 * the word search, so a caller wanting both must call both.
 */
#include "server/kqServerRole.hpp"

#include <optional>
#include <sstream>

#include "protocol/kqJsonLimit.hpp"
#include "server/kqServerData.hpp"

namespace kqserver {

namespace {

constexpr long long kLordIcons[] = {112211, 112212};
// Inclusive: a hero with exactly 3 stars offers its avatar, one with 2.5 does not.
constexpr double kMinHeadIconStars = 3;

std::optional<long long> wholeNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        size_t used = 0;
        long long v = std::stoll(text, &used);
        // stoll stops at the first character it cannot use, so "12ab" would pass as 12; the count
        // of characters used rejects it. Text without a number, or one out of range, throws and
        // gives no value.
        if (used != text.size()) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

bool acceptableName(const std::string& name) {
    size_t chars = 0;
    // Read as unsigned, or bytes of multibyte characters could turn negative and be refused as
    // control characters.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) return false;
        // UTF-8 continuation bytes (10xxxxxx) are not counted, so a three-byte character counts as
        // one.
        if ((c & 0xC0) != 0x80) ++chars;
    }
    return chars >= 1 && chars <= 12;
}

const RoleRules& RoleRules::shipped() {
    static const RoleRules rules = fromTexts(readSourceFile("config/sensitive.json"),
                                             readSourceFile("config/game_common.json"),
                                             readSourceFile("config/hero.csv"));
    return rules;
}

RoleRules RoleRules::fromTexts(std::string_view sensitiveWords, std::string_view commonSettings,
                               std::string_view heroTable) {
    RoleRules rules;
    // Empty words are dropped, since an empty string is found in every name and would bar them
    // all.
    if (std::optional<Json> words = kqParseJson(sensitiveWords); words && words->is_array())
        for (const Json& w : *words)
            if (w.is_string() && !w.get_ref<const std::string&>().empty()) rules.m_words.push_back(w.get<std::string>());
    if (std::optional<Json> common = kqParseJson(commonSettings); common && common->is_object()) {
        const Json& cost = common->value("change_name_diamond", Json());
        if (cost.is_number_integer() && cost.get<long long>() >= 0) rules.m_renameDiamonds = cost.get<int>();
    }
    // The hero table: one row per template.
    forEachCsvRow(heroTable, [&](const std::vector<std::string>& names, const std::vector<std::string>& cells) {
        size_t idAt = 0, avatarAt = 0;
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == "id") idAt = i;
            if (names[i] == "avatarId") avatarAt = i;
        }
        // Index 0 doubles as "no avatarId column", so that column cannot be the first one. Rows
        // too short to reach it are skipped.
        if (avatarAt == 0 || cells.size() <= avatarAt) return;
        std::optional<long long> id = wholeNumber(cells[idAt]), avatar = wholeNumber(cells[avatarAt]);
        if (id && avatar) rules.m_heroAvatar[*id] = *avatar;
    });
    return rules;
}

bool RoleRules::holdsListedWord(const std::string& name) const {
    for (const std::string& word : m_words)
        if (name.find(word) != std::string::npos) return true;
    return false;
}

bool RoleRules::offersHeadIcon(const Json& heroList, long long headIconId) const {
    for (long long lord : kLordIcons)
        if (headIconId == lord) return true;
    if (!heroList.is_array() && !heroList.is_object()) return false;
    for (const Json& hero : heroList) {
        if (!hero.is_object()) continue;
        const Json& id = hero.value("TemplateId", Json());
        const Json& star = hero.value("Star", Json());
        if (!id.is_number_integer() || !star.is_number() || star.get<double>() < kMinHeadIconStars) continue;
        auto it = m_heroAvatar.find(id.get<long long>());
        if (it != m_heroAvatar.end() && it->second == headIconId) return true;
    }
    return false;
}

}  // namespace kqserver
