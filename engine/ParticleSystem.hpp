#pragma once
// A small particle system: an emitter that throws out textured quads which move, shrink or
// grow and change colour over their life. The client only shows, restarts and stops the
// systems its effect layouts hold, so this keeps to the common parameters.
//
// File format (our own JSON, e.g. "effect/xxx.json"); every key is optional:
//   { "texture": "effect/texture/ui_leave01.png",   image of a particle (none: plain quads)
//     "maxParticles": 50, "duration": -1,            seconds of emission, -1 for endless
//     "emissionRate": 20,                            particles a second (default max / life)
//     "life": 1, "lifeVar": 0,                       seconds
//     "angle": 90, "angleVar": 0,                    degrees, 0 to the right, counter-clockwise
//     "speed": 100, "speedVar": 0,                   points a second
//     "gravity": [0, 0],                             points a second squared
//     "posVar": [0, 0],                              spread of the start point
//     "startSize": 16, "startSizeVar": 0, "endSize": -1,   points; -1: keep the start size
//     "startColor": [255,255,255,255], "endColor": [255,255,255,0] }
// Particles move in the system's own space. Randomness comes from a generator seeded per
// system, so a run is the same every time.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.hpp"
#include "engine/Texture.hpp"

namespace engine {

struct ParticleParams {
    std::string texture;
    int maxParticles = 50;
    float duration = -1;
    float emissionRate = 0;  // 0: maxParticles / life
    float life = 1, lifeVar = 0;
    float angle = 90, angleVar = 0;
    float speed = 100, speedVar = 0;
    Vec2 gravity;
    Vec2 posVar;
    float startSize = 16, startSizeVar = 0, endSize = -1;
    Color4B startColor{255, 255, 255, 255};
    Color4B endColor{255, 255, 255, 0};
};

class ParticleSystem : public Node {
public:
    // Nothing (and a log line) when the file is missing or not our format.
    static RefPtr<ParticleSystem> create(const std::string& path);
    static RefPtr<ParticleSystem> createWithParams(const ParticleParams& params);
    ParticleSystem();
    const char* kindName() const override { return "ParticleSystem"; }

    const ParticleParams& getParams() const { return m_params; }
    void setTexture(Texture* t) { m_texture = t; }
    Texture* getTexture() const { return m_texture.get(); }
    void setSeed(uint32_t seed) { m_rng = seed ? seed : 1; }

    // Starts emitting anew, dropping the particles alive.
    void resetSystem();
    // Stops emitting; the particles alive finish their life.
    void stopSystem();
    bool isActive() const { return m_active; }
    size_t getParticleCount() const { return m_particles.size(); }
    // Removes itself from its parent once stopped and empty.
    void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& r, const AffineTransform& toWorld) override;

private:
    struct Particle {
        Vec2 pos, velocity;
        float age = 0, life = 1;
        float startSize = 0, endSize = 0;
    };
    bool init(const ParticleParams& params);
    float random01();
    float randomMinus1To1() { return random01() * 2 - 1; }
    void emit();

    ParticleParams m_params;
    RefPtr<Texture> m_texture;
    std::vector<Particle> m_particles;
    bool m_active = true;
    bool m_autoRemove = false;
    float m_elapsed = 0;
    float m_emitCounter = 0;
    uint32_t m_rng = 12345;
};

}  // namespace engine
