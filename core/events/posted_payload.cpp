/*
 * Holds each payload in a locked map under a token and posts only the token. Post stores before it
 * posts, and Take hands the payload over to the handler once. Payloads of vanished windows are
 * swept out by the next Hold.
 */
#include "core/events/posted_payload.h"

#include <vector>

#include "core/thread/singleton.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

CPostedPayloads* CPostedPayloads::GetInstance() { return orva::CSingleton<CPostedPayloads>::GetInstance(); }

bool CPostedPayloads::Post(HWND window, UINT message, WPARAM wParam, std::type_index type, void* payload,
                           Deleter deleter) {
  const LPARAM token = Hold(window, type, std::unique_ptr<void, Deleter>(payload, deleter));
  // The payload has to be held before this call: the window's thread may handle the message, and
  // take the payload, before PostMessage returns.
  if (PostMessage(window, message, wParam, token) != FALSE) return true;
  Drop(token);
  return false;
}

LPARAM CPostedPayloads::Hold(HWND window, std::type_index type, std::unique_ptr<void, Deleter> payload) {
  std::vector<SHeld> orphans;  // freed once the lock is let go, so a payload's destructor may post again
  std::lock_guard<std::mutex> lock(m_lock);
  for (auto entry = m_held.begin(); entry != m_held.end();) {
    if (IsWindow(entry->second.window)) {
      ++entry;
    } else {
      orphans.push_back(std::move(entry->second));
      entry = m_held.erase(entry);
    }
  }
  // Incremented before use, so the first token is 1 and 0 never names a payload.
  const LPARAM token = ++m_lastToken;
  m_held.emplace(token, SHeld{window, type, std::move(payload)});
  return token;
}

void* CPostedPayloads::Take(HWND window, std::type_index type, LPARAM token) {
  std::lock_guard<std::mutex> lock(m_lock);
  const auto found = m_held.find(token);
  // A mismatch leaves the entry held, so the rightful window can still take it.
  if (found == m_held.end() || found->second.window != window || found->second.type != type) return nullptr;
  void* payload = found->second.payload.release();
  m_held.erase(found);
  return payload;
}

void CPostedPayloads::Drop(LPARAM token) {
  // Declared before the lock guard, so the payload is destroyed after the lock is released.
  std::unique_ptr<void, Deleter> dropped(nullptr, nullptr);
  std::lock_guard<std::mutex> lock(m_lock);
  const auto found = m_held.find(token);
  if (found == m_held.end()) return;
  dropped = std::move(found->second.payload);
  m_held.erase(found);
}
