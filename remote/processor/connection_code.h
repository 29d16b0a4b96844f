// The code a phone must give to be served: 128 random bits as 32 hex digits,
// shown in the connection address and renewed on request. Compared in
// constant time; never logged. Any thread.
#pragma once

#include <mutex>
#include <string>

class CConnectionCode {
 public:
  static CConnectionCode* GetInstance();
  CConnectionCode();

  std::string Current() const;
  void Renew();
  bool Matches(const std::string& given) const;

 private:
  mutable std::mutex m_lock;
  std::string m_code;
};
