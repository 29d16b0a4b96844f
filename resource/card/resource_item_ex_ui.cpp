/*
 * Connects a cloud resource's card to its handler, in both directions. DoInit looks up the named
 * controls and fills them from the handler; a skin may lack some of them, so later code tests each
 * pointer before use. Input arrives through HandleNotify and HandleEvent, which make this card the
 * handler's trigger before calling it, because one handler can serve several cards. Download,
 * deletion, renaming and thumbnail reports come back through the On... methods and change only
 * what the card shows. The toolbar slide runs on two timers that share m_step: StartSlideIn or
 * StartSlideOut sets one, DoEvent catches its ticks and SlideTick moves the height.
 */
#include "resource/card/resource_item_ex_ui.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <cmath>
#include <filesystem>

#include "app/controls/toast.h"
#include "app/services/owners/explorer_services.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "core/image/image_helpers.h"
#include "platform/dui/language.h"
#include "platform/win/native_path.h"
#include "resource/card/skin/picture_size.h"
#include "resource/card/transfer_text.h"

namespace {

// These two identifiers are also what DoEvent matches to tell the slide's ticks from other timers
// of this control, so they must differ from each other and from any timer the base sets on the
// card.
constexpr UINT kSlideInTimer = 100;
constexpr UINT kSlideOutTimer = 200;
constexpr UINT kSlideTickMs = 10;
constexpr int kToolbarHeight = 30;
// Larger than kToolbarHeight, so that sliding in meets the 30 pixel cap while the curve is still
// rising.
constexpr int kSlideCurve = 35;
constexpr int kSlideOutEnd = 4;
constexpr int kDeleteFailedText = 132003;
constexpr int kRenameFailedText = 130019;
constexpr int kToastMs = 2000;
constexpr int kProviderFont = 120000;
constexpr int kKeyF2 = 113;
constexpr const wchar_t* kNoImagePlaceholder = L"Item\\item_bg_image_none.png";
// The providers whose name a card shows beside its title.
constexpr std::array<const wchar_t*, 8> kShownProviders{L"志鸿", L"倍速", L"人教社", L"北师大",
                                                        L"苏教社", L"外研社", L"新目标", L"中央电教馆"};

// Control names compare without regard to case.
bool CaselessEqual(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return towlower(x) == towlower(y); });
}

bool IsNamed(const DuiLib::CControlUI* control, const wchar_t* name) {
  // A null control has no name and answers false. HandleEvent relies on this when the mouse leaves
  // for no control at all.
  return control != nullptr && CaselessEqual(control->GetName().GetData(), name);
}

// "btn" and a number: the styleable's buttons, not the VR ones.
bool IsStyleableButton(const DuiLib::CControlUI* control) {
  if (control == nullptr) return false;
  const std::wstring name = control->GetName().GetData();
  // At least one digit must follow the prefix: "btn2" and "BTN12" pass, "btn" is too short and
  // "btn_vr1" fails on the underscore.
  return name.size() > 3 && CaselessEqual(std::wstring_view(name).substr(0, 3), L"btn") &&
         name.find_first_not_of(L"0123456789", 3) == std::wstring::npos;
}

bool ShowsProvider(const std::wstring& provider) {
  for (const wchar_t* name : kShownProviders) {
    // A match anywhere in the text is enough, so a longer provider name that contains a listed one
    // is shown too, in full.
    if (provider.find(name) != std::wstring::npos) return true;
  }
  return false;
}

// The thumbnail as the placeholder shows it: its own shape, no larger than the
// card's picture box; the box itself when the file tells no size.
SIZE ThumbnailBox(const DuiLib::CControlUI& image, const std::wstring& file) {
  const SIZE box{image.GetWidth(), image.GetHeight()};
  const auto [width, height] = ReadPictureSize(file);
  if (width <= 0 || height <= 0) return box;
  // The fitted size can still come out as zero on one side, for instance for a very long, thin
  // picture; the whole box is used then, so that the placeholder keeps an area.
  const auto [fittedWidth, fittedHeight] = FitImageSize(SIZE{width, height}, box.cx, box.cy);
  return fittedWidth > 0 && fittedHeight > 0 ? SIZE{fittedWidth, fittedHeight} : box;
}

void Toast(int textId, const wchar_t* error) {
  // The error is appended directly to the localized text. It is made into a string first, so it
  // must not be null; both callers have tested that.
  ShowToast((DuiLib::CLanguage::GetText(textId).GetData() + std::wstring(error)).c_str(), false, kToastMs);
}

}  // namespace

int SlideInHeight(int step) {
  // Starts slowly and speeds up: step 1 gives 0, raised to 1, step 5 gives 8, step 9 gives 28, and
  // step 10 gives 35, cut to 30. A full slide in therefore takes ten ticks.
  const float c = static_cast<float>(step) / 10.0f;
  const int height = static_cast<int>(kSlideCurve * c * c);
  return std::min(std::max(height, 1), kToolbarHeight);
}

int SlideOutHeight(int step) {
  // Starts fast and slows down: step 1 gives 29, step 5 gives 9 and step 7 gives 4, where
  // SlideTick stops. The curve reaches 0 at step 10 and would rise again after it, so the slide
  // has to end before then.
  const float c = static_cast<float>(step) / 10.0f;
  return kSlideCurve - static_cast<int>(kSlideCurve * c * (2.0f - c));
}

void CResourceItemExUI::DoInit() {
  CThumbnailItemUI::DoInit();
  m_tip = FindCardControl(this, L"pro_tip");
  m_progress = FindCardControl<DuiLib::CProgressUI>(this, L"progress");
  m_empty = FindCardControl(this, L"empty");
  m_downloaded = FindCardControl(this, L"downloaded_icon");
  m_name = FindCardControl<DuiLib::CLabelUI>(this, L"name");
  m_chapter = FindCardControl(this, L"chapter_info");
  m_provider = FindCardControl<DuiLib::CLabelUI>(this, L"provider_name");
  m_toolbar = FindCardControl<DuiLib::CContainerUI>(this, L"toolbar");
  // SetToolbarEnabled and SetToolbarSlides only store their flags, so they must be called before
  // DoInit to decide this first visibility. A sliding toolbar starts hidden and waits for
  // SlideTick to show it.
  if (m_toolbar != nullptr) m_toolbar->SetVisible(m_toolbarEnabled && !m_toolbarSlides);
  if (IItemHandler* handler = GetHandler()) {
    const std::wstring title = handler->GetTitle();
    if (m_name != nullptr) {
      m_name->SetText(title.c_str());
      m_name->SetToolTip(title.c_str());
    }
    if (m_downloaded != nullptr) m_downloaded->SetVisible(IsCached());
    if (m_chapter != nullptr) {
      const std::wstring chapter = ParseChapterInfo(*handler);
      m_chapter->SetText(chapter.c_str());
      m_chapter->SetToolTip(chapter.c_str());
    }
    if (m_provider != nullptr) {
      m_provider->SetFont(kProviderFont);
      const std::wstring provider = ParseProvider(*handler);
      if (!provider.empty() && ShowsProvider(provider)) {
        m_provider->SetText(provider.c_str());
      } else {
        // Without a provider to show, the label gives up its width, leaving the room to its
        // neighbours in the row.
        m_provider->SetFixedWidth(0);
      }
    }
  }
  if (m_item != nullptr) m_item->OnSelected += DuiLib::MakeDelegate(this, &CResourceItemExUI::OnItemSelected);
  SendNotifiesTo(this, this);
}

bool CResourceItemExUI::IsCached() const {
  const IItemHandler* handler = GetHandler();
  CZVCloudFileManager* cache = CZVCloudFileManager::GetInstance();
  if (handler == nullptr || cache == nullptr) return false;
  // The mode decides how the cache is asked. The five listed modes are looked up by digest and
  // identifier, mode 8 never counts as cached, and all others are looked up by address, digest and
  // suffix. In that last case only the answer matters here; the path found is dropped.
  switch (handler->GetMode()) {
    case 3: case 4: case 5: case 7: case 9:
      return cache->IsResourceCached(handler->GetMd5(), handler->GetIdentifier());
    case 8:
      return false;
    default: {
      std::wstring local;
      return cache->GetLocalPathForResource(handler->GetUrl(), handler->GetMd5(), &local,
                                            handler->GetUrlSuffix());
    }
  }
}

bool CResourceItemExUI::OnItemSelected(void*) {
  if (m_toolbar == nullptr || m_item == nullptr) return true;
  const LONG top = m_toolbar->GetInset().top;
  // The selected state takes one pixel more at the left, right and bottom. The top inset is read
  // back first, so whatever the layout set there survives each change.
  m_toolbar->SetInset(m_item->IsSelected() ? RECT{3, top, 3, 4} : RECT{2, top, 2, 3});
  return true;
}

DuiLib::TNotifyUI CResourceItemExUI::MakeRequest(WPARAM code, POINT point) {
  DuiLib::TNotifyUI request;
  const std::wstring thumbnail = ThumbnailFile();
  // The request reuses the notification record: sType carries the thumbnail's file here, not an
  // event name, and wParam carries the action code.
  request.sType = thumbnail.c_str();
  request.pSender = this;
  request.ptMouse = point;
  request.wParam = code;
  if (m_image == nullptr) {
    request.lParam = -1;
  } else {
    const SIZE box = ThumbnailBox(*m_image, thumbnail);
    // Packs the width into the low 16 bits and the height into the next 16: a box of 160 by 120
    // becomes 160 + 120 * 65536 = 7864480. Without a picture control the value is -1 instead,
    // which a handler must test before unpacking.
    request.lParam = static_cast<LPARAM>((box.cx & 0xFFFF) | ((box.cy & 0xFFFF) << 16));
  }
  return request;
}

// A downloaded thumbnail is named by its full path; a skin picture lies in the
// window's skin folder, where the paint manager finds it too.
std::wstring CResourceItemExUI::ThumbnailFile() const {
  if (m_image == nullptr) return {};
  const std::wstring image = m_image->GetBkImage().GetData();
  std::error_code ignored;
  // The error code overload keeps an unreadable or malformed path from throwing; it then counts as
  // not existing and is treated as a skin picture.
  if (image.empty() || std::filesystem::exists(std::filesystem::path(image), ignored)) return image;
  std::wstring folder = DuiLib::CPaintManagerUI::GetResourcePath().GetData();
  if (GetManager() != nullptr) folder += GetManager()->GetSkinFolder().GetData();
  if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  return orva::win::NativePath(folder + image).wstring();
}

bool CResourceItemExUI::HandleNotify(DuiLib::TNotifyUI& notify) {
  CThumbnailItemUI::HandleNotify(notify);
  IItemHandler* handler = GetHandler();
  if (handler == nullptr) return true;
  if (notify.sType == L"click" && IsStyleableButton(notify.pSender)) {
    BecomeTrigger();
    // The button's tag becomes the action code. No drop point is given, so the request carries the
    // default of -1, -1.
    DuiLib::TNotifyUI request = MakeRequest(notify.pSender->GetTag());
    handler->OnButton(request);
  } else if (notify.sType == L"menuclick") {
    BecomeTrigger();
    handler->OnMenuCommand(notify);
  }
  return true;
}

bool CResourceItemExUI::HandleEvent(DuiLib::TEventUI& event) {
  // The "empty" controls receive the mouse in place of the list item, so their events are passed
  // on to m_item, as a copy that leaves the original unchanged for the steps below.
  const bool onEmpty = IsNamed(event.pSender, L"empty") || IsNamed(event.pSender, L"hori_empty");
  if (onEmpty && m_item != nullptr) {
    DuiLib::TEventUI copy = event;
    m_item->Event(copy);
  }
  IItemHandler* handler = GetHandler();
  if (event.Type == DuiLib::UIEVENT_KEYDOWN && handler != nullptr) {
    handler->SetTrigger(this);
    handler->OnKeyDown(event);
  }
  if (m_dragFlag && !ProgressShows()) OnDragEvent(event);
  if (event.Type == DuiLib::UIEVENT_RBUTTONUP && onEmpty && !ProgressShows() && GetHandler() != nullptr) {
    GetHandler()->SetTrigger(this);
    GetHandler()->ShowMenu(std::wstring());
  }
  if (m_toolbarSlides) {
    if (event.Type == DuiLib::UIEVENT_MOUSEENTER && IsNamed(event.pSender, L"empty")) StartSlideIn();
    if (event.Type == DuiLib::UIEVENT_MOUSELEAVE) {
      auto* to = reinterpret_cast<DuiLib::CControlUI*>(event.wParam);
      // Moving from "empty" onto a button, the progress bar or the icon also raises a leave event.
      // Those targets are excepted, otherwise the toolbar would slide away just as the pointer
      // reaches its buttons.
      if (!IsNamed(to, L"btn1") && !IsNamed(to, L"btn2") && !IsNamed(to, L"progress") && !IsNamed(to, L"icon")) {
        StartSlideOut();
      }
    }
  }
  return true;
}

void CResourceItemExUI::StartSlideIn() {
  if (!m_toolbarEnabled || GetManager() == nullptr) return;
  m_step = 0;
  // The opposite timer has to go first: both directions count with m_step and set the same height,
  // so with the two running the toolbar would jump between the curves.
  GetManager()->KillTimer(this, kSlideOutTimer);
  GetManager()->SetTimer(this, kSlideInTimer, kSlideTickMs);
}

void CResourceItemExUI::StartSlideOut() {
  if (!m_toolbarEnabled || GetManager() == nullptr) return;
  m_step = 0;
  GetManager()->KillTimer(this, kSlideInTimer);
  GetManager()->SetTimer(this, kSlideOutTimer, kSlideTickMs);
}

void CResourceItemExUI::DoEvent(DuiLib::TEventUI& event) {
  // The slide's own ticks end here and never reach the base; other timers do.
  if (event.Type == DuiLib::UIEVENT_TIMER && (event.wParam == kSlideInTimer || event.wParam == kSlideOutTimer)) {
    SlideTick(static_cast<UINT>(event.wParam));
    return;
  }
  CThumbnailItemUI::DoEvent(event);
}

void CResourceItemExUI::SlideTick(UINT timer) {
  if (m_toolbar == nullptr) return;
  if (timer == kSlideInTimer) {
    if (!m_toolbar->IsVisible()) {
      // A toolbar hidden since DoInit still has the height from its layout. Left at 30 or more, it
      // would fail the test below and appear at once instead of sliding.
      m_toolbar->SetFixedHeight(0);
      m_toolbar->SetVisible(true);
    }
    if (m_toolbar->GetFixedHeight() < kToolbarHeight) {
      m_step += 1;
      m_toolbar->SetFixedHeight(SlideInHeight(static_cast<int>(m_step)));
    }
    if (m_toolbar->GetFixedHeight() >= kToolbarHeight) GetManager()->KillTimer(this, kSlideInTimer);
    return;
  }
  if (m_toolbar->GetFixedHeight() > kSlideOutEnd) {
    m_step += 1;
    m_toolbar->SetFixedHeight(SlideOutHeight(static_cast<int>(m_step)));
  }
  // Tested after the new height is set, so the tick that brings it down to 4 also stops the timer
  // and hides the toolbar.
  if (m_toolbar->GetFixedHeight() <= kSlideOutEnd) {
    GetManager()->KillTimer(this, kSlideOutTimer);
    m_toolbar->SetVisible(false);
  }
}

void CResourceItemExUI::OnDragEvent(DuiLib::TEventUI& event) {
  switch (event.Type) {
    case DuiLib::UIEVENT_BUTTONDOWN:
      m_drag.OnButtonDown(event);
      break;
    case DuiLib::UIEVENT_MOUSEMOVE:
      m_drag.OnMouseMove(event, *this, m_name != nullptr ? m_name->GetHeight() : 0, ThumbnailFile());
      break;
    case DuiLib::UIEVENT_BUTTONUP:
      // An empty result means that the button's release ended no drag, and the handler hears
      // nothing.
      if (const std::optional<POINT> drop = m_drag.OnButtonUp(event)) OnDrop(drop->x, drop->y);
      break;
    default:
      break;
  }
}

void CResourceItemExUI::OnDrop(int x, int y) {
  if (GetHandler() == nullptr) return;
  GetHandler()->SetTrigger(this);
  DuiLib::TNotifyUI request = MakeRequest(0, {x, y});
  GetHandler()->InsertAt(request);
}

void CResourceItemExUI::OnThumbnailReady(const std::wstring& path) {
  CThumbnailItemUI::OnThumbnailReady(path);
  std::error_code ignored;
  const bool exists = !path.empty() && std::filesystem::is_regular_file(std::filesystem::path(path), ignored);
  // Only a photo card falls back to the placeholder and loses its toolbar when its file is
  // missing; cards with other handlers keep their picture. The null test must come before the
  // class name is read.
  if (exists || GetHandler() == nullptr || std::wstring_view(GetHandler()->GetClassName()) != L"CCloudPhotoHandler") {
    return;
  }
  if (m_image != nullptr) m_image->SetBkImage(kNoImagePlaceholder);
  if (m_toolbar != nullptr) m_toolbar->SetVisible(false);
}

void CResourceItemExUI::ShowProgress(bool show) {
  if (m_progress != nullptr) m_progress->SetVisible(show);
  if (m_tip != nullptr) m_tip->SetVisible(show);
  if (m_toolbar == nullptr) return;
  // The buttons are disabled one by one while a download shows, and enabled again when it ends.
  for (int index = 0; index < m_toolbar->GetCount(); ++index) m_toolbar->GetItemAt(index)->SetEnabled(!show);
}

void CResourceItemExUI::OnStart() { ShowProgress(true); }

void CResourceItemExUI::OnResult(const CDownloadResult& progress) {
  ShowProgress(true);
  if (m_progress != nullptr) {
    // The fraction is scaled to the bar's own maximum and cut to a whole number: 0.25 of a maximum
    // of 100 sets 25.
    m_progress->SetValue(static_cast<int>(m_progress->GetMaxValue() * ClampedFraction(progress.progress)));
  }
  if (m_downloaded != nullptr) m_downloaded->SetVisible(false);
  if (m_empty != nullptr) m_empty->SetToolTip(TransferTooltip(progress).c_str());
}

void CResourceItemExUI::EndProgress() {
  if (m_progress != nullptr) m_progress->SetValue(m_progress->GetMaxValue());
  ShowProgress(false);
  // Reset only once the bar is hidden, so the next download starts from an empty bar and no drop
  // to zero is seen.
  if (m_progress != nullptr) m_progress->SetValue(0);
  // ShowProgress is virtual; hiding the tip here as well holds whatever an override does.
  if (m_tip != nullptr) m_tip->SetVisible(false);
  if (m_empty != nullptr) m_empty->SetToolTip(L"");
}

void CResourceItemExUI::OnCompleted(const CDownloadResult& result) {
  // Code 0 alone brings the badge back, which OnResult hid during the transfer.
  if (m_downloaded != nullptr) m_downloaded->SetVisible(result.code == 0);
  EndProgress();
}

void CResourceItemExUI::OnStateChanged(const CDownloadResult& state) {
  // Ends the display like a completion but leaves the badge as it is.
  if (state.code == 3) EndProgress();
}

void CResourceItemExUI::OnDeleted(const wchar_t* error) {
  // A null error means success, here and in OnRenamed.
  if (error != nullptr) {
    Toast(kDeleteFailedText, error);
    return;
  }
  if (m_courseFlag) {
    IExplorerServices& explorer = ExplorerServicesSlot::Get();
    explorer.HideItemExplorer();
    explorer.ClearItemExplorer();
    explorer.SetItemExplorerCount(0);
  }
  // Must stay the last statement: no member may be touched after it, and a caller must not use the
  // card again either.
  if (auto* parent = dynamic_cast<DuiLib::CContainerUI*>(GetParent())) parent->Remove(this);  // deletes this
}

void CResourceItemExUI::OnRenamed(const wchar_t* error, const wchar_t* newName) {
  if (error != nullptr) {
    Toast(kRenameFailedText, error);
    return;
  }
  // A success without a new name leaves the shown title alone.
  if (newName != nullptr && m_name != nullptr) {
    m_name->SetText(newName);
    m_name->SetToolTip(newName);
  }
}
