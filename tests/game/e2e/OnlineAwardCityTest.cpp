// The online award as a player takes it: quick play against the stand-in server, into the
// city, the notice closed, the glowing online button touched, and the rewards popup showing
// what the server granted, currency first.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Audio.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainMenu.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/bag/kqBagWnds.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamelogic/login/kqAccountWnd.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/login/kqLoginWnd.hpp"
#include "game/gamelogic/login/kqServerNoticeWnd.hpp"
#include "game/gamelogic/net/kqErrorCodeText.hpp"
#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/widgets/award/kqCommonAwardShowWnd.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "game/gamelogic/widgets/story/kqSpecialSubjectWnd.hpp"
#include "game/gamelogic/widgets/story/kqStoryWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

using namespace std::chrono_literals;

using OnlineAwardCityTest = e2etest::ClientServerTest;

TEST_F(OnlineAwardCityTest, TheReadyOnlineButtonEndsInTheRewardsPopupWithTheServersAward) {
    // The notice over the city first.
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());

    // The fixture's player may take the award at once: the button shows and glows.
    kqMainWnd* city = g_MainScene->mainWnd();
    ASSERT_TRUE(city);
    ASSERT_TRUE(pumpUntil([&] { return onScreen(city->fxOnline().get()); })) << "the button glows";
    const long long diamonds = server->player()["EnterGame"]["BaseInfo"]["Wealth"]["MoneyDiamond"].get<long long>();
    h.tapNode(city->btnOnline());

    auto popup = [] { return g_MainScene->getWnd<kqCommonAwardShowWnd>(kqWnd::CommonAwardShow); };
    ASSERT_TRUE(pumpUntil([&] { return popup() && popup()->isShow(); })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::OnlineAward_Req), 1u);
    struct Award {
        int type;
        long long id, count;
    };
    const std::vector<Award> expected = {{EAwardType_Diamond, -1, 50}, {EAwardType_Item, 9000001, 2}, {EAwardType_Item, 1001001, 1}};
    for (size_t k = 0; k < popup()->cells().size(); ++k) {
        SCOPED_TRACE(k);
        kqForceAwardItem* cell = popup()->cells()[k];
        EXPECT_EQ(cell->isVisible(), k < expected.size());
        if (k >= expected.size()) continue;
        EXPECT_EQ(cell->awardType(), expected[k].type);
        EXPECT_EQ(cell->awardId(), expected[k].id);
        EXPECT_EQ(cell->awardNum(), expected[k].count);
    }
    EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"], diamonds + 50);

    // The popup takes no input: a tap on the bag button of the menu under it opens the bag,
    // and the popup stays on screen its whole time, so what was paid can still be read.
    ASSERT_TRUE(city->mainMenu() && city->mainMenu()->menuBag());
    h.tapNode(city->mainMenu()->menuBag().get());
    EXPECT_TRUE(popup()->isShow()) << "the tap on the bag hid what was paid";
    h.stepFrames(10);
    EXPECT_TRUE(g_MainScene->getWnd(kqWnd::Bag) && g_MainScene->getWnd(kqWnd::Bag)->isShow())
        << "the popup took the tap meant for the bag";
    EXPECT_TRUE(popup()->isShow()) << "the popup left before its time";

    // Taken: the next award of the table counts down, so a second press only shows what it holds.
    ASSERT_TRUE(pumpUntil([&] { return !popup()->isShow(); }));
    g_MainScene->getWnd(kqWnd::Bag)->hide();
    EXPECT_GT((*g_GameData)["OnlineAwardInfo"]["LeftTm"].get<long long>(), 0);
    EXPECT_FALSE(city->fxOnline()->isVisible()) << "no glow while it counts down";
    EXPECT_FALSE(city->lbCountDown()->getString().empty());
    h.tapNode(city->btnOnline());
    h.stepFrames(30);
    EXPECT_EQ(requestsOf(MSG_ID::OnlineAward_Req), 1u);

    // The three rewards look different, and each picture carries its label (white glyphs).
    std::vector<const engine::Texture*> icons;
    for (size_t k = 0; k < expected.size(); ++k) {
        engine::Sprite* icon = popup()->cells()[k]->spriteIcon();
        ASSERT_TRUE(icon && icon->getTexture()) << k;
        icons.push_back(icon->getTexture());
        const std::vector<uint8_t>& px = icon->getTexture()->getPixels();
        int white = 0;
        for (size_t i = 0; i + 3 < px.size(); i += 4) white += px[i] == 255 && px[i + 1] == 255 && px[i + 2] == 255 && px[i + 3] == 255;
        EXPECT_GT(white, 40) << icons.back()->getKey() << " shows no label";
    }
    for (size_t a = 0; a < icons.size(); ++a)
        for (size_t b = a + 1; b < icons.size(); ++b) {
            SCOPED_TRACE(icons[a]->getKey() + " and " + icons[b]->getKey());
            const std::vector<uint8_t>&pa = icons[a]->getPixels(), &pb = icons[b]->getPixels();
            if (pa.size() != pb.size()) continue;  // pictures of different sizes differ at a glance
            size_t differ = 0;
            for (size_t i = 0; i + 3 < pa.size(); i += 4) differ += !std::equal(&pa[i], &pa[i] + 4, &pb[i]);
            EXPECT_GT(differ, pa.size() / 4 / 4) << "fewer than a quarter of the pixels differ";
        }

    // A claim that reaches the server all the same, within a minute (a retry after an answer
    // lost on the way), gets the first answer again: the rewards show, nothing is added.
    g_NetMsgHandler->PackMsg(nullptr, MSG_ID::OnlineAward_Req);
    ASSERT_TRUE(pumpUntil([&] { return requestsOf(MSG_ID::OnlineAward_Req) == 2u && !g_NetMsgHandler->awaitsAnswers(); }));
    EXPECT_TRUE(popup()->isShow()) << lastBubble();
    EXPECT_EQ(server->player()["EnterGame"]["BaseInfo"]["Wealth"]["MoneyDiamond"].get<long long>(), diamonds + 50);
    EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"], diamonds + 50);

    // The road makes sounds, and nothing it shows or plays is missing.
    const auto& sounds = engine::Director::getInstance()->getAudio()->events();
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const engine::Audio::Event& e) {
        return e.kind == engine::Audio::Event::Kind::PlayEffect && e.file == "sound/ui_click.mp3";
    }));
    for (const std::string& line : h.logs())
        for (const char* missing : {"Audio: no ", "Audio: cannot", "TextureCache: image not found", "Sprite: cannot",
                                    "Scale9Sprite: cannot", "SkeletonAnimation: no ", "LayoutReader: cannot read", "Font: "})
            EXPECT_EQ(line.find(missing), std::string::npos) << line;
    EXPECT_FALSE(h.logged("Script error"));
}

}  // namespace
