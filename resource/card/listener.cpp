/*
 * Hands out listener serials and keeps the registry that IsLive checks, all on the UI thread.
 */
#include "resource/card/listener.h"

#include "platform/win/ui_thread.h"

namespace {

uint64_t NextSerial() {
  orva::win::AssertOnUiThread();
  static uint64_t last = 0;
  // Serials start at 1, so 0 stays free for a null reference.
  return ++last;
}

}  // namespace

CLiveListeners& GetLiveListeners() {
  static CLiveListeners live;
  return live;
}

IListener::IListener() : m_serial(NextSerial()) { Register(this); }

IListener::~IListener() { Unregister(this); }

void IListener::Register(IListener* listener) {
  orva::win::AssertOnUiThread();
  GetLiveListeners().try_emplace(listener, listener->m_serial);
}

void IListener::Unregister(const IListener* listener) {
  orva::win::AssertOnUiThread();
  GetLiveListeners().erase(listener);
}

bool IListener::IsLive(const IListener* listener, uint64_t serial) {
  orva::win::AssertOnUiThread();
  const auto found = GetLiveListeners().find(listener);
  // Both must match: a new listener at a freed address has another serial.
  return found != GetLiveListeners().end() && found->second == serial;
}
