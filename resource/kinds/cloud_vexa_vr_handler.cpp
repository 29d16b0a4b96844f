#include "resource/kinds/cloud_vexa_vr_handler.h"

#include "cloud/statistics/statistics.h"
#include "core/hash/md5.h"
#include "core/log/log.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/kinds/kind_inserts.h"

namespace {

constexpr int kInsertButton = 1;
constexpr int kVRCaseInsertedEvent = 1123;

}  // namespace

void CCloudVexaVRHandler::ReadFrom(CByteStream& stream) {
  m_title = stream.ReadWString();
  m_url = stream.ReadWString();
  m_smallPicture = stream.ReadWString();
  m_linkAddress = stream.ReadWString();
  m_linkName = stream.ReadWString();
  m_style = stream.ReadWString();
  m_identifier = Md5OfWString(m_url);
  BuildKey();
}

void CCloudVexaVRHandler::WriteTo(CByteStream& stream) const {
  for (const std::wstring* text : {&m_title, &m_url, &m_smallPicture, &m_linkAddress, &m_linkName, &m_style}) {
    stream.WriteWString(*text);
  }
}

// The small picture is cached under a name of its own: under the case's name it would take the place of the
// picture the insert fetches.
void CCloudVexaVRHandler::LoadThumbnail(const std::wstring&) {
  StartThumbnailDownload(m_smallPicture, 160, Md5OfWString(m_smallPicture));
}

void CCloudVexaVRHandler::OnButton(DuiLib::TNotifyUI& request) {
  CItemHandler::OnButton(request);
  if (request.wParam == kInsertButton) InsertAt(request);
}

bool CCloudVexaVRHandler::OnPlaceHolderInserted(CByteStream& result) {
  SPlaceholderResult placed;
  if (!PlaceholderToFill(*this, result, placed)) return true;
  SAssetRequest picture = RequestOf(kPictureKind, kPictureSize);
  picture.md5.clear();
  StartInsertDownload(placed, std::move(picture), DuiLib::MakeDelegate(this, &CCloudVexaVRHandler::OnVexaCaseDownloaded));
  return true;
}

bool CCloudVexaVRHandler::OnVexaCaseDownloaded(void* argument) {
  CInsertParamer* parameters = InsertParametersOf(argument);
  if (InsertableResult(*parameters)) {
    // The link opens from the slide: only a web page may be opened that way.
    const bool web = IsWebLink(m_linkAddress);
    if (!web && !m_linkAddress.empty()) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"A VR case's link is no web page; it is left out.");
    }
    if (CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance()) {
      manager->InsertVRCaseByThread(parameters->GetResult()->path, m_title, m_style, web ? m_linkName : L"",
                                    web ? m_linkAddress : L"", parameters->GetInsertData(), parameters->GetPlaceHolder());
    }
    CStatistics::GetInstance()->ReportEvent(kVRCaseInsertedEvent);
  }
  DropParameters(parameters);
  return true;
}
