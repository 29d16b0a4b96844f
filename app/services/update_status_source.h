// The update client's status side: the one listener it tells each status it
// reaches (on the thread where it reaches it), and the new version's texts.
// The default never reports a status and knows no version. The frame's
// status handler is the listener while it lives.
#pragma once

#include <functional>
#include <string>

#include "app/services/service_slot.h"

class IUpdateStatusSource {
 public:
  virtual ~IUpdateStatusSource() = default;
  // Replaces the listener; an empty one withdraws it.
  virtual void SetStatusListener(std::function<bool(int)> listener) = 0;
  virtual std::wstring NewVersion() = 0;
  virtual std::wstring Description() = 0;
};

namespace update_status_source {

struct SNone : IUpdateStatusSource {
  void SetStatusListener(std::function<bool(int)>) override {}
  std::wstring NewVersion() override { return {}; }
  std::wstring Description() override { return {}; }
};

}  // namespace update_status_source

using UpdateStatusSourceSlot = TServiceSlot<IUpdateStatusSource, update_status_source::SNone>;
