#pragma once
// The HTTP client of the game: requests to the game and area servers, form posts to the
// publisher's services, and (on iOS) the store's purchase callbacks.
//
// Requests run on a worker thread of their own, several at once. Each Send and each SendPost
// gets a number and exactly one answer, handed over with that number: the body of a 2xx
// answer unchanged, or the text "response failed" for anything else (refused, unreachable,
// time-out, another status, a body over 32 MiB). Answers reach the handlers on the script
// thread, at the start of a frame, in the order they arrived. Only http and https are spoken;
// https is checked against the system's certificates. The cookies a server sets (the game
// server's session) go back with the later requests to it, for the run, kept in memory only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class kqNetUtil {
public:
    static kqNetUtil& Instance();

    static constexpr const char* kFailureText = "response failed";
    static constexpr std::chrono::milliseconds kDefaultTimeout{20000};

    // The number a request's answer comes back with; the first request of a run is 1.
    using RequestId = uint64_t;
    using Handler = std::function<void(const std::string& text, RequestId request)>;
    // Receives every answer to Send.
    void SetHandler(Handler handler) { m_handler = std::move(handler); }
    // Receives every answer to SendPost.
    void SetHandlerPost(Handler handler) { m_handlerPost = std::move(handler); }

    // Where Send carries the raw JSON after "?data=" (or "&data=") of its URL, percent-encoded
    // either way so that every character of it reaches the server as it was.
    enum class Carry {
        InQuery,  // a GET of the URL
        InBody,   // a POST to the URL without that parameter, whose form body is the field
                  // data: for what a credential travels in, as request lines are logged by
                  // every server and proxy on the way and bodies are not
    };
    RequestId Send(const std::string& url, Carry carry = Carry::InQuery);
    // POST of the form text (fields already built and encoded by the caller), unchanged.
    RequestId SendPost(const std::string& url, const std::string& form);
    // The same for a part of the native layer that reads its own answer: it goes to `answer`
    // alone, never to the post handler.
    RequestId SendPost(const std::string& url, const std::string& form, Handler answer);
    // Starts afresh: every request in flight ends with "response failed"; handlers stay.
    void Init();

    // How long one request may take from start to last byte before it fails. Taken by each
    // request when it is sent.
    void setTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds getTimeout() const;

    // --- the store's purchase callbacks (iOS) --------------------------------------------
    using IapCreateOrderCallback = std::function<void(const std::string& productId, const std::string& receipt)>;
    using IapStateCallback = std::function<void(int state, const std::string& detail)>;
    void RegisterIapCreateOrderCallback(IapCreateOrderCallback cb) { m_iapCreateOrder = std::move(cb); }
    void RegisterIapStateCallback(IapStateCallback cb) { m_iapState = std::move(cb); }
    // The store's side of the seam, safe from any thread: the callbacks run on the game thread.
    void reportIapCreateOrder(std::string productId, std::string receipt);
    void reportIapState(int state, std::string detail);

    // The URL as it goes out: the value of its data parameter percent-encoded.
    static std::string encodeDataParameter(std::string_view url);
    // The URL as it goes out in a POST body: the URL without its data parameter, and the form
    // body "data=" followed by the value percent-encoded (empty without a data parameter).
    struct FormRequest {
        std::string url;
        std::string body;
    };
    static FormRequest dataParameterAsForm(std::string_view url);

    kqNetUtil(const kqNetUtil&) = delete;
    kqNetUtil& operator=(const kqNetUtil&) = delete;
    ~kqNetUtil();

    struct Worker;  // the transport (native/kqNetWorker.hpp)

private:
    kqNetUtil();
    // `post`: a SendPost, answered to the post handler; `postMethod`: a POST of `body`.
    RequestId enqueue(bool post, bool postMethod, std::string url, std::string body);
    void deliver(bool post, RequestId request, const std::string& text, const std::string& failure);

    Handler m_handler;
    Handler m_handlerPost;
    std::map<RequestId, Handler> m_ownAnswers;
    IapCreateOrderCallback m_iapCreateOrder;
    IapStateCallback m_iapState;
    std::unique_ptr<Worker> m_worker;
    RequestId m_lastRequest = 0;
};
