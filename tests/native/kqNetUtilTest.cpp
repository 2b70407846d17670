/*
 * Runs kqNetUtil against HTTP servers on the loopback interface and checks what reaches the game's
 * two answer handlers. Send answers to one handler and SendPost to the other, each answer with its
 * request's number, and a failed request arrives there as kFailureText. Answers wait until the
 * game thread steps a frame, so a test sends first and then pumps frames until the fixture has
 * recorded what it expects. The client is one shared instance, whose handlers and time-out the
 * fixture resets after each test.
 */
#include "native/kqNetUtil.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>
#include <thread>

#include "engine/testing/Harness.hpp"
#include "tests/native/NativeTestSupport.hpp"

using namespace nativetest;
using namespace std::chrono_literals;

namespace {

using Reply = LoopbackHttpServer::Reply;
using Request = LoopbackHttpServer::Request;

// Records every answer with the thread it arrived on.
class NetUtilTest : public ::testing::Test {
protected:
    NetUtilTest() {
        net.SetHandler([this](const std::string& text, kqNetUtil::RequestId request) {
            answers.push_back(text);
            answerIds.push_back(request);
            threads.push_back(std::this_thread::get_id());
        });
        net.SetHandlerPost([this](const std::string& text, kqNetUtil::RequestId request) {
            postAnswers.push_back(text);
            postAnswerIds.push_back(request);
        });
    }
    // The handlers capture this fixture, so they must be taken out before its members go. A
    // time-out shortened by a test is put back here as well.
    ~NetUtilTest() override {
        net.SetHandler(nullptr);
        net.SetHandlerPost(nullptr);
        net.setTimeout(kqNetUtil::kDefaultTimeout);
    }
    // One answer to one Send, and the time it took.
    std::pair<std::string, long> sendAndWait(const std::string& url) {
        // Only growth past the size at the call counts, so older answers are not mistaken for the
        // new one. Use it with no other Send in flight, because it takes the last answer as its
        // own. If none comes within 3000 ms the expectation fails and "(none)" is returned, which
        // keeps back() off an empty vector.
        const size_t before = answers.size();
        const auto t0 = Clock::now();
        net.Send(url);
        EXPECT_TRUE(pumpUntil([&] { return answers.size() > before; }, 3000ms)) << url;
        return {answers.size() > before ? answers.back() : std::string("(none)"), msSince(t0)};
    }

    engine::testing::Harness h;
    kqNetUtil& net = kqNetUtil::Instance();
    // One handler call appends to answers, answerIds and threads together, so entry i of each
    // belongs to the same answer. No lock guards them, as the handlers run on the test's thread
    // while it steps frames.
    std::vector<std::string> answers, postAnswers;
    std::vector<kqNetUtil::RequestId> answerIds, postAnswerIds;
    std::vector<std::thread::id> threads;
};

TEST_F(NetUtilTest, AnOkBodyArrivesUnchangedOnTheGameThread) {
    // The zero byte is added as a char, since a std::string built from a literal would end at it.
    // The line break, the control byte and the UTF-8 letters must come through unchanged too.
    const std::string body = std::string("{\"Header\":{\"MsgID\":1}}\r\nKim C\xc6\xb0\xc6\xa1ng \x01") + '\0' + "end";
    LoopbackHttpServer server([&](const Request&) { return Reply{200, body}; });

    net.Send(server.url("/index.php?data={}"));
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers[0], body);
    EXPECT_EQ(threads[0], std::this_thread::get_id());
}

TEST_F(NetUtilTest, NothingArrivesBeforeTheNextFrame) {
    LoopbackHttpServer server([](const Request&) { return Reply{200, "ok"}; });
    net.Send(server.url("/"));
    const auto end = Clock::now() + 1500ms;
    while (server.replies() == 0 && Clock::now() < end) std::this_thread::sleep_for(1ms);
    // The loop above watches the server without stepping a frame, and this pause lets the answer
    // travel back. From then on only the missing frame should keep it from the handler.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(answers.empty());
    engine::Director::getInstance()->stepFrame();  // a frame takes what was posted
    // Pumping on covers a slow machine on which the answer was not yet posted when that single
    // frame ran.
    ASSERT_TRUE(pumpUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers[0], "ok");
}

TEST_F(NetUtilTest, EveryFailureReachesTheHandlerAsResponseFailed) {
    // Short enough for the held request to fail within the test. The other rows must answer within
    // 250 ms, below this time-out, so they cannot pass by merely running into it.
    net.setTimeout(300ms);
    LoopbackHttpServer server([](const Request& r) {
        if (r.target == "/404") return Reply{404, "not here"};
        if (r.target == "/500") return Reply{500, "broken"};
        // A redirect status counts as a failure as well; its body is not handed on as an answer.
        if (r.target == "/302") return Reply{302, "elsewhere"};
        if (r.target == "/hold") return Reply{200, "", 0, true};
        return Reply{200, "ok"};
    });
    struct Case {
        std::string url;
        long minMs, maxMs;
    };
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(closedPort()) + "/", 0, 250},  // refused: at once
        {server.url("/404"), 0, 250},
        {server.url("/500"), 0, 250},
        {server.url("/302"), 0, 250},
        {server.url("/hold"), 280, 1200},  // accepted, never answered: after the native time-out
        {"file:///etc/hostname", 0, 250},  // only http and https are spoken
        {"not a url at all", 0, 250},
    };
    for (const auto& c : cases) {
        auto [text, ms] = sendAndWait(c.url);
        EXPECT_EQ(text, kqNetUtil::kFailureText) << c.url;
        EXPECT_GE(ms, c.minMs) << c.url;
        EXPECT_LE(ms, c.maxMs) << c.url;
    }
}

TEST_F(NetUtilTest, TheJsonAfterDataReachesTheServerIntact) {
    LoopbackHttpServer server([](const Request&) { return Reply{200, "{}"}; });
    // The name holds characters with a meaning of their own in a URL or form: a bare & would end
    // the parameter, a # would end the query, and a + would decode to a space.
    const std::string json =
        "{\"Header\":{\"MsgID\":12},\"Msg\":{\"Name\":\"A&B #1 = 100% +x y\",\"Ten\":\"C\xc6\xb0\xc6\xa1ng\"}}";

    auto [text, ms] = sendAndWait(server.url("/index.php?data=") + json);

    ASSERT_EQ(text, "{}");
    const auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    const std::string& target = reqs[0].target;
    ASSERT_EQ(target.rfind("/index.php?data=", 0), 0u) << target;
    const std::string value = target.substr(std::string("/index.php?data=").size());
    // Checked before decoding: as neither a space nor a + may appear, spaces must have gone out as
    // %20. Decoding must then give back the JSON byte for byte.
    EXPECT_EQ(value.find_first_of("&#+ "), std::string::npos) << value;
    EXPECT_EQ(formDecode(value), json);
}

TEST_F(NetUtilTest, OnlyTheDataParameterIsEncoded) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The parameter starts at the first data= that follows a ? or belongs to a query, and its
    // value runs to the end of the URL. In the last row the second ?data= is therefore part of the
    // value and becomes %3Fdata%3D.
    const Case cases[] = {
        {"http://h/index.php?data={\"a\":1}", "http://h/index.php?data=%7B%22a%22%3A1%7D"},
        {"http://h/a?x=1&data=a b", "http://h/a?x=1&data=a%20b"},
        {"http://h/a?data=", "http://h/a?data="},
        {"http://h/plain/path?x=1", "http://h/plain/path?x=1"},
        {"http://h/a&data=b", "http://h/a&data=b"},  // not a query parameter
        {"http://h/a?data=x?data=y", "http://h/a?data=x%3Fdata%3Dy"},
    };
    for (const auto& c : cases) EXPECT_EQ(kqNetUtil::encodeDataParameter(c.in), c.out) << c.in;
}

TEST_F(NetUtilTest, InTheBodyTheJsonAfterDataIsAFormPostAnsweredToTheSendHandler) {
    // The method is echoed as the body, so the answer itself shows that this Send went out as a
    // POST, though it returns to Send's handler.
    LoopbackHttpServer server([](const Request& r) { return Reply{200, r.method}; });
    const std::string json = "{\"Header\":{\"MsgID\":7},\"Msg\":{\"Token\":\"guanyu;Thanh Long+&%=?\"}}";

    net.Send(server.url("/index.php?data=") + json, kqNetUtil::Carry::InBody);
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 1; }));

    EXPECT_EQ(answers[0], "POST");
    EXPECT_TRUE(postAnswers.empty());
    const auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].target, "/index.php");
    ASSERT_EQ(reqs[0].body.rfind("data=", 0), 0u) << reqs[0].body;
    const std::string value = reqs[0].body.substr(5);
    EXPECT_EQ(value.find_first_of("&#+ =?"), std::string::npos) << value;
    EXPECT_EQ(formDecode(value), json);
}

TEST_F(NetUtilTest, TheFormOfAUrlIsItWithoutItsDataParameterAndThatParameterEncoded) {
    struct Case {
        const char* in;
        const char* url;
        const char* body;
    };
    // The separator before the parameter goes with it, and all that follows data= is value:
    // ?x=1&data=a b&c leaves ?x=1 and gives the body data=a%20b%26c. Without such a parameter the
    // URL stays as it is and the body is empty.
    const Case cases[] = {
        {"http://h/index.php?data={\"a\":1}", "http://h/index.php", "data=%7B%22a%22%3A1%7D"},
        {"http://h/a?x=1&data=a b&c", "http://h/a?x=1", "data=a%20b%26c"},
        {"http://h/a?data=", "http://h/a", "data="},
        {"http://h/plain/path?x=1", "http://h/plain/path?x=1", ""},
        {"http://h/a&data=b", "http://h/a&data=b", ""},  // not a query parameter
    };
    for (const auto& c : cases) {
        const kqNetUtil::FormRequest form = kqNetUtil::dataParameterAsForm(c.in);
        EXPECT_EQ(form.url, c.url) << c.in;
        EXPECT_EQ(form.body, c.body) << c.in;
    }
}

TEST_F(NetUtilTest, EachAnswerComesWithTheNumberItsRequestWasGiven) {
    LoopbackHttpServer server([](const Request& r) {
        return r.target == "/slow" ? Reply{200, "slow", 300} : Reply{200, r.target};
    });
    // Sent first but answered late, so the answers do not come in the order of sending and only
    // the numbers can pair them with their requests.
    const kqNetUtil::RequestId slow = net.Send(server.url("/slow"));
    std::this_thread::sleep_for(20ms);
    const kqNetUtil::RequestId fast = net.Send(server.url("/fast"), kqNetUtil::Carry::InBody);
    const kqNetUtil::RequestId post = net.SendPost(server.url("/post"), "x=1");
    const kqNetUtil::RequestId refused = net.Send("http://127.0.0.1:" + std::to_string(closedPort()) + "/");
    // A set drops duplicates, so a size of 4 means four different numbers, across both kinds of
    // request and including the one that is refused.
    EXPECT_EQ(std::set<kqNetUtil::RequestId>({slow, fast, post, refused}).size(), 4u);

    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 3 && postAnswers.size() == 1; }));
    std::map<kqNetUtil::RequestId, std::string> byNumber;
    for (size_t i = 0; i < answers.size(); ++i) byNumber[answerIds[i]] = answers[i];
    EXPECT_EQ(byNumber[slow], "slow");
    EXPECT_EQ(byNumber[fast], "/fast");
    EXPECT_EQ(byNumber[refused], kqNetUtil::kFailureText);
    EXPECT_EQ(postAnswerIds, std::vector<kqNetUtil::RequestId>{post});
}

TEST_F(NetUtilTest, APostCarriesItsFormUnchangedAndAnswersThePostHandler) {
    LoopbackHttpServer server([](const Request& r) { return Reply{200, "{\"state\":0,\"echo\":\"" + r.method + "\"}"}; });
    // The form is already encoded by its caller. Encoding it again would turn %40 into %2540, and
    // the server would read another password and name.
    const std::string form = "fun=Logon&passport=a%40b&pwd=p%26%3D%2B%25&sign=0a1b";

    net.SendPost(server.url("/OAuth1/User/Logon"), form);
    ASSERT_TRUE(pumpUntil([&] { return postAnswers.size() == 1; }));

    EXPECT_EQ(postAnswers[0], "{\"state\":0,\"echo\":\"POST\"}");
    EXPECT_TRUE(answers.empty());
    const auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs[0].target, "/OAuth1/User/Logon");
    EXPECT_EQ(reqs[0].body, form);
}

TEST_F(NetUtilTest, TheSessionCookieAServerSetsGoesBackWithEveryLaterRequestAndANewOneReplacesIt) {
    // "/enter" opens a session, "/again" a new one; every answer echoes the Cookie it got.
    LoopbackHttpServer server([](const Request& r) {
        Reply reply{200, r.cookie};
        if (r.target == "/enter") reply.setCookie = "TESTSESSION=first; Path=/; HttpOnly";
        if (r.target == "/again") reply.setCookie = "TESTSESSION=second; Path=/; HttpOnly";
        return reply;
    });
    // Sends one request of each kind and returns the cookies the server echoed: the two Send
    // answers first, in whichever order they came, and the post's last.
    auto sendAll = [&] {
        const size_t before = answers.size(), postsBefore = postAnswers.size();
        net.Send(server.url("/index.php?data={}"));
        net.Send(server.url("/index.php?data={}"), kqNetUtil::Carry::InBody);
        net.SendPost(server.url("/OAuth1/User/Logon"), "x=1");
        EXPECT_TRUE(pumpUntil([&] { return answers.size() == before + 2 && postAnswers.size() == postsBefore + 1; }));
        std::vector<std::string> got(answers.begin() + static_cast<long>(before), answers.end());
        got.push_back(postAnswers.back());
        return got;
    };
    const std::string none = sendAll()[0];
    EXPECT_EQ(none.find("TESTSESSION"), std::string::npos) << none;

    sendAndWait(server.url("/enter"));
    // The whole header is compared, so the Path and HttpOnly attributes must not be sent back,
    // only the name and value.
    for (const std::string& cookie : sendAll()) EXPECT_EQ(cookie, "TESTSESSION=first");
    sendAndWait(server.url("/again"));
    // An exact match also shows that the second session replaced the first and was not added
    // beside it.
    for (const std::string& cookie : sendAll()) EXPECT_EQ(cookie, "TESTSESSION=second");
}

TEST_F(NetUtilTest, AnswersArriveInTheOrderTheyCame) {
    // The first request is answered only once the second's answer has reached the game: however
    // slowly a loaded machine sends either, the second's answer comes first.
    std::atomic<bool> released{false};
    LoopbackHttpServer server([&released](const Request& r) {
        if (r.target != "/slow") return Reply{200, "fast"};
        while (!released) std::this_thread::sleep_for(1ms);
        return Reply{200, "slow"};
    });
    // Whatever the test's end, the first request's wait ends before the server does.
    struct Release {
        std::atomic<bool>& released;
        // Locals are destroyed in reverse order, so being declared after server is what makes this
        // run first, also when an ASSERT returns early.
        ~Release() { released = true; }
    } release{released};
    net.Send(server.url("/slow"));
    // The slow request must be at the server before the fast one leaves, or it would be open which
    // of them was first.
    ASSERT_TRUE(pumpUntil([&] { return server.requests().size() == 1; }));
    net.Send(server.url("/fast"));
    ASSERT_TRUE(pumpUntil([&] { return !answers.empty(); }));
    released = true;
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<std::string>{"fast", "slow"}));
}

TEST_F(NetUtilTest, InitGivesUpWhatIsInFlightWithOneFailureEach) {
    LoopbackHttpServer server([](const Request&) { return Reply{200, "", 0, true}; });
    const kqNetUtil::RequestId a = net.Send(server.url("/a"));
    const kqNetUtil::RequestId b = net.SendPost(server.url("/b"), "x=1");
    // Both requests have to be held by the server before Init is called; otherwise the test would
    // not show that requests in flight are given up.
    ASSERT_TRUE(pumpUntil([&] { return server.requests().size() == 2; }));

    const auto t0 = Clock::now();
    net.Init();
    // The given-up requests still answer through their own handlers during a pumped frame, and the
    // numbers checked below tie each failure to its request.
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 1 && postAnswers.size() == 1; }));
    EXPECT_LT(msSince(t0), 3000);  // far below the 20 s native time-out it cuts short
    EXPECT_EQ(answers[0], kqNetUtil::kFailureText);
    EXPECT_EQ(postAnswers[0], kqNetUtil::kFailureText);
    EXPECT_EQ(answerIds[0], a);
    EXPECT_EQ(postAnswerIds[0], b);

    // The client works on as before.
    LoopbackHttpServer fresh([](const Request&) { return Reply{200, "again"}; });
    EXPECT_EQ(sendAndWait(fresh.url("/")).first, "again");
    // Further frames would bring out a late second answer to either given-up request. The counts
    // must stay at one failure plus the fresh answer for Send, and one failure for the post.
    pumpFor(50ms);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(postAnswers.size(), 1u);
}

TEST_F(NetUtilTest, HttpsIsCheckedAgainstTheSystemsCertificates) {
    // Declared before the server that is given its context, so it is destroyed after it.
    SelfSignedTls tls;
    LoopbackHttpServer server([](const Request&) { return Reply{200, "should never be read"}; }, tls.context());

    auto [text, ms] = sendAndWait(server.url("/index.php?data={}"));

    EXPECT_EQ(text, kqNetUtil::kFailureText);
    // The self-signed certificate must be refused during the handshake, before the request and its
    // query are sent, so the server has nothing to record.
    EXPECT_TRUE(server.requests().empty());
    bool logged = false;
    for (const auto& line : h.logs()) logged |= line.find("https://127.0.0.1") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(NetUtilTest, FailureLinesNameTheServerButNeverThePathOrQuery) {
    // The closed port makes the failure certain, and T0P is a marker inside the query that would
    // show in a log line that printed it.
    const std::string url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/index.php?data={\"Ticket\":\"T0P\"}";
    EXPECT_EQ(sendAndWait(url).first, kqNetUtil::kFailureText);
    bool named = false;
    // The marker must be absent from each line, while a single line that names the server is
    // enough.
    for (const auto& line : h.logs()) {
        EXPECT_EQ(line.find("T0P"), std::string::npos) << line;
        named |= line.find("http://127.0.0.1:") != std::string::npos;
    }
    EXPECT_TRUE(named);
}

}  // namespace
