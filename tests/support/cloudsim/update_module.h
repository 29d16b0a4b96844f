// The update channels: under /v0.1/static/ppt/final_update/, the release
// channel "update/" and the pre-release channel "pre_update/", each with
// version.dat, update.dat (the new build's description), manifest.dat (the
// version, then "name|size|sha256" CR LF lines) signed with the test key in
// manifest.sig (128 hexadecimal digits), and the files under files/. A test
// offers a build on a channel; a channel offering nothing answers 404 to
// everything, as an unreachable server does. A test can alter a file's
// served bytes after signing, replace the signature or the version text, and
// script cut bodies through the server. The test key signs nothing outside
// tests; its public half is what a test world's settings name.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "tests/support/cloudsim/cloud_server.h"

namespace orva::test::cloudsim {

class UpdateModule : public IServiceModule {
 public:
  static constexpr const char* kRoot = "/v0.1/static/ppt/final_update/";
  static constexpr const char* kRelease = "update";
  static constexpr const char* kPreRelease = "pre_update";

  static std::string TestPublicKey();
  static std::string Sign(const std::string& message);

  void Register(CloudServer& server) override;

  // Files by name relative to the program folder.
  void Offer(const std::string& channel, const std::string& version, std::map<std::string, std::string> files,
             const std::string& log = "Faster start-up.");
  void Withdraw(const std::string& channel);
  void AlterServedFile(const std::string& channel, const std::string& name, const std::string& bytes);
  void SetSignature(const std::string& channel, const std::string& signature);
  void SetVersionText(const std::string& channel, const std::string& text);
  std::string ManifestOf(const std::string& channel) const;

 private:
  struct SChannel {
    std::string versionText;
    std::string log;
    std::string manifest;
    std::string signature;
    std::map<std::string, std::string> files;
  };

  Reply Answer(const RecordedRequest& request) const;

  mutable std::mutex m_mutex;
  std::map<std::string, SChannel> m_channels;
};

}  // namespace orva::test::cloudsim
