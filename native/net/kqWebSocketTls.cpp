// The channel's connection over TLS ("wss://"), checked against the system's certificates; its
// frames are read and written in kqWebSocketTlsIo.cpp.
#include "native/kqWebSocketTlsStream.hpp"

namespace kqws {

namespace {

class TlsSession : public SessionOf<TlsStream> {
public:
    using SessionOf<TlsStream>::SessionOf;

private:
    void secureHandshake() override {
        auto& tls = m_ws.next_layer();
        // Names the host in the TLS greeting (SNI), so a server with several certificates can
        // choose the right one; it must be set before the handshake starts.
        if (!SSL_set_tlsext_host_name(tls.native_handle(), m_url.host.c_str())) {
            return fail("TLS set-up",
                        beast::error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
        }
        // A trusted chain alone would also accept another host's certificate, so the name is
        // matched too.
        tls.set_verify_callback(asio::ssl::host_name_verification(m_url.host));
        // The handler's copy of self keeps the session alive until the handshake ends; the
        // WebSocket handshake can start only over the finished TLS layer.
        auto self = std::static_pointer_cast<TlsSession>(shared_from_this());
        tls.async_handshake(asio::ssl::stream_base::client, [self](beast::error_code ec) {
            if (ec) return self->fail("TLS handshake", ec);
            self->wsHandshake();
        });
    }
};

}  // namespace

std::shared_ptr<Session> makeTlsSession(uint64_t number, WsUrl url, boost::asio::io_context& ioc,
                                        boost::asio::ssl::context& tls) {
    return std::make_shared<TlsSession>(number, std::move(url), ioc, ioc, tls);
}

}  // namespace kqws
