#include "tests/support/cloudsim/module_config_module.h"

#include <openssl/evp.h>

#include <algorithm>
#include <vector>

namespace orva::test::cloudsim {

namespace {

std::string XorWithKey(std::string text, const std::string& key) {
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(text[i] ^ key[i % key.size()]);
  return text;
}

std::string Base64(const std::string& bytes) {
  std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
  const int length = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<int>(bytes.size()));
  return std::string(reinterpret_cast<char*>(out.data()), static_cast<size_t>(length));
}

// Empty for text that is not base64 of whole groups.
std::string FromBase64(const std::string& text) {
  if (text.empty() || text.size() % 4 != 0) return {};
  std::vector<unsigned char> out(text.size() / 4 * 3);
  const int length = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<int>(text.size()));
  if (length < 0) return {};
  const size_t padding = static_cast<size_t>(std::count(text.end() - 2, text.end(), '='));
  return std::string(reinterpret_cast<char*>(out.data()), static_cast<size_t>(length) - padding);
}

}  // namespace

void ModuleConfigModule::Register(CloudServer& server) {
  server.Route("GET", kConfigPath, [this](const RecordedRequest&) {
    std::lock_guard lock(m_mutex);
    if (m_configuration.empty()) return Reply::Json(R"({"code":"CONFIG/NOT_FOUND"})", 404);
    Reply reply = Reply::Bytes(m_configuration);
    reply.contentType = "text/xml";
    return reply;
  });
  server.Route("POST", kRightsPath, [this](const RecordedRequest& request) {
    const std::string prefix = "user=";
    const std::string login =
        request.body.rfind(prefix, 0) == 0 ? UnwrapRequest(request.body.substr(prefix.size())) : std::string();
    std::lock_guard lock(m_mutex);
    const auto found = m_rights.find(login);
    if (found == m_rights.end()) return Reply::Json(R"({"code":"AUTH/UNKNOWN_USER"})", 403);
    Reply reply = Reply::Bytes(WrapAnswer(found->second) + "\r\n");
    reply.contentType = "text/plain";
    return reply;
  });
}

void ModuleConfigModule::SetConfiguration(const std::string& xml) {
  std::lock_guard lock(m_mutex);
  m_configuration = xml;
}

void ModuleConfigModule::SetRights(const std::string& login, const std::string& json) {
  std::lock_guard lock(m_mutex);
  m_rights[login] = json;
}

std::string ModuleConfigModule::WrapAnswer(const std::string& json) const {
  const std::string body = Base64(XorWithKey(std::string(json.rbegin(), json.rend()), m_key));
  const std::string length = std::to_string(body.size());
  return std::to_string(length.size()) + length + body + std::to_string(json.size());
}

std::string ModuleConfigModule::UnwrapRequest(const std::string& body) const {
  if (body.empty() || body[0] < '1' || body[0] > '5') return {};
  const size_t digits = static_cast<size_t>(body[0] - '0');
  if (body.size() < 1 + digits || !std::all_of(body.begin() + 1, body.begin() + 1 + digits, ::isdigit)) return {};
  const size_t length = std::stoul(body.substr(1, digits));
  if (body.size() != 1 + digits + length) return {};
  const std::string reversed = XorWithKey(FromBase64(body.substr(1 + digits)), m_key);
  return std::string(reversed.rbegin(), reversed.rend());
}

}  // namespace orva::test::cloudsim
