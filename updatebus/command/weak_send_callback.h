// What the SDK is handed as a send's callback: forwards to the real receiver only while
// that receiver lives, holding it for the length of each call, and frees itself after the
// send's final report. A receiver may therefore be released at any time, and a report
// that arrives late (or never) cannot reach a destroyed object. One whose report never
// came goes once the SDK has stopped, as no report can come after that.
#pragma once

#include <memory>

#include "platform/maker/peerkit/peerkit_sdk.h"

namespace assistantOrvane {

class WeakSendCallback : public peerkitsdk::SendCallbackInterface {
 public:
  static WeakSendCallback* Create(std::weak_ptr<peerkitsdk::SendCallbackInterface> receiver);

  void OnSendProgress(uint64_t sessionId, const std::map<std::string, uint32_t>& bytes) override;
  void OnSendFailed(uint64_t sessionId, const std::string& uid, int32_t code, int32_t value) override;
  void OnSendDone(uint64_t sessionId, int32_t value) override;
  void OnSendCompleteAll(uint64_t sessionId, const std::set<std::string>& all, const std::set<std::string>& failed,
                         int32_t errcode) override;
  // Told once the SDK's send call returned: a refused send gets no report, so this goes
  // at once; an accepted one waits for its report, which may already have come.
  void SendReturned(bool accepted);
  // After the SDK stopped: frees every forwarder of an accepted send still waiting.
  static void ReleaseWaiting();

 private:
  enum class EState { kSending, kWaiting, kReported };

  explicit WeakSendCallback(std::weak_ptr<peerkitsdk::SendCallbackInterface> receiver)
      : m_receiver(std::move(receiver)) {}

  std::weak_ptr<peerkitsdk::SendCallbackInterface> m_receiver;
  EState m_state = EState::kSending;  // under the forwarders' lock
};

}  // namespace assistantOrvane
