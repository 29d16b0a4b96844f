#include "resource/kinds/kind_inserts.h"

#include <algorithm>
#include <cwctype>

#include "cloud/statistics/statistics.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

constexpr int kLabInsertedEvent = 1120;

}  // namespace

bool PlaceholderToFill(CCloudResourceHandler& handler, CByteStream& result, SPlaceholderResult& placed,
                       bool fillable) {
  handler.CCloudResourceHandler::OnPlaceHolderInserted(result);
  placed = SPlaceholderResult::Read(result);
  if (placed.success == 0) {
    handler.Release();
    return false;
  }
  if (fillable && handler.GetDownloadId() == nullptr) return true;
  RemovePlaceHolder(placed.slide, placed.placeholder);
  return false;
}

bool IsWebLink(const std::wstring& address) {
  const size_t end = address.find(L"://");
  if (end == std::wstring::npos) return false;
  std::wstring scheme = address.substr(0, end);
  std::ranges::transform(scheme, scheme.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return (scheme == L"http" || scheme == L"https") && address.size() > end + 3;
}

void InsertLabFile(const CInsertParamer& parameters, const std::wstring& picture, std::wstring path) {
  std::ranges::replace(path, L'\\', L'/');
  if (CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance()) {
    manager->InsertLabByThread(picture, path, parameters.GetInsertData(), parameters.GetPlaceHolder());
  }
  CStatistics::GetInstance()->ReportEvent(kLabInsertedEvent);
}

bool AskingCardShown(const CCloudResourceHandler& handler, const CInvokeParamer& parameters) {
  const CStyleItemUI* trigger = handler.GetTrigger();
  return trigger != nullptr && trigger == parameters.GetTrigger() && trigger->IsVisible();
}
