// The VR buttons of a slide that carries a VR resource: play hands the
// resource to the classroom plug-in (and its phones) as JSON, stop closes
// what plays it and tells the plug-in.
#include "app/services/kyr_player.h"
#include "app/settings/app_settings.h"
#include "classroom/toolbar/pager_spotlight_joins.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "classroom/toolbar/vr_text.h"
#include "core/log/log.h"
#include "core/stream/byte_stream.h"
#include "core/text/string_convert.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

void Show(DuiLib::CPaintManagerUI& manager, const wchar_t* name, bool visible) {
  if (DuiLib::CControlUI* control = manager.FindControl(name)) control->SetVisible(visible);
}

}  // namespace

void CScreenInstrumentUI::PlayVR() {
  Show(m_PaintManager, L"vr_stop", true);
  Show(m_PaintManager, L"vr_play", false);
  const std::optional<SVRText> vr = SplitVRText(pager_spotlight_joins::CurrentSlideVRText());
  if (!vr) return;
  const std::string devType = WideToUtf8(GetAppSettings()->ReadString(L"Option", L"devtype", L"mobile"));
  const std::string json = BuildVRPlayJson(*vr, devType, std::wstring());
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
           L"PackageName: %s\r\n, DevType: %s\r\n, ActivityName: %s\r\n, ExeName: %s\r\n", vr->packageName.c_str(),
           Utf8ToWide(devType).c_str(), vr->activityName.c_str(), vr->programName.c_str());
  KyrPlayerSlot::Get().SendCmd("VR", json);
}

void CScreenInstrumentUI::StopVR() {
  if (!m_hWnd) return;
  Show(m_PaintManager, L"vr_stop", false);
  Show(m_PaintManager, L"vr_play", true);
  const std::optional<SVRText> vr = SplitVRText(pager_spotlight_joins::CurrentSlideVRText());
  if (!vr) return;
  if (vr->type == L"VRTYPE_EXE") {
    const HWND show = FindWindow(L"screenClass", nullptr);
    const HWND player = show ? FindWindowEx(show, nullptr, L"UnityWndClass", nullptr) : nullptr;
    if (!player) return;
    ::SendMessage(player, WM_CLOSE, 0, 0);
  } else if (vr->type == L"VRTYPE_VIDEO") {
    if (CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance()) manager->NotifyVRMediaStopByThread();
  }
  CByteStream names(64);
  names.WriteWString(L"");
  names.WriteWString(L"");
  KyrPlayerSlot::Get().LaunchAndroidApp("VR", "stop", names);
}
