/*
 * Copies the resources named in shape descriptions into a pack folder and zips it, or extracts a
 * pack and rewrites those descriptions to name the extracted copies. Both directions walk each
 * slide through ForEachTag and put every link to one CPackPlan that lives for the whole run. The
 * slide count, state, resulting path and cancel flag pass through the shared PackJob, while Run
 * itself returns a kPack or kUnpack code. Document changes and saves depend on order: a failed or
 * cancelled run returns before the steps that would make its result final.
 */
#include "ppt/office/office_pack.h"

#include "app/tools/zip_helper.h"
#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "platform/win/clock.h"
#include "ppt/office/action_scope.h"
#include "ppt/office/closing_document.h"
#include "ppt/office/document_format.h"
#include "ppt/office/released_wrapper.h"
#include "ppt/pack/pack_files.h"
#include "ppt/pack/pack_progress.h"
#include "ppt/pack/pack_results.h"

namespace {

constexpr int kGraphicShape = 0;
constexpr DWORD kOpenPauseMs = 10;
constexpr size_t kVRFields = 6;
constexpr size_t kVRFieldsWithSeventh = 7;

// Each row holds the prefix, the kind and the log line for either direction, which takes the slide
// number. No prefix is the start of another, so a description matches at most one row.
constexpr SOfficePackTag kTags[] = {
    {L"WORDCARD", EPackKind::WordCard, L"PackAllResource Find NewWord at SlideIndex:%d",
     L"UnPackAllResource Find NewWord SliderIndex:%d"},
    {L"[VR]", EPackKind::VR, L"PackAllResource Find VR at SlideIndex:%d", L"UnPackAllResource Find VR SliderIndex:%d"},
    {L"[FLASH]", EPackKind::Flash, L"PackAllResource Find FLASH at SlideIndex:%d",
     L"UnPackAllResource Find flash SliderIndex:%d"},
    {L"[3D]", EPackKind::ThreeD, L"PackAllResource Find 3D at SlideIndex:%d", L"UnPackAllResource Find 3D SliderIndex:%d"},
    {L"[CEF]", EPackKind::QuestionFolder, L"PackAllResource Find CEF at SlideIndex:%d",
     L"UnPackAllResource Find CEF SliderIndex:%d"},
};

bool StartsWith(const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; }

// What the plan reads of a tag: VR and 3D the whole text (its items follow
// the four-character marker), a Flash tag its first field, the rest the text
// after the prefix.
std::wstring LinkOf(const SOfficePackTag& tag, const std::wstring& description) {
  if (tag.kind == EPackKind::VR || tag.kind == EPackKind::ThreeD) return description;
  const std::wstring rest = description.substr(std::wcslen(tag.prefix));
  // "[FLASH]a.swf|x" gives "a.swf"; without a "|" the find returns npos and the whole rest is
  // kept. "[CEF]" followed by a folder gives the folder.
  return tag.kind == EPackKind::Flash ? rest.substr(0, rest.find(L'|')) : rest;
}

// Calls visit for each tag of each graphic shape of the slide, in shape order.
template <class Visit>
void ForEachTag(UNO::IDrawPage* slide, Visit visit) {
  // Read once, which holds because the visitors change shapes but neither add nor remove any.
  const int32_t count = slide->GetShapeCount();
  for (int32_t index = 0; index < count; ++index) {
    CReleased<UNO::IShape> shape(slide->GetShape(index));
    if (!shape || shape->GetShapeKind() != kGraphicShape) continue;
    const wchar_t* text = shape->GetDescription();
    // Copied before the visit, since a visitor may replace the description this pointer came from.
    const std::wstring description = text != nullptr ? text : L"";
    if (description.empty()) continue;
    for (const SOfficePackTag& tag : kTags) {
      if (StartsWith(description, tag.prefix)) visit(shape.get(), tag, LinkOf(tag, description));
    }
  }
}

// Fields 2 to 6 of a VR tag, a sixth missing from a five-field tag left
// empty, and the seventh with its "|" when the tag has one.
std::wstring VRFields(const std::vector<std::wstring>& items) {
  std::wstring fields;
  const size_t last = items.size() >= kVRFieldsWithSeventh ? kVRFieldsWithSeventh : kVRFields;
  // The first item is left out because the caller writes the new path in its place. Five items a
  // to e give "|b|c|d|e||", the sixth field being empty; seven items a to g give "|b|c|d|e|f|g|".
  for (size_t index = 1; index < last; ++index) fields += L"|" + (index < items.size() ? items[index] : L"");
  return fields + L"|";
}

std::wstring WithTrailingSeparator(std::wstring path) {
  if (path.empty() || path.back() != kPathSeparator) path += kPathSeparator;
  return path;
}

}  // namespace

// The job is held by reference and the document as a plain pointer, so both must outlive the
// packer.
COfficePacker::COfficePacker(UNO::IUNOUIDocument* document, HWND notify, PackJob& job, std::wstring presentationPath)
    : m_document(document), m_notify(notify), m_job(job), m_path(std::move(presentationPath)) {}

int COfficePacker::Run() {
  const std::optional<SPackPathParts> parts = StartPackFolder(m_path, m_packFolder);
  if (!parts) return kPackBadPath;
  m_parts = *parts;
  if (m_document == nullptr) {
    LogPackLine(L"PackAllResource GetOperateDoc Failed");
    return kPackNoSlides;
  }
  const int count = m_document->GetSlideCount();
  LogPackNumber(L"PackAllResource nSlidesCount %d", count);
  // The result field carries the slide count to the counted report, which goes out before the
  // state changes to working.
  m_job.m_nResult = count;
  ReportPackProgress(m_notify, m_job, kPackStateCounted);
  LogPackLine(L"PackAllResource Copy Resources");
  m_job.m_nState = kPackStateWorking;
  CPackPlan plan(m_parts);
  for (int number = 1; number <= count; ++number) {
    // Asked before each slide, and once more in SaveAndZip before anything is saved.
    if (m_job.m_bCancel) return kPackCancelled;
    LogPackNumber(L"PackAllResource Scan SlideIndex:%d", number);
    ReportPackProgress(m_notify, m_job, kPackStateWorking);
    Sleep(kPackSlidePauseMs);
    // Slides count from 1 in the log, the plan and the copier, but from 0 in the document.
    CReleased<UNO::IDrawPage> slide(m_document->GetSlide(number - 1));
    if (!slide.Valid()) return kPackNoSlides;
    if (!CopySlide(slide.get(), number, plan)) return kPackUnreadable;
  }
  return SaveAndZip();
}

bool COfficePacker::CopySlide(UNO::IDrawPage* slide, int number, CPackPlan& plan) {
  CPackCopier copier(m_packFolder, m_job);
  bool copied = true;
  ForEachTag(slide, [&](UNO::IShape*, const SOfficePackTag& tag, const std::wstring& link) {
    // ForEachTag cannot be stopped midway, so after a failed copy the slide's remaining tags are
    // passed over and the failure is kept as the result.
    if (!copied) return;
    LogPackNumber(tag.packLine, number);
    std::wstring skipped;
    const std::optional<SPackedResource> resource = plan.Place(tag.kind, link, number, &skipped);
    if (!skipped.empty()) LogPackLine(L"PackAllResource Skip %s", skipped);
    // A tag for which the plan returns no resource is no failure; the slide goes on with the next
    // tag.
    if (resource) copied = copier.Copy(*resource, number);
  });
  return copied;
}

int COfficePacker::SaveAndZip() {
  if (m_job.m_bCancel) return kPackCancelled;
  const std::wstring copy = JoinPath(m_packFolder, PresentationEntry(m_parts.base));
  {
    SActionScope scope(PPTActionPack);
    try {
      // The pack's copy is saved first: if that throws, the run ends before the document's own
      // file is written. A failure of the second save is only logged.
      m_document->SaveAs(DocumentFormatOfPath(copy), copy.c_str(), true);
    } catch (...) {
      LogPackLine(L"PackAllResource SaveAs Failed %s", copy);
      return kPackSaveFailed;
    }
    try {
      m_document->Save();
    } catch (...) {
      // The pack holds the copy; the teacher's own file keeps its last save.
      LogPackLine(L"PackAllResource SaveAs Failed %s", m_path);
    }
  }
  // A SaveAs that did not throw is not enough; the copy must be on disk before the folder is
  // zipped.
  if (!FileExists(copy)) {
    LogPackLine(L"PackAllResource SaveAs Failed %s", copy);
    return kPackSaveFailed;
  }
  return ZipPackFolder(m_notify, m_job, m_parts, m_packFolder);
}

COfficeUnpacker::COfficeUnpacker(UNO::IUNODocuments* documents, UNO::IUNOUIDocument* current, HWND notify,
                                 PackJob& job, std::wstring packPath)
    : m_documents(documents), m_current(current), m_notify(notify), m_job(job), m_packPath(std::move(packPath)) {}

int COfficeUnpacker::Run() {
  const std::optional<std::string> started = StartUnpackFolder(m_packPath, m_folder);
  if (!started) return kUnpackBadPath;
  const std::string& digest = *started;
  // Extracting over the open document's own folder would pull its files away under it.
  if (!digest.empty() && m_current != nullptr && m_current->GetFilePath() != nullptr) {
    const std::wstring open = m_current->GetFilePath();
    LogPackLine(L"UnPackAllResource File Exsit Name:%s", open);
    if (IsInsideFolder(open, m_folder)) return kUnpackAlreadyOpen;
  }
  // An empty digest skips both the check above and the extraction: its -1 ends the run as a failed
  // unzip, like any other nonzero result.
  const int unzipped = digest.empty() ? -1 : UnzipByHelper(m_packPath, m_folder);
  if (unzipped != 0) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
             L"UnPackAllResource UnZipPackDir Failed, ZipPath:%s, DesPath:%s, error:%d", m_packPath.c_str(),
             m_folder.c_str(), unzipped);
    return kUnpackZipFailed;
  }
  const std::wstring presentation = TakePackPresentation(m_folder);
  if (presentation.empty()) {
    LogPackLine(L"UnPackAllResource UnpackFile Not Find, Dir:%s, error:0", m_folder);
    return kUnpackNoPresentation;
  }
  // From here the job names the extracted file, even if a later step fails; it changes to the
  // target only after a successful save.
  m_job.m_strPath = presentation;
  LogPackLine(L"UnPackAllResource Open PPT %s", presentation);
  UNO::IUNOUIDocument* opened = nullptr;
  {
    SActionScope scope(PPTActionPack);
    Sleep(kOpenPauseMs);
    opened = m_documents->OpenDocument(presentation.c_str());
    Sleep(kOpenPauseMs);
  }
  if (opened == nullptr) {
    LogPackLine(L"UnPackAllResource OpenDocByUrl Get Failed");
    return kUnpackOpenFailed;
  }
  LogPackLine(L"UnPackAllResource Open PPT %s success", presentation);
  // Made after the null test, so the returns below, from a missing slide to a failed save, close
  // the document through its destructor.
  CClosingDocument document(m_documents, opened);
  const int count = opened->GetSlideCount();
  LogPackNumber(L"UnPackAllResource GetSlides Count:%d", count);
  m_job.m_nResult = count;
  ReportPackProgress(m_notify, m_job, kPackStateCounted);
  m_job.m_nState = kPackStateWorking;
  CPackPlan plan(*SplitPackPath(presentation));
  // A cancel only ends the loop here; the test after it also catches one that arrives during the
  // last slide, before anything is saved.
  for (int number = 1; number <= count && !m_job.m_bCancel; ++number) {
    ReportPackProgress(m_notify, m_job, kPackStateWorking);
    CReleased<UNO::IDrawPage> slide(opened->GetSlide(number - 1));
    if (!slide.Valid()) return kUnpackNoSlides;
    RelinkSlide(slide.get(), number, plan);
  }
  // A half-relinked presentation is no result: it is closed unsaved.
  if (m_job.m_bCancel) return kUnpackCancelled;
  const std::wstring target = UnpackedPresentationTarget(presentation);
  {
    SActionScope scope(PPTActionPack);
    LogPackLine(L"UnPackAllResource SaveAs PPT %s", presentation);
    try {
      opened->SaveAs(DocumentFormatOfPath(target), target.c_str(), false);
    } catch (...) {
      LogPackLine(L"UnPackAllResource SaveAs PPT %s Failed", target);
      return kUnpackSaveFailed;
    }
    LogPackLine(L"UnPackAllResource SaveAs PPT %s Success", presentation);
  }
  // Closed here and not left to the destructor, which would run only after the extracted file is
  // deleted below.
  document.Close();
  // When both paths are equal, the save went over the extracted file, which is then the result and
  // must stay.
  if (target != presentation) {
    m_job.m_strPath = target;
    DeleteFileByPath(presentation);
  }
  return kUnpackSaved;
}

// Puts the same question to the plan as CopySlide does, with kind, link and slide number, but for
// the extracted presentation. A tag without a resource keeps its old description.
void COfficeUnpacker::RelinkSlide(UNO::IDrawPage* slide, int number, CPackPlan& plan) {
  ForEachTag(slide, [&](UNO::IShape* shape, const SOfficePackTag& tag, const std::wstring& link) {
    LogPackNumber(tag.unpackLine, number);
    std::wstring skipped;
    const std::optional<SPackedResource> resource = plan.Place(tag.kind, link, number, &skipped);
    if (!skipped.empty()) LogPackLine(L"UnPackAllResource Skip %s", skipped);
    if (resource) Relink(shape, *resource);
  });
}

// Each rewritten description starts with its own prefix again, so ForEachTag still recognises the
// shape in the saved presentation.
void COfficeUnpacker::Relink(UNO::IShape* shape, const SPackedResource& resource) {
  const std::wstring path = UnpackedEntryPath(m_folder, resource);
  switch (resource.kind) {
    case EPackKind::WordCard: {
      // Hyperlink and description share this text. With prefix P, path D and tail T it is
      // "P&resourceRoot=DT"; the hyperlink alone gets a closing "/".
      const std::wstring info = resource.card.prefix + L"&resourceRoot=" + path + resource.card.tail;
      shape->SetHyperlink((L"zezudovudiza://LinkType=WORDCARD&" + info + L"/").c_str());
      shape->SetDescription((L"WORDCARD" + info).c_str());
      return;
    }
    case EPackKind::VR:
      shape->SetDescription((L"[VR]" + path + VRFields(resource.items)).c_str());
      return;
    case EPackKind::Flash:
      // The path goes into both the attribute and the description, so the two name the same copy.
      // Fields after the first "|" of the old tag are not carried over.
      shape->SetUserAttribute(L"AxSWF", path.c_str());
      shape->SetDescription((L"[FLASH]" + path).c_str());
      return;
    case EPackKind::ThreeD:
      // Only the second item is kept behind the new path; with fewer than two items the tag ends
      // in a bare "|".
      shape->SetDescription((L"[3D]" + path + L"|" + (resource.items.size() >= 2 ? resource.items[1] : L"")).c_str());
      return;
    case EPackKind::QuestionFolder:
      // A web address had nothing to copy; it stays as the teacher linked it.
      if (IsDirectoryPath(path)) shape->SetDescription((L"[CEF]" + WithTrailingSeparator(path)).c_str());
      return;
    default:
      return;
  }
}
