/*
 * Keeps the process-wide table from resource key to live handler, through which cards of one
 * resource come to share a handler. The table holds plain pointers and owns none.
 */
#include "resource/card/item_handler.h"

#include <map>

#include "platform/win/ui_thread.h"

namespace {

std::map<std::wstring, IItemHandler*>& SharedHandlers() {
  static std::map<std::wstring, IItemHandler*> handlers;
  return handlers;
}

}  // namespace

std::wstring ParseChapterInfo(const IItemHandler& handler) { return handler.GetChapterInfo(); }

std::wstring ParseProvider(const IItemHandler& handler) { return handler.GetProvider(); }

IItemHandler* FindSharedHandler(const std::wstring& key) {
  orva::win::AssertOnUiThread();
  const auto found = SharedHandlers().find(key);
  return found != SharedHandlers().end() ? found->second : nullptr;
}

void RegisterSharedHandler(const std::wstring& key, IItemHandler* handler) {
  orva::win::AssertOnUiThread();
  if (key.empty()) return;
  SharedHandlers()[key] = handler;
}

void UnregisterSharedHandler(const std::wstring& key, const IItemHandler* handler) {
  orva::win::AssertOnUiThread();
  const auto found = SharedHandlers().find(key);
  // The entry goes only if it still names this handler: if B registered under A's key later, A's
  // leaving keeps B findable.
  if (found != SharedHandlers().end() && found->second == handler) SharedHandlers().erase(found);
}
