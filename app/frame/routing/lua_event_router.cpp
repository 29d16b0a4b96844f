/*
 * Sorts script events by name into a posted window message, a presentation command or a course
 * synchronisation, and ignores names it doesn't know. A synchronisation spans several calls:
 * StartSyncCourse starts the download, and its callbacks drive the progress window and finish the
 * work. m_courseDownload and m_downloadEnded tie the two halves together. The waiting script is
 * woken here when there is nothing to download or the download fails.
 */
#include "app/frame/routing/lua_event_router.h"

#include <cstdlib>

#include "app/frame/main_frame.h"
#include "app/frame/routing/frame_toast.h"
#include "app/frame/routing/json_text.h"
#include "app/frame/routing/presentation_control.h"
#include "app/services/frame_services.h"
#include "app/services/routing_services.h"
#include "core/text/string_convert.h"
#include "platform/win/message_queue.h"
#include "ppt/controller/ppt_neighbours.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

constexpr UINT kUICommandMessage = 2027;
constexpr WPARAM kPlayAction = 19;
constexpr const wchar_t* kSyncEvent = L"lua_StartSyncCourse";
constexpr DWORD kToastMs = 2000;

void WakeSyncWaiter() { GetPPTNeighbours()->WakeLuaWaiter(kSyncEvent); }

}  // namespace

void CLuaEventRouter::OnLuaEvent(const std::string& name, const std::string& argument) {
  IPresentationControl& control = PresentationControlSlot::Get();
  if (name == "lua_PlayPPT") {
    ::PostMessage(m_frame.GetSafeHwnd(), kUICommandMessage, kPlayAction, 0);
  } else if (name == "lua_StartSyncCourse") {
    StartSyncCourse(argument);
  } else if (name == "lua_OverPlayPPT") {
    control.EndSlideShow();
  } else if (name == "lua_PlayChangePage") {
    // strtol takes the leading number and gives 0 when there is none: "12" asks for slide 12,
    // empty text for 0.
    control.GotoSlide(static_cast<int>(std::strtol(argument.c_str(), nullptr, 10)));
  }
}

// A course that is not the current one is downloaded; anything else lets the script go on at once.
void CLuaEventRouter::StartSyncCourse(const std::string& argument) {
  const auto course = ParseJsonText(argument);
  ILuaManager& lua = LuaManagerSlot::Get();
  // The object test must come first, because JsonCpp's lookup by key throws on a number, text or
  // array. On this const value a missing key reads as null and adds nothing.
  const bool named = course && course->isObject() && (*course)["dentry_id"].isString() &&
                     !(*course)["title"].isNull();
  const std::wstring dentryId = named ? Utf8ToWide((*course)["dentry_id"].asString()) : std::wstring();
  if (!named || dentryId == lua.CurrentCourseId()) {
    WakeSyncWaiter();
    return;
  }
  const std::wstring title = Utf8ToWide((*course)["title"].asString());
  // Recorded before the download begins, so a repeated request for the same course starts no
  // second one; OnSyncDownloadDone empties it again on failure.
  lua.SetCurrentCourseId(dentryId);
  IProgressLoading& loading = ProgressLoadingSlot::Get();
  loading.ShowInFront();
  loading.SetStatusText(L"正在同步课件,请稍后...");
  loading.SetProgress(0);
  ICoursewareDownloads& downloads = Downloads();
  if (m_courseDownload != 0) downloads.Cancel(m_courseDownload);
  m_courseDownload = 0;
  ICoursewareDownloads::SCallbacks callbacks;
  callbacks.progress = [this](double fraction) { OnSyncProgress(fraction); };
  callbacks.done = [this](bool ok, const std::wstring& path) { OnSyncDownloadDone(ok, path); };
  // Cleared before the call because the done callback may run inside DownloadCourseware. It would
  // set m_courseDownload to 0 first, and storing the returned task afterwards would leave a
  // finished download looking like a running one.
  m_downloadEnded = false;
  const uint32_t task = downloads.DownloadCourseware(dentryId, title, std::move(callbacks));
  // A download that ended at once is no longer running.
  if (!m_downloadEnded) m_courseDownload = task;
}

CLuaEventRouter::CLuaEventRouter(CMainFrame& frame) : m_frame(frame) {
  if (!CoursewareDownloadsSlot::IsInstalled()) CoursewareDownloadsSlot::Install(&m_cloudDownloads);
}

CLuaEventRouter::~CLuaEventRouter() {
  // The slot holds a pointer to a member that dies with this router, so it is withdrawn here, but
  // only if it is still ours; another installed service stays.
  if (&CoursewareDownloadsSlot::Get() == &m_cloudDownloads) CoursewareDownloadsSlot::Install(nullptr);
}

void CLuaEventRouter::OnSyncProgress(double fraction) {
  // The fraction becomes a whole percentage, cut and not rounded: 0.5 shows 50 and 0.999 shows 99.
  ProgressLoadingSlot::Get().SetProgress(static_cast<int>(fraction * 100));
}

void CLuaEventRouter::OnSyncDownloadDone(bool ok, const std::wstring& path) {
  m_courseDownload = 0;
  m_downloadEnded = true;
  if (ok) {
    // The script is not woken on this path: the mark is set before the open is requested, so that
    // it already stands when the host answers.
    m_frame.m_bSyncCourseWaiting = 1;
    PresentationControlSlot::Get().OpenPPT(path);
  } else {
    // With the id left in place, a retry of the same course would count as current and not be
    // downloaded.
    LuaManagerSlot::Get().SetCurrentCourseId(L"");
    ShowFrameToast(L"同步课件失败", kToastMs);
    WakeSyncWaiter();
  }
  ProgressLoadingSlot::Get().Hide();
}
