// The cost of one wrapper call against the same call made directly through the
// office API, on a presentation of 100 slides. Starts an office of its own (or
// attaches to ORVASHOW_OFFICE_PIPE); run it by hand, it is not a test.
#include <benchmark/benchmark.h>

#include <cstdio>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/drawing/XDrawPagesSupplier.hpp>
#include <com/sun/star/drawing/XDrawView.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>

#include "unowrap/uno_application.h"

namespace {

namespace css = com::sun::star;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

constexpr int kSlides = 100;
// Set by main before the benchmarks run; they use it without a null check.
UNO::IUNOUIDocument* g_document = nullptr;

// Returns a copy of the reference, so the caller holds its own count on the component.
Reference<css::lang::XComponent> Component() {
  return *static_cast<Reference<css::lang::XComponent>*>(g_document->GetReference());
}

void WrapperSlideCount(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(g_document->GetSlideCount());
  }
}

// The interface query stays outside the loop and is not timed; each iteration makes two calls,
// getDrawPages and getCount.
void DirectSlideCount(benchmark::State& state) {
  Reference<css::drawing::XDrawPagesSupplier> supplier(Component(), UNO_QUERY_THROW);
  for (auto _ : state) {
    benchmark::DoNotOptimize(supplier->getDrawPages()->getCount());
  }
}

// Release belongs to the timed work: each iteration gets a page and must give it back.
void WrapperCurrentSlide(benchmark::State& state) {
  for (auto _ : state) {
    UNO::IDrawPage* page = g_document->GetCurrentSlide();
    benchmark::DoNotOptimize(page->GetNumber());
    page->Release();
  }
}

// Only the controller's view is prepared ahead. The page is fetched and queried afresh in each
// iteration, and its reference released at the end of it, to match the wrapper's get and Release.
void DirectCurrentSlide(benchmark::State& state) {
  Reference<css::frame::XModel> model(Component(), UNO_QUERY_THROW);
  Reference<css::drawing::XDrawView> view(model->getCurrentController(), UNO_QUERY_THROW);
  for (auto _ : state) {
    Reference<css::beans::XPropertySet> page(view->getCurrentPage(), UNO_QUERY_THROW);
    sal_Int32 number = 0;
    page->getPropertyValue("Number") >>= number;
    benchmark::DoNotOptimize(number);
  }
}

BENCHMARK(WrapperSlideCount)->Unit(benchmark::kMicrosecond);
BENCHMARK(DirectSlideCount)->Unit(benchmark::kMicrosecond);
BENCHMARK(WrapperCurrentSlide)->Unit(benchmark::kMicrosecond);
BENCHMARK(DirectCurrentSlide)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  UNO::IUNOApplication* application = GetUNOApplication();
  if (!application->Initialize(true, nullptr)) {
    std::fputs("the office could not be started\n", stderr);
    return 1;
  }
  g_document = application->GetDocuments()->NewDocument(0);
  // Starts at 1 to count the slide a new document is taken to have: i runs from 1 to 99, so 99
  // insertions make 100 slides.
  for (int i = 1; g_document && i < kSlides; ++i) {
    if (UNO::IDrawPage* page = g_document->InsertSlide(-1)) {
      page->Release();
    }
  }
  // Both current-slide benchmarks read this one position, 100 / 2 = 50, set once outside the
  // timing.
  g_document->GoToSlide(kSlides / 2);
  benchmark::RunSpecifiedBenchmarks();
  application->Shutdown();
  return 0;
}
