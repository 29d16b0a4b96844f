/*
 * Holds the installed file sender and file receiver as plain pointers that this code never
 * deletes. Sends run under the sender's lock, while the receiver is only loaded and handed out.
 */
#include "remote/processor/phone_file_sender.h"

#include <atomic>

#include "remote/processor/phone_file_receiver.h"

#include <mutex>

#include "remote/processor/phone_log.h"

namespace {

std::mutex& SenderLock() {
  static std::mutex lock;
  return lock;
}

std::atomic<IPhoneFileReceiver*> g_receiver{nullptr};

IPhoneFileSender*& Installed() {
  static IPhoneFileSender* sender = nullptr;
  return sender;
}

}  // namespace

void SetPhoneFileSender(IPhoneFileSender* sender) {
  std::lock_guard lock(SenderLock());
  Installed() = sender;
}

bool SendFileToPhone(int connectionKind, const std::wstring& path, uint32_t uid, int fileType, int fileId,
                     bool queued) {
  // The lock is held through SendFile, so withdrawing a sender waits for a send in flight; a
  // sender must not call back into these functions.
  std::lock_guard lock(SenderLock());
  if (Installed() == nullptr) {
    PhoneLog(L"SendFile, no file transfer, uid:%u, type:%d, file=%s", uid,
             fileType, path.c_str());
    return false;
  }
  return Installed()->SendFile(connectionKind, path, uid, fileType, fileId, queued);
}

void SetPhoneFileReceiver(IPhoneFileReceiver* receiver) { g_receiver = receiver; }

IPhoneFileReceiver* GetPhoneFileReceiver() { return g_receiver.load(); }
