// A loopback server that takes uploads without keeping them, for measuring
// upload throughput: a multipart POST to "/sink" is read as it arrives and
// only the length and MD5 of its "file" part are kept (answered as
// {"dentry_id": "<md5>", "size": n}); a PUT to "/put" keeps the same of its
// raw body. Nothing is recorded, so gigabytes cost no memory. Speaks TLS with
// the test authority's certificate, since uploads go by https alone; a client
// trusts it through CaFile(). Serves from its own threads until destruction.
#pragma once

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}  // namespace httplib

namespace orva::test::cloudsim {

class UploadSink {
 public:
  UploadSink();
  ~UploadSink();
  UploadSink(const UploadSink&) = delete;
  UploadSink& operator=(const UploadSink&) = delete;

  int Port() const { return m_port; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(m_port); }
  std::string Url(const std::string& target) const { return "https://" + Address() + target; }
  const std::string& CaFile() const;

 private:
  std::unique_ptr<httplib::Server> m_server;
  int m_port = 0;
  std::thread m_thread;
};

}  // namespace orva::test::cloudsim
