#include "native/kqGlobalUtil.hpp"

#include <gtest/gtest.h>

#include <array>
#include <thread>

#include "engine/Director.hpp"
#include "engine/testing/Harness.hpp"
#include "native/BattleRandom.hpp"
#include "native/kqGameCore.hpp"
#include "native/kqNetUtil.hpp"
#include "native/kqPlatformBridge.hpp"
#include "tests/native/NativeTestSupport.hpp"

namespace {

// Reseeds the shared generator and takes n draws, so the result depends on the seed alone and not
// on draws made by an earlier test. The generator is left n steps past the seed. n must not be
// negative, as it becomes the vector's size.
std::vector<int> draws(int64_t seed, int n) {
    auto& util = kqGlobalUtil::Instance();
    util.RandomSeed(seed);
    std::vector<int> out(static_cast<size_t>(n));
    for (auto& v : out) v = util.RandomRange();
    return out;
}

// --- MD5 -----------------------------------------------------------------------------------

TEST(GlobalUtilMd5, BothFormsGiveTheDigestOfTheBytes) {
    struct Case {
        // A std::string and not a char pointer, so that the case with a zero byte in the middle
        // keeps its length of 3.
        std::string text;
        const char* lower;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const auto& c : cases) {
        // The upper-case form is derived from the lower one, so each digest stands in the table
        // once. The cast to unsigned char keeps toupper's argument in its valid range.
        std::string upper = c.lower;
        for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(kqGlobalUtil::getMd5(c.text, true), c.lower) << c.text;
        EXPECT_EQ(kqGlobalUtil::getMd5(c.text, false), upper) << c.text;
    }
}

TEST(GlobalUtilMd5, Utf8TextIsDigestedAsItsBytes) {
    // "Kim Cương" in UTF-8; the two forms differ only in letter case.
    const std::string text = "Kim C\xc6\xb0\xc6\xa1ng";
    const std::string lower = kqGlobalUtil::getMd5(text, true);
    const std::string upper = kqGlobalUtil::getMd5(text, false);
    // The length is asserted first because find_first_not_of returns npos for an empty string too,
    // and the next check would then pass without a digest.
    ASSERT_EQ(lower.size(), 32u);
    EXPECT_EQ(lower.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(upper.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_TRUE(std::equal(lower.begin(), lower.end(), upper.begin(),
                           [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; }));
    // The plain ASCII spelling must digest differently; a conversion that dropped the accents
    // would make the two equal.
    EXPECT_NE(lower, kqGlobalUtil::getMd5("Kim Cuong", true));
}

// --- the battle generator ---------------------------------------------------------------------

TEST(GlobalUtilRandom, TheSameSeedGivesTheSameTenThousandDrawsAllInRange) {
    const auto first = draws(4096, 10000);
    const auto second = draws(4096, 10000);
    EXPECT_EQ(first, second);
    std::array<int, 100> seen{};
    for (int v : first) {
        // These two stop the test instead of going on, since v indexes seen next and a value
        // outside 0..99 would reach past its 100 slots.
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 99);
        ++seen[static_cast<size_t>(v)];
    }
    // Every hundredth turns up, none far from its share of 100.
    for (int count : seen) {
        // The bounds let 51 to 149 pass. With a fixed seed the counts are the same on each run, so
        // a correct generator cannot fail here by chance.
        EXPECT_GT(count, 50);
        EXPECT_LT(count, 150);
    }
    // A neighbouring seed and the negated one must each give another sequence, so neither the
    // lowest bit nor the sign of the seed may be dropped.
    EXPECT_NE(draws(4097, 10000), first);
    EXPECT_NE(draws(-4096, 10000), first);
}

TEST(GlobalUtilRandom, ReseedingRestartsTheSequenceMidway) {
    auto& util = kqGlobalUtil::Instance();
    const auto expected = draws(77, 20);
    util.RandomSeed(77);
    // Five draws move the state on before the second seeding. If RandomSeed did not reset it
    // fully, the loop below would not start again at expected[0].
    for (int i = 0; i < 5; ++i) util.RandomRange();
    util.RandomSeed(77);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(util.RandomRange(), expected[static_cast<size_t>(i)]);
}

TEST(GlobalUtilRandom, FollowsTheDocumentedAlgorithm) {
    // SplitMix64's published first output for seed 0 (state after one step 0x9E3779B97F4A7C15).
    BattleRandom raw(0);
    EXPECT_EQ(raw.next64(), 0xE220A8397B1DCDAFull);
    // The reference draws of native/README.md, computed apart from this code.
    EXPECT_EQ(draws(4096, 10), (std::vector<int>{84, 92, 9, 22, 36, 75, 5, 88, 17, 17}));
    // The client and the stand-in server draw the same numbers from one seed.
    BattleRandom server(123456789);
    const auto client = draws(123456789, 200);
    for (int v : client) EXPECT_EQ(server.next(), v);
    // The range is the high 32 bits scaled to 0..99.
    BattleRandom a(42), b(42);
    // Twin generators with one seed advance together, one call each per turn. A 32-bit value times
    // 100 fits in 64 bits, and the upper half of the product is the draw: 0x80000000 gives 50 and
    // 0xFFFFFFFF gives 99, so 100 is never reached.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.next(), static_cast<int>(((b.next64() >> 32) * 100) >> 32));
}

// --- platform, state, clock ---------------------------------------------------------------

TEST(GlobalUtilPlatform, DesktopByDefaultAndActsAsAPhoneOnRequest) {
    auto& util = kqGlobalUtil::Instance();
    EXPECT_EQ(util.getTargetPlatform(), "win32");
    // win32 comes last so that the shared instance is left with the name it started with.
    for (const char* p : {"android", "ios", "win32"}) {
        EXPECT_TRUE(util.setTargetPlatform(p));
        EXPECT_EQ(util.getTargetPlatform(), p);
    }
    // A refused name must leave the current one in place, here the win32 of the loop's last turn.
    EXPECT_FALSE(util.setTargetPlatform("symbian"));
    EXPECT_EQ(util.getTargetPlatform(), "win32");
}

TEST(GlobalUtilPlatform, MillisecondsFollowTheDirectorsClock) {
    engine::testing::Harness h;
    const int64_t start = kqGlobalUtil::millisecondNow();
    h.stepFrames(30);
    // An exact 1000 ms for 30 frames is possible only because the clock moves with the stepped
    // frames; wall time would vary from run to run.
    EXPECT_EQ(kqGlobalUtil::millisecondNow() - start, 1000);
}

TEST(GlobalUtilPlatform, StateNoticesAreKept) {
    auto& util = kqGlobalUtil::Instance();
    util.setGameState(1);
    EXPECT_EQ(util.getGameState(), 1);
    util.setGameState(0);
    EXPECT_EQ(util.getGameState(), 0);
    util.setPVRImagesHavePremultipliedAlpha(true);
    EXPECT_TRUE(util.getPVRImagesHavePremultipliedAlpha());
}

// --- the platform seam ----------------------------------------------------------------------

class GlobalUtilSeam : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so util and sdk are ready here although they
    // are declared further down.
    GlobalUtilSeam() { util.setPlatformBridge(sdk); }
    // Puts the shared objects back for the next test. The two purchase callbacks must go because
    // those a test registers hold references to its locals, which no longer exist once it has
    // returned.
    ~GlobalUtilSeam() override {
        util.setPlatformBridge(nullptr);
        util.setPayOrderState(0);
        kqNetUtil::Instance().RegisterIapCreateOrderCallback(nullptr);
        kqNetUtil::Instance().RegisterIapStateCallback(nullptr);
    }
    engine::testing::Harness h;
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    // The test keeps this handle to script the SDK's side and to read the calls it recorded.
    std::shared_ptr<kqStandInPlatform> sdk = std::make_shared<kqStandInPlatform>();
};

TEST_F(GlobalUtilSeam, TheDesktopHasNoChannelAndNoSdkUser) {
    util.setPlatformBridge(nullptr);
    EXPECT_EQ(util.getChannelType(), "");
    EXPECT_FALSE(util.getLoginState());
    // With no bridge there is no SDK to log in with, so the state must still be false after the
    // call.
    util.loginGame();
    EXPECT_FALSE(util.getLoginState());
    EXPECT_FALSE(util.isJailbreakIOS());
    // The device text splits into model, system and version.
    auto info = util.getPhoneInfoEx();
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(std::count(info->begin(), info->end(), ';'), 2);
}

// The login servers know a guest by the device id: two installs are two devices, and an install
// keeps its id from one start to the next.
TEST_F(GlobalUtilSeam, EachInstallIsADeviceOfItsOwnAndKeepsItsIdFromStartToStart) {
    util.setPlatformBridge(nullptr);
    kqGameCore& store = kqGameCore::Instance();
    const std::string one = h.writableFolder() + "/install-one", two = h.writableFolder() + "/install-two";
    // Plays one start of the game: the store is pointed at the install's folder, its config is
    // loaded, and only then is the id asked for.
    auto startIn = [&](const std::string& folder) {
        store.setStoreFolder(folder);
        store.loadConfig();
        return util.getPhoneIMEI();
    };
    const std::string first = startIn(one);
    EXPECT_EQ(first.size(), 15u);
    EXPECT_EQ(first.find_first_not_of("0123456789"), std::string::npos) << first;
    EXPECT_EQ(util.getPhoneIMEI(), first);
    const std::string other = startIn(two);
    EXPECT_NE(other, first);
    EXPECT_EQ(other.size(), 15u);
    // Closing the store and starting from both folders again stands for a restart; an id made anew
    // at each start would differ here.
    store.shutdown();
    EXPECT_EQ(startIn(one), first);
    EXPECT_EQ(startIn(two), other);
    store.shutdown();
    // The store is one shared instance, so it must not go on pointing at install-two after this
    // test.
    store.setStoreFolder("");
}

TEST_F(GlobalUtilSeam, AnSdkLoginIsPolledThroughTheGetters) {
    sdk->channel = "Android100092";
    sdk->pendingLogin = kqStandInPlatform::User{"u-17", std::string("qq;openid"), "tok-9"};
    EXPECT_EQ(util.getChannelType(), "Android100092");
    EXPECT_FALSE(util.getLoginState());
    EXPECT_EQ(util.getUserId(), "");

    util.loginGame();

    EXPECT_TRUE(util.getLoginState());
    EXPECT_EQ(util.getUserId(), "u-17");
    EXPECT_EQ(util.getUserIdEx(), "qq;openid");
    EXPECT_EQ(util.getUserToken(), "tok-9");
    EXPECT_EQ(sdk->loginGameCalls, 1);

    // The SDK loses its user.
    sdk->user.reset();
    // No call on util comes between, so the getters must ask the bridge each time instead of
    // keeping what the login gave them.
    EXPECT_FALSE(util.getLoginState());
    EXPECT_EQ(util.getUserIdEx(), std::nullopt);
}

TEST_F(GlobalUtilSeam, APublisherLoginMarksTheSdkLoginAsMade) {
    util.setLoginState(true);
    EXPECT_TRUE(util.getLoginState());
    util.setLoginState(false);
    EXPECT_FALSE(util.getLoginState());
}

TEST_F(GlobalUtilSeam, OrdersUserDataAndSharesReachTheSdkInOrder) {
    util.payOrderInfoSend("cb", "O1;6;");
    util.loginUserData("30012", "0012");
    util.shareText("hi");
    util.shareImage("shot.png");
    util.shareTxtAndImage("hi", "shot.png");
    const std::vector<kqStandInPlatform::Call> expected = {
        {"payOrderInfoSend", {"cb", "O1;6;"}}, {"loginUserData", {"30012", "0012"}}, {"shareText", {"hi"}},
        {"shareImage", {"shot.png"}},          {"shareTxtAndImage", {"hi", "shot.png"}},
    };
    // Comparing the whole list catches a missing, extra or reordered call as well as a wrong
    // argument.
    EXPECT_EQ(sdk->calls, expected);
}

TEST_F(GlobalUtilSeam, AStorePurchaseReportsOnTheGameThread) {
    std::vector<std::string> got;
    std::thread::id where;
    kqNetUtil::Instance().RegisterIapCreateOrderCallback([&](const std::string& product, const std::string& receipt) {
        got = {product, receipt};
        where = std::this_thread::get_id();
    });
    int stateSeen = -1;
    std::string detail;
    kqNetUtil::Instance().RegisterIapStateCallback([&](int state, const std::string& d) {
        stateSeen = state;
        detail = d;
    });

    sdk->beginStorePurchase();
    // The pending state shows at once, before the store has reported and without draining the
    // queue.
    EXPECT_EQ(util.getPayOrderState(), kqGlobalUtil::kPayOrderPending);

    // The store answers from a thread of its own.
    std::thread store([&] {
        sdk->reportStoreState(2, "purchasing");
        sdk->finishStorePurchase("dravlin10006", "receipt-text");
    });
    // Joining first ensures both reports have been made, so an empty got means that they are
    // waiting in the queue and are not merely late.
    store.join();
    EXPECT_TRUE(got.empty());  // nothing before the game thread takes it

    // The test's own thread plays the game thread: draining runs the waiting callbacks on it,
    // which the thread id taken in the order callback confirms.
    engine::Director::drainGameThreadQueue();
    EXPECT_EQ(got, (std::vector<std::string>{"dravlin10006", "receipt-text"}));
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_EQ(stateSeen, 2);
    EXPECT_EQ(detail, "purchasing");
    util.setPayOrderState(0);
    EXPECT_EQ(util.getPayOrderState(), 0);
}

}  // namespace
