/*
 * Runs a small TLS server on a loopback port with a certificate signed by its own key. The
 * constructor prepares the context and the listening socket before starting the thread, which uses
 * both. Serve handles one connection at a time and counts completed handshakes. The stop flag and
 * the counter are atomic because the thread and the owner share them.
 */
#include "tests/support/cloudsim/tls_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace orva::test::cloudsim {
namespace {

// A fresh key and a certificate for "localhost" signed by that key itself.
SSL_CTX* MakeSelfSignedContext() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* certificate = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
  X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
  X509_set_pubkey(certificate, key);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
  // Issuer and subject are the same name, which together with signing by its own key makes the
  // certificate self-signed.
  X509_set_issuer_name(certificate, name);
  X509_sign(certificate, key, EVP_sha256());
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  const bool ready = key != nullptr && context != nullptr && SSL_CTX_use_certificate(context, certificate) == 1 &&
                     SSL_CTX_use_PrivateKey(context, key) == 1;
  // The context holds its own references to the certificate and key, so the local ones are
  // released on success and failure alike.
  X509_free(certificate);
  EVP_PKEY_free(key);
  if (!ready) {
    SSL_CTX_free(context);
    throw std::runtime_error("the test TLS listener has no certificate");
  }
  return context;
}

}  // namespace

TlsListener::TlsListener() {
  m_context = MakeSelfSignedContext();
  m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port in address is still zero here, so bind lets the system choose a free one, and
  // getsockname writes the choice back into address.
  if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 || listen(m_listener, 16) != 0) {
    throw std::runtime_error("the test TLS listener cannot listen");
  }
  m_port = ntohs(address.sin_port);
  m_thread = std::thread(&TlsListener::Serve, this);
}

TlsListener::~TlsListener() {
  // The thread must have ended before the socket and the context it uses are released; the flag is
  // seen within about 50 ms when no client is being served.
  m_stop = true;
  m_thread.join();
  close(m_listener);
  SSL_CTX_free(static_cast<SSL_CTX*>(m_context));
}

void TlsListener::Serve() {
  while (!m_stop) {
    pollfd waiting{m_listener, POLLIN, 0};
    if (poll(&waiting, 1, 50) <= 0) {
      continue;  // looks at the stop flag between connections
    }
    const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
      continue;
    }
    // A client that connects and stays silent would otherwise block the only serving thread, and
    // with it the destructor's join. Each receive gives up after five seconds.
    timeval patience{5, 0};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    SSL* connection = SSL_new(static_cast<SSL_CTX*>(m_context));
    SSL_set_fd(connection, client);
    // A client that rejects the certificate breaks off the handshake, so it is neither counted nor
    // answered.
    if (SSL_accept(connection) == 1) {
      ++m_accepted;
      char request[4096];
      (void)SSL_read(connection, request, sizeof request);
      const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      // The size of the array includes the terminating zero, which is not part of the response.
      SSL_write(connection, answer, sizeof answer - 1);
      SSL_shutdown(connection);
    }
    SSL_free(connection);
    close(client);
  }
}

}  // namespace orva::test::cloudsim
