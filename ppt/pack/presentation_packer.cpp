#include "ppt/pack/presentation_packer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cwctype>
#include <filesystem>

#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "platform/win/clock.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/pack/pack_files.h"
#include "ppt/pack/pack_progress.h"
#include "ppt/pack/pack_shapes.h"

using namespace PowerPoint;

namespace {

constexpr wchar_t kPluginTag[] = L"[PLUGIN]";

bool IsReadable(const std::wstring& path) {
  if (IsDirectoryPath(path)) return false;
  FILE* file = std::fopen(ToFsPath(NativeRelativePath(path)).c_str(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

const wchar_t* CopyLogLine(EPackKind kind) {
  switch (kind) {
    case EPackKind::MediaPlayerVideo: return L"PackAllResource Find MediaPlayer at SlideIndex:%d";
    case EPackKind::PlayerVideo: return L"PackAllResource Find QzPlayer at SlideIndex:%d";
    case EPackKind::Question:
    case EPackKind::WebTool: return L"PackAllResource Find CEF at SlideIndex:%d";
    case EPackKind::WordCard: return L"PackAllResource Find NewWord at SlideIndex:%d";
    case EPackKind::VR: return L"PackAllResource Find VR at SlideIndex:%d";
    default: return L"PackAllResource Find 3D at SlideIndex:%d";
  }
}

}  // namespace

CPresentationPacker::CPresentationPacker(CPPTComController& controller, HWND notify, PackJob& job,
                                         std::wstring presentationPath)
    : m_controller(controller), m_notify(notify), m_job(job), m_path(std::move(presentationPath)) {}

int CPresentationPacker::Run() {
  if (m_controller.IsPresentationFinal() != 0) {
    LogPackLine(L"PackAllResource Is Final");
    return kPackFinal;
  }
  const std::optional<SPackPathParts> parts = StartPackFolder(m_path, m_packFolder);
  if (!parts) return kPackBadPath;
  m_parts = *parts;
  Slides slides = m_controller.GetSlides();
  if (!slides) {
    LogPackLine(L"PackAllResource Get SlidesPtr Failed");
    return kPackNoSlides;
  }
  const int count = slides.GetCount();
  LogPackNumber(L"PackAllResource nSlidesCount %d", count);
  m_job.m_nResult = count;
  ReportPackProgress(m_notify, m_job, kPackStateCounted);

  LogPackLine(L"PackAllResource Check Resources");
  CPackPlan checks(m_parts);
  for (int number = 1; number <= count && !m_job.m_bCancel; ++number) {
    Sleep(kPackSlidePauseMs);
    _Slide slide = slides.Item(VARIANT::I4(number));
    if (slide.GetTags().Item(kPluginTag) == kPluginTag) CheckSlide(slide, number, checks);
  }
  if (!m_job.m_vecFailedFiles.empty()) return kPackUnreadable;

  LogPackLine(L"PackAllResource Copy Resources");
  m_job.m_nState = kPackStateWorking;
  CPackPlan copies(m_parts);
  for (int number = 1; number <= count; ++number) {
    if (m_job.m_bCancel) return kPackCancelled;
    LogPackNumber(L"PackAllResource Scan SlideIndex:%d", number);
    ReportPackProgress(m_notify, m_job, kPackStateWorking);
    Sleep(kPackSlidePauseMs);
    _Slide slide = slides.Item(VARIANT::I4(number));
    if (!CopySlide(slide, number, copies)) return kPackUnreadable;
  }
  return SaveAndZip();
}

void CPresentationPacker::CheckSlide(_Slide& slide, int number, CPackPlan& plan) {
  ForEachPackShape(slide, [&](Shape& shape, EPackKind kind) {
    const std::optional<SPackedResource> resource = plan.Place(kind, ReadPackLink(shape, kind), number);
    if (!resource) return;
    if (resource->folder) {
      CollectUnreadableFiles(resource->source, m_job.m_vecFailedFiles);
      return;
    }
    const bool video = kind == EPackKind::MediaPlayerVideo || kind == EPackKind::PlayerVideo;
    // A video found beside the presentation must be readable even when missing.
    const bool relative = video && !SplitPackPath(resource->link)->IsRooted();
    CheckFile(resource->source, resource->link, relative);
    if (resource->withPackage) {
      const std::wstring package = FindPackageBeside(resource->source);
      if (!package.empty()) CheckFile(package, package, false);
    }
  });
}

void CPresentationPacker::CheckFile(const std::wstring& path, const std::wstring& reported, bool mustExist) {
  if ((mustExist || FileExists(path)) && !IsReadable(path)) m_job.m_vecFailedFiles.push_back(reported);
}

bool CPresentationPacker::CopySlide(_Slide& slide, int number, CPackPlan& plan) {
  CPackCopier copier(m_packFolder, m_job);
  bool copied = true;
  ForEachPackShape(slide, [&](Shape& shape, EPackKind kind) {
    if (!copied) return;
    LogPackNumber(CopyLogLine(kind), number);
    std::wstring skipped;
    const std::optional<SPackedResource> resource = plan.Place(kind, ReadPackLink(shape, kind), number, &skipped);
    if (!skipped.empty()) LogPackLine(L"PackAllResource Skip %s", skipped);
    if (resource) copied = copier.Copy(*resource, number);
  });
  return copied;
}

int CPresentationPacker::SaveAndZip() {
  if (m_job.m_bCancel) return kPackCancelled;
  const std::wstring copy = JoinPath(m_packFolder, PresentationEntry(m_parts.base));
  g_nPPTAction = PPTActionPack;
  _Presentation presentation = m_controller.FindPresentationByGuid(false);
  bool saved = false;
  try {
    if (presentation) {
      presentation.SaveCopyAs(copy, ppSaveAsDefault, msoFalse);
      saved = true;
      presentation.Save();
    }
  } catch (const _com_error&) {
    // A failed copy fails the pack below; a failed save of the teacher's own file is only logged.
  }
  g_nPPTAction = PPTActionNone;
  if (!saved) {
    LogPackLine(L"PackAllResource SaveAs Failed %s", copy);
    return kPackSaveFailed;
  }
  if (presentation.GetSaved() == msoFalse) LogPackLine(L"PackAllResource SaveAs Failed %s", m_path);
  return ZipPackFolder(m_notify, m_job, m_parts, m_packFolder);
}
