#include "core/hash/rsa_public_key.h"

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>
#include <vector>

#include "core/hash/base64.h"

namespace {

// A fresh key pair per test: the public half as PEM for the code under test,
// the private half to check what it produced.
class RsaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_private = EVP_RSA_gen(512);
    ASSERT_NE(m_private, nullptr);
    BIO* out = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(out, m_private);
    char* text = nullptr;
    const long length = BIO_get_mem_data(out, &text);
    m_publicPem.assign(text, static_cast<size_t>(length));
    BIO_free(out);
  }
  void TearDown() override { EVP_PKEY_free(m_private); }

  std::string PrivateDecrypt(const std::string& base64) {
    std::vector<uint8_t> cipher(4096);
    size_t cipherLength = cipher.size();
    EXPECT_TRUE(Base64DecodeToBuffer(base64, cipher.data(), cipherLength));
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new(m_private, nullptr);
    EVP_PKEY_decrypt_init(context);
    EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING);
    std::vector<unsigned char> plain(4096);
    size_t length = plain.size();
    const int ok = EVP_PKEY_decrypt(context, plain.data(), &length, cipher.data(), cipherLength);
    EVP_PKEY_CTX_free(context);
    return ok > 0 ? std::string(plain.begin(), plain.begin() + static_cast<long>(length)) : "<failed>";
  }

  std::string PrivateSignRaw(const std::string& data) {
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new(m_private, nullptr);
    EVP_PKEY_sign_init(context);
    EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING);
    std::vector<unsigned char> signature(4096);
    size_t length = signature.size();
    EVP_PKEY_sign(context, signature.data(), &length, reinterpret_cast<const unsigned char*>(data.data()),
                  data.size());
    EVP_PKEY_CTX_free(context);
    return Base64EncodeBytes(signature.data(), length);
  }

  EVP_PKEY* m_private = nullptr;
  std::string m_publicPem;
};

TEST_F(RsaTest, EncryptsWhatTheKeyTakesAndRefusesLongerText) {
  EVP_PKEY* key = nullptr;
  LoadRsaPublicKey(m_publicPem, key);
  ASSERT_NE(key, nullptr);
  const std::string fits(53, 'p');
  const std::string cipher = RsaEncryptToBase64(fits, key);
  EXPECT_EQ(cipher.size(), 88u);
  EXPECT_EQ(PrivateDecrypt(cipher), fits);
  EXPECT_EQ(RsaEncryptToBase64(std::string(60, 'p'), key), "");  // never silently cut to 53
  FreeRsaKey(key);
  EXPECT_EQ(key, nullptr);
  FreeRsaKey(key);
}

TEST_F(RsaTest, PublicDecryptRecoversSignedTextUpToItsFirstNul) {
  EVP_PKEY* key = nullptr;
  LoadRsaPublicKey(m_publicPem, key);
  EXPECT_EQ(RsaPublicDecryptFromBase64(PrivateSignRaw("relay-handshake"), key), "relay-handshake");
  EXPECT_EQ(RsaPublicDecryptFromBase64(PrivateSignRaw(std::string("ab\0cd", 5)), key), "ab");
  EXPECT_EQ(RsaPublicDecryptFromBase64("bm90IGEgY2lwaGVy", key), "");
  FreeRsaKey(key);
}

TEST_F(RsaTest, TextThatIsNoPublicKeyLeavesTheKeyNull) {
  EVP_PKEY* key = reinterpret_cast<EVP_PKEY*>(1);
  LoadRsaPublicKey("-----BEGIN PUBLIC KEY-----\nnonsense\n-----END PUBLIC KEY-----\n", key);
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(RsaEncryptToBase64("x", key), "");
  EXPECT_EQ(RsaPublicDecryptFromBase64("eA==", key), "");
}

}  // namespace
