#pragma once

#include "tests/net/loopback_listener.h"

#include <cstdint>
#include <memory>
#include <string>

struct ssl_ctx_st;

// An https front for a CLocalHttpServer: listens on 127.0.0.1 with a certificate it makes for
// itself (valid for 127.0.0.1 only), ends TLS and relays each connection's bytes to the backend
// server and back. The certificate is written as a PEM file so that a test can name it as the
// trusted bundle. The destructor ends the front promptly.
class CLocalTlsFront {
public:
    explicit CLocalTlsFront(uint16_t backendPort);
    ~CLocalTlsFront();
    CLocalTlsFront(const CLocalTlsFront&) = delete;
    CLocalTlsFront& operator=(const CLocalTlsFront&) = delete;

    // "https://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path) const;
    const std::string& CertificateFile() const { return certificateFile_; }

private:
    void Relay(int client);

    uint16_t backendPort_;
    struct ContextDeleter {
        void operator()(ssl_ctx_st* context) const;
    };
    std::unique_ptr<ssl_ctx_st, ContextDeleter> context_;
    std::string certificateFile_;
    CLoopbackListener listener_{[this](int client) { Relay(client); }};
};
