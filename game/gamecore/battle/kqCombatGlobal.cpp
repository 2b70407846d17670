/*
 * Holds two picture generators, both derived from the battle seed, and answers two questions about
 * the fight's setting: whether it is the prologue and how much health a legion boss starts with.
 * Both answers come from g_Self when it exists and from the stored headless values only when it
 * does not.
 */
#include "game/gamecore/battle/kqCombatGlobal.hpp"

#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/legion/kqLegionBossHandler.hpp"

kqLegendSkillSystem* g_LegendSkillSystem = nullptr;
kqCombatLegend* g_CombatLegend = nullptr;
kqCombatLegend* g_CombatEnemyLegend = nullptr;

namespace kqCombatGlobal {

namespace {
// Mixed into the battle seed so that the picture draws are not the battle draws themselves, and
// the bubbles' not the other pictures'.
constexpr uint64_t kPictureSeedSalt = 0x5069637475726573ull;
constexpr uint64_t kBubbleSeedSalt = 0x427562626c657321ull;

// Built on first use with the salt alone as seed; the battle's seed takes effect at the next
// seedPictureRandom.
BattleRandom& bubbleRandom() {
    static BattleRandom generator(static_cast<int64_t>(kBubbleSeedSalt));
    return generator;
}

int randomInt(BattleRandom& generator, int low, int high) {
    // An empty or single-value range returns without a draw, so the generator does not advance.
    if (high <= low) return low;
    // Counted in 64 bits, since the full int range holds 2^32 values. For 1 to 6 the span is 6,
    // and the remainder 0 to 5 is added to 1.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
    return static_cast<int>(low + static_cast<int64_t>(generator.next64() % span));
}

double randomReal(BattleRandom& generator, double low, double high) {
    // 53 random bits give a fraction in [0, 1).
    const double fraction = static_cast<double>(generator.next64() >> 11) * 0x1.0p-53;
    // Unlike randomInt, this draws even when low equals high.
    return low + (high - low) * fraction;
}
}  // namespace

BattleRandom& pictureRandom() {
    static BattleRandom generator(static_cast<int64_t>(kPictureSeedSalt));
    return generator;
}

// Reseeds both generators together; the XOR is done unsigned, so a negative seed simply keeps its
// bits.
void seedPictureRandom(int64_t battleSeed) {
    pictureRandom().reseed(static_cast<int64_t>(static_cast<uint64_t>(battleSeed) ^ kPictureSeedSalt));
    bubbleRandom().reseed(static_cast<int64_t>(static_cast<uint64_t>(battleSeed) ^ kBubbleSeedSalt));
}

int pictureRandomInt(int low, int high) { return randomInt(pictureRandom(), low, high); }
double pictureRandomReal(double low, double high) { return randomReal(pictureRandom(), low, high); }
int bubbleRandomInt(int low, int high) { return randomInt(bubbleRandom(), low, high); }
double bubbleRandomReal(double low, double high) { return randomReal(bubbleRandom(), low, high); }

namespace {
std::optional<std::string> headlessRoleName;
std::optional<double> headlessLegionBossLeftHp;
}  // namespace

bool isPrologueBattle() {
    if (g_Self) return g_Self->name().empty();
    // A name that is set but empty means the prologue; no name at all does not.
    return headlessRoleName && headlessRoleName->empty();
}

void setHeadlessRoleName(std::optional<std::string> name) { headlessRoleName = std::move(name); }

std::optional<double> legionBossLeftHp() {
    // With a player object the headless value is ignored, even when the handler or its boss is
    // absent and the answer is nothing.
    if (!g_Self) return headlessLegionBossLeftHp;
    if (!g_Self->kLegionBossHandler) return std::nullopt;
    const auto& boss = g_Self->kLegionBossHandler->fightBoss();
    return boss ? boss->leftHpPercent : std::nullopt;
}

void setHeadlessLegionBossLeftHp(std::optional<double> percent) { headlessLegionBossLeftHp = percent; }

}  // namespace kqCombatGlobal
