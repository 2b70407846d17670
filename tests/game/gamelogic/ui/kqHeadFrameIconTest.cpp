// A player's round head: the frame picture, the avatar's lord head and its mask, and the
// fallback avatar for an id the table does not know.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "tests/game/gamecore/DataTestSupport.hpp"

namespace {

// The config belongs to the fixture and the game reads it through the bare global g_DataConfig.
// The destructor body runs before the members are destroyed, so the global is cleared while the
// config still exists and never dangles.
class HeadFrameIconTest : public datatest::DataTest {
protected:
    HeadFrameIconTest() {
        loadStringTable();
        config.reset(createDataConfig());
        g_DataConfig = config.get();
    }
    ~HeadFrameIconTest() override { g_DataConfig = nullptr; }
    std::unique_ptr<kqDataConfig> config;
};

TEST_F(HeadFrameIconTest, ShowsTheFrameAndTheAvatarsHeadOrTheFallbacksHead) {
    auto frame = engine::Sprite::create();
    auto head = engine::Sprite::create();
    // Record 36 serves twice: as the id asked for first, and as the record whose head the unknown
    // id 987654 must fall back to. It is asserted because lordhead is read through it below.
    const kqAvatarRecord* known = config->edit<kqAvatarTable>().getRecord(36);
    ASSERT_NE(known, nullptr);

    kqUIEffect::refreshHeadFrameIcon(36, frame.get(), head.get());
    ASSERT_NE(frame->getTexture(), nullptr);
    EXPECT_EQ(frame->getTexture()->getKey(), "image/icon/headframe/frame_01.png");
    ASSERT_NE(head->getTexture(), nullptr);
    EXPECT_EQ(head->getTexture()->getKey(), known->lordhead);

    auto other = engine::Sprite::create();
    // A null frame must be accepted, with the head still being filled.
    kqUIEffect::refreshHeadFrameIcon(987654, nullptr, other.get());
    ASSERT_NE(other->getTexture(), nullptr);
    EXPECT_EQ(other->getTexture()->getKey(), known->lordhead);
}

}  // namespace
