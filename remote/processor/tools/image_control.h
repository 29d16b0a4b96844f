// Pictures the phone sends to the classroom screen (2/5) and its changes to
// the picture dialogs they open (2/13, 2/14). A phone announces a batch, names
// each picture with the place it should take and ends the batch: during a
// show each picture then opens in a floating dialog, outside one it is
// inserted into the batch's slide. A picture whose file has not arrived yet
// stays pending until OpenImageCtrlDlg hears it was downloaded.
//
// Names are plain names inside Cache\RecvFiles; any other name is dropped.
// The batch flags and the clock belong to the processing thread; the pending
// pictures are shared with the download's thread under their own lock. The
// dialogs are reached only through the UI thread's queue.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>

#include "platform/win/win_types.h"
#include "remote/processor/phone_packet_types.h"

enum EPendingImageMode : int {
  kPendingInShow = 1,
  kPendingOutsideShow = 3,
};

struct SPendingImage {
  std::wstring path;
  float left = 0, top = 0, width = 0, height = 0;
  int slide = 0;
  int mode = 0;
};

inline constexpr DWORD kImageBatchGraceMs = 300;

class CPhoneImageControl {
 public:
  using Handler = std::function<void(SPhonePacket& packet)>;

  CPhoneImageControl();
  void AddHandlers(std::map<uint32_t, Handler>& table);
  // Milliseconds, for the batch's grace; before the first packet.
  void SetClockSource(std::function<DWORD()> clock) { m_clock = std::move(clock); }

  void ImageControlNew(SPhonePacket& packet);
  void ImageControlModify(SPhonePacket& packet);
  void ImageControlBrushOper(SPhonePacket& packet);
  // A picture's file was downloaded: a pending picture of that name opens, or
  // is inserted, when the show or the selected slide is still its batch's.
  void OpenImageCtrlDlg(const std::wstring& name);

  std::list<SPendingImage> PendingImages() const;

 private:
  void OpenPicture(class CPacketReader& reader);
  void FinishBatch();

  std::function<DWORD()> m_clock;
  bool m_batchCancelled = false;
  bool m_batchActive = false;
  bool m_batchFinished = false;
  DWORD m_finishTick = 0;
  int m_batchSlide = 0;
  mutable std::mutex m_pendingLock;
  std::list<SPendingImage> m_pending;
};
