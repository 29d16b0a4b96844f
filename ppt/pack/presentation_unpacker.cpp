#include "ppt/pack/presentation_unpacker.h"

#include "app/tools/zip_helper.h"
#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_util.h"
#include "platform/dui/language.h"
#include "platform/win/clock.h"
#include "ppt/com/host_program.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/pack/pack_files.h"
#include "ppt/pack/pack_progress.h"
#include "ppt/com/control_dispatch.h"
#include "ppt/pack/pack_shapes.h"

using namespace PowerPoint;

namespace {

constexpr int kWordCardTip = 123056;
constexpr size_t kAddressChars = 519;
constexpr size_t kHyperlinkChars = 1024;
constexpr size_t kMarkerTextChars = 4095;
constexpr size_t kVRFields = 8;

std::wstring Replaced(std::wstring text, const std::wstring& from, const std::wstring& to) {
  return ReplaceAll(text, from, to);
}

std::wstring WithoutTrailingSeparator(std::wstring entry) {
  while (!entry.empty() && (entry.back() == L'\\' || entry.back() == L'/')) entry.pop_back();
  return entry;
}

const wchar_t* FindLogLine(EPackKind kind) {
  switch (kind) {
    case EPackKind::MediaPlayerVideo: return L"UnPackAllResource Find Mediaplayer SliderIndex:%d";
    case EPackKind::PlayerVideo: return L"UnPackAllResource Find QzPlayer SliderIndex:%d";
    case EPackKind::Question:
    case EPackKind::WebTool: return L"UnPackAllResource Find CEF SliderIndex:%d";
    case EPackKind::WordCard: return L"UnPackAllResource Find NewWord SliderIndex:%d";
    case EPackKind::VR: return L"UnPackAllResource Find VR SliderIndex:%d";
    default: return L"UnPackAllResource Find 3D SliderIndex:%d";
  }
}

// Items 1 to 8 of a VR text; a text of five items has no item 5, which is then empty.
std::wstring VRFields(const std::vector<std::wstring>& items) {
  static const wchar_t* const kDefaults[kVRFields + 1] = {L"", L"", L"", L"", L"", L"", L"", L"0", L""};
  std::wstring fields;
  for (size_t index = 1; index <= kVRFields; ++index) {
    fields += L"|" + (index < items.size() ? items[index] : std::wstring(kDefaults[index]));
  }
  return fields;
}

}  // namespace

CPresentationUnpacker::CPresentationUnpacker(_Application application, HWND notify, PackJob& job,
                                             std::wstring packPath)
    : m_application(std::move(application)), m_notify(notify), m_job(job), m_packPath(std::move(packPath)) {}

int CPresentationUnpacker::Run() {
  try {
    return Unpack();
  } catch (const _com_error&) {
    // The result is 0 and the presentation is closed below.
  } catch (const std::exception&) {
    // Any other failure ends the same way.
  }
  g_nPPTAction = PPTActionNone;
  try {
    if (m_presentation) m_presentation.Close();
  } catch (const _com_error&) {
    // The host could not close it either; nothing more can be done here.
  }
  return kUnpackHostError;
}

int CPresentationUnpacker::Unpack() {
  const std::optional<std::string> started = StartUnpackFolder(m_packPath, m_folder);
  if (!started) return kUnpackBadPath;
  const std::string& digest = *started;
  if (!m_application) {
    LogPackLine(L"UnPackAllResource Application Get Failed");
    return kUnpackNoApplication;
  }
  Presentations presentations = m_application.GetPresentations();
  if (!presentations) {
    LogPackLine(L"UnPackAllResource Presentations Get Failed");
    return kUnpackNoPresentations;
  }
  // A pack that cannot be read has no folder of its own; nothing open can be in it.
  if (!digest.empty() && IsOpenAlready(presentations)) return kUnpackAlreadyOpen;
  const int unzipped = digest.empty() ? -1 : UnzipByHelper(m_packPath, m_folder);
  if (unzipped != 0) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
             L"UnPackAllResource UnZipPackDir Failed, ZipPath:%s, DesPath:%s, error:%d", m_packPath.c_str(),
             m_folder.c_str(), unzipped);
    return kUnpackZipFailed;
  }
  m_presentationPath = TakePackPresentation(m_folder);
  if (m_presentationPath.empty()) {
    LogPackLine(L"UnPackAllResource UnpackFile Not Find, Dir:%s, error:0", m_folder);
    return kUnpackNoPresentation;
  }
  m_job.m_strPath = m_presentationPath;
  LogPackLine(L"UnPackAllResource Open PPT %s", m_presentationPath);
  g_nPPTAction = PPTActionPack;
  Sleep(10);
  try {
    m_presentation = presentations.Open(QuotePathForHost(m_presentationPath, GetOfficeVersionType()), msoFalse,
                                        msoFalse, msoFalse);
  } catch (const _com_error&) {
    // A file the host cannot read gives no presentation, like an open that answers nothing.
  }
  Sleep(10);
  g_nPPTAction = PPTActionNone;
  if (!m_presentation) {
    LogPackLine(L"UnPackAllResource Presentation Get Failed");
    return kUnpackOpenFailed;
  }
  LogPackLine(L"UnPackAllResource Open PPT %s success", m_presentationPath);
  Slides slides = m_presentation.GetSlides();
  if (!slides) {
    LogPackLine(L"UnPackAllResource SlidesPtr Get Failed");
    m_presentation.Close();
    return kUnpackNoSlides;
  }
  const int count = slides.GetCount();
  LogPackNumber(L"UnPackAllResource GetSlides Count:%d", count);
  m_job.m_nResult = count;
  ReportPackProgress(m_notify, m_job, kPackStateCounted);
  m_job.m_nState = kPackStateWorking;
  CPackPlan plan(*SplitPackPath(m_presentationPath));
  for (int number = 1; number <= count && !m_job.m_bCancel; ++number) {
    ReportPackProgress(m_notify, m_job, kPackStateWorking);
    _Slide slide = slides.Item(VARIANT::I4(number));
    RelinkSlide(slide, number, plan);
  }
  if (m_job.m_bCancel) {
    // A half-relinked presentation is no result: it is closed unsaved.
    m_presentation.Close();
    return kUnpackCancelled;
  }
  return Save();
}

bool CPresentationUnpacker::IsOpenAlready(Presentations& presentations) const {
  try {
    for (int index = 1; index <= presentations.GetCount(); ++index) {
      const std::wstring fullName = presentations.Item(index).GetFullName();
      LogPackLine(L"UnPackAllResource File Exsit Name:%s", fullName);
      if (IsInsideFolder(fullName, m_folder)) return true;
    }
  } catch (const _com_error&) {
    g_nPPTAction = PPTActionNone;
  }
  return false;
}

void CPresentationUnpacker::RelinkSlide(_Slide& slide, int number, CPackPlan& plan) {
  ForEachPackShape(slide, [&](Shape& shape, EPackKind kind) {
    LogPackNumber(FindLogLine(kind), number);
    const std::wstring link = ReadPackLink(shape, kind);
    if (kind != EPackKind::WordCard && kind != EPackKind::VR && kind != EPackKind::ThreeD) {
      LogPackLine(L"UnPackAllResource GetUrl %s", link);
    }
    std::wstring skipped;
    const std::optional<SPackedResource> resource = plan.Place(kind, link, number, &skipped);
    if (!skipped.empty()) LogPackLine(L"UnPackAllResource Skip %s", skipped);
    if (resource) Relink(shape, *resource, number);
  });
}

void CPresentationUnpacker::Relink(Shape& shape, const SPackedResource& resource, int) {
  const std::wstring path = UnpackedEntryPath(m_folder, resource);
  switch (resource.kind) {
    case EPackKind::MediaPlayerVideo:
    case EPackKind::PlayerVideo:
      PutControlText(shape, VideoLinkDispid(resource.kind), path);
      return;
    case EPackKind::Question: {
      const std::wstring folder = Replaced(WithoutTrailingSeparator(path), L"\\", L"/") + L"/";
      const size_t mainXml = resource.link.find(L"/main.xml");
      const std::wstring address =
          Replaced(GetPlayerIndexPath() + L"?main=/" + folder + resource.link.substr(mainXml + 1), L"\\\\", L"\\");
      PutControlText(shape, kBrowserAddress, address);
      PutControlText(shape, kControlThumbnail, folder + L"main.xml.jpg");
      return;
    }
    case EPackKind::WebTool: {
      const std::wstring folder = WithoutTrailingSeparator(path) + kPathSeparator;
      PutControlText(shape, kBrowserAddress, (folder + resource.items[0]).substr(0, kAddressChars));
      PutControlText(shape, kControlThumbnail, folder + L"thumb.jpg");
      return;
    }
    case EPackKind::WordCard: {
      if (resource.link.find(L"&resourceRoot=") == std::wstring::npos) return;
      const std::wstring info = resource.card.prefix + L"&resourceRoot=" + path + resource.card.tail;
      Hyperlink link = shape.GetActionSettings().Item(ppMouseClick).GetHyperlink();
      link.PutAddress((L"zezudovudiza://LinkType=WORDCARD&" + info).substr(0, kHyperlinkChars));
      link.PutScreenTip(DuiLib::CLanguage::GetText(kWordCardTip).GetData());
      return;
    }
    case EPackKind::VR:
      shape.PutAlternativeText((L"[VR]" + path + VRFields(resource.items)).substr(0, kMarkerTextChars));
      return;
    case EPackKind::ThreeD: {
      // A text of one item keeps that item as its path; the second field is then "0".
      const std::wstring second = resource.items.size() >= 2 ? resource.items[1] : L"0";
      shape.PutAlternativeText((L"[3D]" + path + L"|" + second).substr(0, kMarkerTextChars));
      return;
    }
    case EPackKind::Flash:
    case EPackKind::QuestionFolder:
    case EPackKind::None:
      return;
  }
}

int CPresentationUnpacker::Save() {
  g_nPPTAction = PPTActionPack;
  LogPackLine(L"UnPackAllResource SaveAs PPT %s", m_presentationPath);
  const std::wstring target = UnpackedPresentationTarget(m_presentationPath);
  try {
    m_presentation.SaveAs(target, ppSaveAsDefault, msoTriStateMixed);
  } catch (const _com_error&) {
    LogPackLine(L"UnPackAllResource SaveAs PPT %s Failed", target);
    m_presentation.Close();
    g_nPPTAction = PPTActionNone;
    return kUnpackSaveFailed;
  }
  LogPackLine(L"UnPackAllResource SaveAs PPT %s Success", m_presentationPath);
  g_nPPTAction = PPTActionNone;
  m_presentation.Close();
  m_presentation = _Presentation();
  if (target != m_presentationPath) {
    m_job.m_strPath = target;
    DeleteFileByPath(m_presentationPath);
  }
  return kUnpackSaved;
}
