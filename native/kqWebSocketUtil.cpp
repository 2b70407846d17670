/*
 * Numbers connections so that events reach the game's callbacks only from the current one. Connect
 * takes a new number and gives it to the transport; kqws::post brings events back to the game
 * thread, where deliver compares numbers. Free sets the number to 0, which silences events still
 * queued. The state has no lock, so the calls belong on the game thread.
 */
#include "native/kqWebSocketUtil.hpp"

#include "engine/Director.hpp"
#include "engine/Log.hpp"
#include "native/kqWebSocketEngine.hpp"

namespace kqws {

void post(uint64_t connection, kqWebSocketUtil::Event event, std::string text) {
    engine::Director::postToGameThread([connection, event, text = std::move(text)] {
        kqWebSocketUtil::Instance().deliver(connection, event, text);
    });
}

}  // namespace kqws

// --- the object --------------------------------------------------------------------------

kqWebSocketUtil& kqWebSocketUtil::Instance() {
    static kqWebSocketUtil instance;
    return instance;
}

kqWebSocketUtil::kqWebSocketUtil() = default;
kqWebSocketUtil::~kqWebSocketUtil() = default;

kqWebSocketUtil::Engine& kqWebSocketUtil::engine() {
    if (!m_engine) m_engine = Engine::start();
    return *m_engine;
}

void kqWebSocketUtil::Free() {
    if (m_connection == 0) return;
    const uint64_t dropped = m_connection;
    engine().close(dropped);
    m_connection = 0;
    // An open still queued counts as unseen: deliver drops it later, so no close is reported for
    // it.
    if (m_openDelivered) {
        m_openDelivered = false;
        // The game saw it open, so it hears it close, ahead of anything of a later connection.
        engine::Director::postToGameThread([] {
            auto cb = kqWebSocketUtil::Instance().m_onClose;
            if (cb) cb();
        });
    }
}

void kqWebSocketUtil::Init() { Free(); }

void kqWebSocketUtil::Connect(const std::string& url) {
    Free();
    // Numbers begin at 1, as 0 means none. After a second Connect the number is 2, and a late
    // message of 1 is ignored.
    m_connection = ++m_lastNumber;
    m_openDelivered = false;
    engine().connect(m_connection, url);
}

void kqWebSocketUtil::Send(const std::string& text) {
    if (m_connection == 0) {
        engine::Director::postToGameThread([] {
            auto cb = kqWebSocketUtil::Instance().m_onError;
            if (cb) cb("send without a connection: the frame is dropped");
        });
        return;
    }
    engine().send(m_connection, text);
}

void kqWebSocketUtil::deliver(uint64_t connection, Event event, const std::string& text) {
    // Events of a connection that was dropped or replaced reach nobody.
    if (connection == 0 || connection != m_connection) return;
    switch (event) {
        case Event::Open: {
            m_openDelivered = true;
            // Calls a copy, so a callback that registers another does not destroy the function
            // being run.
            if (auto cb = m_onOpen) cb();
            break;
        }
        case Event::Message: {
            if (auto cb = m_onMessage) cb(text);
            break;
        }
        case Event::Error: {
            if (auto cb = m_onError) cb(text);
            break;
        }
        case Event::Close: {
            // Cleared first, so that a close callback may call Connect without its new number
            // being wiped afterwards.
            m_connection = 0;
            m_openDelivered = false;
            if (auto cb = m_onClose) cb();
            break;
        }
    }
}
