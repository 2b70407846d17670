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
    EXPECT_EQ(second > 0, GetParam().plays == 2);
    if (GetParam().plays == 1) EXPECT_EQ(second, -1);
    EXPECT_EQ(effectsPlayed().size(), static_cast<size_t>(GetParam().plays));
}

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
    EXPECT_GT(audio->playSound(AudioDefine::UI_CLICK), 0);
}

TEST_F(AudioSystemTest, AnEmptyNameOrTheStoredSoundMutePlaysNothing) {
    {
        auto audio = std::make_unique<kqAudioSystem>();
        EXPECT_EQ(audio->playSound(""), -1);
    }
    kqGameCore::Instance().setConfigValue(CONFIG_KEY_SETTING_SOUNDMUTE, "1");
    {
        auto muted = std::make_unique<kqAudioSystem>();
        EXPECT_EQ(muted->playSound(AudioDefine::UI_CLICK), -1);
    }
    kqGameCore::Instance().setConfigValue(CONFIG_KEY_SETTING_SOUNDMUTE, "yes");  // only 1 mutes
    {
        auto audio = std::make_unique<kqAudioSystem>();
        EXPECT_GT(audio->playSound(AudioDefine::UI_CLICK), 0);
    }
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{AudioDefine::UI_CLICK});
}

TEST_F(AudioSystemTest, AMissingFileIsLoggedAndPlaysNothing) {
    auto audio = std::make_unique<kqAudioSystem>();
    EXPECT_LE(audio->playSound("sound/no_such_sound.mp3"), 0);
    EXPECT_TRUE(h.logged("Audio: no sound file sound/no_such_sound.mp3"));
    EXPECT_TRUE(engine::Director::getInstance()->getAudio()->activeEffects().empty());
}

}  // namespace
