// RSA with a public key only: encrypting short texts for the user centre and
// recovering what the relay signed with its private key. PKCS #1 v1.5 padding,
// results as base64 text. A key must not be used by two threads at once.
#pragma once

#include <string>

typedef struct evp_pkey_st EVP_PKEY;

// Reads a PEM "PUBLIC KEY" block; key is null when the text is not one.
void LoadRsaPublicKey(const std::string& keyText, EVP_PKEY*& key);
void FreeRsaKey(EVP_PKEY*& key);

// Empty when there is no key, the encryption fails, or the text is longer than
// the key can take (key size − 11 bytes): such text is refused, never cut.
std::string RsaEncryptToBase64(const std::string& plainText, EVP_PKEY* key);
// The recovered data up to its first NUL; empty on failure.
std::string RsaPublicDecryptFromBase64(const std::string& cipherText, EVP_PKEY* key);
