/*
 * Checks the sound service by what it reports and not by ear: tests ask for effects and music,
 * then read back ids, the list of events, the active effects and the log. Ids count up from 1, and
 * 0 means that nothing was played. A request that fails leaves no event and uses up no id. The
 * last test alone opens the mixer; the others need no sound device.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Audio.hpp"
#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;
using Kind = Audio::Event::Kind;

namespace {

// The fixture folder holds audio/sound/click.wav, audio/music/theme.wav and a file that is
// not a sound, audio/sound/bad.wav.
struct AudioTest : ::testing::Test {
    engine::testing::Harness h;
    // Not owned here: the Audio belongs to the director, and this pointer is dead once the
    // director is destroyed.
    Audio* audio = Audio::getInstance();
    AudioTest() { Director::getInstance()->getFileUtils()->addResourceRoot(KQ_TEST_FIXTURES "/engine"); }
};

TEST_F(AudioTest, TheDirectorOwnsOneAudioMadeAfreshWithIt) {
    EXPECT_EQ(audio, Director::getInstance()->getAudio());
    // Gives the old Audio an event and the id 1, so that an empty list and a first id of 1 later
    // prove that the new one starts afresh.
    audio->playEffect("sound/click.wav");
    Director::destroyInstance();
    // The new director comes with file utilities of its own, so the resource folder has to be set
    // again before a file can be found.
    Director::getInstance()->getFileUtils()->setResourceRoots({KQ_TEST_FIXTURES "/engine"});
    Audio* fresh = Audio::getInstance();
    EXPECT_TRUE(fresh->events().empty());
    EXPECT_EQ(fresh->playEffect("sound/click.wav"), 1u);
}

TEST_F(AudioTest, EffectsGetIdsFromOneAndEveryRequestIsRecorded) {
    unsigned a = audio->playEffect("sound/click.wav");
    unsigned b = audio->playEffect("sound/click.wav", true);
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(audio->activeEffects(), (std::vector<unsigned>{1, 2}));
    audio->stopEffect(b);
    EXPECT_EQ(audio->activeEffects(), (std::vector<unsigned>{1}));
    audio->stopAllEffects();
    EXPECT_TRUE(audio->activeEffects().empty());

    const auto& ev = audio->events();
    // An ASSERT, because the lines below index the list and must not run on a shorter one. The
    // four events are two plays, one stop and one stop of all.
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].kind, Kind::PlayEffect);
    EXPECT_EQ(ev[0].file, "sound/click.wav");
    EXPECT_FALSE(ev[0].loop);
    EXPECT_EQ(ev[0].id, 1u);
    EXPECT_TRUE(ev[1].loop);
    EXPECT_EQ(ev[2].kind, Kind::StopEffect);
    EXPECT_EQ(ev[2].id, 2u);
    EXPECT_EQ(ev[3].kind, Kind::StopAllEffects);
}

TEST_F(AudioTest, AMissingOrUnsafeFilePlaysNothing) {
    // One file that is missing, an empty name, a path that climbs out of the folder and an
    // absolute path. The last exists on a Unix system, so it must be refused for where it lies.
    for (const char* file : {"sound/none.mp3", "", "../secret.wav", "/etc/passwd"}) {
        EXPECT_EQ(audio->playEffect(file), 0u) << file;
    }
    EXPECT_TRUE(h.logged("Audio: no sound file sound/none.mp3"));
    audio->playBackgroundMusic("music/none.mp3");
    EXPECT_TRUE(h.logged("Audio: no music file music/none.mp3"));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->events().empty());
    // The next real effect still gets the first id.
    EXPECT_EQ(audio->playEffect("sound/click.wav"), 1u);
}

TEST_F(AudioTest, FilesAreFoundUnderTheAudioFolderThenAsGiven) {
    auto p = audio->resolve("sound/click.wav");
    ASSERT_TRUE(p);
    EXPECT_NE(p->find("/audio/sound/click.wav"), std::string::npos);
    EXPECT_TRUE(audio->resolve("audio/sound/click.wav"));
    // The file is there one folder down, but no search of subfolders takes place.
    EXPECT_FALSE(audio->resolve("click.wav"));
}

TEST_F(AudioTest, MusicPlaysPausesResumesAndStops) {
    audio->playBackgroundMusic("music/theme.wav", false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getBackgroundMusicFile(), "music/theme.wav");
    audio->pauseBackgroundMusic();
    // Paused counts as not playing, though the track is kept and can be resumed.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    const auto& ev = audio->events();
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].kind, Kind::PlayMusic);
    EXPECT_FALSE(ev[0].loop);
    EXPECT_EQ(ev[1].kind, Kind::PauseMusic);
    EXPECT_EQ(ev[2].kind, Kind::ResumeMusic);
    EXPECT_EQ(ev[3].kind, Kind::StopMusic);

    // Asking for a missing track stops the one that played.
    audio->playBackgroundMusic("music/theme.wav");
    // No loop argument was given this time: music loops by default, while the effect played
    // without one earlier does not.
    EXPECT_TRUE(audio->events().back().loop);
    audio->playBackgroundMusic("music/none.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioTest, VolumesAreClamped) {
    struct Case {
        float set, got;
    };
    // 1.5 is cut to 1, -0.2 is raised to 0, and 0.8 lies in range and stays.
    for (Case c : {Case{1.5f, 1}, Case{-0.2f, 0}, Case{0.8f, 0.8f}}) {
        audio->setBackgroundMusicVolume(c.set);
        audio->setEffectsVolume(c.set);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.got);
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.got);
    }
}

TEST_F(AudioTest, TheRecordKeepsTheLatestRequestsOnly) {
    // Ten requests more than the record holds. The ids go on counting past what is dropped, so the
    // newest has id kMaxEvents + 10, while the size has only an upper limit to respect.
    for (size_t i = 0; i < Audio::kMaxEvents + 10; ++i) audio->playEffect("sound/click.wav");
    EXPECT_LE(audio->events().size(), Audio::kMaxEvents);
    EXPECT_EQ(audio->events().back().id, Audio::kMaxEvents + 10);
}

// SDL's dummy driver lets the mixer open without a sound card (and makes no noise).
TEST_F(AudioTest, TheMixerPlaysRealFiles) {
    // Must come before useMixer opens the device. The last argument, 0, leaves a driver already
    // chosen in the environment as it is.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_TRUE(audio->useMixer());
    EXPECT_TRUE(audio->isUsingMixer());
    unsigned id = audio->playEffect("sound/click.wav", true);
    EXPECT_EQ(id, 1u);
    EXPECT_EQ(audio->activeEffects(), std::vector<unsigned>{id});
    audio->stopEffect(id);
    EXPECT_TRUE(audio->activeEffects().empty());

    // This file is found but cannot be read as a sound, so it fails later than a missing one, with
    // the same result: 0 and no event, as the count at the end confirms.
    EXPECT_EQ(audio->playEffect("sound/bad.wav"), 0u);
    EXPECT_TRUE(h.logged("cannot read the sound"));

    audio->playBackgroundMusic("music/theme.wav");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->events().size(), 4u);  // play, stop, music play, music stop
}

}  // namespace
