// What the interactive classroom's bridge asks of the classroom plug-in host:
// a click on one of the plug-in's tools, and a call of the plug-in's method
// entry with UTF-8 texts. The default answers as a host whose plug-in is not
// loaded (no click, no answer); start-up installs the real host and tests a
// recording double. Any thread.
#pragma once

#include <optional>
#include <string>

#include "remote/processor/phone_neighbours.h"

class IKyrPlayerHost {
 public:
  virtual ~IKyrPlayerHost() = default;
  // Clicks the plug-in's tool of that index; false when nothing was clicked.
  virtual bool Start(int /*toolIndex*/) { return false; }
  // The plug-in's answer; nothing when it is not loaded, lacks the entry or
  // answers nothing. A null argument is passed as none.
  virtual std::optional<std::string> InvokeKyrMethod(const std::string& /*method*/,
                                                     const std::string* /*argument*/) {
    return std::nullopt;
  }
};

using KyrPlayerHost = TPhoneNeighbour<IKyrPlayerHost>;
