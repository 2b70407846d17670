#pragma once
// A player object (PlayerTest) with screens that record what the model shows or asks: bubbles,
// broadcasts, the system-notice ticker, the friend, mail and legion windows opened, and whether the chat
// and story windows show (as a test says).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/legion/kqLegionScreens.hpp"
#include "game/gamecore/social/kqSocialScreens.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace socialtest {

using Json = nlohmann::ordered_json;

struct RecordingScreens {
    // Nothing else shows.
    kqScreens::Quiet quiet;
    std::vector<std::string> bubbles;
    std::vector<Json> broadcasts;
    int tickerStarts = 0;
    std::function<std::optional<Json>()> noticeSource;
    // The windows opened, by name: "Friend", "Mail", "LegionBattleSign" ...
    std::vector<std::string> opened;
    bool chatShows = false;
    bool plotShows = false;

    kqScreens::Scoped<kqBubbleInfo> bubble{[this](const kqBubbleInfo& r) { bubbles.push_back(r.text); }};
    kqScreens::Scoped<kqBubbleBroadcast> broadcast{[this](const kqBubbleBroadcast& r) { broadcasts.push_back(r.record); }};
    kqScreens::Scoped<kqBubbleSystemNotice> ticker{[this](const kqBubbleSystemNotice& r) {
        ++tickerStarts;
        noticeSource = r.source;
    }};
    kqScreens::Scoped<kqShowFriend> friendWnd{[this](const kqShowFriend&) { opened.push_back("Friend"); }};
    kqScreens::Scoped<kqShowMail> mailWnd{[this](const kqShowMail&) { opened.push_back("Mail"); }};
    kqScreens::Scoped<kqShowLegionBattleSign> legionSign{
        [this](const kqShowLegionBattleSign&) { opened.push_back("LegionBattleSign"); }};
    kqScreens::Scoped<kqShowLegionBattleFight> legionFight{
        [this](const kqShowLegionBattleFight&) { opened.push_back("LegionBattleFight"); }};
    kqScreens::Scoped<kqShowLegionBoss> legionBoss{[this](const kqShowLegionBoss&) { opened.push_back("LegionBoss"); }};
    kqScreens::Scoped<kqIsChatShowing> chat{[this](const kqIsChatShowing&) { return chatShows; }};
    kqScreens::Scoped<kqIsGuidePlotShowing> plot{[this](const kqIsGuidePlotShowing&) { return plotShows; }};
};

class SocialTest : public playertest::PlayerTest {
protected:
    RecordingScreens ui;
};

}  // namespace socialtest
