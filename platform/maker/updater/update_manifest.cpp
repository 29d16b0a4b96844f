#include "platform/maker/updater/update_manifest.h"

#include <memory>
#include <regex>

#include <openssl/evp.h>

#include "core/text/string_convert.h"
#include "core/text/string_util.h"

namespace {

constexpr size_t kEntryMaxCount = 10000;

std::optional<std::string> FromHex(const std::string& text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (size_t i = 0; i < text.size(); i += 2) {
    const std::string pair = text.substr(i, 2);
    if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
    bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
  }
  return bytes;
}

bool IsSha256Hex(const std::string& text) {
  return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::optional<uint64_t> ReadSize(const std::string& text) {
  if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const uint64_t size = std::stoull(text);
  if (size > kEntryMaxBytes) return std::nullopt;
  return size;
}

std::optional<SUpdateEntry> ReadEntry(const std::string& line) {
  const size_t first = line.find('|');
  const size_t second = first == std::string::npos ? first : line.find('|', first + 1);
  if (second == std::string::npos || line.find('|', second + 1) != std::string::npos) return std::nullopt;
  SUpdateEntry entry;
  entry.name = Utf8ToWide(line.substr(0, first));
  const std::optional<uint64_t> size = ReadSize(line.substr(first + 1, second - first - 1));
  entry.sha256 = line.substr(second + 1);
  if (!IsConfinedName(entry.name) || !size || !IsSha256Hex(entry.sha256)) return std::nullopt;
  entry.size = *size;
  return entry;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace

bool VerifyEd25519(const std::string& message, const std::string& signatureHex, const std::wstring& publicKeyHex) {
  const std::optional<std::string> key = FromHex(WideToUtf8(publicKeyHex));
  const std::optional<std::string> signature = FromHex(signatureHex);
  if (!key || key->size() != 32 || !signature || signature->size() != 64) return false;
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> publicKey(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key->data()),
                                  key->size()),
      &EVP_PKEY_free);
  if (!publicKey) return false;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, publicKey.get()) != 1) return false;
  return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature->data()),
                          signature->size(), reinterpret_cast<const unsigned char*>(message.data()),
                          message.size()) == 1;
}

bool IsConfinedName(const std::wstring& name) {
  if (name.empty() || name.front() == L'/' || name.find_first_of(L"\\:") != std::wstring::npos) return false;
  if (name.find(L'\0') != std::wstring::npos) return false;
  for (const std::wstring& part : SplitString(name, L'/')) {
    if (part.empty() || part == L"." || part == L"..") return false;
  }
  return true;
}

bool IsFourNumberVersion(const std::wstring& text) {
  static const std::wregex kVersion(L"[0-9]{1,9}\\.[0-9]{1,9}\\.[0-9]{1,9}\\.[0-9]{1,9}");
  return std::regex_match(text, kVersion);
}

std::optional<SUpdateManifest> ReadSignedManifest(const std::string& text, const std::string& signatureHex,
                                                  const std::wstring& publicKeyHex) {
  if (text.size() > kManifestMaxBytes || !VerifyEd25519(text, signatureHex, publicKeyHex)) return std::nullopt;
  const std::vector<std::string> lines = Lines(text);
  if (lines.empty() || lines.size() > kEntryMaxCount + 1) return std::nullopt;
  SUpdateManifest manifest;
  manifest.version = Utf8ToWide(lines.front());
  if (!IsFourNumberVersion(manifest.version)) return std::nullopt;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::optional<SUpdateEntry> entry = ReadEntry(lines[i]);
    if (!entry) return std::nullopt;
    manifest.entries.push_back(std::move(*entry));
  }
  return manifest;
}

std::string HashListText(const SUpdateManifest& manifest) {
  std::string text;
  for (const SUpdateEntry& entry : manifest.entries) {
    text += WideToAnsi(entry.name) + "|" + std::to_string(entry.size) + "|" + entry.sha256 + "\r\n";
  }
  return text;
}
