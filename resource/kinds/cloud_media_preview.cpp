#include "resource/kinds/cloud_media_preview.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cwctype>
#include <filesystem>

#include "app/services/shell_opener.h"
#include "cloud/cache/cache_location.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "resource/card/style_item_ui.h"

namespace {

// Kinds a desktop would run rather than show.
constexpr std::array<const wchar_t*, 14> kRunnable{L".desktop", L".sh",  L".bash", L".py",  L".pl",  L".exe", L".bat",
                                                   L".cmd",     L".com", L".msi",  L".jar", L".run", L".bin", L".appimage"};

std::wstring LowerExtension(const std::filesystem::path& path) {
  std::wstring extension = path.extension().wstring();
  std::ranges::transform(extension, extension.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return extension;
}

bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  const auto [folderEnd, fileAt] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return folderEnd == folder.end() && fileAt != file.end();
}

}  // namespace

bool IsOpenableDownload(const std::wstring& path) {
  std::error_code error;
  const std::filesystem::path file = std::filesystem::weakly_canonical(std::filesystem::path(path), error);
  if (error || !std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error))) return false;
  const std::filesystem::path root =
      std::filesystem::weakly_canonical(std::filesystem::path(FullCachePath(L"")), error);
  if (error || !IsInside(file, root)) return false;
  if (std::ranges::find(kRunnable, LowerExtension(file)) != kRunnable.end()) return false;
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0 || (status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) return false;
  return true;
}

CInvokeParamer* MakeOpeningPreview(CCloudResourceHandler& handler) {
  auto* parameters = new CInvokeParamer();
  parameters->SetTrigger(handler.GetTrigger());
  parameters->SetCompletion(DuiLib::CDelegate(&handler, [ref = SListenerRef::Of(&handler)](void* argument) {
    auto* done = static_cast<CInvokeParamer*>(argument);
    const CDownloadResult* result = done->GetResult();
    if (result == nullptr || result->code != 0) {
      ShowDownloadFailed();
    } else if (ref.IsLive()) {
      const auto* owner = static_cast<CCloudResourceHandler*>(static_cast<IDownloadListener*>(ref.listener));
      CStyleItemUI* trigger = done->GetTrigger();
      const bool stillAsked = trigger != nullptr && owner->GetTrigger() == trigger && owner->IndexOf(trigger) >= 0 &&
                              trigger->IsVisible();
      if (stillAsked && IsOpenableDownload(result->path)) {
        OpenFileWithShell(result->path);
      } else if (stillAsked) {
        WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"A download was not opened: %ls", result->path.c_str());
      }
    }
    done->ClearResult();
    delete done;
    return true;
  }));
  return parameters;
}
