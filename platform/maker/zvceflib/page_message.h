// What a page may tell the program. A page posts
//   window.webkit.messageHandlers.orvashow.postMessage({code: 8, data: {...}})
// with one of the codes the program's copy-data router takes from pages (8-11
// JSON events, 1017, 1022, 40001) and a JSON document (an object, or its text).
// The document goes on as compact JSON with "eventHWND" set to the page's host
// window, so the answer finds its way back. Anything else (another code, no
// object, more than 1 MiB) is refused.
//
// A page may also ask its own host window, not the main window, to close it
// ({code: 7}) or to lay it out again ({code: 30005}); those requests carry no
// document and are at most 4 KiB.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zvcef {

inline constexpr const char* kPageMessageHandler = "orvashow";
inline constexpr size_t kMaxPageMessageBytes = 1024 * 1024;
inline constexpr size_t kMaxHostRequestBytes = 4 * 1024;

struct SPageReport {
  uint64_t code = 0;
  std::string json;
  // For the page's own host window; json is empty then.
  bool toHost = false;
};

// message is the posted value as JSON text; hostWindow the page's host window.
// nullopt, with the reason in error, when the message is refused.
std::optional<SPageReport> ReadPageMessage(const std::string& message, uint64_t hostWindow, std::string& error);

}  // namespace zvcef
