#include "remote/relay/secure_code_handshake.h"

#include <json/json.h>

#include <memory>
#include <thread>
#include <vector>

#include "core/hash/base64.h"
#include "core/hash/rsa_public_key.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"

namespace {

constexpr size_t kMaxAnswerBytes = 64u << 10;

// The answer as a JSON object; nothing for a failed transfer or another body.
bool ReadAnswer(void* argument, Json::Value& root) {
  const auto* result = static_cast<const CDownloadResult*>(argument);
  if (result == nullptr || result->code != 0 || result->data == nullptr || result->length <= 0 ||
      size_t(result->length) > kMaxAnswerBytes) {
    return false;
  }
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  if (!reader->parse(result->data, result->data + result->length, &root, nullptr) || !root.isObject()) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"secure code, answer is not a JSON object");
    return false;
  }
  return true;
}

bool IsErrorAnswer(const Json::Value& root) { return root["code"].isString(); }

std::string Encrypt(const std::string& publicKey, const std::string& checkCode) {
  std::vector<uint8_t> bytes(checkCode.size());
  size_t length = bytes.size();
  if (!Base64DecodeToBuffer(checkCode, bytes.data(), length)) {
    return {};
  }
  EVP_PKEY* key = nullptr;
  LoadRsaPublicKey(publicKey, key);
  const std::string code = RsaEncryptToBase64(std::string(bytes.begin(), bytes.begin() + length), key);
  FreeRsaKey(key);
  return code;
}

}  // namespace

CSecureCodeHandshake::CSecureCodeHandshake(CHttpTaskManager* engine, std::wstring host, int port, SHooks hooks,
                                           std::chrono::milliseconds errorWait)
    : m_engine(engine), m_host(std::move(host)), m_port(port), m_hooks(std::move(hooks)), m_errorWait(errorWait) {}

std::string CSecureCodeHandshake::PemFromBody(const std::string& text) {
  std::string body;
  for (char c : text) {
    if (c != '\n' && c != '\r') body.push_back(c);
  }
  std::string lines;
  for (size_t at = 0; at < body.size(); at += 64) {
    lines += body.substr(at, 64) + "\n";
  }
  return "-----BEGIN PUBLIC KEY-----\n" + lines + "-----END PUBLIC KEY-----\n";
}

void CSecureCodeHandshake::Start() { GetPublicKey(); }

void CSecureCodeHandshake::ResetCount() {
  std::lock_guard lock(m_lock);
  m_requests = 0;
}

int CSecureCodeHandshake::RequestCount() const {
  std::lock_guard lock(m_lock);
  return m_requests;
}

std::string CSecureCodeHandshake::SecureCode() const {
  std::lock_guard lock(m_lock);
  return m_secureCode;
}

std::string CSecureCodeHandshake::PublicKey() const {
  std::lock_guard lock(m_lock);
  return m_publicKey;
}

bool CSecureCodeHandshake::Request(const wchar_t* name, const std::wstring& leaf,
                                   bool (CSecureCodeHandshake::*handler)(void*)) {
  {
    std::lock_guard lock(m_lock);
    if (m_requests + 1 > kMaxHandshakeRequests) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s, get count", name);
      return false;
    }
    ++m_requests;
  }
  const std::wstring path = L"/v0.1/c/math/" + std::to_wstring(m_hooks.presentationId()) + L"/" + leaf;
  CHttpTaskManager* engine = m_engine != nullptr ? m_engine : CHttpTaskManager::GetInstance();
  CHttpDelegateStatic storage(nullptr);
  const CHttpDelegateBase& none = MakeNullHttpDelegate(storage);
  return engine->AddTask(m_host, path, L"", L"GET", "", m_port, MakeHttpDelegate(this, handler), none, none, true,
                         false, 0, nullptr) != 0;
}

void CSecureCodeHandshake::GetPublicKey() { Request(L"GetPublicKey", L"info", &CSecureCodeHandshake::OnPublicKey); }
void CSecureCodeHandshake::GetCheckCode() { Request(L"GetCheckCode", L"code", &CSecureCodeHandshake::OnCheckCode); }

void CSecureCodeHandshake::CheckSecureCode() {
  const std::wstring code = UrlEncodeComponent(SecureCode());
  Request(L"CheckSecureCode", L"check?check_code=" + code, &CSecureCodeHandshake::OnCheck);
}

bool CSecureCodeHandshake::OnPublicKey(void* result) {
  Json::Value root;
  if (!ReadAnswer(result, root)) {
    return true;
  }
  if (IsErrorAnswer(root) || !root["encoded"].isString()) {
    GetPublicKey();
    return true;
  }
  {
    std::lock_guard lock(m_lock);
    m_publicKey = PemFromBody(root["encoded"].asString());
  }
  GetCheckCode();
  return true;
}

bool CSecureCodeHandshake::OnCheckCode(void* result) {
  Json::Value root;
  if (!ReadAnswer(result, root)) {
    return true;
  }
  if (IsErrorAnswer(root)) {
    GetPublicKey();
    return true;
  }
  if (!root["check_code"].isString()) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"OnGetCheckCodeComplete, error");
    return true;
  }
  std::string secureCode;
  {
    std::lock_guard lock(m_lock);
    m_checkCode = root["check_code"].asString();
    m_secureCode = Encrypt(m_publicKey, m_checkCode);
    secureCode = m_secureCode;
  }
  secureCode.empty() ? GetPublicKey() : CheckSecureCode();
  return true;
}

bool CSecureCodeHandshake::OnCheck(void* result) {
  Json::Value root;
  if (!ReadAnswer(result, root)) {
    return true;
  }
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"OnSecureCodeValidComplete, valid=%d",
           root["valid"].isInt() ? root["valid"].asInt() : -1);
  if (root["valid"].isInt() && root["valid"].asInt() == 2) {
    ResetCount();
    if (m_hooks.onValid) m_hooks.onValid();
    return true;
  }
  if (IsErrorAnswer(root)) {
    std::this_thread::sleep_for(m_errorWait);
  }
  GetPublicKey();
  return true;
}
