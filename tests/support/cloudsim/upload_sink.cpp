/*
 * Receives uploads over TLS and answers with their MD5 and length, keeping none of the content.
 * Both routes feed the body piece by piece into a CDigest local to the request, so simultaneous
 * uploads share no state. Certificate and key come from TestAuthority, whose creation also
 * publishes the file clients need to trust this server. The constructor returns once the server
 * thread is running, and the destructor stops and joins it.
 */
#include "tests/support/cloudsim/upload_sink.h"

#include <httplib.h>
#include <openssl/evp.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "tests/support/cloudsim/service_answer.h"
#include "tests/support/cloudsim/test_authority.h"

namespace orva::test::cloudsim {
namespace {

// Length and MD5 of bytes that pass by.
class CDigest {
 public:
  CDigest() : m_context(EVP_MD_CTX_new(), &EVP_MD_CTX_free) { EVP_DigestInit_ex(m_context.get(), EVP_md5(), nullptr); }
  void Add(const char* data, size_t length) {
    EVP_DigestUpdate(m_context.get(), data, length);
    m_length += length;
  }
  std::string Answer() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // Finalising ends the MD5 calculation, so Answer is called once, after the last Add.
    EVP_DigestFinal_ex(m_context.get(), digest, &size);
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
      hex += kHex[digest[i] >> 4];
      hex += kHex[digest[i] & 15];
    }
    Json::Value answer;
    // The identifier is the MD5 in 32 hexadecimal digits, so a test can compare it with the digest
    // of what it sent. An empty upload gets the MD5 of no bytes and size 0.
    answer["dentry_id"] = hex;
    answer["size"] = Json::UInt64(m_length);
    return CompactJson(answer);
  }

 private:
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> m_context;
  uint64_t m_length = 0;
};

}  // namespace

UploadSink::UploadSink()
    : m_server(std::make_unique<httplib::SSLServer>(
          static_cast<X509*>(TestAuthority::Instance().ServerCertificate()),
          static_cast<EVP_PKEY*>(TestAuthority::Instance().ServerKey()))) {
  if (!m_server->is_valid()) {
    throw std::runtime_error("the upload sink cannot serve TLS");
  }
  m_server->Post("/sink", [](const httplib::Request& request, httplib::Response& response,
                             const httplib::ContentReader& reader) {
    CDigest digest;
    bool inFile = false;
    if (request.is_multipart_form_data()) {
      reader(
          [&](const httplib::MultipartFormData& part) {
            // Called at the start of each part, before its data. The flag holds until the next
            // part, so form fields with other names add neither to the digest nor to the size.
            inFile = part.name == "file";
            return true;
          },
          [&](const char* data, size_t length) {
            if (inFile) digest.Add(data, length);
            // Returning true tells the reader to go on; false would abort the upload.
            return true;
          });
    } else {
      reader([&](const char* data, size_t length) {
        digest.Add(data, length);
        return true;
      });
    }
    response.set_content(digest.Answer(), "application/json");
  });
  m_server->Put("/put", [](const httplib::Request&, httplib::Response& response, const httplib::ContentReader& reader) {
    CDigest digest;
    reader([&](const char* data, size_t length) {
      digest.Add(data, length);
      return true;
    });
    response.set_content(digest.Answer(), "application/json");
  });
  // Binding happens here and not in the thread, so the port is known and a failure can be thrown
  // to the caller.
  m_port = m_server->bind_to_any_port("127.0.0.1");
  if (m_port <= 0) {
    throw std::runtime_error("the upload sink cannot bind a port");
  }
  m_thread = std::thread([this] { m_server->listen_after_bind(); });
  // Waiting here keeps the destructor from calling stop before the server has begun to listen.
  while (!m_server->is_running()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

const std::string& UploadSink::CaFile() const { return TestAuthority::Instance().CaFile(); }

UploadSink::~UploadSink() {
  // Stopping makes listen_after_bind return, without which the join would wait forever.
  m_server->stop();
  m_thread.join();
}

}  // namespace orva::test::cloudsim
