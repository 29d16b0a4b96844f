// Local picture cards against the toolkit, in one run: making and first
// painting 100 cards of 4000 x 3000 photos whose thumbnails are cached,
// against 100 plain picture labels of the same size painting the same
// thumbnails; then the same 100 cards with no thumbnail made yet, until every
// card shows its own. Off-screen windows, one window per figure so that no
// figure profits from another's decoded pictures.
#include <stb/stb_image_write.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/text/program_paths.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/window_impl_base.h"
#include "platform/win/message_queue.h"
#include "resource/card/skin/local_media_items.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kCards = 100;
constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
constexpr int kCardHeight = 170;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Pump() {
  MSG msg{};
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

// One photo's bytes, and copies that differ after the picture's end, so each has a thumbnail of its own.
std::vector<std::wstring> MakePhotos(const fs::path& folder) {
  std::vector<uint8_t> pixels(static_cast<size_t>(kPhotoWidth) * kPhotoHeight * 3);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i / 3 % kPhotoWidth) ^ (i / 7));
  std::string jpeg;
  stbi_write_jpg_to_func(
      [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
      &jpeg, kPhotoWidth, kPhotoHeight, 3, pixels.data(), 85);
  fs::create_directories(folder);
  std::vector<std::wstring> photos;
  for (int i = 0; i < kCards; ++i) {
    const fs::path file = folder / ("photo_" + std::to_string(i) + ".jpg");
    std::ofstream(file, std::ios::binary) << jpeg << "card " << i;
    photos.push_back(FromFsPath(file));
  }
  return photos;
}

class CBenchWindow : public DuiLib::WindowImplBase {
 public:
  HWND Open() {
    return Create(nullptr, L"CardBench", DuiLib::UI_WNDSTYLE_DIALOG, 0, 0, 0, 400, kCards * kCardHeight);
  }
  DuiLib::CContainerUI* List() { return static_cast<DuiLib::CContainerUI*>(m_PaintManager.FindControl(L"list")); }
  DuiLib::CPaintManagerUI& Manager() { return m_PaintManager; }
  // As the explorers make cards: one builder, the skin read once.
  CLocalPhotoItemUI* AddCard(const std::wstring& path) {
    auto* card = dynamic_cast<CLocalPhotoItemUI*>(
        m_builder.IsLoaded() ? m_builder.Create(this, &m_PaintManager)
                             : m_builder.Create(L"RightBar\\Item\\LocalItem.xml", nullptr, this, &m_PaintManager));
    card->SetPath(path);
    card->SetCardName(FromFsPath(fs::path(path).filename()));
    card->SetGroup(L"local");
    List()->Add(card);
    return card;
  }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"OrvaCardBenchWindow"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override {
    return (L"<Window size=\"400," + std::to_wstring(kCards * kCardHeight) + L"\"><VerticalLayout name=\"list\"/></Window>")
        .c_str();
  }
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override {
    return std::wstring_view(name) == L"LocalItem" ? new CLocalPhotoItemUI : nullptr;
  }

 private:
  DuiLib::CDialogBuilder m_builder;
};

// Milliseconds to fill a fresh window with `fill` and paint it once, then until `done` holds.
double Timed(const std::function<void(CBenchWindow&)>& fill, const std::function<bool(CBenchWindow&)>& done) {
  CBenchWindow window;
  window.Open();
  Pump();
  const auto start = Clock::now();
  fill(window);
  window.Manager().Paint();
  while (!done(window)) {
    Pump();
    window.Manager().Paint();
  }
  const double elapsed = MillisecondsSince(start);
  DestroyWindow(window.GetHWND());
  Pump();
  return elapsed;
}

std::wstring ShownPicture(DuiLib::CPaintManagerUI& manager, DuiLib::CControlUI* card) {
  DuiLib::CControlUI* image = manager.FindSubControlByName(card, L"image");
  return image != nullptr ? image->GetBkImage().GetData() : std::wstring();
}

}  // namespace

int main() {
  const fs::path home = fs::temp_directory_path() / ("orva-card-bench-" + std::to_string(getpid()));
  fs::create_directories(home);
  setenv("ORVASHOW_HOME", home.c_str(), 1);
  DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RUN_DIR L"/");
  const std::vector<std::wstring> photos = MakePhotos(home / "photos");
  std::vector<std::wstring> thumbnails;
  for (const std::wstring& photo : photos) {
    thumbnails.push_back(LocalThumbnailPath(photo).value_or(L""));
    std::error_code ignored;
    fs::remove(ToFsPath(thumbnails.back()), ignored);  // an earlier run's, in the shared temporary folder
  }

  const auto allShowThumbnails = [&](CBenchWindow& window) {
    for (int i = 0; i < window.List()->GetCount(); ++i) {
      if (ShownPicture(window.Manager(), window.List()->GetItemAt(i)) != thumbnails[i]) return false;
    }
    return true;
  };
  const auto cards = [&](CBenchWindow& window) {
    for (const std::wstring& photo : photos) window.AddCard(photo);
  };
  const double uncached = Timed(cards, allShowThumbnails);
  const double cached = Timed(cards, allShowThumbnails);
  const double plain = Timed(
      [&](CBenchWindow& window) {
        for (const std::wstring& thumbnail : thumbnails) {
          auto* label = new DuiLib::CLabelUI;
          label->SetFixedHeight(kCardHeight);
          label->SetBkImage(thumbnail.c_str());
          window.List()->Add(label);
        }
      },
      [](CBenchWindow&) { return true; });

  std::printf("bench-resource-card-skin: %d local picture cards of %d x %d photos\n", kCards, kPhotoWidth, kPhotoHeight);
  std::printf("  cards, thumbnails cached, made and first painted: %8.1f ms\n", cached);
  std::printf("  plain pictures of the same thumbnails, painted:   %8.1f ms\n", plain);
  std::printf("  ratio (goal <= 1.5): %.2f\n", plain > 0 ? cached / plain : 0.0);
  std::printf("  cards, no thumbnail yet, until every one shows:   %8.1f ms\n", uncached);
  std::error_code ignored;
  fs::remove_all(home, ignored);
  return 0;
}
