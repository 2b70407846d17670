#pragma once
// The full-figure hero outside battle: the hero's skeleton over a breathing shadow. Putting a
// new hero on it greets with "win", then it idles; its owner asks for a random action of the
// hero (with that action's voice) when the player touches it. Its owner places, scales and
// mirrors it, and calls free() just before removing it.
#include <map>
#include <string>
#include <vector>

#include "engine/Node.hpp"

class kqUIAnimation;
namespace engine {
class Sprite;
}

class kqHeroAvatar : public engine::Node {
public:
    // One playable action of a hero: its sound is picked once per avatar and kept.
    struct Action {
        bool loop = false;
        std::string sequenceName;
        std::string effect;
        std::string sound;
    };

    static engine::RefPtr<kqHeroAvatar> create();
    const char* kindName() const override { return "kqHeroAvatar"; }

    // Nothing for the hero shown; else its skeleton, its action list and the greeting.
    void refresh(int heroTemplateId);
    void playRandomAnimation();
    void playIdleAnimation();
    void playWinAnimation();
    void playAnimationOnceEx(const std::string& sequence, const std::string& next, double mix);
    // The actions of a hero longer than half a second, once per hero and avatar.
    void checkAnimDuration(int heroTemplateId);
    void free();

private:
    engine::Sprite* m_spriteShadow = nullptr;
    engine::RefPtr<kqUIAnimation> m_anim;
    int m_heroTemplateId = -1;
    std::map<int, std::vector<Action>> m_heroAnimMap;
};
