/*
 * Carries one message to a window's thread and the answer back. The constructors record the
 * message with either a sender queue to wake or a completion to call; Run, Abandon and the
 * destructor all end in Complete, which keeps the first answer and ignores later ones. A
 * WM_COPYDATA message also carries its bytes, with lParam pointing into the object itself.
 */
#include "platform/win/sent_message.h"

#include "platform/win/messages.h"
#include "platform/win/thread_queue.h"
#include "platform/win/window_table.h"

namespace orva::win {

namespace {
// A count, not a flag: a window procedure may serve another sent message before it returns, and
// the inner Run must not clear the outer one's state.
thread_local int t_sentDepth = 0;
}

CSentMessage::CSentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                           std::weak_ptr<CThreadQueue> sender)
    : m_window(window), m_message(message), m_wParam(wParam), m_lParam(lParam), m_sender(std::move(sender)) {}

CSentMessage::CSentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Completion completion)
    : m_window(window), m_message(message), m_wParam(wParam), m_lParam(lParam), m_completion(std::move(completion)) {}

CSentMessage::CSentMessage(HWND window, WPARAM sender, ULONG_PTR dwData, std::vector<BYTE> bytes,
                           Completion completion)
    : m_window(window),
      m_message(WM_COPYDATA),
      m_wParam(sender),
      m_lParam(0),
      m_bytes(std::move(bytes)),
      m_completion(std::move(completion)) {
  PointAtOwnCopy(dwData);
}

CSentMessage::CSentMessage(HWND window, WPARAM sender, const COPYDATASTRUCT& copy,
                           std::weak_ptr<CThreadQueue> senderQueue)
    : m_window(window), m_message(WM_COPYDATA), m_wParam(sender), m_lParam(0), m_sender(std::move(senderQueue)) {
  const auto* bytes = static_cast<const BYTE*>(copy.lpData);
  // A null lpData leaves m_bytes empty, so a cbData of 8 without a pointer arrives as 0 bytes.
  if (bytes != nullptr) m_bytes.assign(bytes, bytes + copy.cbData);
  PointAtOwnCopy(copy.dwData);
}

// Must run after m_bytes has its final contents, since a later change could move them and leave
// lpData dangling.
void CSentMessage::PointAtOwnCopy(ULONG_PTR dwData) {
  m_copy.dwData = dwData;
  m_copy.cbData = static_cast<DWORD>(m_bytes.size());
  m_copy.lpData = m_bytes.empty() ? nullptr : m_bytes.data();
  m_lParam = reinterpret_cast<LPARAM>(&m_copy);
}

CSentMessage::~CSentMessage() { Complete(false, 0); }

void CSentMessage::Run() {
  ++t_sentDepth;
  const std::optional<LRESULT> result = CWindowTable::Instance().CallIfPresent(m_window, m_message, m_wParam, m_lParam);
  --t_sentDepth;
  Complete(result.has_value(), result.value_or(0));
}

// Whoever answers holds the message alone (taken off its queue, or its last
// owner), so only the sender's reads race with this, and they wait for the flag.
void CSentMessage::Complete(bool delivered, LRESULT result) {
  if (m_answered.load()) {
    return;
  }
  m_delivered = delivered;
  m_result = result;
  // Stored after the two answer fields: a sender that sees true may read them from its own thread.
  m_answered.store(true);
  if (m_completion) {
    Completion completion = std::move(m_completion);
    m_completion = nullptr;
    completion(delivered, result);
  }
  if (std::shared_ptr<CThreadQueue> sender = m_sender.lock()) {
    sender->Wake();
  }
}

}  // namespace orva::win

BOOL InSendMessage() { return orva::win::t_sentDepth > 0 ? TRUE : FALSE; }
