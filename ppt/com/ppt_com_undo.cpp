// Undo and redo of the teacher's actions through the host's Undo and Redo
// controls: the program's own automation steps are taken together with the
// user step next to them, and a download placeholder left on top of the slide
// goes with them, so one click takes back one action; the keyboard shortcuts
// stand in when the controls fail. Also the small editing-window operations.
#include <array>

#include "core/log/log.h"
#include "platform/dui/language.h"
#include "platform/win/clock.h"
#include "platform/win/keyboard_input.h"
#include "platform/win/virtual_keys.h"
#include "ppt/com/host_keys.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/ppt_neighbours.h"

using namespace PowerPoint;

namespace {

constexpr int32_t kUndoControl = 128;
constexpr int32_t kRedoControl = 129;
constexpr int32_t kDisabledControl = 132;
constexpr int kShortcutPane = 2;
constexpr DWORD kSettleMs = 100;
constexpr int kAllExpandedToast = 141013;
constexpr int kToastMs = 3000;
constexpr wchar_t kPlaceHolderTag[] = L"PLACE_HOLDER";

constexpr std::array<const wchar_t*, 2> kExpandEntries = {L"展开", L"Expand"};
constexpr std::array<const wchar_t*, 4> kClosingEntries = {L"最后一个", L"Last", L"移动对象", L"纵横比"};

template <size_t N>
bool Names(const std::wstring& entry, const std::array<const wchar_t*, N>& texts) {
  for (const wchar_t* text : texts) {
    if (entry.find(text) != std::wstring::npos) return true;
  }
  return false;
}

bool IsExpandEntry(const std::wstring& entry) { return Names(entry, kExpandEntries); }
bool IsClosingEntry(const std::wstring& entry) { return Names(entry, kClosingEntries); }

CommandBarControl FindControl(_Application& application, int32_t id) {
  return application.GetCommandBars().FindControl(VARIANT::Missing(), VARIANT::Int(id), VARIANT::Missing(),
                                                  VARIANT::Missing());
}

void ExecuteWhenEnabled(CommandBarControl& control) {
  if (control.GetEnabled() != VARIANT_FALSE) control.Execute();
}

// How many undo steps one click takes: the automation entries on top of the
// list and the closing one after them; all of them (with a toast) when the
// list holds nothing but expand entries.
int WidenedCount(const std::vector<std::wstring>& entries) {
  int steps = 0;
  for (const std::wstring& entry : entries) {
    if (IsExpandEntry(entry)) {
      ++steps;
      continue;
    }
    return IsClosingEntry(entry) ? steps + 1 : 1;
  }
  if (steps == 0) return 1;
  GetPPTNeighbours()->ShowToast(DuiLib::CLanguage::GetText(kAllExpandedToast).GetData(), true, kToastMs);
  return steps;
}

}  // namespace

bool CPPTComController::TopShapeIsPlaceHolder() {
  _Slide slide = GetCurrentSlide();
  if (!slide) return false;
  Shapes shapes = slide.GetShapes();
  const int32_t count = shapes.GetCount();
  return count > 0 && shapes.Item(VARIANT::I4(count)).GetTags().Item(kPlaceHolderTag) == kPlaceHolderTag;
}

std::optional<DocumentWindow> CPPTComController::ActivatedEditingWindow() {
  if (!IsPPTActive()) return std::nullopt;
  DocumentWindow window = GetActiveDocumentWindow();
  if (!window) return std::nullopt;
  window.Activate();
  return window;
}

int CPPTComController::UndoUserActions(int count) {
  return Guarded<int>(0, [&] {
    if (!ActivatedEditingWindow()) return 0;
    try {
      CommandBarControl undo = FindControl(m_spApplication, kUndoControl);
      if (count == 1) {
        std::vector<std::wstring> entries;
        GetControlEntryNames(undo, entries);
        count = WidenedCount(entries);
      }
      if (!undo) return 0;
      for (int step = 0; step < count; ++step) ExecuteWhenEnabled(undo);
      Sleep(kSettleMs);
      if (TopShapeIsPlaceHolder()) undo.Execute();
    } catch (const _com_error& error) {
      RecordError(error, EReport::Log);
      for (int step = 0; step < count; ++step) UndoByShortcut();
    }
    return 1;
  });
}

int CPPTComController::RedoUserAction() {
  return Guarded<int>(0, [&] {
    if (!ActivatedEditingWindow()) return 0;
    try {
      CommandBarControl redo = FindControl(m_spApplication, kRedoControl);
      std::vector<std::wstring> entries;
      GetControlEntryNames(redo, entries);
      bool redone = false;
      for (const std::wstring& entry : entries) {
        if (IsExpandEntry(entry)) {
          ExecuteWhenEnabled(redo);
          continue;
        }
        if (redone) break;
        ExecuteWhenEnabled(redo);
        redone = true;
        Sleep(kSettleMs);
        // The step after a placeholder is redone with it.
        if (TopShapeIsPlaceHolder()) redone = false;
      }
      return 1;
    } catch (const _com_error& error) {
      RecordError(error, EReport::Log);
      RedoByShortcut();
      return 0;
    }
  });
}

int CPPTComController::GetUndoList(CommandBarControl, std::vector<std::wstring>* names) {
  return Guarded<int>(0, [&] {
    if (names) names->clear();
    if (!ActivatedEditingWindow()) return 0;
    CommandBarControl undo = FindControl(m_spApplication, kUndoControl);
    if (undo && names) GetControlEntryNames(undo, *names);
    return 1;
  });
}

bool CPPTComController::SendHistoryShortcut(BYTE key) {
  return Guarded<bool>(false, [&] {
    std::optional<DocumentWindow> window = ActivatedEditingWindow();
    if (!window) return false;
    window->GetPanes().Item(kShortcutPane).Activate();
    WaitForKeyboardIn(window->GetHWND());
    PressWithControl(key, false);
    return true;
  });
}

bool CPPTComController::UndoByShortcut() { return SendHistoryShortcut('Z'); }

bool CPPTComController::RedoByShortcut() { return SendHistoryShortcut('Y'); }

int CPPTComController::DisableCommandBarControl(int) {
  return Guarded<int>(0, [&] {
    if (!ActivatedEditingWindow()) return 0;
    CommandBarControl control = FindControl(m_spApplication, kDisabledControl);
    if (!control) return 0;
    control.PutEnabled(VARIANT_FALSE);
    return 1;
  });
}

int CPPTComController::SetPresentationSaved(bool saved) {
  return Guarded<int>(0, [&] {
    if (!m_spApplication) return 0;
    _Presentation presentation = m_spApplication.GetActivePresentation();
    if (!presentation) return 0;
    presentation.PutSaved(saved ? msoTrue : msoFalse);
    return 1;
  }, ELock::AlreadyHeld);
}

bool CPPTComController::GetSlideTitles(std::vector<std::wstring>* titles, const wchar_t* prefix) {
  return Guarded<bool>(false, [&] {
    if (!titles) return false;
    titles->clear();
    Slides slides = GetSlides();
    if (!slides) return false;
    const std::wstring stem = prefix ? prefix : L"";
    const int count = slides.GetCount();
    for (int index = 1; index <= count; ++index) {
      _Slide slide = slides.Item(VARIANT::I4(index));
      if (!slide) return false;
      Shapes shapes = slide.GetShapes();
      const std::wstring title =
          shapes.GetHasTitle() == msoTrue ? shapes.GetTitle().GetTextFrame().GetTextRange().GetText() : L"";
      if (!title.empty()) {
        titles->push_back(title);
      } else if (!stem.empty()) {
        titles->push_back(stem + L" " + std::to_wstring(index));
      }
    }
    return true;
  });
}
