// The running show's pen (colour, lines, erasing) and what the shown slide
// offers: its speaker notes and its links. Links come from the document, so
// only web addresses are handed to the desktop; anything else is refused.
#include <cwctype>

#include "core/log/log.h"
#include "platform/win/clock.h"
#include "platform/win/keyboard_input.h"
#include "platform/win/shell_execute.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"
#include "ppt/com/host_keys.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/ppt_shared_state.h"

using namespace PowerPoint;

namespace {

constexpr int32_t kNoPointer = 0;
constexpr int32_t kPen = 2;
constexpr int kNotesBody = 2;
constexpr intptr_t kShellOpened = 32;
constexpr size_t kLongestAddress = 2048;
constexpr size_t kLongestNotes = 64 * 1024;
constexpr wchar_t kMailScheme[] = L"mailto:";

bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::towlower(text[i]) != std::towlower(prefix[i])) return false;
  }
  return true;
}

bool IsWebAddress(const std::wstring& address) {
  return StartsWithNoCase(address, L"http://") || StartsWithNoCase(address, L"https://");
}

int OpenAddress(const std::wstring& address) {
  if (address.size() > kLongestAddress || !IsWebAddress(address)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"A slide's link was not opened: only web addresses are");
    return 0;
  }
  const intptr_t result =
      reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, L"open", address.c_str(), L"", L"", SW_SHOW));
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"========Open Hyperlink: %s, ShellExecute=%d", address.c_str(),
           static_cast<int>(result));
  return result >= kShellOpened ? 1 : 0;
}

}  // namespace

int CPPTComController::SetPenColor(uint32_t rgb) {
  return Guarded<int>(0, [&] {
    const HWND show = g_hSlideShowWnd.load();
    SetForegroundWindow(show);
    SlideShowView view = GetSlideShowView();
    ColorFormat colour = view ? view.GetPointerColor() : ColorFormat();
    if (!colour) return 0;
    const int version = GetOfficeVersionType();
    if (view.GetPointerType() == kPen && version <= 1) {
      const int32_t state = view.GetState();
      if (state != ppSlideShowBlackScreen && state != ppSlideShowWhiteScreen) {
        colour.PutRGB(static_cast<int32_t>(rgb));
        SetForegroundWindow(show);
        Sleep(50);
        // Ctrl+P takes the pen: on the 2007 host a pen set through the view alone is not taken.
        PressWithControl('P', true);
        Sleep(100);
        view.PutState(state);
      }
      view.PutPointerType(kNoPointer);
      view.PutPointerType(kPen);
    } else if (version >= 2) {
      view.PutPointerType(kNoPointer);
      view.PutPointerType(kPen);
    }
    Sleep(10);
    colour.PutRGB(static_cast<int32_t>(rgb));
    Sleep(10);
    view.PutPointerType(kPen);
    return 1;
  });
}

int CPPTComController::DrawSlideShowLine(float x1, float y1, float x2, float y2) {
  return Guarded<int>(0, [&] {
    SlideShowView view = ShowIsRunningUncovered() ? GetSlideShowView() : SlideShowView();
    if (!view) return 0;
    view.DrawLine(x1, y1, x2, y2);
    return 1;
  });
}

int CPPTComController::EraseSlideShowDrawing() {
  return Guarded<int>(0, [&] {
    SlideShowView view = ShowIsRunningUncovered() ? GetSlideShowView() : SlideShowView();
    if (!view) return 0;
    view.EraseDrawing();
    return 1;
  });
}

int CPPTComController::GetShownSlideNotes(std::wstring* notes, int* slideIndex) {
  return Guarded<int>(0, [&] {
    _Slide slide = ActiveShowSlide();
    if (!slide) return 0;
    if (slideIndex) *slideIndex = slide.GetSlideIndex();
    Placeholders placeholders = slide.GetNotesPage().GetShapes().GetPlaceholders();
    if (placeholders.GetCount() < kNotesBody) return 1;
    Shape body = placeholders.Item(kNotesBody);
    if (body.GetHasTextFrame() != msoTrue || body.GetTextFrame().GetHasText() != msoTrue) return 1;
    std::wstring text = body.GetTextFrame().GetTextRange().GetText();
    if (text.size() > kLongestNotes) text.resize(kLongestNotes);
    if (notes) *notes = std::move(text);
    return 1;
  }, ELock::AlreadyHeld);
}

int CPPTComController::OpenShownSlideHyperlink(int index) {
  return Guarded<int>(0, [&] {
    SlideShowView view = GetSlideShowView();
    _Slide shown = view ? view.GetSlide() : _Slide();
    _Presentation presentation = shown ? GetActivePresentation() : _Presentation();
    if (!presentation) return 0;
    Hyperlinks links = presentation.GetSlides().Item(VARIANT::I4(shown.GetSlideIndex())).GetHyperlinks();
    int number = 0;
    for (int k = 1; k <= links.GetCount(); ++k) {
      Hyperlink link = links.Item(k);
      const std::wstring address = link.GetAddress();
      if (StartsWithNoCase(address, kMailScheme)) continue;
      if (++number != index) continue;
      if (!address.empty()) return OpenAddress(address);
      // Following a link without an address is all it asks for: the next link is not opened too.
      link.Follow();
      return 1;
    }
    return 1;
  }, ELock::AlreadyHeld);
}
