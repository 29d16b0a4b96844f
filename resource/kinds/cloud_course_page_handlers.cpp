/*
 * Handles single pages of a courseware and the pictures in the preview strips, reusing the
 * download and insert chain of CCloudCourseHandler. A page card narrows that chain to its own
 * slide through SlideRange and publishes its record as a model, while the thumbnail handlers only
 * build a key and fetch a picture. The courseware strip picture takes its request from the held
 * model, whereas the VR one relies on the inherited LoadThumbnail and the first page read from its
 * record.
 */
#include "resource/kinds/cloud_course_page_handlers.h"

#include "app/services/resource_neighbours.h"
#include "cloud/model/course_model.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/kinds/preview_cards.h"

namespace {

constexpr int kThumbnailSize = 160;

bool OfficeSuiteIsHost() {
  // Without a manager the host counts as not being the office suite, so the preview then offers
  // its insert button.
  CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
  return manager != nullptr && manager->Mode() != 0;
}

}  // namespace

void CCloudCourseSubHandler::BuildKey() { m_key = std::wstring(m_className) + m_firstPage; }

void CCloudCourseSubHandler::OnButton(DuiLib::TNotifyUI& request) {
  // The base reacts to button 5 only, so it never acts on the same press as the two tests below.
  CCloudCourseHandler::OnButton(request);
  if (request.wParam == kInsertButton) InsertAt(request);
  if (request.wParam == kPreviewButton) OpenCoursePreview();
}

std::vector<DuiLib::CControlUI*> CCloudCourseSubHandler::PageCardsBeside(int& current) const {
  // The literal repeats the class name the constructor passes to the base, so the two have to
  // change together.
  return CardsBeside(GetTrigger(), L"CCloudCourseSubHandler", current);
}

void CCloudCourseSubHandler::OpenCoursePreview() {
  int current = 0;
  const std::vector<DuiLib::CControlUI*> pages = PageCardsBeside(current);
  if (pages.empty()) return;
  // The office suite imports no slides, so its preview offers no insert.
  ResourcePreviewsSlot::Get().OpenCoursePreview(pages, current, !OfficeSuiteIsHost());
}

void CCloudCourseSubHandler::ReadFrom(CByteStream& stream) {
  m_page = stream.ReadInt();
  m_title = stream.ReadWString();
  m_identifier = stream.ReadWString();
  m_url = stream.ReadWString();
  m_accessLevel = stream.ReadInt();
  m_firstPage = stream.ReadWString();
  // The page list holds just this page's picture, so the inherited code that works on m_pages and
  // m_firstPage sees a courseware of one page.
  m_pages = {m_firstPage};
  m_md5 = stream.ReadWString();
  m_fileSize = stream.ReadInt();
  m_parent = stream.ReadPointer();
  BuildKey();
  // Title "Cells" with page 3 becomes "Cells - 3", which gives the page's download a title of its
  // own.
  m_displayTitle = m_title + L" - " + std::to_wstring(m_page);
  auto* model = new CCourseSubModel();
  model->text = m_title;
  model->identifier = m_identifier;
  // The model's updateText carries the MD5 text; CCloudCourseThumbnailHandler::LoadThumbnail takes
  // it back out of a model as the request's md5.
  model->updateText = m_md5;
  // Both addresses are the whole courseware file; the page is picked out only when its slides are
  // inserted.
  model->fileUrl = m_url;
  model->downloadUrl = m_url;
  model->pagePreviewUrl = m_firstPage;
  model->fileSize = m_fileSize;
  model->parentHandler = m_parent;
  model->builder = this;
  model->accessLevel = m_accessLevel;
  SetModel(ModelHandle<IModel>(model));
}

// Mirrors ReadFrom field by field, so a change to one needs the same change in the other. The last
// field is a raw pointer value and means something only inside this process.
void CCloudCourseSubHandler::WriteTo(CByteStream& stream) const {
  stream.WriteInt(m_page);
  stream.WriteWString(m_title);
  stream.WriteWString(m_identifier);
  stream.WriteWString(m_url);
  stream.WriteInt(m_accessLevel);
  stream.WriteWString(m_firstPage);
  stream.WriteWString(m_md5);
  stream.WriteInt(m_fileSize);
  stream.WritePointer(m_parent);
}

void CCloudCourseThumbnailHandler::BuildKey() {
  const auto* model = dynamic_cast<const CCourseModel*>(GetModel().Get());
  // Strip pictures with the same page picture address get the same key, and those without a model
  // share the bare class name.
  m_key = std::wstring(m_className) + (model != nullptr ? model->pagePreviewUrl : std::wstring());
}

void CCloudCourseThumbnailHandler::LoadThumbnail(const std::wstring&) {
  // The handle stays in scope while the raw model pointer is used, so the model is held until the
  // request has been filled.
  const ModelHandle<IModel> held = GetModel();
  const auto* model = dynamic_cast<const CCourseModel*>(held.Get());
  if (model == nullptr) return;
  SAssetRequest request;
  request.identifier = model->identifier;
  request.title = model->text;
  request.kind = CCourseDownloader::kThumbnailDownload;
  request.pictureSize = kThumbnailSize;
  request.address = model->pagePreviewUrl;
  request.md5 = model->updateText;
  StartCourseThumbnail(std::move(request));
}

void CCloudCourseThumbnailHandler::HandOverTo(CCloudResourceHandler* live) {
  // A live handler of another class receives nothing, as it has no such fields to take over.
  if (auto* thumbnail = dynamic_cast<CCloudCourseThumbnailHandler*>(live)) {
    thumbnail->m_fileSize = m_fileSize;
    thumbnail->m_parent = m_parent;
  }
}

void CCloudCourseThumbnailHandler::ReadFrom(CByteStream& stream) {
  // The value is not kept, but it has to be consumed or the title would be read from the wrong
  // place.
  stream.ReadInt();  // the page number
  m_title = stream.ReadWString();
  m_identifier = stream.ReadWString();
  m_url = stream.ReadWString();
  m_accessLevel = stream.ReadInt();
  m_firstPage = stream.ReadWString();
  m_md5 = stream.ReadWString();
  m_fileSize = stream.ReadInt();
  m_parent = stream.ReadPointer();
  BuildKey();
}

void CCloudVRThumbnailHandler::BuildKey() { m_key = std::wstring(m_className) + m_firstPage; }

void CCloudVRThumbnailHandler::ReadFrom(CByteStream& stream) {
  m_title = stream.ReadWString();
  m_identifier = stream.ReadWString();
  m_url = stream.ReadWString();
  m_accessLevel = stream.ReadInt();
  // Has to be read before BuildKey, which uses it, and it is also the address the inherited
  // LoadThumbnail fetches.
  m_firstPage = stream.ReadWString();
  BuildKey();
}
