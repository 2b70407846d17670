/*
 * Drives kqAudioSystem and judges it by what reaches the engine: the event list and live state of
 * the Audio object owned by Director, and the settings and log lines left behind. Sound tests
 * count PlayEffect events and check returned ids, where a started sound gives a positive id and a
 * refused one -1. Music tests compare PlayMusic events, so a repeated request that starts nothing
 * is visible. Time moves only through h.stepSeconds, which lets the repeat guard be tested
 * exactly. Stored mute settings must be written before createAudioSystem() runs, because they take
 * effect as the system is created.
 */
#include "game/gamecore/kqAudioSystem.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace {

using AudioSystemTest = gametest::GameTest;

// The files the engine was asked to play, in order.
std::vector<std::string> effectsPlayed() {
    std::vector<std::string> out;
    for (const engine::Audio::Event& e : engine::Director::getInstance()->getAudio()->events())
        if (e.kind == engine::Audio::Event::Kind::PlayEffect) out.push_back(e.file);
    return out;
}

// The count covers both requests together: 1 means that only the first one started, 2 that the
// second one did as well.
struct RepeatCase {
    double gap;  // seconds between two requests for one file
    int plays;
};

class SoundRepeatTest : public AudioSystemTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(SoundRepeatTest, ASecondRequestForOneFileSoonerThanAFifthOfASecondPlaysNothing) {
    auto audio = std::make_unique<kqAudioSystem>();
    const int first = audio->playSound(AudioDefine::UI_CLICK);
    EXPECT_GT(first, 0);
    h.stepSeconds(GetParam().gap);
    const int second = audio->playSound(AudioDefine::UI_CLICK);
    // A positive id and a second PlayEffect event must go together, so the id is checked here and
    // the event count at the end.
    EXPECT_EQ(second > 0, GetParam().plays == 2);
    if (GetParam().plays == 1) {
        EXPECT_EQ(second, -1);
    }
    EXPECT_EQ(effectsPlayed().size(), static_cast<size_t>(GetParam().plays));
}

// The gaps lie on both sides of 0.2 s: 0.0 and 0.1 are refused, 0.3 and 1.0 play. The exact limit
// is not among them, which keeps the cases clear of rounding in the clock.
INSTANTIATE_TEST_SUITE_P(Gaps, SoundRepeatTest,
                         ::testing::Values(RepeatCase{0.0, 1}, RepeatCase{0.1, 1}, RepeatCase{0.3, 2}, RepeatCase{1.0, 2}));

TEST_F(AudioSystemTest, TheGuardIsPerFileAndARefusedRequestDoesNotMoveIt) {
    auto audio = std::make_unique<kqAudioSystem>();
    EXPECT_GT(audio->playSound(AudioDefine::UI_CLICK), 0);
    EXPECT_GT(audio->playSound("sound/ui_denglu.mp3"), 0) << "another file plays at once";
    // Two names of one file are one sound.
    EXPECT_GT(audio->playSound(AudioDefine::UI_EQUIP_UPGRADE), 0);
    EXPECT_EQ(audio->playSound(AudioDefine::UI_BUILDING_UPGRADE_FINISH), -1);
    h.stepSeconds(0.1);
    EXPECT_EQ(audio->playSound(AudioDefine::UI_CLICK), -1);
    h.stepSeconds(0.15);  // 0.25 s after the first start, 0.15 s after the refused one
    // Had the refused request at 0.1 s restarted the wait, only 0.15 s would have passed here,
    // less than 0.2, and this call would return -1. Measured from the first start it is 0.25 s, so
    // the sound plays.
    EXPECT_GT(audio->playSound(AudioDefine::UI_CLICK), 0);
}

TEST_F(AudioSystemTest, AnEmptyNameOrTheStoredSoundMutePlaysNothing) {
    {
        auto audio = std::make_unique<kqAudioSystem>();
        EXPECT_EQ(audio->playSound(""), -1);
    }
    // The setting has to be stored before the next system is created, since that system is
    // expected to be mute from its first request.
    kqGameCore::Instance().setConfigValue(CONFIG_KEY_SETTING_SOUNDMUTE, "1");
    {
        std::unique_ptr<kqAudioSystem> muted(createAudioSystem());
        EXPECT_EQ(muted->playSound(AudioDefine::UI_CLICK), -1);
    }
    kqGameCore::Instance().setConfigValue(CONFIG_KEY_SETTING_SOUNDMUTE, "yes");  // only 1 mutes
    {
        std::unique_ptr<kqAudioSystem> audio(createAudioSystem());
        EXPECT_GT(audio->playSound(AudioDefine::UI_CLICK), 0);
    }
    // The engine's list outlives the three systems, so one entry proves that neither the empty
    // name nor the muted request got as far as the engine.
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{AudioDefine::UI_CLICK});
}

TEST_F(AudioSystemTest, AMissingFileIsLoggedAndPlaysNothing) {
    auto audio = std::make_unique<kqAudioSystem>();
    // Zero and negative results both pass, because the engine's own failure value is not fixed
    // here; only a positive id would claim a playing sound.
    EXPECT_LE(audio->playSound("sound/no_such_sound.mp3"), 0);
    EXPECT_TRUE(h.logged("Audio: no sound file sound/no_such_sound.mp3"));
    EXPECT_TRUE(engine::Director::getInstance()->getAudio()->activeEffects().empty());
}

// ---- music ---------------------------------------------------------------------------------

engine::Audio* engineAudio() { return engine::Director::getInstance()->getAudio(); }

// The tracks the engine was asked to start, with their loop choice.
std::vector<std::pair<std::string, bool>> tracksStarted() {
    std::vector<std::pair<std::string, bool>> out;
    for (const engine::Audio::Event& e : engineAudio()->events())
        if (e.kind == engine::Audio::Event::Kind::PlayMusic) out.push_back({e.file, e.loop});
    return out;
}

struct TrackCase {
    // Becomes the suffix of the test's name through the lambda given to the suite, so it must be
    // unique and hold only letters, digits or underscores.
    const char* name;
    const char* file;
    bool loop;
    // The volume the engine reports once the track has started, with music not muted.
    float volume;
};

class TrackTest : public AudioSystemTest, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(TrackTest, ATrackStartsOnceWithItsLoopAndVolume) {
    const TrackCase& c = GetParam();
    std::unique_ptr<kqAudioSystem> audio(createAudioSystem());
    audio->playMusic(c.file);
    // The same file is asked for again while it is current. It must add no PlayMusic event, which
    // is why the expected list below holds a single entry.
    audio->playMusic(c.file);
    EXPECT_EQ(tracksStarted(), (std::vector<std::pair<std::string, bool>>{{c.file, c.loop}}));
    EXPECT_FLOAT_EQ(engineAudio()->getBackgroundMusicVolume(), c.volume);
    EXPECT_EQ(audio->currentMusic(), c.file);
    EXPECT_TRUE(h.logged(std::string("kqAudioSystem:playMusic: ") + c.file));
}

// Three groups show in the table: the login and fight tracks loop at 0.8, the city and campaign
// tracks loop at 1.0, and the four win or lose tracks play once at 1.0. A new track needs its own
// row, as its name alone does not settle the group.
INSTANTIATE_TEST_SUITE_P(
    Table, TrackTest,
    ::testing::Values(TrackCase{"login", AudioDefine::BGM_LOGIN, true, 0.8f},  // the boss fight file
                      TrackCase{"fight1", AudioDefine::BGM_FIGHT_1, true, 0.8f},
                      TrackCase{"fight2", AudioDefine::BGM_FIGHT_2, true, 0.8f},
                      TrackCase{"city", AudioDefine::BGM_CITY_DAY, true, 1.0f},
                      TrackCase{"campaign", AudioDefine::BGM_CAMPAIGN, true, 1.0f},
                      TrackCase{"cheerWin", AudioDefine::BGM_FIGHT_CHEER_WIN, false, 1.0f},
                      TrackCase{"cheerLose", AudioDefine::BGM_FIGHT_CHEER_LOSE, false, 1.0f},
                      TrackCase{"balanceWin", AudioDefine::BGM_FIGHT_BALANCE_WIN, false, 1.0f},
                      TrackCase{"balanceLose", AudioDefine::BGM_FIGHT_BALANCE_LOSE, false, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSystemTest, DayAndNightShareOneTrackThatDoesNotRestart) {
    std::unique_ptr<kqAudioSystem> audio(createAudioSystem());
    audio->playMusic(AudioDefine::BGM_CITY_DAY);
    // Both constants must lead to the same file, so this counts as a repeat of the current track
    // and the engine sees one start.
    audio->playMusic(AudioDefine::BGM_CITY_NIGHT);
    EXPECT_EQ(tracksStarted().size(), 1u);
    audio->stopMusic();
    // Stopping also forgets the current name. If it stayed, the next request for the file would be
    // taken for a repeat and the music would remain silent.
    EXPECT_EQ(audio->currentMusic(), "");
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->playMusic(AudioDefine::BGM_CITY_NIGHT);
    EXPECT_EQ(tracksStarted().size(), 2u) << "after a stop the track starts again";
    EXPECT_TRUE(audio->isMusicPlaying());
}

TEST_F(AudioSystemTest, MutingSilencesTheTrackAndUnmutingGivesItsVolumeBack) {
    std::unique_ptr<kqAudioSystem> audio(createAudioSystem());
    audio->playMusic(AudioDefine::BGM_LOGIN);
    // Muting works through the volume and leaves the track running, so unmuting needs no new start
    // and the music is not thrown back to its beginning.
    audio->setMusicMute(true);
    EXPECT_FLOAT_EQ(engineAudio()->getBackgroundMusicVolume(), 0);
    EXPECT_TRUE(audio->isMusicPlaying()) << "a muted track plays on";
    EXPECT_EQ(kqGameCore::Instance().getConfigValue(CONFIG_KEY_SETTING_MUSICMUTE), "1");
    EXPECT_TRUE(h.logged("kqAudioSystem:setMusicMute true"));
    audio->setMusicMute(false);
    EXPECT_FLOAT_EQ(engineAudio()->getBackgroundMusicVolume(), 0.8f) << "the login track is the boss fight file";
    // A repeat after unmuting must neither start the track again nor disturb the restored 0.8.
    audio->playMusic(AudioDefine::BGM_LOGIN);
    EXPECT_FLOAT_EQ(engineAudio()->getBackgroundMusicVolume(), 0.8f);
    EXPECT_EQ(tracksStarted().size(), 1u);
    // The track changes from one at 0.8 to one at 1.0 before the next mute. Unmuting must then
    // give 1, the volume of the track now current and not that of the earlier one.
    audio->playMusic(AudioDefine::BGM_CITY_DAY);
    audio->setMusicMute(true);
    audio->setMusicMute(false);
    EXPECT_FLOAT_EQ(engineAudio()->getBackgroundMusicVolume(), 1);
    EXPECT_EQ(kqGameCore::Instance().getConfigValue(CONFIG_KEY_SETTING_MUSICMUTE), "0");
}

TEST_F(AudioSystemTest, AMutedStartUpStartsEveryTrackSilent) {
    kqGameCore::Instance().setConfigValue(CONFIG_KEY_SETTING_MUSICMUTE, "1");
    std::unique_ptr<kqAudioSystem> audio(createAudioSystem());
    EXPECT_TRUE(audio->isMusicMute());
    // The track starts at volume 0, yet its own 0.8 must be worked out or remembered, because
    // unmuting below brings it up without another playMusic call.
    audio->playMusic(AudioDefine::BGM_FIGHT_1);
    EXPECT_FLOAT_EQ(engineAudio()->getBackgroundMusicVolume(), 0);
    audio->setMusicMute(false);
    EXPECT_FLOAT_EQ(engineAudio()->getBackgroundMusicVolume(), 0.8f);
}

TEST_F(AudioSystemTest, AStoredValueOtherThanOneReadsAsNotMutedAndIsWrittenBackAsZero) {
    kqGameCore::Instance().setConfigValue(CONFIG_KEY_SETTING_MUSICMUTE, "true");
    std::unique_ptr<kqAudioSystem> audio(createAudioSystem());
    EXPECT_FALSE(audio->isMusicMute());
    EXPECT_FALSE(audio->isSoundMute());
    // Creating the system rewrites the setting, so "true" is replaced by "0" although no mute call
    // was made.
    EXPECT_EQ(kqGameCore::Instance().getConfigValue(CONFIG_KEY_SETTING_MUSICMUTE), "0");
    EXPECT_EQ(kqGameCore::Instance().getConfigValue(CONFIG_KEY_SETTING_SOUNDMUTE), "0") << "none stored: written as 0";
}

TEST_F(AudioSystemTest, MutingTheSoundsStopsThoseThatPlay) {
    std::unique_ptr<kqAudioSystem> audio(createAudioSystem());
    const int run = audio->playSound("sound/ui_denglu.mp3", true);
    EXPECT_GT(run, 0);
    audio->setSoundMute(true);
    EXPECT_TRUE(engineAudio()->activeEffects().empty());
    EXPECT_EQ(audio->playSound(AudioDefine::UI_CLICK), -1);
    EXPECT_EQ(kqGameCore::Instance().getConfigValue(CONFIG_KEY_SETTING_SOUNDMUTE), "1");
    audio->setSoundMute(false);
    // No time has passed since the muted request for this same file. It plays because a request
    // refused by the mute does not count as a start for the repeat guard.
    EXPECT_GT(audio->playSound(AudioDefine::UI_CLICK), 0);
    EXPECT_TRUE(h.logged("kqAudioSystem:setSoundMute false"));
}

TEST_F(AudioSystemTest, VolumesAreClampedToZeroToOne) {
    std::unique_ptr<kqAudioSystem> audio(createAudioSystem());
    // Pairs of the volume asked for and the one kept: one above the range, one below it and one
    // inside, which must pass through unchanged.
    const std::pair<double, double> cases[] = {{1.5, 1}, {-0.2, 0}, {0.4, 0.4}};
    for (const auto& [asked, kept] : cases) {
        audio->setMusicVolume(asked);
        EXPECT_NEAR(audio->getMusicVolume(), kept, 1e-6) << asked;
        audio->setSoundVolume(asked);
        EXPECT_NEAR(audio->getSoundVolume(), kept, 1e-6) << asked;
    }
}

TEST(AudioDefineTest, ElevenTracksAndEighteenSounds) {
    int tracks = 0, sounds = 0;
    for (const AudioDefine::Entry& e : AudioDefine::all()) {
        const std::string name = e.name;
        // rfind with position 0 matches only at the start of the name, and the comparison adds 1
        // or 0 to the count.
        tracks += name.rfind("BGM_", 0) == 0;
        sounds += name.rfind("UI_", 0) == 0;
    }
    EXPECT_EQ(tracks, 11);
    EXPECT_EQ(sounds, 18);
    // The login track shares the boss fight file and so counts as fight music, in line with its
    // 0.8 in the table. The cheer track has FIGHT in its name but does not count, in line with its
    // 1.0.
    EXPECT_TRUE(AudioDefine::isFightMusic(AudioDefine::BGM_LOGIN));
    EXPECT_FALSE(AudioDefine::isFightMusic(AudioDefine::BGM_FIGHT_CHEER_WIN));
}

}  // namespace
