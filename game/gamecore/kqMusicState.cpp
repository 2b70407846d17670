/*
 * Picks the background track for what the player sees now. update gathers the screens, the current
 * track, the battle's kind and the time of day into a Situation, and chooseMusic turns that into a
 * track by fixed rules, the first match winning. An empty result means g_Audio is not called.
 */
#include "game/gamecore/kqMusicState.hpp"

#include "game/gamebase/kqGameStateIds.hpp"
#include "game/gamebase/kqRandomUtil.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"

namespace {

// The tracks that go on while the battle screen shows.
bool isBattleTrack(const std::string& file) {
    return AudioDefine::isFightMusic(file) || file == AudioDefine::BGM_FIGHT_CHEER_WIN ||
           file == AudioDefine::BGM_FIGHT_CHEER_LOSE;
}

}  // namespace

// Works from its arguments alone, so the order of the tests is the priority. With both the win
// window and the battle screen showing, the win track is chosen because balanceWin is tested
// first.
std::optional<std::string> kqMusicState::chooseMusic(const Situation& s, const std::function<int()>& coin) {
    switch (s.screens.gameState) {
        case GameState_Login: return AudioDefine::BGM_LOGIN;
        case GameState_Scene: break;
        default: return std::nullopt;
    }
    const kqMusicScreens& w = s.screens;
    if (w.balanceWin) return AudioDefine::BGM_FIGHT_BALANCE_WIN;
    if (w.balanceLose) return AudioDefine::BGM_FIGHT_BALANCE_LOSE;
    if (w.combat) {
        // This has to come before the coin: update runs every frame, and a new toss each time
        // would keep switching between the two fight tracks.
        if (isBattleTrack(s.currentMusic)) return std::nullopt;
        if (s.eliteLevel) return AudioDefine::BGM_FIGHT_BOSS;
        // Without a coin function the toss counts as 1 and gives BGM_FIGHT_1.
        return (coin ? coin() : 1) == 1 ? AudioDefine::BGM_FIGHT_1 : AudioDefine::BGM_FIGHT_2;
    }
    if (w.warForce || w.embattle) return AudioDefine::BGM_CAMPAIGN;
    // Tested after the map and the pre-battle lineup, so the editor shown together with either
    // still gets the campaign track.
    if (w.formation) return std::nullopt;
    return s.night ? AudioDefine::BGM_CITY_NIGHT : AudioDefine::BGM_CITY_DAY;
}

void kqMusicState::update() {
    if (!g_Audio) return;
    Situation s;
    s.screens = kqScreens::show(kqAskMusicScreens{});
    s.currentMusic = g_Audio->currentMusic();
    s.eliteLevel = g_CombatSystem && g_CombatSystem->combatData && g_CombatSystem->combatData->isEliteLevel();
    s.night = g_Self && g_Self->kSeasonHandler && g_Self->kSeasonHandler->isNight();
    if (std::optional<std::string> track = chooseMusic(s, [] { return kqUtil::random(1, 2); })) g_Audio->playMusic(*track);
}
