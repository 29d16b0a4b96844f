// Slide pictures of a 30-slide presentation at 1280 x 720: through the
// controller's export (host calls, scene taking, drawing, encoding) against the
// slide renderer drawing and encoding the same slides directly, in one run.
// The ratio of the two is the controller's overhead.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "platform/pptcom/slide_renderer.h"
#include "ppt/com/ppt_com_controller.h"

namespace {

using namespace PowerPoint;

// Both benchmarks handle this many slides an iteration, so their times compare one to one.
constexpr int kSlides = 30;

// The process id in the path keeps runs apart. An existing folder is accepted, so a benchmark
// function the library calls several times gets the same one back.
std::filesystem::path Folder(const char* name) {
  auto folder = std::filesystem::temp_directory_path() / ("orva-export-bench-" + std::to_string(getpid())) / name;
  std::filesystem::create_directories(folder);
  return folder;
}

// SceneLike must describe the same slide: a shape, size or colour changed here has to change there
// too, or the two times stop measuring the same drawing. The index varies the text and the
// background, from 0x102031 on slide 1 to 0x10204E on slide 30.
void Fill(_Slide slide, int index) {
  slide.PutFollowMasterBackground(msoFalse);
  slide.GetBackground().GetFill().GetForeColor().PutRGB(0x102030 + index);
  slide.GetShapes().AddShape(msoShapeRectangle, 60, 60, 300, 200).GetFill().GetForeColor().PutRGB(0x0000FF);
  Shape text = slide.GetShapes().AddTextbox(1, 60, 340, 840, 160);
  text.GetTextFrame().GetTextRange().PutText(L"Slide " + std::to_wstring(index));
  text.GetTextFrame().GetTextRange().GetFont().PutSize(48);
}

SSlideScene SceneLike(int index) {
  SSlideScene scene;
  // 960 x 540 goes to 1280 x 720 at 4/3 both ways, so the proportions stay.
  scene.width = 960;
  scene.height = 540;
  scene.backgroundRgb = 0x102030 + index;
  SSceneItem rectangle;
  rectangle.left = rectangle.top = 60;
  rectangle.width = 300;
  rectangle.height = 200;
  rectangle.filled = true;
  rectangle.fillRgb = 0x0000FF;
  SSceneItem text;
  text.left = 60;
  text.top = 340;
  text.width = 840;
  text.height = 160;
  text.text = L"Slide " + std::to_wstring(index);
  text.fontSize = 48;
  scene.items = {rectangle, text};
  return scene;
}

void BM_ExportThroughTheController(benchmark::State& state) {
  // The host registers itself when installed: in the run's own registry, never the user's.
  setenv("ORVASHOW_REGISTRY", Folder("registry").c_str(), 1);
  CPresentationHost::Install();
  {
    // The inner block ends the controller and the presentation before the host is uninstalled.
    // Filling the slides stays ahead of the loop and is not timed.
    CPPTComController controller;
    _Presentation presentation = CPresentationHost::Running()->Application().GetPresentations().Add();
    for (int index = 1; index <= kSlides; ++index) Fill(presentation.GetSlides().Add(index, ppLayoutBlank), index);
    const std::wstring folder = Folder("controller").wstring();
    for (auto _ : state) {
      if (controller.ExportToImages(folder.c_str(), L"png", -1, -1, 1280, 720, nullptr) != 1) {
        state.SkipWithError("the export failed");
      }
    }
  }
  CPresentationHost::Uninstall();
  // An iteration counts as 30 items, so the rate reads as slides per second.
  state.SetItemsProcessed(state.iterations() * kSlides);
}
BENCHMARK(BM_ExportThroughTheController)->Unit(benchmark::kMillisecond);

void BM_RendererDirectly(benchmark::State& state) {
  const std::filesystem::path folder = Folder("renderer");
  for (auto _ : state) {
    for (int index = 1; index <= kSlides; ++index) {
      // Building the scene is part of the time measured here. Later iterations write to the same
      // 30 paths.
      const std::wstring path = (folder / ("Slide_" + std::to_string(index) + ".png")).wstring();
      if (!CSlideRenderer::Render(SceneLike(index), path, 1280, 720, false)) state.SkipWithError("drawing failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * kSlides);
}
BENCHMARK(BM_RendererDirectly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
