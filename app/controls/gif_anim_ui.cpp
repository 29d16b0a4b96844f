#include "app/controls/gif_anim_ui.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "platform/dui/paint_manager_ui.h"
#include "platform/gfx/gdiplus.h"
#include "platform/win/native_path.h"

namespace {

constexpr UINT kFrameTimer = 0x47494641;
constexpr UINT kDelayWithoutValueMs = 100;

std::optional<std::vector<BYTE>> ReadWhole(const std::wstring& file) {
  auto found = orva::win::FindFileIgnoringCase(orva::win::NativePath(file));
  if (!found) return std::nullopt;
  std::ifstream in(*found, std::ios::binary);
  std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return std::nullopt;
  if (bytes.empty()) return std::nullopt;
  return bytes;
}

}  // namespace

CGifAnimUI::CGifAnimUI() = default;

CGifAnimUI::~CGifAnimUI() {
  if (m_pManager) m_pManager->KillTimer(this, kFrameTimer);
}

void* CGifAnimUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"GifAnim" ? this : CControlUI::GetInterface(name);
}

void CGifAnimUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  std::wstring_view key = name;
  if (key == L"bkimage") {
    SetBkImage(value);
  } else if (key == L"autoplay") {
    m_autoPlay = std::wstring_view(value) == L"true";
  } else if (key == L"autosize") {
    m_autoSize = std::wstring_view(value) == L"true";
  } else {
    CControlUI::SetAttribute(name, value);
  }
}

// Skins are always a folder on disk here, so the file is looked for in the
// skin folder first and then as given; there is no packed resource to read it from.
void CGifAnimUI::InitGifImage() {
  std::wstring inSkins = DuiLib::CPaintManagerUI::GetResourcePath().Str();
  if (m_pManager && !m_pManager->GetSkinFolder().IsEmpty()) inSkins += m_pManager->GetSkinFolder().Str() + L"\\";
  inSkins += m_gifFile.Str();
  std::optional<std::vector<BYTE>> bytes = ReadWhole(inSkins);
  if (!bytes) bytes = ReadWhole(m_gifFile.Str());
  if (!bytes) return;
  m_image.reset(Gdiplus::Image::FromStream(*bytes));
  if (m_image && m_image->GetLastStatus() != Gdiplus::Ok) m_image.reset();
  if (!m_image) return;
  m_gifFrameCount = m_image->GetFrameCount(&Gdiplus::FrameDimensionTime);
  const UINT size = m_image->GetPropertyItemSize(Gdiplus::PropertyTagFrameDelay);
  if (size > sizeof(Gdiplus::PropertyItem)) {
    std::vector<BYTE> buffer(size);
    auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
    if (m_image->GetPropertyItem(Gdiplus::PropertyTagFrameDelay, size, item) == Gdiplus::Ok) {
      const auto* delays = static_cast<const UINT*>(item->value);
      m_frameDelays.assign(delays, delays + item->length / sizeof(UINT));
      m_hasDelays = true;
    }
  }
  if (m_autoSize) {
    SetFixedWidth(static_cast<int>(m_image->GetWidth()));
    SetFixedHeight(static_cast<int>(m_image->GetHeight()));
  }
}

// A file may list fewer delays than it has frames: the missing ones count as none.
UINT CGifAnimUI::FrameDelayMs(UINT frame) const {
  const UINT hundredths = frame < m_frameDelays.size() ? m_frameDelays[frame] : 0;
  return hundredths == 0 ? kDelayWithoutValueMs : hundredths * 10;
}

bool CGifAnimUI::PlayGif() {
  if (m_playing) return false;
  if (!m_image) InitGifImage();
  if (!m_image || !m_hasDelays || m_gifFrameCount == 0 || !m_pManager) return false;
  m_pManager->SetTimer(this, kFrameTimer, FrameDelayMs(m_currentFrame));
  m_playing = true;
  return true;
}

void CGifAnimUI::Rewind() {
  if (m_pManager) m_pManager->KillTimer(this, kFrameTimer);
  m_currentFrame = 0;
  Invalidate();
  m_playing = false;
}

void CGifAnimUI::StopGif() {
  if (m_playing) Rewind();
}

void CGifAnimUI::ReleaseImage() {
  m_image.reset();
  m_frameDelays.clear();
  m_hasDelays = false;
  m_gifFrameCount = 0;
  m_currentFrame = 0;
}

void CGifAnimUI::SetBkImage(const wchar_t* file) {
  if (!file || m_gifFile == file) return;
  m_gifFile = file;
  StopGif();
  ReleaseImage();
  Invalidate();
}

void CGifAnimUI::SetVisible(bool visible) {
  CControlUI::SetVisible(visible);
  if (visible) {
    PlayGif();
  } else {
    StopGif();
  }
}

void CGifAnimUI::DoEvent(DuiLib::TEventUI& event) {
  if (event.Type != DuiLib::UIEVENT_TIMER || event.wParam != kFrameTimer) return CControlUI::DoEvent(event);
  m_pManager->KillTimer(this, kFrameTimer);
  Invalidate();
  m_currentFrame = m_gifFrameCount ? (m_currentFrame + 1) % m_gifFrameCount : 0;
  m_pManager->SetTimer(this, kFrameTimer, FrameDelayMs(m_currentFrame));
}

void CGifAnimUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  RECT overlap{std::max(rcPaint.left, m_rcItem.left), std::max(rcPaint.top, m_rcItem.top),
               std::min(rcPaint.right, m_rcItem.right), std::min(rcPaint.bottom, m_rcItem.bottom)};
  if (overlap.left >= overlap.right || overlap.top >= overlap.bottom) return;
  if (!m_image) InitGifImage();
  if (m_autoPlay) PlayGif();
  if (!m_image) return;
  m_image->SelectActiveFrame(&Gdiplus::FrameDimensionTime, m_currentFrame);
  Gdiplus::Graphics graphics(hDC);
  graphics.DrawImage(m_image.get(), Gdiplus::Rect(m_rcItem.left, m_rcItem.top, GetWidth(), GetHeight()));
}
