// A page of 100 school rows built the way the school pane builds them (the
// row skin parsed once, every further row from the parsed markup) against the
// same rows each parsed from the skin file, in one run. Prints both times and
// their ratio; the page is meant to take at most half the time.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/dui/container_ui.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/paint_manager_ui.h"

namespace {

constexpr int kRows = 100;
constexpr wchar_t kRowSkin[] = L"RightBar\\SchoolListItem.xml";

template <class Build>
double MillisecondsFor(Build build) {
  DuiLib::CContainerUI list;
  const auto start = std::chrono::steady_clock::now();
  build(list);
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main() {
  DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
  DuiLib::CPaintManagerUI manager;
  manager.SetSkinFolder(L"Skins");
  {
    // Reading the file once first, so neither side pays for a cold disk cache.
    DuiLib::CDialogBuilder warm;
    delete warm.Create(kRowSkin, nullptr, nullptr, &manager);
  }
  const double parsedOnce = MillisecondsFor([&](DuiLib::CContainerUI& list) {
    DuiLib::CDialogBuilder builder;
    list.Add(builder.Create(kRowSkin, nullptr, nullptr, &manager));
    for (int i = 1; i < kRows; ++i) list.Add(builder.Create(nullptr, &manager));
  });
  const double parsedEach = MillisecondsFor([&](DuiLib::CContainerUI& list) {
    for (int i = 0; i < kRows; ++i) {
      DuiLib::CDialogBuilder builder;
      list.Add(builder.Create(kRowSkin, nullptr, nullptr, &manager));
    }
  });
  std::printf("100 rows from the parsed markup: %.3f ms\n100 rows each parsed from the file: %.3f ms\nratio: %.3f\n",
              parsedOnce, parsedEach, parsedOnce / parsedEach);
  return 0;
}
