#include "game/gamecore/kqAudioSystem.hpp"

kqAudioSystem* createAudioSystem() { return new kqAudioSystem(); }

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
