/*
 * Plays one background track and short sounds through the engine's audio, and keeps the mute
 * settings in the configuration store. The engine audio is looked up anew for each call; when
 * there is none, the object still updates its own state and simply plays nothing. Tracks and
 * sounds are told apart by file path, so the current-track check, the fight volume and the repeat
 * limit all work per file and not per name. Muting music is done through its volume, while muted
 * sounds are never started.
 */
#include "game/gamecore/kqAudioSystem.hpp"

#include <algorithm>

#include "engine/Audio.hpp"
#include "engine/Director.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "native/kqGameCore.hpp"

// Starts null. createAudioSystem returns its object without storing it here, which leaves the
// assignment to the caller.
kqAudioSystem* g_Audio = nullptr;

namespace {

// Null when there is no director, so each caller tests the result before using it.
engine::Audio* engineAudio() {
    engine::Director* director = engine::Director::getInstance();
    return director ? director->getAudio() : nullptr;
}

// Only the exact text "1" means muted; a key that was never stored reads as "0".
bool storedMute(const char* key) { return kqGameCore::Instance().getConfigValue(key).value_or("0") == "1"; }

// Saves at once, so the setting does not depend on a later save.
void storeMute(const char* key, bool flag) {
    kqGameCore::Instance().setConfigValue(key, flag ? "1" : "0");
    kqGameCore::Instance().saveConfig();
}

double clampVolume(double v) { return std::clamp(v, 0.0, 1.0); }

// The cheers and the result tracks play once; every other track loops.
bool playsOnce(const std::string& file) {
    return file == AudioDefine::BGM_FIGHT_CHEER_WIN || file == AudioDefine::BGM_FIGHT_CHEER_LOSE ||
           file == AudioDefine::BGM_FIGHT_BALANCE_WIN || file == AudioDefine::BGM_FIGHT_BALANCE_LOSE;
}

}  // namespace

kqAudioSystem* createAudioSystem() {
    auto* audio = new kqAudioSystem();
    audio->init();
    return audio;
}

void kqAudioSystem::init() {
    m_bMusicMute = m_bSoundMute = false;
    m_fMusicVolume = m_fSoundVolume = 1;
    // Cleared before the mute settings are applied: setMusicMute looks at the current track, and a
    // leftover fight track would set the volume to 0.8 instead of 1.
    m_CurMusicName.clear();
    m_SoundPlayTimeTable.clear();
    setMusicMute(storedMute(CONFIG_KEY_SETTING_MUSICMUTE));
    setSoundMute(storedMute(CONFIG_KEY_SETTING_SOUNDMUTE));
}

// Touches neither the music nor the mute flags, and stops no sound that is playing.
void kqAudioSystem::free() { m_SoundPlayTimeTable.clear(); }

void kqAudioSystem::setMusicMute(bool flag) {
    if (flag) {
        setMusicVolume(0);
        echo("kqAudioSystem:setMusicMute true");
    } else {
        setMusicVolume(1);
        echo("kqAudioSystem:setMusicMute false");
        // Replaces the volume of 1 just set when a fight track is current, as playMusic would have
        // chosen for it.
        if (AudioDefine::isFightMusic(m_CurMusicName)) setMusicVolume(kFightVolume);
    }
    m_bMusicMute = flag;
    storeMute(CONFIG_KEY_SETTING_MUSICMUTE, flag);
}

void kqAudioSystem::setSoundMute(bool flag) {
    if (flag) {
        // Needed because the flag only keeps playSound from starting new sounds; those already
        // running, looping ones above all, would go on.
        stopAllSound();
        echo("kqAudioSystem:setSoundMute true");
    } else {
        echo("kqAudioSystem:setSoundMute false");
    }
    m_bSoundMute = flag;
    storeMute(CONFIG_KEY_SETTING_SOUNDMUTE, flag);
}

void kqAudioSystem::playMusic(const std::string& file) {
    // BGM_CITY_DAY and BGM_CITY_NIGHT name the same file, so changing from one to the other lets
    // the music run on without a restart.
    if (file == m_CurMusicName) return;
    echo("kqAudioSystem:playMusic: " + file);
    // Recorded even when there is no engine audio; asking for the same file again then does
    // nothing until another track or stopMusic changes the name.
    m_CurMusicName = file;
    if (engine::Audio* audio = engineAudio()) audio->playBackgroundMusic(file, !playsOnce(file));
    // While muted the volume stays at the 0 set by setMusicMute. The new track starts silent, and
    // unmuting later picks the volume that fits it.
    if (!m_bMusicMute) setMusicVolume(AudioDefine::isFightMusic(file) ? kFightVolume : 1);
}

void kqAudioSystem::stopMusic() {
    // Forgetting the name lets playMusic start the same file again, for instance a play-once track
    // that has ended.
    m_CurMusicName.clear();
    if (engine::Audio* audio = engineAudio()) audio->stopBackgroundMusic(true);
}

bool kqAudioSystem::isMusicPlaying() const {
    engine::Audio* audio = engineAudio();
    return audio && audio->isBackgroundMusicPlaying();
}

// Does not look at the mute flag: a volume above 0 set while muted makes the music audible, so
// callers check isMusicMute first, as playMusic does.
void kqAudioSystem::setMusicVolume(double volume) {
    m_fMusicVolume = clampVolume(volume);
    if (engine::Audio* audio = engineAudio()) audio->setBackgroundMusicVolume(static_cast<float>(m_fMusicVolume));
}

void kqAudioSystem::setSoundVolume(double volume) {
    m_fSoundVolume = clampVolume(volume);
    if (engine::Audio* audio = engineAudio()) audio->setEffectsVolume(static_cast<float>(m_fSoundVolume));
}

double kqAudioSystem::getMusicVolume() {
    // Refreshes the kept volume from the engine, which is why this getter is not const.
    if (engine::Audio* audio = engineAudio()) m_fMusicVolume = audio->getBackgroundMusicVolume();
    return m_fMusicVolume;
}

double kqAudioSystem::getSoundVolume() {
    if (engine::Audio* audio = engineAudio()) m_fSoundVolume = audio->getEffectsVolume();
    return m_fSoundVolume;
}

void kqAudioSystem::preloadMusic(const std::string& file) {
    if (engine::Audio* audio = engineAudio()) audio->preloadBackgroundMusic(file);
}

int kqAudioSystem::playSound(const std::string& path, bool loop) {
    if (m_bSoundMute || path.empty()) return -1;
    const double now = os_timenow();
    // Inserts the time only if the file has no entry yet, and first tells which case it was. A
    // first request therefore skips the gap check. Muted and empty requests have returned before
    // this and leave no entry.
    auto [it, first] = m_SoundPlayTimeTable.try_emplace(path, now);
    if (!first) {
        // A refused request does not move the stored time. With a start at 10.0, a request at 10.1
        // is dropped and one at 10.25 plays; were the time moved, a steady stream of quick
        // requests would silence the sound for good.
        if (now - it->second < kSoundRepeatSeconds) return -1;
        it->second = now;
    }
    engine::Audio* audio = engineAudio();
    return audio ? static_cast<int>(audio->playEffect(path, loop)) : -1;
}

void kqAudioSystem::stopSound(int soundId) {
    // Covers the -1 that playSound returns when nothing was started, so callers may pass its
    // result on unchecked.
    if (soundId <= 0) return;
    if (engine::Audio* audio = engineAudio()) audio->stopEffect(static_cast<unsigned>(soundId));
}

void kqAudioSystem::stopAllSound() {
    if (engine::Audio* audio = engineAudio()) audio->stopAllEffects();
}

void kqAudioSystem::preloadSound(const std::string& file) {
    if (engine::Audio* audio = engineAudio()) audio->preloadEffect(file);
}

void kqAudioSystem::unloadSound(const std::string& file) {
    if (engine::Audio* audio = engineAudio()) audio->unloadEffect(file);
}

namespace AudioDefine {

const std::vector<Entry>& all() {
// Writes the constant's name as text next to its value, so the two cannot drift apart. A new
// constant needs its own line here to appear in the table.
#define KQ_AUDIO(name) Entry{#name, name}
    static const std::vector<Entry> table = {
        KQ_AUDIO(BGM_CAMPAIGN),
        KQ_AUDIO(BGM_CITY_DAY),
        KQ_AUDIO(BGM_CITY_NIGHT),
        KQ_AUDIO(BGM_FIGHT_1),
        KQ_AUDIO(BGM_FIGHT_2),
        KQ_AUDIO(BGM_FIGHT_BALANCE_LOSE),
        KQ_AUDIO(BGM_FIGHT_BALANCE_WIN),
        KQ_AUDIO(BGM_FIGHT_BOSS),
        KQ_AUDIO(BGM_FIGHT_CHEER_LOSE),
        KQ_AUDIO(BGM_FIGHT_CHEER_WIN),
        KQ_AUDIO(BGM_LOGIN),
        KQ_AUDIO(UI_AREA_AWARD_BOX),
        KQ_AUDIO(UI_AWARD),
        KQ_AUDIO(UI_BATTLE_MPFULL),
        KQ_AUDIO(UI_BUILDING_UPGRADE_FINISH),
        KQ_AUDIO(UI_CLICK),
        KQ_AUDIO(UI_CLICK_ENTERGAME),
        KQ_AUDIO(UI_CLICK_FORMATION),
        KQ_AUDIO(UI_CLICK_GUIDE),
        KQ_AUDIO(UI_CLICK_STARTFIGHT),
        KQ_AUDIO(UI_EQUIP_GEM_INSERT),
        KQ_AUDIO(UI_EQUIP_GEM_REMOVE),
        KQ_AUDIO(UI_EQUIP_OPEN_ATTR),
        KQ_AUDIO(UI_EQUIP_OPEN_HOLE),
        KQ_AUDIO(UI_EQUIP_RESET),
        KQ_AUDIO(UI_EQUIP_UPGRADE),
        KQ_AUDIO(UI_HERO_DECOMPOSE_SUCCESS),
        KQ_AUDIO(UI_NEWHERO),
        KQ_AUDIO(UI_TECH_UPGRADE_FINISH),
    };
#undef KQ_AUDIO
    // The table is built on the first call and lives until the program ends, so the reference may
    // be kept.
    return table;
}

// Compares file paths, so BGM_LOGIN, which has the same file as BGM_FIGHT_BOSS, also counts as
// fight music and plays at 0.8.
bool isFightMusic(const std::string& file) { return file == BGM_FIGHT_1 || file == BGM_FIGHT_2 || file == BGM_FIGHT_BOSS; }

}  // namespace AudioDefine

std::optional<std::string> ESoundTag(int tag) {
    switch (tag) {
        // An empty string is a set value and differs from the nullopt below: this tag asks for
        // silence, while an unknown tag has no sound of its own. playSound starts nothing for an
        // empty path.
        case SOUNDTAG_NOSOUND: return std::string();
        case SOUNDTAG_GUIDE: return std::string(AudioDefine::UI_CLICK_GUIDE);
        case SOUNDTAG_FORMATION: return std::string(AudioDefine::UI_CLICK_FORMATION);
        case SOUNDTAG_ENTERGAME: return std::string(AudioDefine::UI_CLICK_ENTERGAME);
        case SOUNDTAG_STARTFIGHT: return std::string(AudioDefine::UI_CLICK_STARTFIGHT);
        default: return std::nullopt;
    }
}
