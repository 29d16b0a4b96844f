// The code a phone must give to be served: 128 random bits as 32 hex digits,
// shown in the connection address and renewed on request. Compared in
// constant time; never logged. Any thread. The connection address asks it
// for the code once start-up has let it show there.
#pragma once

#include <mutex>
#include <string>

#include "core/qr/connection_code_source.h"

class CConnectionCode : public IConnectionCodeSource {
 public:
  static CConnectionCode* GetInstance();
  CConnectionCode();

  std::string Current() const;
  void Renew();
  bool Matches(const std::string& given) const;
  std::string CurrentConnectionCode() const override { return Current(); }

 private:
  mutable std::mutex m_lock;
  std::string m_code;
};

// Lets the connection address show this process's code; start-up, before any
// window shows the address.
void ShowConnectionCodeInAddress();
