// The slide size as the program asks for it, through the controller manager's
// office controller (its lock, its document lookup, the wrapper library), side
// by side with the same office calls made directly, on a presentation of 100
// slides; and slide 1 of that deck exported as a PNG through the controller
// beside the office's own converter run as a fresh process for each export
// (a profile of its own, made on its first run). Starts an office of its own
// in a fresh program folder (or attaches to ORVASHOW_OFFICE_PIPE); run it by
// hand, it is not a test.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/drawing/XDrawView.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XComponent.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "ppt/office/office_controller_factory.h"
#include "ppt/office/office_state.h"
#include "ppt/office/ppt_red_erezad_controller.h"

namespace {

namespace css = com::sun::star;
namespace fs = std::filesystem;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

constexpr int kSlides = 100;
CPPTController* g_controller = nullptr;
UNO::IUNOUIDocument* g_document = nullptr;
fs::path g_home;
std::wstring g_deck;

void ManagerSlideSize(benchmark::State& state) {
  for (auto _ : state) {
    int width = 0, height = 0;
    benchmark::DoNotOptimize(g_controller->GetSlideSize(width, height));
    benchmark::DoNotOptimize(width + height);
  }
}

void DirectSlideSize(benchmark::State& state) {
  Reference<css::frame::XModel> model(*static_cast<Reference<css::lang::XComponent>*>(g_document->GetReference()),
                                      UNO_QUERY_THROW);
  for (auto _ : state) {
    Reference<css::drawing::XDrawView> view(model->getCurrentController(), UNO_QUERY_THROW);
    Reference<css::beans::XPropertySet> page(view->getCurrentPage(), UNO_QUERY_THROW);
    sal_Int32 width = 0, height = 0;
    page->getPropertyValue("Width") >>= width;
    page->getPropertyValue("Height") >>= height;
    benchmark::DoNotOptimize((width + 50) / 100 + (height + 50) / 100);
  }
}

void ManagerExportFirstSlide(benchmark::State& state) {
  const std::wstring out = (g_home / "controller-out").wstring();
  for (auto _ : state) {
    int count = 0;
    if (g_controller->ExportToImages(g_deck.c_str(), out.c_str(), L"png", nullptr, &count, 1, 1, 0, 0, 0) != 1) {
      state.SkipWithError("the controller did not export the slide");
      break;
    }
  }
}

std::string ConverterCommand() {
  return "soffice -env:UserInstallation=file://" + (g_home / "converter-profile").string() +
         " --headless --convert-to png --outdir '" + (g_home / "converter-out").string() + "' '" +
         fs::path(g_deck).string() + "' >/dev/null 2>&1";
}

void ConverterFirstSlide(benchmark::State& state) {
  const std::string command = ConverterCommand();
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the converter failed");
      break;
    }
  }
}

BENCHMARK(ManagerSlideSize)->Unit(benchmark::kMicrosecond);
BENCHMARK(DirectSlideSize)->Unit(benchmark::kMicrosecond);
BENCHMARK(ManagerExportFirstSlide)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ConverterFirstSlide)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const fs::path home = g_home = fs::temp_directory_path() / ("orva-bench-office-" + std::to_string(getpid()));
  fs::create_directories(home / "Deckedit");
  fs::copy_file(CORVENU_LIBRARY, home / "Deckedit" / "libCorvenu.so", fs::copy_options::overwrite_existing);
  setenv("ORVASHOW_HOME", home.c_str(), 1);
  CPPTControllerManager manager(1, std::make_shared<COfficeControllerFactory>());
  OfficeState().manager = &manager;
  g_controller = manager.GetPPTController();
  std::wstring title;
  if (g_controller == nullptr || !g_controller->New(title)) {
    std::fputs("the office could not be started\n", stderr);
    return 1;
  }
  {
    std::lock_guard<std::recursive_mutex> held(g_csPPTController);
    g_document = dynamic_cast<CPPTRedErezadController&>(*g_controller).GetDocument(0);
  }
  for (int i = 1; g_document && i < kSlides; ++i) {
    if (UNO::IDrawPage* page = g_document->InsertSlide(-1)) page->Release();
  }
  if (g_document == nullptr) return 1;
  g_deck = (home / "deck.odp").wstring();
  if (g_controller->SaveAs(g_deck.c_str(), false, 0) != 1) return 1;
  // The converter's first run makes its profile; it is not what is measured.
  if (std::system(ConverterCommand().c_str()) != 0) std::fputs("the converter did not run\n", stderr);
  g_document->GoToSlide(kSlides / 2);
  benchmark::RunSpecifiedBenchmarks();
  manager.StopThreads();
  g_controller->QuitApplication();
  fs::remove_all(home);
  return 0;
}
