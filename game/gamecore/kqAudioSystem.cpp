#include "game/gamecore/kqAudioSystem.hpp"

#include "engine/Audio.hpp"
#include "engine/Director.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "native/kqGameCore.hpp"

kqAudioSystem* g_Audio = nullptr;

kqAudioSystem* createAudioSystem() { return new kqAudioSystem(); }

kqAudioSystem::kqAudioSystem()
    : m_musicMute(kqGameCore::Instance().getConfigValue(CONFIG_KEY_SETTING_MUSICMUTE).value_or("0") == "1"),
      m_soundMute(kqGameCore::Instance().getConfigValue(CONFIG_KEY_SETTING_SOUNDMUTE).value_or("0") == "1") {}

int kqAudioSystem::playSound(const std::string& path, bool loop) {
    if (m_soundMute || path.empty()) return -1;
    const double now = os_timenow();
    auto [it, first] = m_soundPlayTime.try_emplace(path, now);
    if (!first) {
        if (now < it->second + kSoundRepeatSeconds) return -1;
        it->second = now;
    }
    engine::Audio* audio = engine::Director::getInstance()->getAudio();
    return audio ? static_cast<int>(audio->playEffect(path, loop)) : -1;
}

void kqAudioSystem::stopSound(int soundId) {
    if (soundId <= 0) return;
    if (engine::Audio* audio = engine::Director::getInstance()->getAudio()) audio->stopEffect(static_cast<unsigned>(soundId));
}

void kqAudioSystem::setMusicMute(bool flag) {
    m_musicMute = flag;
    if (engine::Audio* audio = engine::Director::getInstance()->getAudio()) audio->setBackgroundMusicVolume(flag ? 0 : 1);
    kqGameCore::Instance().setConfigValue(CONFIG_KEY_SETTING_MUSICMUTE, flag ? "1" : "0");
    kqGameCore::Instance().saveConfig();
}

void kqAudioSystem::setSoundMute(bool flag) {
    m_soundMute = flag;
    if (engine::Audio* audio = engine::Director::getInstance()->getAudio()) audio->setEffectsVolume(flag ? 0 : 1);
    kqGameCore::Instance().setConfigValue(CONFIG_KEY_SETTING_SOUNDMUTE, flag ? "1" : "0");
    kqGameCore::Instance().saveConfig();
}

std::optional<std::string> ESoundTag(int tag) {
    switch (tag) {
        case SOUNDTAG_NOSOUND: return std::string();
        case SOUNDTAG_GUIDE: return std::string("sound/ui_click_guide.mp3");
        case SOUNDTAG_FORMATION: return std::string("sound/ui_click_formation.mp3");
        case SOUNDTAG_ENTERGAME: return std::string("sound/ui_denglu.mp3");
        case SOUNDTAG_STARTFIGHT: return std::string("sound/ui_fight.mp3");
        default: return std::nullopt;
    }
}
