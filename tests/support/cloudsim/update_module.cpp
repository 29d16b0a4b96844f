/*
 * Keeps offered builds by channel in memory and serves them under one wildcard route. Offer
 * derives the manifest from the files and signs it with a fixed Ed25519 key, whose public half
 * TestPublicKey gives out. The altering methods then change single served items without rebuilding
 * or signing again, which is how a test produces mismatches. One mutex guards the channel map
 * between the test's calls and the request handler.
 */
#include "tests/support/cloudsim/update_module.h"

#include <memory>

#include <openssl/evp.h>
#include <openssl/sha.h>

namespace orva::test::cloudsim {

namespace {

// The test key's private half, for cloudsim alone.
constexpr unsigned char kTestPrivateKey[32] = {
    0x87, 0x3b, 0x21, 0xfa, 0xae, 0x89, 0xcd, 0x33, 0xc6, 0x41, 0x53, 0xd6, 0xe0, 0xc8, 0x25, 0x1d,
    0xcb, 0xf3, 0x1c, 0xf7, 0x52, 0x29, 0xbf, 0xaf, 0xce, 0xc5, 0xb3, 0xac, 0xa2, 0x5f, 0xc0, 0xd9};

// Writes the high half of each byte first, so 0x0A becomes "0a" and the text is twice as long as
// the input.
std::string Hex(const unsigned char* bytes, size_t length) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < length; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return text;
}

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

Key TestKey() {
  return Key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, kTestPrivateKey, sizeof kTestPrivateKey),
             &EVP_PKEY_free);
}

std::string Sha256(const std::string& bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  return Hex(digest, sizeof digest);
}

}  // namespace

std::string UpdateModule::TestPublicKey() {
  unsigned char key[32];
  size_t length = sizeof key;
  // The temporary key lives until the end of this statement, long enough for the call. The 32
  // bytes become 64 digits.
  EVP_PKEY_get_raw_public_key(TestKey().get(), key, &length);
  return Hex(key, length);
}

std::string UpdateModule::Sign(const std::string& message) {
  const Key key = TestKey();
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // No digest is named because Ed25519 does its own hashing; OpenSSL requires a null digest here
  // and the one-shot signing call below.
  EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get());
  unsigned char signature[64];
  size_t length = sizeof signature;
  EVP_DigestSign(context.get(), signature, &length, reinterpret_cast<const unsigned char*>(message.data()),
                 message.size());
  return Hex(signature, length);
}

void UpdateModule::Register(CloudServer& server) {
  server.Route("GET", std::string(kRoot) + "*", [this](const RecordedRequest& request) { return Answer(request); });
}

void UpdateModule::Offer(const std::string& channel, const std::string& version,
                         std::map<std::string, std::string> files, const std::string& log) {
  SChannel offered;
  offered.versionText = version;
  offered.log = log;
  // Version "2.1" with a three-byte file "a.dll" gives the line "2.1", then "a.dll|3|" and 64
  // digits, each ended by CR LF. The map puts the files in name order, so equal input gives an
  // equal manifest.
  offered.manifest = version + "\r\n";
  for (const auto& [name, bytes] : files) {
    offered.manifest += name + "|" + std::to_string(bytes.size()) + "|" + Sha256(bytes) + "\r\n";
  }
  offered.signature = Sign(offered.manifest);
  offered.files = std::move(files);
  // Hashing and signing are done before locking, so requests wait only for the move.
  std::lock_guard lock(m_mutex);
  // Replaces the whole channel, which also discards earlier alterations to its files, signature or
  // version text.
  m_channels[channel] = std::move(offered);
}

void UpdateModule::Withdraw(const std::string& channel) {
  std::lock_guard lock(m_mutex);
  m_channels.erase(channel);
}

void UpdateModule::AlterServedFile(const std::string& channel, const std::string& name, const std::string& bytes) {
  std::lock_guard lock(m_mutex);
  // Manifest and signature stay as they were, so new bytes no longer match the signed hash. A name
  // the manifest does not list can be served this way too.
  m_channels[channel].files[name] = bytes;
}

void UpdateModule::SetSignature(const std::string& channel, const std::string& signature) {
  std::lock_guard lock(m_mutex);
  m_channels[channel].signature = signature;
}

void UpdateModule::SetVersionText(const std::string& channel, const std::string& text) {
  std::lock_guard lock(m_mutex);
  // Changes version.dat alone; the first line of the manifest keeps the offered version.
  m_channels[channel].versionText = text;
}

std::string UpdateModule::ManifestOf(const std::string& channel) const {
  std::lock_guard lock(m_mutex);
  const auto found = m_channels.find(channel);
  return found == m_channels.end() ? std::string() : found->second.manifest;
}

Reply UpdateModule::Answer(const RecordedRequest& request) const {
  // For "update/files/bin/a.dll" after the root, the channel is "update", the item
  // "files/bin/a.dll" and the file looked up "bin/a.dll".
  const std::string rest = request.path.substr(std::string(kRoot).size());
  const size_t slash = rest.find('/');
  const Reply missing = Reply::Json(R"({"code":"NOT_FOUND"})", 404);
  std::lock_guard lock(m_mutex);
  const auto channel = m_channels.find(rest.substr(0, slash));
  // A channel name without a slash after it names no item, so it gets the same 404 as an unknown
  // channel.
  if (slash == std::string::npos || channel == m_channels.end()) return missing;
  const std::string item = rest.substr(slash + 1);
  const SChannel& offered = channel->second;
  if (item == "version.dat") return Reply::Bytes(offered.versionText);
  if (item == "update.dat") return Reply::Bytes(offered.log);
  if (item == "manifest.dat") return Reply::Bytes(offered.manifest);
  if (item == "manifest.sig") return Reply::Bytes(offered.signature);
  if (item.rfind("files/", 0) == 0) {
    // Six is the length of "files/"; what follows may itself contain slashes, as it is matched
    // whole against the offered name.
    const auto file = offered.files.find(item.substr(6));
    if (file != offered.files.end()) return Reply::Bytes(file->second);
  }
  return missing;
}

}  // namespace orva::test::cloudsim
