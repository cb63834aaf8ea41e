#include "tests/net/local_tls_front.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kIdleLimitMs = 10000;

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Certificate = std::unique_ptr<X509, CertificateDeleter>;

void AddExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A self-signed certificate for 127.0.0.1, valid for an hour: its own trust anchor.
Certificate SelfSigned(EVP_PKEY* key) {
    Certificate certificate(X509_new());
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    AddExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate.get(), NID_subject_alt_name, "IP:127.0.0.1");
    X509_sign(certificate.get(), key, EVP_sha256());
    return certificate;
}

std::string WritePem(X509* certificate) {
    std::string path = (std::filesystem::temp_directory_path() / "norvik-tls-XXXXXX").string();
    const int fd = ::mkstemp(path.data());
    FILE* file = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    if (file == nullptr || PEM_write_X509(file, certificate) != 1) {
        throw std::runtime_error("the test's certificate cannot be written");
    }
    std::fclose(file);
    return path;
}

int ConnectToBackend(uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool SendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// One step of the relay: false when either side has finished or failed.
bool Pump(SSL* ssl, int client, int backend, int stopEvent) {
    pollfd fds[3] = {{client, POLLIN, 0}, {backend, POLLIN, 0}, {stopEvent, POLLIN, 0}};
    if (SSL_pending(ssl) == 0 && ::poll(fds, 3, kIdleLimitMs) <= 0) {
        return false;
    }
    if ((fds[2].revents & POLLIN) != 0) {
        return false;
    }
    char buffer[4096];
    if (SSL_pending(ssl) > 0 || fds[0].revents != 0) {
        const int n = SSL_read(ssl, buffer, sizeof buffer);
        return n > 0 && SendAll(backend, buffer, static_cast<size_t>(n));
    }
    const ssize_t n = ::recv(backend, buffer, sizeof buffer, 0);
    return n > 0 && SSL_write(ssl, buffer, static_cast<int>(n)) == n;
}

}  // namespace

CLocalTlsFront::CLocalTlsFront(uint16_t backendPort) : backendPort_(backendPort) {
    const Key key(EVP_EC_gen("P-256"));
    const Certificate certificate = SelfSigned(key.get());
    certificateFile_ = WritePem(certificate.get());
    context_.reset(SSL_CTX_new(TLS_server_method()));
    if (context_ == nullptr || SSL_CTX_use_certificate(context_.get(), certificate.get()) != 1 ||
        SSL_CTX_use_PrivateKey(context_.get(), key.get()) != 1) {
        throw std::runtime_error("the test's TLS context cannot be made");
    }
}

void CLocalTlsFront::ContextDeleter::operator()(ssl_ctx_st* context) const {
    SSL_CTX_free(context);
}

CLocalTlsFront::~CLocalTlsFront() {
    std::filesystem::remove(certificateFile_);
}

std::string CLocalTlsFront::Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(listener_.Port()) + path;
}

void CLocalTlsFront::Relay(int client) {
    // A client that stops halfway through the handshake must not hold the front for ever.
    const timeval limit{kIdleLimitMs / 1000, 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    SSL* ssl = SSL_new(context_.get());
    SSL_set_fd(ssl, client);
    const int backend = SSL_accept(ssl) == 1 ? ConnectToBackend(backendPort_) : -1;
    if (backend >= 0) {
        while (Pump(ssl, client, backend, listener_.StopFd())) {
        }
        SSL_shutdown(ssl);
        ::close(backend);
    }
    SSL_free(ssl);
}
