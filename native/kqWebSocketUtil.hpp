#pragma once
// The WebSocket channel to the game server: one connection at a time, on a worker thread.
//
// The four callbacks are registered once and stay in force across Free, Init and Connect.
// They run on the game thread, at the start of a frame, in the order things happened:
//   open     the connection is up (after the WebSocket handshake);
//   message  one text frame from the server;
//   error    something failed (the text is for the log); when it ends the connection, a
//            close follows (a send without a connection reports the error alone);
//   close    the connection has ended, whoever ended it. Free of an open connection reports
//            close too, before anything of a later connection.
// A connection that Free dropped reports nothing more; one that never opened reports no close
// when freed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class kqWebSocketUtil {
public:
    static kqWebSocketUtil& Instance();

    using OpenCallback = std::function<void()>;
    using CloseCallback = std::function<void()>;
    using MessageCallback = std::function<void(const std::string& text)>;
    using ErrorCallback = std::function<void(const std::string& error)>;
    void RegisterOpenCallback(OpenCallback cb) { m_onOpen = std::move(cb); }
    void RegisterCloseCallback(CloseCallback cb) { m_onClose = std::move(cb); }
    void RegisterMessageCallback(MessageCallback cb) { m_onMessage = std::move(cb); }
    void RegisterErrorCallback(ErrorCallback cb) { m_onError = std::move(cb); }

    // Closes and drops the current connection, if any.
    void Free();
    // Prepares a fresh connection (drops one still held).
    void Init();
    // Opens a "ws://" or "wss://" URL without waiting; wss is checked against the system's
    // certificates. A URL that cannot be used reports error and close.
    void Connect(const std::string& url);
    // Sends one text frame; frames sent before the connection is up go out once it is.
    // Without a connection the frame is dropped with an error report.
    void Send(const std::string& text);

    kqWebSocketUtil(const kqWebSocketUtil&) = delete;
    kqWebSocketUtil& operator=(const kqWebSocketUtil&) = delete;
    ~kqWebSocketUtil();

    struct Engine;  // the transport (native/kqWebSocketEngine.hpp)

    enum class Event { Open, Message, Error, Close };
    // The worker's way in; runs on the game thread.
    void deliver(uint64_t connection, Event event, const std::string& text);

private:
    kqWebSocketUtil();
    Engine& engine();

    OpenCallback m_onOpen;
    CloseCallback m_onClose;
    MessageCallback m_onMessage;
    ErrorCallback m_onError;

    uint64_t m_connection = 0;       // the current connection's number; 0 for none
    uint64_t m_lastNumber = 0;
    bool m_openDelivered = false;    // the current connection's open has reached the game
    std::unique_ptr<Engine> m_engine;
};
