#include "account/store/password_verifier.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <vector>

#include "core/hash/base64.h"
#include "core/hash/md5.h"
#include "core/text/string_convert.h"

namespace {

constexpr char kScheme[] = "pbkdf2-sha256";
constexpr int kRounds = 100000;
constexpr int kMaxRounds = 10000000;
constexpr size_t kSaltSize = 16;
constexpr size_t kDigestSize = 32;

std::vector<uint8_t> Derive(const std::wstring& password, const std::vector<uint8_t>& salt, int rounds) {
  std::string secret = WideToUtf8(password);
  std::vector<uint8_t> digest(kDigestSize);
  const bool done = PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), salt.data(),
                                      static_cast<int>(salt.size()), rounds, EVP_sha256(),
                                      static_cast<int>(digest.size()), digest.data()) == 1;
  WipeSecret(secret);
  return done ? digest : std::vector<uint8_t>();
}

std::vector<uint8_t> DecodeBase64(const std::string& text) {
  std::vector<uint8_t> bytes(text.size());
  size_t length = bytes.size();
  if (!Base64DecodeToBuffer(text, bytes.data(), length)) {
    return {};
  }
  bytes.resize(length);
  return bytes;
}

bool SameBytes(const void* a, const void* b, size_t size) { return CRYPTO_memcmp(a, b, size) == 0; }

bool MatchesCurrentForm(const std::string& verifier, const std::wstring& password) {
  const size_t roundsAt = verifier.find('$');
  const size_t saltAt = verifier.find('$', roundsAt + 1);
  const size_t digestAt = saltAt == std::string::npos ? std::string::npos : verifier.find('$', saltAt + 1);
  if (digestAt == std::string::npos || verifier.compare(0, roundsAt, kScheme) != 0) {
    return false;
  }
  const std::string roundsText = verifier.substr(roundsAt + 1, saltAt - roundsAt - 1);
  if (roundsText.empty() || roundsText.size() > 8 || roundsText.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  const int rounds = std::stoi(roundsText);
  const std::vector<uint8_t> salt = DecodeBase64(verifier.substr(saltAt + 1, digestAt - saltAt - 1));
  const std::vector<uint8_t> expected = DecodeBase64(verifier.substr(digestAt + 1));
  if (rounds < 1 || rounds > kMaxRounds || salt.empty() || expected.size() != kDigestSize) {
    return false;
  }
  const std::vector<uint8_t> actual = Derive(password, salt, rounds);
  return actual.size() == kDigestSize && SameBytes(actual.data(), expected.data(), kDigestSize);
}

}  // namespace

std::wstring MakePasswordVerifier(const std::wstring& password) {
  std::vector<uint8_t> salt(kSaltSize);
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) {
    return {};
  }
  const std::vector<uint8_t> digest = Derive(password, salt, kRounds);
  if (digest.empty()) {
    return {};
  }
  return Utf8ToWide(std::string(kScheme) + "$" + std::to_string(kRounds) + "$" +
                    Base64EncodeBytes(salt.data(), salt.size()) + "$" +
                    Base64EncodeBytes(digest.data(), digest.size()));
}

bool MatchesPasswordVerifier(const std::wstring& verifier, const std::wstring& password) {
  if (verifier.empty()) {
    return false;
  }
  if (verifier.find(L'$') != std::wstring::npos) {
    return MatchesCurrentForm(WideToUtf8(verifier), password);
  }
  const std::wstring older = Md5OfWString(password);
  return older.size() == verifier.size() &&
         SameBytes(older.data(), verifier.data(), older.size() * sizeof(wchar_t));
}

void WipeSecret(std::wstring& secret) {
  OPENSSL_cleanse(secret.data(), secret.size() * sizeof(wchar_t));
  secret.clear();
}

void WipeSecret(std::string& secret) {
  OPENSSL_cleanse(secret.data(), secret.size());
  secret.clear();
}
