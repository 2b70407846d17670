#pragma once
// What the stand-in checks of the role's own requests, from the game's shipped data (the
// source tree's config/): a name holds no word of the sensitive-word list, a rename costs the
// common settings' change_name_diamond, and a head icon is one the role offers (a lord icon or
// the avatar of one of its heroes of 3 stars or more).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "server/kqServerFormat.hpp"

namespace kqserver {

// Role and legion names: 1 to 12 characters (UTF-8 sequences), no control characters.
bool acceptableName(const std::string& name);

class RoleRules {
public:
    // The source tree's data, read once; a file that cannot be read leaves its rule empty
    // (no words, no price, no hero avatars).
    static const RoleRules& shipped();
    // From the texts of config/sensitive.json, config/game_common.json and config/hero.csv.
    static RoleRules fromTexts(std::string_view sensitiveWords, std::string_view commonSettings,
                               std::string_view heroTable);

    // The name holds a listed word as a run of bytes.
    bool holdsListedWord(const std::string& name) const;
    int renameDiamonds() const { return m_renameDiamonds; }
    // A lord icon, or the avatar of a hero of `heroList` (HeroDataList) with 3 stars or more.
    bool offersHeadIcon(const Json& heroList, long long headIconId) const;

private:
    std::vector<std::string> m_words;
    int m_renameDiamonds = 0;
    std::map<long long, long long> m_heroAvatar;  // hero template -> avatar id
};

}  // namespace kqserver
