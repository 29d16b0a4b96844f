#include "platform/dui/gif_anim_ui.h"

#include <algorithm>
#include <string_view>

#include "platform/dui/attribute_values.h"
#include "platform/dui/image_description.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/gfx/gdiplus.h"

namespace DuiLib {

namespace {
constexpr UINT kFrameTimer = 0x47494600;  // "GIF"
// A frame without a delay (or an absurdly short one) shows this long, as viewers do.
constexpr UINT kShortestDelayMs = 100;
constexpr UINT kShortDelayLimitMs = 20;
}  // namespace

CGifAnimUI::~CGifAnimUI() {
  if (m_pManager) m_pManager->KillTimer(this, kFrameTimer);
}

void* CGifAnimUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"GifAnim" ? this : CControlUI::GetInterface(name);
}

void CGifAnimUI::SetBkImage(const wchar_t* description) {
  StopGif();
  CControlUI::SetBkImage(description);
  m_image = nullptr;
  m_frameCount = 0;
  if (m_pManager && LoadFrames() && m_bAutoPlay) PlayGif();
}

bool CGifAnimUI::LoadFrames() {
  auto info = ParseImageDescription(m_sBkImage.Str());
  m_image = info && m_pManager ? m_pManager->GetImage(info->sFile.c_str()) : nullptr;
  if (!m_image) return false;
  m_frameCount = std::max(1u, m_image->GetFrameCount(&Gdiplus::FrameDimensionTime));
  m_delaysMs.assign(m_frameCount, kShortestDelayMs);
  UINT size = m_image->GetPropertyItemSize(Gdiplus::PropertyTagFrameDelay);
  if (size > sizeof(Gdiplus::PropertyItem)) {
    std::vector<BYTE> buffer(size);
    auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
    if (m_image->GetPropertyItem(Gdiplus::PropertyTagFrameDelay, size, item) == Gdiplus::Ok) {
      const auto* hundredths = static_cast<const UINT*>(item->value);
      UINT count = std::min<UINT>(m_frameCount, item->length / sizeof(UINT));
      for (UINT i = 0; i < count; ++i) {
        UINT ms = hundredths[i] * 10;
        m_delaysMs[i] = ms < kShortDelayLimitMs ? kShortestDelayMs : ms;
      }
    }
  }
  return true;
}

UINT CGifAnimUI::DelayOf(UINT frame) const {
  return frame < m_delaysMs.size() ? m_delaysMs[frame] : kShortestDelayMs;
}

void CGifAnimUI::ScheduleNext() {
  if (m_pManager) m_pManager->SetTimer(this, kFrameTimer, DelayOf(m_frame));
}

void CGifAnimUI::PlayGif() {
  if (m_bPlaying || m_frameCount < 2) return;
  m_bPlaying = true;
  ScheduleNext();
}

void CGifAnimUI::PauseGif() {
  if (!m_bPlaying) return;
  m_bPlaying = false;
  if (m_pManager) m_pManager->KillTimer(this, kFrameTimer);
}

void CGifAnimUI::StopGif() {
  PauseGif();
  m_frame = 0;
  Invalidate();
}

void CGifAnimUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  std::wstring_view key = name;
  if (key == L"bkimage") {
    SetBkImage(value);
  } else if (key == L"autoplay") {
    m_bAutoPlay = ParseBool(value);
  } else {
    CControlUI::SetAttribute(name, value);
  }
}

void CGifAnimUI::DoInit() {
  if (!m_image && !m_sBkImage.IsEmpty() && LoadFrames() && m_bAutoPlay) PlayGif();
}

void CGifAnimUI::DoEvent(TEventUI& event) {
  if (event.Type == UIEVENT_TIMER && event.wParam == kFrameTimer) {
    m_frame = (m_frame + 1) % std::max(1u, m_frameCount);
    Invalidate();
    ScheduleNext();
    return;
  }
  CControlUI::DoEvent(event);
}

void CGifAnimUI::PaintBkImage(HDC hDC) {
  if (!m_image) return;
  // The picture is shared through the manager's cache, so the frame is chosen each time.
  m_image->SelectActiveFrame(&Gdiplus::FrameDimensionTime, m_frame);
  Gdiplus::Graphics graphics(hDC);
  graphics.DrawImage(m_image, Gdiplus::Rect(m_rcItem.left, m_rcItem.top, GetWidth(), GetHeight()));
}

}  // namespace DuiLib
