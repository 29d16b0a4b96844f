#include "resource/card/skin/local_exe_item_ui.h"

#include <cstdio>
#include <filesystem>

#include "app/controls/toast.h"
#include "app/services/shell_opener.h"
#include "app/tools/zip_helper.h"
#include "core/files/file_helpers.h"
#include "core/hash/crc32.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "platform/dui/language.h"
#include "platform/win/shell_execute.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/card/skin/card_workers.h"
#include "resource/card/skin/media_item_ui.h"
#include "resource/card/skin/resource_3d_item_ui.h"

namespace {

//                             picture                                 height icon                                second
const SLocalKind kLocalVRPackage{L"RightBar\\Item\\item_normal.png", 150, L"RightBar\\Item\\item_normal.png", 124012};

constexpr int kOpeningText = 7501;
constexpr int kToastMs = 2000;
constexpr int32_t kVRStatistic = 1111;
constexpr int kVRProgram = 0;
constexpr int kVRVideo = 1;
constexpr int kShowNormal = 1;
constexpr const wchar_t* kPackageId = L"com.zv.local.orvashow";
constexpr const wchar_t* kThumbnail = L"RightBar\\Item\\item_normal.png";

std::wstring BaseName(const std::wstring& path) { return FromFsPath(ToFsPath(path).stem()); }

// Unpacks into a folder of its own first, so that the named folder appears only complete.
bool UnpackOnce(const std::wstring& package, const std::wstring& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(ToFsPath(folder), error)) return true;
  const std::filesystem::path part = ToFsPath(folder + L".part");
  std::filesystem::remove_all(part, error);
  if (UnzipByHelper(package, FromFsPath(part)) == 0) std::filesystem::rename(part, ToFsPath(folder), error);
  std::filesystem::remove_all(part, error);
  return std::filesystem::is_directory(ToFsPath(folder), error);
}

void OpenPackage(int index, const std::wstring& package) {
  if (ToUpperString(FromFsPath(ToFsPath(package).extension())) != L".ZVVR") return;
  const std::wstring folder = LocalVRFolderOf(package);
  std::error_code error;
  std::filesystem::create_directories(ToFsPath(folder).parent_path(), error);
  if (!UnpackOnce(package, folder)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"VR package %s could not be unpacked", package.c_str());
    return;
  }
  const std::optional<std::wstring> video = FindFirstWithExtension(folder, L".mp4");
  const std::optional<std::wstring> program = FindFirstProgram(folder);
  if (index == 0) {
    CPPTControllerManager* manager = InsertManager();
    const std::wstring thumbnail = JoinPath(GetSkinDirectory(), kThumbnail);
    if (video) {
      const std::wstring programName = program ? FromFsPath(ToFsPath(*program).filename()) : BaseName(package);
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"======VREXENAME:%s==========", programName.c_str());
      if (manager != nullptr) {
        manager->InsertVRResourceByThread(kVRVideo, *video, VRPackageDescriptor(true, *video, package, programName),
                                          thumbnail, 0, 0);
      }
    } else if (program && manager != nullptr) {
      const std::wstring programName = FromFsPath(ToFsPath(*program).filename());
      manager->InsertVRResourceByThread(kVRProgram, *program,
                                        VRPackageDescriptor(false, *program, package, programName), thumbnail, 0, 0);
    }
  } else if (video) {
    OpenFileWithShell(*video);
  } else if (program) {
    ShellExecuteW(nullptr, L"open", program->c_str(), L"", folder.c_str(), kShowNormal);
  }
  ReportStatistic(kVRStatistic);
}

}  // namespace

std::wstring LocalVRFolderOf(const std::wstring& package) {
  wchar_t crc[16];
  std::swprintf(crc, 16, L"%08X", TryGetFileCrc32(package).value_or(0));
  return JoinPath(JoinPath(GetAppDirectory(), L"Cache\\LocalVR"), BaseName(package) + L"_" + crc);
}

std::wstring VRPackageDescriptor(bool video, const std::wstring& medium, const std::wstring& package,
                                 const std::wstring& programName) {
  return medium + L"|" + kPackageId + L"|orvashow|1.0|" + (video ? L"VRTYPE_VIDEO" : L"VRTYPE_EXE") + L"|" +
         BaseName(package) + L"|" + programName + L"|0|" + package;
}

CLocalExeItemUI::CLocalExeItemUI() : CLocalMediaItemUI(kLocalVRPackage) {}

CLocalExeItemUI::~CLocalExeItemUI() = default;  // a running worker shares nothing with the card but its flag

bool CLocalExeItemUI::IsOpening() const { return m_work != nullptr && !m_work->finished; }

void CLocalExeItemUI::OnToolbarButton(int index, DuiLib::TNotifyUI&) {
  if (!FileIsThere()) return;
  m_index = index;
  if (IsOpening()) return;
  ShowToast(DuiLib::CLanguage::GetText(kOpeningText), false, kToastMs);
  m_work = std::make_shared<SCardWork>();
  CCardWorkers::Get().Start(m_work, [index = m_index, package = GetPath()] { OpenPackage(index, package); });
}
