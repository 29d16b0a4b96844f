#include "core/hash/rsa_public_key.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>
#include <vector>

#include "core/hash/base64.h"
#include "core/log/log.h"

namespace {

constexpr size_t kCipherBuffer = 4096;
constexpr size_t kPkcs1Overhead = 11;

using ContextPtr = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;

ContextPtr NewContext(EVP_PKEY* key) { return ContextPtr(EVP_PKEY_CTX_new(key, nullptr), &EVP_PKEY_CTX_free); }

}  // namespace

void LoadRsaPublicKey(const std::string& keyText, EVP_PKEY*& key) {
  key = nullptr;
  BIO* reader = BIO_new_mem_buf(keyText.data(), static_cast<int>(keyText.size()));
  if (reader == nullptr) {
    return;
  }
  EVP_PKEY* loaded = PEM_read_bio_PUBKEY(reader, nullptr, nullptr, nullptr);
  BIO_free(reader);
  if (loaded != nullptr && EVP_PKEY_base_id(loaded) != EVP_PKEY_RSA) {
    EVP_PKEY_free(loaded);
    loaded = nullptr;
  }
  key = loaded;
}

void FreeRsaKey(EVP_PKEY*& key) {
  if (key != nullptr) {
    EVP_PKEY_free(key);
    key = nullptr;
  }
}

std::string RsaEncryptToBase64(const std::string& plainText, EVP_PKEY* key) {
  if (key == nullptr) {
    return {};
  }
  const int keySize = EVP_PKEY_get_size(key);
  const size_t limit = keySize > static_cast<int>(kPkcs1Overhead) ? static_cast<size_t>(keySize) - kPkcs1Overhead : 0;
  if (plainText.size() > limit) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"RsaEncryptToBase64: text of %d bytes refused, the key takes %d",
             static_cast<int>(plainText.size()), static_cast<int>(limit));
    return {};
  }
  ContextPtr context = NewContext(key);
  size_t length = kCipherBuffer;
  std::vector<unsigned char> cipher(kCipherBuffer);
  if (!context || EVP_PKEY_encrypt_init(context.get()) <= 0 ||
      EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0 ||
      EVP_PKEY_encrypt(context.get(), cipher.data(), &length,
                       reinterpret_cast<const unsigned char*>(plainText.data()), plainText.size()) <= 0 ||
      length == 0) {
    return {};
  }
  return Base64EncodeBytes(cipher.data(), length);
}

std::string RsaPublicDecryptFromBase64(const std::string& cipherText, EVP_PKEY* key) {
  if (key == nullptr) {
    return {};
  }
  std::vector<uint8_t> cipher(kCipherBuffer);
  size_t cipherLength = cipher.size();
  if (!Base64DecodeToBuffer(cipherText, cipher.data(), cipherLength)) {
    return {};
  }
  ContextPtr context = NewContext(key);
  std::vector<unsigned char> plain(kCipherBuffer + 1);
  size_t length = kCipherBuffer;
  if (!context || EVP_PKEY_verify_recover_init(context.get()) <= 0 ||
      EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0 ||
      EVP_PKEY_verify_recover(context.get(), plain.data(), &length, cipher.data(), cipherLength) <= 0 ||
      length == 0) {
    return {};
  }
  return std::string(reinterpret_cast<const char*>(plain.data()));
}
