// The record of what the windows asked for and did not find: a text id with no
// entry, a text whose directives differ from what its caller fills in, an
// image that is missing or unreadable. Each miss is written to the debugger
// output (the program's log) the first time it happens, so a damaged run
// folder shows in the log without flooding it at every paint, and is kept so
// that a check of the shipped files can name every miss at once.
//
// Process-wide; any thread.
#pragma once

#include <string>
#include <vector>

namespace DuiLib {

class CResourceMisses {
 public:
  // `what` names the miss ("text 136004", "image Skins\\Title\\close.png").
  static void Report(const std::wstring& what);
  // Every miss reported since the last Clear, in the order first reported.
  static std::vector<std::wstring> List();
  static void Clear();
};

}  // namespace DuiLib
