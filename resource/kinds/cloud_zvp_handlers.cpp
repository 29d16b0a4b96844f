#include "resource/kinds/cloud_zvp_handlers.h"

#include <algorithm>
#include <filesystem>

#include "app/services/owners/explorer_services.h"
#include "app/services/routing_services.h"
#include "cloud/content/zv_cloud_content_service.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
#include "resource/card/style_item_ui.h"
#include "resource/download/package_unpack.h"
#include "resource/download/zvp_downloader.h"
#include "resource/kinds/cloud_course_handler.h"
#include "resource/kinds/cloud_cr_handler.h"
#include "resource/kinds/course_file_opening.h"

namespace {

constexpr int kPackageKind = 9;

// A local path as the player's address carries it: UTF-8, coded, forward slashes, no leading slash.
std::wstring AddressPart(const std::wstring& path) {
  std::wstring coded = UrlEncode(WideToUtf8(path), true);
  std::replace(coded.begin(), coded.end(), L'\\', L'/');
  coded.erase(0, coded.find_first_not_of(L'/'));
  return coded;
}

bool DeleteSucceeded(const CDownloadResult& result) {
  const auto* service = static_cast<const CZVCloudContentService*>(result.listener);
  return service != nullptr && service->Succeeded() != 0;
}

}  // namespace

void CCloudZvpHandler::ReadFrom(CByteStream& stream) {
  SCoursewareRecord record = SCoursewareRecord::Read(stream);
  m_title = std::move(record.title);
  m_identifier = std::move(record.identifier);
  m_url = std::move(record.address);
  m_md5 = std::move(record.md5);
  m_fileSize = record.fileSize;
  m_accessLevel = record.accessLevel;
  m_metadata.SetItemText(record.itemText);
  BuildKey();
}

void CCloudZvpHandler::OnButton(DuiLib::TNotifyUI& request) {
  CItemHandler::OnButton(request);
  if (request.wParam == static_cast<WPARAM>(ActingButton())) InsertAt(request);
}

void CCloudZvpHandler::InsertAt(DuiLib::TNotifyUI&) {
  if (GetDownloadId() != nullptr) return;
  StartDownload();
}

bool CCloudZvpHandler::OnDeleteResult(const CDownloadResult& result) {
  if (DeleteSucceeded(result)) ExplorerServicesSlot::Get().OpenKobbinCategory(kDriveCourseware);
  return CCloudResourceHandler::OnDeleteResult(result);
}

void CCloudZvpHandler::StartDownload() {
  auto* parameters = new CInvokeParamer();
  parameters->SetTrigger(GetTrigger());
  parameters->SetCompletion(WhileAlive([](CCloudResourceHandler* handler, void* argument) {
    static_cast<CCloudZvpHandler*>(handler)->OnZvpPackageReady(*static_cast<CInvokeParamer*>(argument));
  }));
  StartListedDownload(new CZvpDownloader(m_identifier, m_title), parameters);
}

bool CCloudZvpHandler::StillWanted(const CInvokeParamer& parameters) const {
  CStyleItemUI* trigger = GetTrigger();
  return trigger != nullptr && parameters.GetTrigger() == trigger && trigger->IsVisible();
}

void CCloudZvpHandler::OnZvpPackageReady(CInvokeParamer& parameters) {
  const CDownloadResult* result = parameters.GetResult();
  if (result == nullptr || result->code != 0) {
    ShowDownloadFailed();
  } else if (StillWanted(parameters) && !result->path.empty()) {
    const std::wstring folder = CCloudCRHandler::UnpackFolderOf(result->path);
    // The request keeps the handler alive while the helper unpacks on its worker.
    const uint32_t unpacking = EnterRequest();
    UnpackDownloadedPackage(result->path, folder, this, [this, unpacking, folder](int exitCode) {
      EndRequest(unpacking);
      OnPackageUnpacked(exitCode, folder);
      Release();
    });
  }
  parameters.ClearResult();
  delete &parameters;
}

void CCloudZvpHandler::OnPackageUnpacked(int exitCode, const std::wstring& folder) {
  // A refused or broken archive leaves nothing the player may show.
  if (exitCode != 0) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Courseware package %ls not unpacked (%d)", folder.c_str(),
             exitCode);
    ShowDownloadFailed();
    return;
  }
  const std::wstring mainXml = JoinPath(folder, L"main.xml");
  std::error_code error;
  if (!std::filesystem::is_regular_file(ToFsPath(mainXml), error)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Courseware package %ls has no main.xml", folder.c_str());
    return;
  }
  CoursePlaySlot::Get().ShowUrl(kPlayerPage, PlayerAddress(mainXml), true);
}

std::wstring CCloudZvpHandler::PlayerAddress(const std::wstring& mainXml) {
  return L"file:///" + AddressPart(GetPlayerIndexPath()) + L"?main=/" + AddressPart(mainXml) +
         L"&hidePage=toolbar&isPreview=true";
}

void CCloudZvpXHandler::StartDownload() {
  auto* parameters = new CInvokeParamer();
  parameters->SetTrigger(GetTrigger());
  parameters->SetCompletion(WhileAlive([](CCloudResourceHandler* handler, void* argument) {
    static_cast<CCloudZvpXHandler*>(handler)->OnZvpXFileReady(*static_cast<CInvokeParamer*>(argument));
  }));
  StartListedDownload(RequestOf(kPackageKind, 0), parameters);
}

void CCloudZvpXHandler::OnZvpXFileReady(CInvokeParamer& parameters) {
  const CDownloadResult* result = parameters.GetResult();
  if (result == nullptr || result->code != 0) {
    ShowDownloadFailed();
  } else if (StillWanted(parameters) && !result->path.empty()) {
    OpenDownloadedCourseware(result->path, m_title, m_url);
  }
  parameters.ClearResult();
  delete &parameters;
}
