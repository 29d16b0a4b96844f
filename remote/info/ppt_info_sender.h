// CPPTInfoSender keeps every logged-on phone informed about the open
// presentation: name and page count, the show and its slide, the slide
// selected in the editing view, the show image's size, the shown slide's
// videos, notes and hyperlinks, and a notice when the presentation changed.
// It also keeps the slide images under Cache\PPTSlides\<name> and, after a
// change, tells each phone which images it holds are still good.
//
// Threads: one export thread, started by Start and joined by Stop, waits on
// the wake event and runs one export pass per wake-up with its own
// controller. The UI thread (event 1007, the frame's senders), the controller
// manager's control worker (thumbnail sync) and the packet-processing thread
// (logon catch-up, slide requests) call in. The lock (recursive) guards the
// CRC maps, the cache folder and the phones' requested slides during a pass,
// an incremental update or a slide request; the answer bytes are single
// atomic values that the processor and the frame set and clear.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "remote/info/slide_image_crcs.h"
#include "remote/users/remote_connection.h"

class CPPTController;

inline constexpr int kSlideImageFileType = 2;
inline constexpr int kPresentationFileType = 5;

class CPPTInfoSender {
 public:
  CPPTInfoSender() = default;
  ~CPPTInfoSender();
  CPPTInfoSender(const CPPTInfoSender&) = delete;
  CPPTInfoSender& operator=(const CPPTInfoSender&) = delete;

  bool Start();
  void Stop();
  void RequestSync();
  // Event 1007: sub-code and value.
  bool OnSyncPPTInfo(int subCode, int value);
  void SyncSlideThumbnails(bool keepSelection);
  bool SendSlideThumbList(const std::set<int>& slides, uint32_t uid, int connectionKind);
  std::wstring GetSlideImagePath(int fileType, int slide);

  bool SendBasicInfo(uint32_t uid);
  bool SendBasicInfoToAllUsers();
  bool SendPlayBegin(uint32_t uid);
  void SendPlayBeginToAllUsers();
  bool SendPlayState(uint32_t uid);
  bool SendPlayStateToAllUsers(int slide);
  void SendPlayExitToAllUsers();
  void SendFileChangedNotice(uint32_t uid);
  bool SendSelectedSlide(uint32_t uid, int slide);
  void SendSelectedSlideToAllUsers(int slide);
  // To one connection, or to every phone for kNoPhoneSocket.
  bool SendShowImageSize(PhoneSocket connection);
  bool SendVideoRectsToAllUsers(int value, const std::vector<float>& rects);
  bool SendSlideNotesToAllUsers(int slide, const std::wstring& text);
  bool SendHyperlinkRectsToAllUsers(int value, const std::vector<float>& rects);
  bool HasConnectedPhone();
  // One packet to each connected phone, addressed by its uid.
  void SendToAllUsers(const std::vector<uint8_t>& packet);

  // Export passes finished since Start, so callers can wait for one.
  uint64_t CompletedPasses() const { return m_passes.load(); }

  std::atomic<int> inShow{0};
  std::atomic<int> exportPending{1};
  std::atomic<uint8_t> noticeAnswered{1};
  std::atomic<uint8_t> exporting{0};
  std::atomic<uint8_t> phoneSynced{0};
  std::atomic<uint8_t> answeredInShow{0};

 private:
  void Wake();
  void ExportLoop();
  void ExportThumbnail(CPPTController& controller);
  void ExportSlides(CPPTController& controller, const std::set<int>& slides);
  void StoreCrc(int slide);
  void UpdateSlideThumbToAllUser(int slideCount);
  void ClearRequestedSlides();
  std::set<int> CollectRequestedSlides();
  std::wstring SlideImagePath(int slide) const;
  void SendSlideImage(uint32_t uid, int connectionKind, int slide);
  std::wstring CurrentName(CPPTController* controller);

  std::recursive_mutex m_lock;
  CSlideImageCrcs m_crcs;
  std::wstring m_cacheFolder;

  std::mutex m_wakeLock;
  std::condition_variable m_wakeSignal;
  bool m_woken = false;
  bool m_stop = false;
  std::thread m_exportThread;
  std::atomic<uint64_t> m_passes{0};
  std::atomic<bool> m_subscribed{false};
};

CPPTInfoSender* GetPPTInfoSender();

// A presentation name as slide-image folders use it: a name over 150
// characters keeps its first half, and a name that could leave the slide
// folder (separators, drives, "..") has those characters replaced.
std::wstring SlideFolderName(const std::wstring& presentationName);
// The UTF-8 text cut before a last character that is incomplete.
std::string TrimIncompleteUtf8Tail(std::string text);
