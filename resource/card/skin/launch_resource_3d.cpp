#include "resource/card/skin/launch_resource_3d.h"

#include <optional>

#include "app/services/frame_services.h"
#include "app/tools/player_start.h"
#include "app/tools/zip_helper.h"
#include "core/log/log.h"
#include "platform/dui/language.h"
#include "platform/win/shell_execute.h"
#include "platform/win/trust.h"
#include "resource/card/skin/resource_3d_item_ui.h"

namespace {

constexpr int kVrMedia = 6;
constexpr int kShowNormal = 1;
constexpr intptr_t kStartedAbove = 32;

bool Trusted(const std::wstring& program) {
  WINTRUST_FILE_INFO file;
  file.pcwszFilePath = program.c_str();
  WINTRUST_DATA data;
  data.pFile = &file;
  GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
  return WinVerifyTrust(nullptr, &action, &data) == 0;
}

E3DLaunch StartPackage(const std::wstring& archive) {
  const std::wstring folder = UnpackFolderOf(archive);
  std::optional<std::wstring> program = FindFirstProgram(folder);
  if (!program) {
    if (UnzipByHelper(archive, folder) != 0) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"3D resource %s could not be unpacked", archive.c_str());
      return E3DLaunch::kNothingToStart;
    }
    program = FindFirstProgram(folder);
  }
  if (!program) return E3DLaunch::kNothingToStart;
  if (!Trusted(*program)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"3D resource program %s is not trusted; not started",
             program->c_str());
    return E3DLaunch::kUntrusted;
  }
  const auto result = reinterpret_cast<intptr_t>(
      ShellExecuteW(nullptr, L"open", program->c_str(), L"", folder.c_str(), kShowNormal));
  return result > kStartedAbove ? E3DLaunch::kStarted : E3DLaunch::kNotStarted;
}

}  // namespace

E3DLaunch LaunchResource3D(int type, const std::wstring& path) {
  PanovueClientSlot::Get().Close();
  switch (static_cast<E3DResourceType>(type)) {
    case E3DResourceType::kPackage:
      return StartPackage(path);
    case E3DResourceType::kVrContent:
      return PanovueClientSlot::Get().Play(path, kVrMedia) ? E3DLaunch::kStarted : E3DLaunch::kNotStarted;
    case E3DResourceType::kLab: {
      std::wstring lab = path;
      for (wchar_t& c : lab) {
        if (c == L'\\') c = L'/';
      }
      return StartPlayer(LabStart(lab, false)) != 0 ? E3DLaunch::kStarted : E3DLaunch::kNotStarted;
    }
  }
  return E3DLaunch::kNothingToStart;
}

std::wstring WhyNotStarted(E3DLaunch launch) {
  struct SWords {
    E3DLaunch launch;
    int text;
  };
  static constexpr SWords kWords[] = {
      {E3DLaunch::kUntrusted, 123127}, {E3DLaunch::kNothingToStart, 123128}, {E3DLaunch::kNotStarted, 123129}};
  for (const SWords& words : kWords) {
    if (words.launch == launch) return DuiLib::CLanguage::GetText(words.text).GetData();
  }
  return L"";
}
