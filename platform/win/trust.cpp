#include "platform/win/trust.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <mutex>

#include "platform/win/native_path.h"

const GUID WINTRUST_ACTION_GENERIC_VERIFY_V2 = {0x00AAC56B, 0xCD44, 0x11D0, {0x8C, 0xC2, 0x00, 0xC0, 0x4F, 0xC2, 0x95, 0xEE}};

namespace {

struct STrustSetting {
  std::mutex lock;
  std::wstring path;
};

STrustSetting& TrustSetting() {
  static STrustSetting setting;
  return setting;
}

bool Listed(const std::string& digest) {
  std::wstring list;
  {
    std::lock_guard<std::mutex> held(TrustSetting().lock);
    list = TrustSetting().path;
  }
  if (list.empty() || digest.empty()) return false;
  std::ifstream in(orva::win::NativePath(list));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == digest) return true;
  }
  return false;
}

}  // namespace

LONG WinVerifyTrust(HWND, const GUID* action, void* data) {
  auto* trust = static_cast<WINTRUST_DATA*>(data);
  if (action == nullptr || !(*action == WINTRUST_ACTION_GENERIC_VERIFY_V2) || trust == nullptr ||
      trust->cbStruct != sizeof(WINTRUST_DATA) || trust->dwUnionChoice != WTD_CHOICE_FILE ||
      trust->pFile == nullptr || trust->pFile->pcwszFilePath == nullptr) {
    return TRUST_E_PROVIDER_UNKNOWN;
  }
  return Listed(orva::win::FileSha256(trust->pFile->pcwszFilePath)) ? 0 : TRUST_E_NOSIGNATURE;
}

namespace orva::win {

void SetTrustListPath(std::wstring path) {
  std::lock_guard<std::mutex> held(TrustSetting().lock);
  TrustSetting().path = std::move(path);
}

std::string FileSha256(const std::wstring& path) {
  std::ifstream in(NativePath(path), std::ios::binary);
  if (!in) return {};
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  if (context == nullptr || EVP_DigestInit_ex(context, EVP_sha256(), nullptr) != 1) {
    EVP_MD_CTX_free(context);
    return {};
  }
  std::array<char, 64 * 1024> block{};
  bool good = true;
  while (good && in) {
    in.read(block.data(), block.size());
    if (in.gcount() > 0) good = EVP_DigestUpdate(context, block.data(), static_cast<size_t>(in.gcount())) == 1;
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  good = good && !in.bad() && EVP_DigestFinal_ex(context, digest, &length) == 1;
  EVP_MD_CTX_free(context);
  if (!good) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 0xF];
  }
  return text;
}

}  // namespace orva::win
