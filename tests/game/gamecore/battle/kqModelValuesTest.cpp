// The rules' places and counted objects against the screen's: a place computed by the rules is
// the very float the screen would have computed (the recorded fights depend on every bit), and a
// fighter or effect held by both the rules and the screen lives exactly as long as a hold does.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/Geometry.hpp"
#include "engine/Ref.hpp"
#include "game/gamecore/battle/kqCounted.hpp"
#include "game/gamecore/battle/kqVec2.hpp"
#include "game/gamecore/battleview/kqViewPlace.hpp"

namespace {

uint32_t bitsOf(float f) { return std::bit_cast<uint32_t>(f); }

void expectSameBits(kqVec2 model, engine::Vec2 screen, const char* what) {
    EXPECT_EQ(bitsOf(model.x), bitsOf(screen.x)) << what << " x: " << model.x << " vs " << screen.x;
    EXPECT_EQ(bitsOf(model.y), bitsOf(screen.y)) << what << " y: " << model.y << " vs " << screen.y;
}

TEST(ModelPlaceTest, EveryOperationGivesTheScreensBitsOnAwkwardValues) {
    // Values whose sums and quotients round: thirds, tiny and huge magnitudes, negative zero.
    const std::vector<float> values = {0.0f,     -0.0f,  1.0f / 3, -2.0f / 3, 0.1f, 437.0f, 123.456f,
                                       1e-7f,    -1e-7f, 3.4e30f,  -1135.9f,  7.0f, 0.7f,   16777217.0f};
    for (float ax : values)
        for (float by : values) {
            const kqVec2 a{ax, by}, b{by * 0.3f, ax - 1.7f};
            const engine::Vec2 ea = toEngine(a), eb = toEngine(b);
            expectSameBits(a + b, ea + eb, "+");
            expectSameBits(a - b, ea - eb, "-");
            expectSameBits(a * by, ea * by, "*");
            expectSameBits(a / 3.7f, ea / 3.7f, "/");
            kqVec2 m = a;
            engine::Vec2 e = ea;
            m += b;
            e += eb;
            expectSameBits(m, e, "+=");
            m -= a;
            e -= ea;
            expectSameBits(m, e, "-=");
            EXPECT_EQ(bitsOf(a.length()), bitsOf(ea.length())) << ax << "," << by;
            EXPECT_EQ(bitsOf(a.distance(b)), bitsOf(ea.distance(eb))) << ax << "," << by;
            expectSameBits(toModel(ea), ea, "back from the screen");
        }
}

// A model object that says when it goes.
class Counted : public kqCounted {
public:
    explicit Counted(bool* gone) : m_gone(gone) {}
    ~Counted() override { *m_gone = true; }

private:
    bool* m_gone;
};

TEST(ModelCountedTest, AnObjectSharedWithTheScreenGoesWithItsLastHoldWhicheverPointerHoldsIt) {
    bool gone = false;
    kqRefPtr<Counted> rules = kqMake<Counted>(&gone);
    ASSERT_EQ(rules->referenceCount(), 1);
    {
        engine::RefPtr<Counted> screen = rules;  // the screen takes its own hold
        EXPECT_EQ(rules->referenceCount(), 2);
        kqRefPtr<kqCounted> back = screen;  // and hands it back to a rule as its base
        EXPECT_EQ(rules->referenceCount(), 3);
        EXPECT_EQ(back.get(), static_cast<kqCounted*>(rules.get()));
        std::vector<engine::RefPtr<Counted>> screens;
        screens.push_back(rules);
        EXPECT_EQ(rules->referenceCount(), 4);
    }
    EXPECT_EQ(rules->referenceCount(), 1);
    EXPECT_FALSE(gone);

    // The rules let go first: the screen's hold alone keeps it.
    engine::RefPtr<Counted> last = rules;
    rules.reset();
    EXPECT_FALSE(gone);
    EXPECT_EQ(last->referenceCount(), 1);
    last.reset();
    EXPECT_TRUE(gone);
}

TEST(ModelCountedTest, ARulesHoldKeepsAScreensObjectAlive) {
    // The rules hold what the screen made (a fighter's figure), by the screen's own count.
    struct Picture : engine::Ref {
        explicit Picture(bool* g) : gone(g) {}
        ~Picture() override { *gone = true; }
        bool* gone;
    };
    bool gone = false;
    kqRefPtr<Picture> held;
    {
        engine::RefPtr<Picture> made = engine::make<Picture>(&gone);
        held = made;
        EXPECT_EQ(made->referenceCount(), 2);
    }
    EXPECT_FALSE(gone);
    kqRefPtr<Picture> moved = std::move(held);
    EXPECT_FALSE(held);
    EXPECT_EQ(moved->referenceCount(), 1);
    moved = nullptr;
    EXPECT_TRUE(gone);
}

}  // namespace
