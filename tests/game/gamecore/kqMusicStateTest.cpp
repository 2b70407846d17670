// The music chooser: the track of each game state and set of showing windows.
#include "game/gamecore/kqMusicState.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.hpp"
#include "game/gamebase/kqGameStateIds.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace {

namespace A = AudioDefine;

// Which windows show.
enum Wnd : unsigned { None = 0, Win = 1, Lose = 2, Combat = 4, WarForce = 8, Embattle = 16, Formation = 32 };

// Turns the bit set into the separate flags the chooser reads; a window whose bit is not set
// counts as hidden.
kqMusicScreens screensOf(int state, unsigned wnds) {
    kqMusicScreens s;
    s.gameState = state;
    s.balanceWin = wnds & Win;
    s.balanceLose = wnds & Lose;
    s.combat = wnds & Combat;
    s.warForce = wnds & WarForce;
    s.embattle = wnds & Embattle;
    s.formation = wnds & Formation;
    return s;
}

// One situation and the track it must lead to. The name becomes the test's suffix, so it has to be
// unique and free of blanks.
struct ChoiceCase {
    const char* name;
    int state;
    unsigned wnds;
    const char* current;  // the file of the track that plays
    bool elite, night;
    // What the draw between the two ordinary fight tracks returns: 1 takes BGM_FIGHT_1, 2 takes
    // BGM_FIGHT_2.
    int coin;
    const char* chosen;  // nullptr: the track goes on
};

class MusicChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

// Calls the chooser directly, without audio or screens, so a failure here lies in the rules and
// not in how the state is gathered.
TEST_P(MusicChoiceTest, TheFirstRuleThatAppliesChooses) {
    const ChoiceCase& c = GetParam();
    kqMusicState::Situation s{screensOf(c.state, c.wnds), c.current, c.elite, c.night};
    int draws = 0;
    // The draw is passed in, which makes the choice repeatable and lets the test count how often
    // it is asked for.
    const std::optional<std::string> chosen = kqMusicState::chooseMusic(s, [&] {
        ++draws;
        return c.coin;
    });
    // An empty optional means that no track is to be started, which differs from choosing the
    // current one again. The names are compared as strings, not as pointers.
    EXPECT_EQ(chosen, c.chosen ? std::optional<std::string>(c.chosen) : std::nullopt);
    // A second draw within one choice could contradict the first, so one is the limit in every
    // situation.
    EXPECT_LE(draws, 1);
}

// The rows also fix the order of the rules. A win window beats a lose window, and both beat the
// battle behind them. In battle, a fight or cheer track that already plays goes on, even on an
// elite level; only otherwise does elite take the boss track ahead of the draw. The login state
// ignores a combat window. The formation window alone changes nothing, so the day track stays even
// at night, while together with embattle it gives the campaign track.
INSTANTIATE_TEST_SUITE_P(
    Situations, MusicChoiceTest,
    ::testing::Values(
        ChoiceCase{"noState", GameState_Invalid, None, "", false, false, 1, nullptr},
        ChoiceCase{"logo", GameState_Logo, None, "", false, false, 1, nullptr},
        ChoiceCase{"login", GameState_Login, Combat, "", false, false, 1, A::BGM_LOGIN},
        ChoiceCase{"cityByDay", GameState_Scene, None, A::BGM_LOGIN, false, false, 1, A::BGM_CITY_DAY},
        ChoiceCase{"cityAtNight", GameState_Scene, None, A::BGM_CITY_DAY, false, true, 1, A::BGM_CITY_NIGHT},
        ChoiceCase{"fightTrackOne", GameState_Scene, Combat, A::BGM_CAMPAIGN, false, false, 1, A::BGM_FIGHT_1},
        ChoiceCase{"fightTrackTwo", GameState_Scene, Combat, A::BGM_CITY_DAY, false, false, 2, A::BGM_FIGHT_2},
        ChoiceCase{"eliteLevel", GameState_Scene, Combat, A::BGM_CAMPAIGN, true, false, 1, A::BGM_FIGHT_BOSS},
        ChoiceCase{"fightGoesOn", GameState_Scene, Combat, A::BGM_FIGHT_2, true, false, 1, nullptr},
        ChoiceCase{"cheerGoesOn", GameState_Scene, Combat, A::BGM_FIGHT_CHEER_WIN, false, false, 1, nullptr},
        ChoiceCase{"loseCheerGoesOn", GameState_Scene, Combat, A::BGM_FIGHT_CHEER_LOSE, false, false, 1, nullptr},
        // The login track is the boss fight file: a battle that shows while it plays keeps it.
        ChoiceCase{"loginTrackInBattle", GameState_Scene, Combat, A::BGM_LOGIN, false, false, 1, nullptr},
        ChoiceCase{"winOverBattle", GameState_Scene, Win | Combat, A::BGM_FIGHT_CHEER_WIN, false, false, 1,
                   A::BGM_FIGHT_BALANCE_WIN},
        ChoiceCase{"loseOverBattle", GameState_Scene, Lose | Combat, A::BGM_FIGHT_CHEER_LOSE, false, false, 1,
                   A::BGM_FIGHT_BALANCE_LOSE},
        ChoiceCase{"winBeforeLose", GameState_Scene, Win | Lose, "", false, false, 1, A::BGM_FIGHT_BALANCE_WIN},
        ChoiceCase{"forceMap", GameState_Scene, WarForce, A::BGM_CITY_DAY, false, false, 1, A::BGM_CAMPAIGN},
        ChoiceCase{"embattle", GameState_Scene, Embattle | Formation, A::BGM_CITY_DAY, false, false, 1, A::BGM_CAMPAIGN},
        ChoiceCase{"editorKeepsTheCity", GameState_Scene, Formation, A::BGM_CITY_DAY, false, true, 1, nullptr},
        ChoiceCase{"unknownState", 7, None, "", false, false, 1, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Screens set by the test.
struct SetScreens {
    // Nothing else shows.
    kqScreens::Quiet quiet;
    // Read anew at each question, so a test changes what shows just by assigning here.
    kqMusicScreens screens;
    // The lambda keeps a pointer to this object, which therefore must not be copied or moved while
    // the answer is registered.
    kqScreens::Scoped<kqAskMusicScreens> answer{[this](const kqAskMusicScreens&) { return screens; }};
};

// Runs the real chooser against the audio system and reads the result from the engine's event log.
class MusicStateTest : public gametest::GameTest {
protected:
    MusicStateTest() {
        g_Audio = createAudioSystem();
        g_MusicState = kqMusicState::create();
    }
    ~MusicStateTest() override {
        // The global is cleared as well, so that nothing after this test reaches the deleted
        // object.
        delete g_MusicState;
        g_MusicState = nullptr;
    }
    // The files of all music starts so far, oldest first. Starts the test makes itself through
    // g_Audio count too, and a track that merely goes on adds nothing.
    std::vector<std::string> started() const {
        std::vector<std::string> out;
        for (const engine::Audio::Event& e : director()->getAudio()->events())
            if (e.kind == engine::Audio::Event::Kind::PlayMusic) out.push_back(e.file);
        return out;
    }
    // Several updates with unchanged screens: a chooser that restarted its track each frame would
    // show up as extra entries in started().
    void frames(int state, unsigned wnds, int n = 3) {
        ui.screens = screensOf(state, wnds);
        for (int i = 0; i < n; ++i) g_MusicState->update();
    }
    // As a member it is set up before the constructor's body creates the music state, and it is
    // taken down only after the destructor's body has deleted that state.
    SetScreens ui;
};

TEST_F(MusicStateTest, TheMusicChangesOnlyWhenTheSituationDoes) {
    frames(GameState_Logo, None);
    EXPECT_TRUE(started().empty());
    frames(GameState_Login, None);
    EXPECT_FLOAT_EQ(director()->getAudio()->getBackgroundMusicVolume(), 0.8f);
    frames(GameState_Scene, None);
    frames(GameState_Scene, Combat, 30);  // a battle of many waves
    const std::vector<std::string> tracks = started();
    // One start for each of login, city and battle; the 30 battle frames add no second one.
    ASSERT_EQ(tracks.size(), 3u);
    EXPECT_EQ(tracks[0], A::BGM_LOGIN);
    EXPECT_EQ(tracks[1], A::BGM_CITY_DAY);
    // The draw is not controlled here, so either fight track is right.
    EXPECT_TRUE(tracks[2] == A::BGM_FIGHT_1 || tracks[2] == A::BGM_FIGHT_2) << tracks[2];

    // The battle's end cheers, and the campaign's win window then plays its track.
    g_Audio->playMusic(A::BGM_FIGHT_CHEER_WIN);
    frames(GameState_Scene, Combat);
    EXPECT_EQ(g_Audio->currentMusic(), A::BGM_FIGHT_CHEER_WIN);
    frames(GameState_Scene, Combat | Win);
    EXPECT_EQ(g_Audio->currentMusic(), A::BGM_FIGHT_BALANCE_WIN);
    // The three from before, the cheer started by the test, and the win track.
    EXPECT_EQ(started().size(), 5u);
}

// The event log belongs to the director's audio, so it can still be read once g_Audio is gone. The
// login state would otherwise start a track, as the test above shows.
TEST_F(MusicStateTest, NothingPlaysWithoutTheAudioObject) {
    delete g_Audio;
    g_Audio = nullptr;
    frames(GameState_Login, None);
    EXPECT_TRUE(started().empty());
}

}  // namespace
