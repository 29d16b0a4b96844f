#include "resource/card/skin/resource_3d_item_ui.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/controls/toast.h"
#include "app/tools/zip_helper.h"
#include "cloud/download/cloud_download.h"
#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "platform/dui/language.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/card/skin/launch_resource_3d.h"

namespace {

//                              picture icon kind second insert open local 1011 thumbnail
const SMediaKind k3DKind{L"", L"", 10, 124012, 1110, 0, 0, 0, true};

constexpr int kToolbarHeight = 30;
constexpr int kNoAddressText = 123001;
constexpr int kNotStartedText = 118002;
constexpr int kToastMs = 2000;

}  // namespace

std::wstring UnpackFolderOf(const std::wstring& archive) {
  const std::filesystem::path path = ToFsPath(archive);
  if (!path.has_extension()) return archive;
  return FromFsPath(std::filesystem::path(path).replace_extension());
}

std::optional<std::wstring> FindFirstWithExtension(const std::wstring& folder, const std::wstring& extension) {
  std::error_code error;
  std::vector<std::filesystem::path> programs;
  for (const auto& entry : std::filesystem::directory_iterator(ToFsPath(folder), error)) {
    if (entry.is_symlink(error) || !entry.is_regular_file(error)) continue;
    if (ToUpperString(FromFsPath(entry.path().extension())) == ToUpperString(extension)) {
      programs.push_back(entry.path());
    }
  }
  if (programs.empty()) return std::nullopt;
  return FromFsPath(*std::min_element(programs.begin(), programs.end(), [](const auto& a, const auto& b) {
    return ToUpperString(FromFsPath(a.filename())) < ToUpperString(FromFsPath(b.filename()));
  }));
}

C3DResourceItemUI::C3DResourceItemUI() : CMediaItemUI(k3DKind) {}

void C3DResourceItemUI::DoInit() {
  CMediaItemUI::DoInit();
  if (m_toolbar != nullptr) m_toolbar->SetFixedHeight(kToolbarHeight);
}

void C3DResourceItemUI::SetData(CByteStream& stream) {
  const std::wstring identifier = stream.ReadWString();
  const std::wstring title = stream.ReadWString();
  SetPath(stream.ReadWString());
  m_coverAddress = stream.ReadWString();
  SetCloudIdentity(identifier, stream.ReadWString());
  SetCardName(title);
  SetGroup(L"CourseItem");
}

void C3DResourceItemUI::StartDownload(int mode, int, int) {
  if (GetPath().empty()) {
    ShowToast(DuiLib::CLanguage::GetText(kNoAddressText), false, kToastMs);
    return;
  }
  SCloudResource resource;
  resource.address = GetPath();
  resource.kind = Kind().kind;
  const bool started =
      StartTrackedDownload(mode, [&](const CHttpDelegateBase& progress, const CHttpDelegateBase& completion) {
        return ZVCloudDownloadResource(progress, completion, resource);
      });
  if (!started) ShowToast((GetCardName() + DuiLib::CLanguage::GetText(kNotStartedText).GetData()).c_str(), false, kToastMs);
}

void C3DResourceItemUI::OnDownloaded(int mode, const std::wstring& path) {
  if (mode == 1) {
    // A package that starts nothing says so: the teacher clicked and waits for it.
    const std::wstring why = WhyNotStarted(LaunchResource3D(static_cast<int>(E3DResourceType::kPackage), path));
    if (!why.empty()) ShowToast(why.c_str(), false, kToastMs);
    return;
  }
  const std::wstring folder = UnpackFolderOf(path);
  std::optional<std::wstring> program = FindFirstProgram(folder);
  if (!program) {
    if (UnzipByHelper(path, folder) != 0) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"3D resource %s could not be unpacked", path.c_str());
      return;
    }
    program = FindFirstProgram(folder);
  }
  if (!program || mode != 0) return;
  if (CPPTControllerManager* manager = InsertManager()) {
    manager->Insert3DResourceByThread(*program, m_coverPath, 0, 0, 0);
  }
  ReportStatistic(Kind().insertStatistic);
}
