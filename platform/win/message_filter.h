// Which messages this process accepts from its user's other processes. The
// rules are described with ChangeWindowMessageFilter in copy_data.h.
#pragma once

#include <mutex>
#include <set>

#include "platform/win/win_types.h"

namespace orva::win {

class CCrossProcessFilter {
 public:
  static CCrossProcessFilter& Instance();

  bool Admits(UINT message) const;
  BOOL Change(UINT message, DWORD action);

 private:
  CCrossProcessFilter() = default;

  mutable std::mutex m_lock;
  std::set<UINT> m_declared;
};

}  // namespace orva::win
