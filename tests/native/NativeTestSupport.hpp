#pragma once
// Helpers for the native layer's tests: pumping the script-thread queue, a throw-away
// self-signed certificate, and a tiny HTTP(S) server on loopback that stops by itself.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <list>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Director.hpp"

namespace nativetest {

using Clock = std::chrono::steady_clock;

// Runs what worker threads posted until `done` holds or the time is up; true when it held. The
// time allowed by default is far beyond what a loopback answer takes on any machine that runs at
// all, so only an answer that never comes fails, never a slow one.
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto end = Clock::now() + limit;
    for (;;) {
        engine::Director::drainGameThreadQueue();
        if (done()) return true;
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Keeps pumping for a while, for tests that check nothing more arrives.
inline void pumpFor(std::chrono::milliseconds span) {
    pumpUntil([] { return false; }, span);
}

inline long msSince(Clock::time_point t) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

inline int listenLoopback(int* portOut) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket");
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        throw std::runtime_error("bind/listen");
    }
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    *portOut = ntohs(a.sin_port);
    return fd;
}

// A loopback port with nobody listening on it.
inline int closedPort() {
    int port = 0;
    int fd = listenLoopback(&port);
    ::close(fd);
    return port;
}

// A self-signed certificate for 127.0.0.1 that no system trusts.
class SelfSignedTls {
public:
    SelfSignedTls() {
        EVP_PKEY* key = EVP_EC_gen("prime256v1");
        X509* cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX v3;
        X509V3_set_ctx_nodb(&v3);
        X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
        if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &v3, NID_subject_alt_name, "IP:127.0.0.1")) {
            X509_add_ext(cert, san, -1);
            X509_EXTENSION_free(san);
        }
        X509_sign(cert, key, EVP_sha256());
        m_ctx = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(m_ctx, cert);
        SSL_CTX_use_PrivateKey(m_ctx, key);
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    ~SelfSignedTls() { SSL_CTX_free(m_ctx); }
    SSL_CTX* context() const { return m_ctx; }

private:
    SSL_CTX* m_ctx = nullptr;
};

// An HTTP/1.1 server on 127.0.0.1, one thread per connection. The responder picks each
// reply; a reply may wait before it is sent or hold the connection open without answering.
// Everything stops when the server is destroyed, and in any case after ten seconds.
class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string target;
        std::string body;
        std::string cookie;  // the Cookie header, empty without one
    };
    struct Reply {
        int status = 200;
        std::string body;
        int delayMs = 0;
        bool hold = false;  // never answer
        std::string setCookie;  // a Set-Cookie header's value, none when empty
    };
    using Responder = std::function<Reply(const Request&)>;

    explicit LoopbackHttpServer(Responder responder, SSL_CTX* tls = nullptr)
        : m_responder(std::move(responder)), m_tls(tls), m_deadline(Clock::now() + std::chrono::seconds(10)) {
        m_listen = listenLoopback(&m_port);
        m_acceptor = std::thread([this] { acceptLoop(); });
    }
    ~LoopbackHttpServer() {
        m_stop = true;
        m_acceptor.join();
        for (auto& t : m_connections) t.join();
        ::close(m_listen);
    }

    int port() const { return m_port; }
    std::string url(const std::string& path = "/") const {
        return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) + path;
    }
    std::vector<Request> requests() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }
    int handshakes() const { return m_handshakes.load(); }
    int replies() const { return m_replies.load(); }

private:
    bool stopping() const { return m_stop || Clock::now() > m_deadline; }

    void acceptLoop() {
        while (!stopping()) {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            // A TLS handshake that stalls must not outlive the server.
            timeval limit{2, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            m_connections.emplace_back([this, fd] { serve(fd); });
        }
    }

    // Waits for the socket to be readable, checking the stop flag.
    bool waitReadable(int fd) {
        while (!stopping()) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }

    void serve(int fd) {
        SSL* ssl = nullptr;
        if (m_tls) {
            ssl = SSL_new(m_tls);
            SSL_set_fd(ssl, fd);
            // Blocking handshake; a client that refuses our certificate ends it with an alert.
            if (SSL_accept(ssl) != 1) {
                SSL_free(ssl);
                ::close(fd);
                return;
            }
            ++m_handshakes;
        }
        auto readSome = [&](char* buf, int n) -> int {
            if (ssl) {
                if (SSL_pending(ssl) == 0 && !waitReadable(fd)) return -1;
                return SSL_read(ssl, buf, n);
            }
            if (!waitReadable(fd)) return -1;
            return static_cast<int>(::recv(fd, buf, n, 0));
        };
        auto writeAll = [&](const std::string& data) {
            size_t off = 0;
            while (off < data.size()) {
                int n = ssl ? SSL_write(ssl, data.data() + off, static_cast<int>(data.size() - off))
                            : static_cast<int>(::send(fd, data.data() + off, data.size() - off, MSG_NOSIGNAL));
                if (n <= 0) return;
                off += static_cast<size_t>(n);
            }
        };

        std::string in;
        char buf[4096];
        size_t headerEnd = std::string::npos;
        while ((headerEnd = in.find("\r\n\r\n")) == std::string::npos) {
            int n = readSome(buf, sizeof buf);
            if (n <= 0) return finish(ssl, fd);
            in.append(buf, static_cast<size_t>(n));
        }
        Request req;
        const std::string head = in.substr(0, headerEnd);
        const size_t sp1 = head.find(' '), sp2 = head.find(' ', sp1 + 1);
        req.method = head.substr(0, sp1);
        req.target = head.substr(sp1 + 1, sp2 - sp1 - 1);
        size_t length = 0;
        for (size_t at = 0; (at = head.find("\r\n", at)) != std::string::npos;) {
            at += 2;
            const size_t colon = head.find(':', at);
            std::string name = head.substr(at, colon - at);
            for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const size_t lineEnd = head.find("\r\n", at);
            if (name == "content-length") length = std::stoul(head.substr(colon + 1));
            if (name == "cookie") req.cookie = head.substr(colon + 2, lineEnd - colon - 2);
        }
        req.body = in.substr(headerEnd + 4);
        while (req.body.size() < length) {
            int n = readSome(buf, sizeof buf);
            if (n <= 0) return finish(ssl, fd);
            req.body.append(buf, static_cast<size_t>(n));
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(req);
        }
        const Reply reply = m_responder(req);
        if (reply.hold) {
            while (!stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return finish(ssl, fd);
        }
        if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        const std::string cookie = reply.setCookie.empty() ? "" : "Set-Cookie: " + reply.setCookie + "\r\n";
        writeAll("HTTP/1.1 " + std::to_string(reply.status) + " Status\r\nContent-Length: " +
                 std::to_string(reply.body.size()) + "\r\n" + cookie + "Connection: close\r\n\r\n" + reply.body);
        ++m_replies;
        finish(ssl, fd);
    }

    void finish(SSL* ssl, int fd) {
        if (ssl) {
            SSL_shutdown(ssl);
            SSL_free(ssl);
        }
        ::close(fd);
    }

    Responder m_responder;
    SSL_CTX* m_tls;
    Clock::time_point m_deadline;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_handshakes{0};
    std::atomic<int> m_replies{0};
    std::thread m_acceptor;
    std::list<std::thread> m_connections;  // touched by the acceptor, joined after it
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
};

// Decodes a query value as a form decoder does ("+" is a space), so a "+" that was not
// encoded on the way shows up as a fault.
inline std::string formDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                   isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace nativetest
