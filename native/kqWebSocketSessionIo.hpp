/*
 * Reads and writes as two chains of completion handlers, each starting the next step; the shared
 * pointer they capture keeps the session alive until the chain ends.
 */
#pragma once
// Inside kqWebSocketUtil: reading and writing a connection's frames, for the units that
// instantiate them (kqWebSocketPlain.cpp, kqWebSocketTlsIo.cpp).
#include "native/kqWebSocketSessionOf.hpp"

namespace kqws {

template <class Stream>
void SessionOf<Stream>::readNext() {
    m_ws.async_read(m_in, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec == websocket::error::closed) {
            if (self->m_ended) return;
            self->m_ended = true;
            post(self->number, kqWebSocketUtil::Event::Close);
            return;
        }
        if (ec) return self->fail("read", ec);
        if (!self->m_ended) post(self->number, kqWebSocketUtil::Event::Message, beast::buffers_to_string(self->m_in.data()));
        self->m_in.consume(self->m_in.size());
        self->readNext();
    });
}

template <class Stream>
void SessionOf<Stream>::writeNext() {
    // Beast allows one pending write, so frames sent meanwhile wait in the queue.
    if (m_writing || m_outbox.empty() || m_ended) return;
    m_writing = true;
    // The buffer only points at the front string, which therefore stays queued until the write
    // completes; push_back on a deque leaves it in place.
    m_ws.async_write(asio::buffer(m_outbox.front()), [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
        self->m_writing = false;
        if (ec) return self->fail("write", ec);
        self->m_outbox.pop_front();
        self->writeNext();
    });
}

}  // namespace kqws
