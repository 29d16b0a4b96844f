// Whole presentations: open, close, the unsaved and read-only states, the
// saves, and letting go of the program's identification tag.
#include <cwctype>
#include <filesystem>

#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "platform/win/clock.h"
#include "platform/win/window_placement.h"
#include "ppt/com/host_program.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/ppt_neighbours.h"
#include "ppt/controller/ppt_shared_state.h"

using namespace PowerPoint;

namespace {

constexpr int kAlreadyOpenNotice = 141004;
constexpr wchar_t kGuidTag[] = L"GUID";
constexpr wchar_t kPresentationExtension[] = L".pptx";

bool FileExists(const wchar_t* path) {
  std::error_code error;
  return path != nullptr && std::filesystem::is_regular_file(ToFsPath(path), error);
}

bool IsOpenAlready(Presentations presentations, const std::wstring& path) {
  try {
    for (int index = 1; index <= presentations.GetCount(); ++index) {
      _Presentation open = presentations.Item(VARIANT::I4(index));
      if (!open) continue;
      const std::wstring fullName = open.GetFullName();
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"File exsit Name :%s", fullName.c_str());
      if (fullName == path) return true;
    }
  } catch (const _com_error&) {
    // A presentation that cannot be read is not the file; the open goes on.
  }
  return false;
}

// Hosts save their own kinds under the name given; anything else gets the default kind's ending.
std::wstring SaveTarget(const std::wstring& path) {
  const std::wstring extension = std::filesystem::path(path).extension().wstring();
  std::wstring start = extension.substr(0, 3);
  for (wchar_t& c : start) c = static_cast<wchar_t>(std::towlower(c));
  return start == L".pp" ? path : path + kPresentationExtension;
}

bool HasContent(_Presentation presentation) {
  Slides slides = presentation.GetSlides();
  for (int index = 1; index <= slides.GetCount(); ++index) {
    if (slides.Item(VARIANT::I4(index)).GetShapes().GetCount() > 0) return true;
  }
  return slides.GetCount() > 1;
}

}  // namespace

int CPPTComController::Open(const wchar_t* path, int, int readOnly) {
  if (!FileExists(path)) return 0;
  return Guarded<int>(0, [&] {
    if (!m_spApplication) return 0;
    Presentations presentations = m_spApplication.GetPresentations();
    if (!presentations) return 0;
    if (IsOpenAlready(presentations, path)) {
      ShowLanguageToast(kAlreadyOpenNotice, false, 2000);
      return 1;
    }
    ShowWindow(m_spApplication.GetHWND(), SW_SHOW);
    g_bPPTMonitorArmed = true;
    g_nPPTAction = PPTActionOpen;
    Sleep(10);
    const std::wstring formatted = QuotePathForHost(path, GetOfficeVersionType());
    SetForegroundWindow(g_hPPTWnd.load());
    try {
      const int32_t asReadOnly = readOnly != 0 ? 1 : 0;
      if (GetOfficeVersionType() < 0) {
        presentations.OpenOld(formatted, asReadOnly, msoFalse, 1);
      } else {
        presentations.Open(formatted, asReadOnly, msoFalse, msoTrue);
      }
    } catch (const _com_error& error) {
      RecordError(error, EReport::Log);
      // The host refused it; the program itself may still take the file.
      const bool started = StartHostProgram(m_spApplication.GetPath(), path);
      Sleep(100);
      SetForegroundWindow(g_hPPTWnd.load());
      return started ? 1 : 0;
    }
    Sleep(10);
    g_nPPTAction = PPTActionNone;
    g_hPPTWnd = m_spApplication.GetHWND();
    GetPPTNeighbours()->ClearSynchronisedCourse();
    return 1;
  });
}

int CPPTComController::Close(bool other) {
  return Guarded<int>(0, [&] {
    int closed = 0;
    for (_Presentation presentation = FindPresentationByGuid(other); presentation;
         presentation = FindPresentationByGuid(other)) {
      presentation.Close();
      closed = 1;
    }
    return closed;
  });
}

int CPPTComController::IsPresentationModified(bool other, int) {
  return Guarded<int>(0, [&] {
    _Presentation presentation = FindPresentationByGuid(other);
    if (!presentation) return 0;
    // Old hosts cannot say whether a never-saved presentation changed: what it holds is the teacher's work.
    if (IsUnsavedOnLegacyHost(presentation)) return HasContent(presentation) ? 1 : 0;
    if (GetOfficeVersionType() > 0 && presentation.GetFinal() == msoTrue) return 0;
    return presentation.GetSaved() == msoFalse ? 1 : 0;
  }, ELock::AlreadyHeld);
}

int CPPTComController::IsPresentationReadOnly(bool other, int) {
  return Guarded<int>(0, [&] {
    _Presentation presentation = FindPresentationByGuid(other);
    return presentation && presentation.GetReadOnly() != 0 ? 1 : 0;
  }, ELock::AlreadyHeld);
}

int CPPTComController::Save(bool) {
  return Guarded<int>(0, [&] {
    _Presentation presentation = FindPresentationByGuid(false);
    if (!presentation) return 0;
    presentation.Save();
    return 1;
  }, ELock::AlreadyHeld);
}

int CPPTComController::SaveAs(const wchar_t* path, bool other, int) { return SaveAndClose(path, false, other); }

int CPPTComController::SaveAndClose(const wchar_t* path, bool closeAfter, bool other) {
  return Guarded<int>(0, [&] {
    _Presentation presentation = FindPresentationByGuid(other);
    if (!presentation || path == nullptr) return 0;
    presentation.SaveAs(SaveTarget(path), ppSaveAsDefault, msoTriStateMixed);
    if (closeAfter) presentation.Close();
    return 1;
  }, ELock::AlreadyHeld);
}

int CPPTComController::SaveCopyAs(const wchar_t* path) {
  return Guarded<int>(0, [&] {
    _Presentation presentation = FindPresentationByGuid(false);
    if (!presentation || path == nullptr) return 0;
    presentation.SaveCopyAs(path, ppSaveAsPresentation, msoFalse);
    return 1;
  }, ELock::AlreadyHeld);
}

void CPPTComController::RemoveGuidTag(_Presentation presentation) {
  Tags tags = presentation.GetTags();
  if (!tags || tags.Item(kGuidTag).empty()) return;
  const VARIANT_BOOL final = GetOfficeVersionType() > 0 ? presentation.GetFinal() : VARIANT_FALSE;
  if (final != VARIANT_FALSE) presentation.PutFinal(VARIANT_FALSE);
  tags.Delete(kGuidTag);
  if (final != VARIANT_FALSE) presentation.PutFinal(VARIANT_TRUE);
}
