/*
 * Routes each report through an installed sender or, without one, straight to the target window as
 * WM_COPYDATA. The choice is made anew on every send, so installing or removing a sender takes
 * effect with the next report.
 */
#include "audioline/sonmesh/copy_data_sender.h"

#include <atomic>

#include "platform/win/copy_data.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace ZVLineWin {

namespace {

std::atomic<ICopyDataSender*> g_sender{nullptr};

void SendThroughWindowLayer(HWND target, DWORD code, std::string_view bytes) {
  if (!target || !IsWindow(target)) {
    return;  // no main window: reports are dropped, never queued
  }
  COPYDATASTRUCT copy;
  copy.dwData = code;
  // The length travels with the message, so the view needs no terminator. SendMessage waits for
  // the receiver, which keeps the borrowed bytes valid until they are handled.
  copy.cbData = static_cast<DWORD>(bytes.size());
  copy.lpData = const_cast<char*>(bytes.data());
  SendMessage(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
}

}  // namespace

void SendCopyData(HWND target, DWORD code, std::string_view bytes) {
  // The pointer is loaded once into a local, so the one tested is the one called even if another
  // thread swaps it. The sender is not owned and must outlive any send using it.
  if (ICopyDataSender* sender = g_sender) {
    sender->Send(target, code, bytes);
  } else {
    SendThroughWindowLayer(target, code, bytes);
  }
}

void UseCopyDataSender(ICopyDataSender* sender) { g_sender = sender; }

}  // namespace ZVLineWin
