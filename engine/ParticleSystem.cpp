/*
 * Emits, moves and draws short-lived particles kept in one vector. A system is built from a JSON
 * file or from ready parameters; both ways end in init, which limits some values and schedules the
 * frame update. An update emits first, then ages and moves the living particles, then drops the
 * expired ones, and may finally take the system off its parent. Drawing works out size and colour
 * from a particle's age as a share of its life, so neither is stored per frame.
 */
#include "engine/ParticleSystem.hpp"

#include <nlohmann/json.hpp>
#include <optional>

#include <algorithm>
#include <cmath>

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer.hpp"
#include "protocol/kqJsonLimit.hpp"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

Color4B colorFrom(const nlohmann::json& j, Color4B fallback) {
    if (!j.is_array() || j.size() < 3) return fallback;
    // Clamps while still a double, since narrowing 300 straight to a byte would not give 255. A
    // missing alpha becomes 255, not the fallback's: an endColor of [255, 0, 0] stays opaque
    // although the default end colour is transparent.
    auto ch = [&](size_t i, uint8_t def) {
        return i < j.size() && j[i].is_number() ? static_cast<uint8_t>(std::clamp(j[i].get<double>(), 0.0, 255.0))
                                                : def;
    };
    return {ch(0, fallback.r), ch(1, fallback.g), ch(2, fallback.b), ch(3, 255)};
}

Vec2 vecFrom(const nlohmann::json& j, Vec2 fallback) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}

// The difference is taken as a signed int, so falling channels work too: 255 to 0 at t = 0.5 gives
// 127.5, rounded to 128.
uint8_t lerp8(uint8_t a, uint8_t b, float t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }

}  // namespace

ParticleSystem::ParticleSystem() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& path) {
    auto text = Director::getInstance()->getFileUtils()->getStringFromFile(path);
    if (!text) {
        logLine("ParticleSystem: cannot read " + path);
        return nullptr;
    }
    kqJsonError error = kqJsonError::None;
    std::optional<nlohmann::json> parsed = kqParseJson<nlohmann::json>(*text, &error);
    if (!parsed) {
        logLine("ParticleSystem: " + path + " is not a particle file: " + kqJsonErrorText(error));
        return nullptr;
    }
    nlohmann::json& j = *parsed;
    if (!j.is_object()) {
        logLine("ParticleSystem: " + path + " is not a particle file (JSON object expected)");
        return nullptr;
    }
    ParticleParams p;
    // Converts to the field's own type, so 50.7 for maxParticles becomes 50. A key that is absent
    // or not a number leaves the default in place.
    auto num = [&](const char* key, auto& field) {
        if (auto it = j.find(key); it != j.end() && it->is_number()) field = it->get<std::decay_t<decltype(field)>>();
    };
    if (auto it = j.find("texture"); it != j.end() && it->is_string()) p.texture = it->get<std::string>();
    num("maxParticles", p.maxParticles);
    num("duration", p.duration);
    num("emissionRate", p.emissionRate);
    num("life", p.life);
    num("lifeVar", p.lifeVar);
    num("angle", p.angle);
    num("angleVar", p.angleVar);
    num("speed", p.speed);
    num("speedVar", p.speedVar);
    num("startSize", p.startSize);
    num("startSizeVar", p.startSizeVar);
    num("endSize", p.endSize);
    if (auto it = j.find("gravity"); it != j.end()) p.gravity = vecFrom(*it, p.gravity);
    if (auto it = j.find("posVar"); it != j.end()) p.posVar = vecFrom(*it, p.posVar);
    if (auto it = j.find("startColor"); it != j.end()) p.startColor = colorFrom(*it, p.startColor);
    if (auto it = j.find("endColor"); it != j.end()) p.endColor = colorFrom(*it, p.endColor);
    return createWithParams(p);
}

RefPtr<ParticleSystem> ParticleSystem::createWithParams(const ParticleParams& params) {
    auto s = make<ParticleSystem>();
    s->init(params);
    return s;
}

bool ParticleSystem::init(const ParticleParams& params) {
    m_params = params;
    m_params.maxParticles = std::clamp(m_params.maxParticles, 0, 10000);
    // Raised before the division below, which needs a life above zero. With 50 particles and a
    // life of 1 second, an unset rate becomes 50 a second, enough to keep the system about full.
    m_params.life = std::max(0.01f, m_params.life);
    if (m_params.emissionRate <= 0) m_params.emissionRate = m_params.maxParticles / m_params.life;
    if (!m_params.texture.empty()) {
        // A missing picture is logged by the cache; the particles then draw as plain quads.
        m_texture = Director::getInstance()->getTextureCache()->addImage(m_params.texture);
    }
    scheduleUpdate();
    return true;
}

// The state must never be zero, because the shifts would then yield zero for ever; setSeed turns a
// seed of 0 into 1 for this reason.
float ParticleSystem::random01() {
    // xorshift32: small, fast and the same on every machine.
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    // The low 24 bits over 2^24 fit a float exactly, so the result is at least 0 and always below
    // 1.
    return static_cast<float>(m_rng & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// The random state is left alone, so a restarted system goes on with the sequence and does not
// repeat its first run unless setSeed is called again.
void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

void ParticleSystem::stopSystem() {
    m_active = false;
    m_elapsed = m_params.duration;
    m_emitCounter = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Clean-up stops schedules for good, so a system removed with it and added again would stand
    // still without this.
    scheduleUpdate();
}

// Takes six random numbers per particle in a fixed order; changing the order or number of draws
// changes what a given seed produces. Each variation goes both ways: angle 90 with angleVar 10
// gives 80 to 100 degrees.
void ParticleSystem::emit() {
    Particle p;
    p.pos = {m_params.posVar.x * randomMinus1To1(), m_params.posVar.y * randomMinus1To1()};
    float angle = (m_params.angle + m_params.angleVar * randomMinus1To1()) * kPi / 180;
    float speed = m_params.speed + m_params.speedVar * randomMinus1To1();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The floor keeps the division by life in draw valid even when lifeVar exceeds life.
    p.life = std::max(0.01f, m_params.life + m_params.lifeVar * randomMinus1To1());
    p.startSize = std::max(0.0f, m_params.startSize + m_params.startSizeVar * randomMinus1To1());
    // A negative end size takes this particle's own varied start size, so it neither grows nor
    // shrinks.
    p.endSize = m_params.endSize < 0 ? p.startSize : m_params.endSize;
    m_particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (dt <= 0) return;
    if (m_active) {
        // The fraction carries over between frames: at 20 a second and 0.016 s a frame it grows by
        // 0.32, so the first particle comes on the fourth frame and 0.28 is left.
        m_emitCounter += dt * m_params.emissionRate;
        while (m_emitCounter >= 1 && static_cast<int>(m_particles.size()) < m_params.maxParticles) {
            emit();
            m_emitCounter -= 1;
        }
        // Drops the backlog while full; otherwise it would pile up and come out as a burst once
        // particles die.
        if (static_cast<int>(m_particles.size()) >= m_params.maxParticles) m_emitCounter = 0;
        m_elapsed += dt;
        // A negative duration never ends. The test follows the emission, so even a duration of 0
        // emits for one update.
        if (m_params.duration >= 0 && m_elapsed >= m_params.duration) m_active = false;
    }
    // Particles born in this update also age and move by the whole dt. Velocity changes before
    // position, so gravity already acts on the first step.
    for (auto& p : m_particles) {
        p.age += dt;
        p.velocity += m_params.gravity * dt;
        p.pos += p.velocity * dt;
    }
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return p.age >= p.life; }),
                      m_particles.end());
    if (!m_active && m_particles.empty() && m_autoRemove && getParent()) {
        // The parent's reference may be the last one; without this hold the object could be
        // destroyed while its own method is still running.
        RefPtr<Node> keep(this);
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer& r, const AffineTransform& toWorld) {
    for (const auto& p : m_particles) {
        float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        float size = p.startSize + (p.endSize - p.startSize) * t;
        if (size <= 0) continue;
        AffineTransform shift;
        // Centres the quad on the particle: at (10, 20) with size 16 its corner lies at (2, 12).
        shift.tx = p.pos.x - size / 2;
        shift.ty = p.pos.y - size / 2;
        auto cmd = r.commandFor(m_texture ? DrawCommand::Kind::Image : DrawCommand::Kind::Rect, this, toWorld * shift,
                                {size, size});
        if (r.isClippedOut(cmd.worldRect)) continue;
        const Color4B& a = m_params.startColor;
        const Color4B& b = m_params.endColor;
        // Scales the colour that commandFor supplied instead of replacing it: an alpha of 128
        // there and 128 from the fade give 128 * 128 / 255 = 64.
        cmd.color = {static_cast<uint8_t>(cmd.color.r * lerp8(a.r, b.r, t) / 255),
                     static_cast<uint8_t>(cmd.color.g * lerp8(a.g, b.g, t) / 255),
                     static_cast<uint8_t>(cmd.color.b * lerp8(a.b, b.b, t) / 255),
                     static_cast<uint8_t>(cmd.color.a * lerp8(a.a, b.a, t) / 255)};
        if (m_texture) {
            cmd.texture = m_texture.get();
            cmd.texturePath = m_texture->getKey();
            cmd.textureRect = Rect(Vec2(), m_texture->getContentSize());
        }
        r.submit(cmd);
    }
}

}  // namespace engine
