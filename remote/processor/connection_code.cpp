#include "remote/processor/connection_code.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <stdexcept>

#include "core/thread/singleton.h"

CConnectionCode* CConnectionCode::GetInstance() { return orva::CSingleton<CConnectionCode>::GetInstance(); }

CConnectionCode::CConnectionCode() { Renew(); }

std::string CConnectionCode::Current() const {
  std::lock_guard lock(m_lock);
  return m_code;
}

void CConnectionCode::Renew() {
  unsigned char bits[16];
  if (RAND_bytes(bits, sizeof bits) != 1) {
    throw std::runtime_error("no random bytes for the connection code");
  }
  static const char digits[] = "0123456789abcdef";
  std::string code;
  for (unsigned char b : bits) {
    code += digits[b >> 4];
    code += digits[b & 15];
  }
  std::lock_guard lock(m_lock);
  m_code = code;
}

bool CConnectionCode::Matches(const std::string& given) const {
  std::lock_guard lock(m_lock);
  return given.size() == m_code.size() && CRYPTO_memcmp(given.data(), m_code.data(), m_code.size()) == 0;
}

void ShowConnectionCodeInAddress() { SetConnectionCodeSource(CConnectionCode::GetInstance()); }
