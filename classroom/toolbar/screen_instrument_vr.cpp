// The VR buttons of a slide that carries a VR resource: play starts the
// player of its type here and hands the resource to the classroom plug-in
// (and its phones) as JSON; stop closes what plays it and tells the plug-in.
#include <filesystem>

#include "app/services/frame_services.h"
#include "app/services/kyr_player.h"
#include "app/services/show_services.h"
#include "app/tools/panovue_play_command.h"
#include "app/settings/app_settings.h"
#include "classroom/toolbar/pager_spotlight_joins.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "classroom/toolbar/vr_text.h"
#include "core/log/log.h"
#include "core/stream/byte_stream.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

void Show(DuiLib::CPaintManagerUI& manager, const wchar_t* name, bool visible) {
  if (DuiLib::CControlUI* control = manager.FindControl(name)) control->SetVisible(visible);
}

// The text comes from the document: only a file that exists is handed to a player.
bool IsExistingFile(const std::wstring& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(ToFsPath(path), error);
}

int PanoramaMedia(const std::wstring& type) {
  if (type == L"VRTYPE_PANORAMA_IMAGE") return kPanoramaImageMedia;
  if (type == L"VRTYPE_PANORAMA_VIDEO") return kPanoramaVideoMedia;
  return 0;
}

}  // namespace

void CScreenInstrumentUI::PlayVR() {
  Show(m_PaintManager, L"vr_stop", true);
  Show(m_PaintManager, L"vr_play", false);
  const std::optional<SVRText> vr = SplitVRText(pager_spotlight_joins::CurrentSlideVRText());
  if (!vr) return;
  std::wstring playCommand;
  StartVRPlayer(*vr, playCommand);
  const std::string devType = WideToUtf8(GetAppSettings()->ReadString(L"Option", L"devtype", L"mobile"));
  const std::string json = BuildVRPlayJson(*vr, devType, playCommand);
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
           L"PackageName: %s\r\n, DevType: %s\r\n, ActivityName: %s\r\n, ExeName: %s\r\n", vr->packageName.c_str(),
           Utf8ToWide(devType).c_str(), vr->activityName.c_str(), vr->programName.c_str());
  KyrPlayerSlot::Get().SendCmd("VR", json);
}

// The phones get the play request whatever plays here. The course player is a program the frame starts only
// from the program's own folder; a media file that is not there starts nothing here.
void CScreenInstrumentUI::StartVRPlayer(const SVRText& vr, std::wstring& playCommand) {
  IShowStepPlayers& players = ShowStepPlayersSlot::Get();
  if (vr.type == L"VRTYPE_EXE") {
    players.LaunchPanolesso(vr.mediaPath);
    return;
  }
  if (!IsExistingFile(vr.mediaPath)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"PlayVR: no such media file: %s", vr.mediaPath.c_str());
    return;
  }
  if (vr.type == L"VRTYPE_VIDEO") {
    players.LaunchPanomira(JoinPath(GetLessoriaDirectory(), L"Panomira.exe"), vr.mediaPath);
  } else if (const int media = PanoramaMedia(vr.type)) {
    PanovueClientSlot::Get().Play(vr.mediaPath, media);
    playCommand = Utf8ToWide(BuildPanovuePlayCommand(media, vr.mediaPath));
  }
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
    ShowStepPlayersSlot::Get().ClosePanomira();
  } else if (PanoramaMedia(vr->type) != 0) {
    PanovueClientSlot::Get().ShowEmbedded();
  }
  CByteStream names(64);
  names.WriteWString(L"");
  names.WriteWString(L"");
  KyrPlayerSlot::Get().LaunchAndroidApp("VR", "stop", names);
}
