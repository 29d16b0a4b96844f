// One timer pass of the animation engine over 100 sliding panels, against
// moving the same panels with SetPos and Invalidate directly, in one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/animation/action_manager.h"
#include "core/animation/curve_obj.h"
#include "core/animation/pos_change_animation.h"
#include "core/system/tick_source.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/window.h"

namespace {

constexpr int kPanels = 100;

struct SPanels {
  SPanels() {
    WNDCLASSEX windowClass{};
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = L"OrvaAnimationBench";
    RegisterClassEx(&windowClass);
    window = CreateWindowEx(0, L"OrvaAnimationBench", L"", 0, 0, 0, 1200, 800, nullptr, nullptr, nullptr, nullptr);
    manager.Init(window);
    auto* root = new DuiLib::CContainerUI;
    manager.AttachDialog(root);
    for (int i = 0; i < kPanels; ++i) {
      auto* panel = new DuiLib::CControlUI;
      panel->SetName(L"panel");
      panel->SetFloat(true);
      root->Add(panel);
      panels.push_back(panel);
    }
  }
  ~SPanels() { DestroyWindow(window); }

  HWND window;
  DuiLib::CPaintManagerUI manager;
  std::vector<DuiLib::CControlUI*> panels;
};

void AnimationTimerPass(benchmark::State& state) {
  SPanels panels;
  DWORD tick = 1000;
  orva::CScopedTickSource ticks([&] { return tick; });
  for (DuiLib::CControlUI* panel : panels.panels) {
    auto* slide = new PosChangeAnimation;
    slide->SetParams(0, 0, 100, 50, 430, 0, 530, 50);
    slide->SetControlName(L"panel");
    slide->Interval().interval = 10;
    slide->Interval().total = 1 << 30;  // never ends while measured
    ActionManager::GetInstance()->StartAnimation(panel, slide);
  }
  for (auto _ : state) {
    tick += 10;
    AnimationTimerProc(panels.window, 0, 0, tick);
  }
  ActionManager::GetInstance()->ClearAll();
}

void DirectSetPos(benchmark::State& state) {
  SPanels panels;
  LONG step = 0;
  for (auto _ : state) {
    ++step;
    for (DuiLib::CControlUI* panel : panels.panels) {
      const LONG left = static_cast<LONG>(430.0f * (step % 1000) / 1000.0f);
      panel->SetPos(RECT{left, 0, left + 100, 50});
      panel->Invalidate();
    }
  }
}

// The same moves along the same linear curve by hand: what is left over
// against the timer pass is the engine's own stepping and dispatch.
void DirectSetPosAlongTheCurve(benchmark::State& state) {
  SPanels panels;
  std::unique_ptr<CurveObj> curve(CurveObj::CreateLinear());
  const RECT start{0, 0, 100, 50};
  const RECT end{430, 0, 530, 50};
  uint32_t step = 0;
  for (auto _ : state) {
    ++step;
    for (DuiLib::CControlUI* panel : panels.panels) {
      panel->SetPos(InterpolateRect(curve.get(), step, 1 << 30, start, end));
      panel->Invalidate();
    }
  }
}

BENCHMARK(AnimationTimerPass);
BENCHMARK(DirectSetPos);
BENCHMARK(DirectSetPosAlongTheCurve);

}  // namespace

BENCHMARK_MAIN();
