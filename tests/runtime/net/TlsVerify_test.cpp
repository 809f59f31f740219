// TLS verification is on: a loopback https peer whose certificate no trusted
// authority signed is refused as a security error, naming the certificate. (A
// handshake with a plain-http peer fails even with verification off, so it proves
// nothing here.) The peer needs OpenSSL's headers; without them the test skips.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/net/HttpTransfers.h"
#include "runtime/net/URLLoader.h"
#include "runtime/stage/Clock.h"
#include "runtime/stage/RunLoop.h"

#if TOFFIL_TEST_TLS_PEER
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#endif

namespace {

#if TOFFIL_TEST_TLS_PEER
// Serves one TLS handshake on a free port of 127.0.0.1 with a freshly made
// self-signed certificate for "127.0.0.1".
class SelfSignedTlsPeer {
 public:
  // Makes the key and certificate, then the TLS context, then the socket, and starts the thread
  // last, when all it uses is in place.
  SelfSignedTlsPeer() {
    key_ = EVP_EC_gen("P-256");
    cert_ = X509_new();
    if (!key_ || !cert_) throw std::runtime_error("no key or certificate");
    // The field counts from zero, so 2 means X.509 version 3.
    X509_set_version(cert_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
    // Valid from an hour ago to an hour ahead. With the dates and the name in order, the missing
    // trusted issuer is what remains for the client to object to.
    X509_gmtime_adj(X509_getm_notBefore(cert_), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
    // This pointer belongs to cert_, so it is not freed on its own.
    X509_NAME* name = X509_get_subject_name(cert_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject being the same name, together with signing by its own key, is what makes
    // the certificate self-signed.
    X509_set_issuer_name(cert_, name);
    X509_set_pubkey(cert_, key_);
    // Signing comes last because the signature covers the fields set above; changing one
    // afterwards would invalidate it.
    if (X509_sign(cert_, key_, EVP_sha256()) <= 0) throw std::runtime_error("cannot sign");
    ctx_ = SSL_CTX_new(TLS_server_method());
    // The context takes its own references to both objects, so the destructor still has to release
    // cert_ and key_ itself.
    if (!ctx_ || SSL_CTX_use_certificate(ctx_, cert_) != 1 ||
        SSL_CTX_use_PrivateKey(ctx_, key_) != 1)
      throw std::runtime_error("no TLS context");

    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // sin_port was left at 0, so the kernel picks the port and getsockname writes it back into
    // addr.
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 1) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      throw std::runtime_error("no free port");
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] {
      const int fd = ::accept(listenFd_, nullptr, nullptr);
      if (fd < 0) return;
      SSL* ssl = SSL_new(ctx_);
      SSL_set_fd(ssl, fd);
      // SSL_accept gives 1 only after the client's closing handshake message. A client that
      // rejects the certificate breaks off before sending it, so the flag stays false.
      handshakeDone_ = SSL_accept(ssl) == 1;
      SSL_free(ssl);
      ::shutdown(fd, SHUT_RDWR);
      ::close(fd);
    });
  }
  ~SelfSignedTlsPeer() {
    ::shutdown(listenFd_, SHUT_RDWR);
    ::close(listenFd_);
    // The thread must be finished before the context is freed, because it creates its SSL object
    // from ctx_.
    if (thread_.joinable()) thread_.join();
    SSL_CTX_free(ctx_);
    X509_free(cert_);
    EVP_PKEY_free(key_);
  }
  int port() const { return port_; }
  // Whether the peer saw a whole handshake (the client went on after the certificate).
  bool handshakeDone() const { return handshakeDone_; }

 private:
  EVP_PKEY* key_ = nullptr;
  X509* cert_ = nullptr;
  SSL_CTX* ctx_ = nullptr;
  int listenFd_ = -1;
  int port_ = 0;
  // Atomic because the peer's thread writes it while the test's thread may read it.
  std::atomic<bool> handshakeDone_{false};
  std::thread thread_;
};
#endif

TEST(TlsVerification, AnUntrustedCertificateIsASecurityError) {
#if !TOFFIL_TEST_TLS_PEER
  // Skipping keeps the missing coverage visible in the test report, where an empty test would
  // count as passed.
  GTEST_SKIP() << "built without OpenSSL's headers (libssl-dev): no TLS peer to test against";
#else
  rt::RunLoop loop{std::make_shared<rt::VirtualClock>()};
  SelfSignedTlsPeer peer;
  rt::URLLoader loader;
  std::vector<std::string> seen;
  std::string text;
  loader.addEventListener(rt::HTTPStatusEvent::HTTP_STATUS,
                          [&](rt::Event&) { seen.push_back("httpStatus"); });
  loader.addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { seen.push_back("complete"); });
  loader.on<rt::IOErrorEvent>(rt::IOErrorEvent::IO_ERROR, [&](rt::IOErrorEvent& e) {
    seen.push_back("ioError");
    text = e.text;
  });
  loader.on<rt::SecurityErrorEvent>(rt::SecurityErrorEvent::SECURITY_ERROR,
                                    [&](rt::SecurityErrorEvent& e) {
                                      seen.push_back("securityError");
                                      text = e.text;
                                    });
  loader.load(rt::URLRequest("https://127.0.0.1:" + std::to_string(peer.port()) + "/secret"));
  // Two steps are needed: pumping finishes the transfer on the network, and the tick after it
  // delivers the events. Before the tick the list would still be empty.
  ASSERT_TRUE(rt::net::pumpUntilIdle(5000));
  loop.tick();
  // The exact list also rules out an HTTP status, a completion and a second report as a plain IO
  // error.
  EXPECT_EQ(seen, (std::vector<std::string>{"securityError"}));
  // Other TLS failures end in a security error as well; the word in the text ties this one to the
  // certificate.
  EXPECT_NE(text.find("certificate"), std::string::npos) << text;
  EXPECT_FALSE(peer.handshakeDone()) << "no request may follow an unverified certificate";
#endif
}

}  // namespace
