// The world of the show tools' tests (pager, spotlight): the in-memory
// presentation host showing a deck whose slides each have their own
// background colour, the controller manager and the slide-image exporter
// working on it, the run folder's skins and English texts, and a frame window
// that does what the program's frame does with events, exported slides and
// the host's control results. Every image and text the tools ask for must be there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/stream/byte_stream.h"
#include "platform/dui/resource_misses.h"
#include "platform/pptcom/presentation_host.h"
#include "platform/win/window.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "remote/jobs/slide_image_exporter.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace orva::test {

class CInMemoryShowControllers : public IPPTControllerFactory {
 public:
  std::unique_ptr<CPPTController> CreateController(int) override { return std::make_unique<CPPTComController>(); }
};

// Slide n's background as a picture shows it (0x00RRGGBB): red rising and blue falling with n.
inline uint32_t SlideColour(int slide) { return uint32_t(slide * 20) << 16 | uint32_t(255 - slide * 20); }
// The same in the host's colour order (0x00BBGGRR).
inline int32_t HostColour(uint32_t rgb) { return int32_t((rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF)); }

class ShowHostTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(UseShippedResources());
    DuiLib::CResourceMisses::Clear();
    WNDCLASSEX windowClass{};
    windowClass.lpfnWndProc = &FrameProcedure;
    windowClass.lpszClassName = L"OrvaShowTestFrame";
    RegisterClassEx(&windowClass);
    m_frame = CreateWindowEx(0, L"OrvaShowTestFrame", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CEventBus::GetInstance()->SetMainWindow(m_frame);
    CSlideImageExporter::GetInstance()->SetMainWindow(m_frame);
    CEventBus::GetInstance()->Subscribe(event_id::kControlCommandFinished,
                                        MakeEventDelegate(this, &ShowHostTest::OnControlResult));
    g_hSlideShowWnd = nullptr;
    g_bPPTStartFailed = false;
    PowerPoint::CPresentationHost::Install();
    app = PowerPoint::CPresentationHost::Running()->Application();
    g_bPPTEmbedded = true;
    CPPTControllerManager::SetDefaultFactory(std::make_shared<CInMemoryShowControllers>());
    ASSERT_NE(CPPTControllerManager::GetInstance(), nullptr);
  }
  void TearDown() override {
    CPPTControllerManager::Shutdown();
    g_bPPTEmbedded = false;
    g_hSlideShowWnd = nullptr;
    PowerPoint::CPresentationHost::Uninstall();
    CEventBus::GetInstance()->Unsubscribe(event_id::kControlCommandFinished,
                                          MakeEventDelegate(this, &ShowHostTest::OnControlResult));
    CSlideImageExporter::GetInstance()->SetMainWindow(nullptr);
    CEventBus::GetInstance()->SetMainWindow(nullptr);
    DestroyWindow(m_frame);
    EXPECT_EQ(DuiLib::CResourceMisses::List(), std::vector<std::wstring>{}) << "every image and text the tools asked for";
    ProgramFolderTest::TearDown();
  }

  // A running show of `slides` coloured slides, at its first slide.
  PowerPoint::_Presentation Show(int slides) {
    PowerPoint::_Presentation presentation = app.GetPresentations().Add();
    for (int index = 1; index <= slides; ++index) {
      PowerPoint::_Slide slide = presentation.GetSlides().Add(index, PowerPoint::ppLayoutBlank);
      slide.PutFollowMasterBackground(msoFalse);
      slide.GetBackground().GetFill().GetForeColor().PutRGB(HostColour(SlideColour(index)));
    }
    m_show = presentation.GetSlideShowSettings().Run();
    g_hSlideShowWnd = m_show.GetHWND();
    return presentation;
  }
  int ShowPosition() { return m_show.GetView().GetCurrentShowPosition(); }

  // The next control result of that code, as the frame receives it (the code already read).
  std::unique_ptr<CByteStream> WaitForControlResult(int code) {
    std::unique_ptr<CByteStream> found;
    PumpMessagesUntil([&] {
      for (auto it = m_results.begin(); it != m_results.end(); ++it) {
        if ((*it)->code != code) continue;
        found = std::move((*it)->stream);
        m_results.erase(it);
        return true;
      }
      return false;
    });
    return found;
  }

  // A picture file to put on a slide: one the run folder ships.
  static std::wstring SomePicture() {
    return (RunFolder() / "Skins" / "ScreenTool" / "thumbnail" / "item_bk_default.png").wstring();
  }

  PowerPoint::_Application app;
  HWND m_frame = nullptr;

 private:
  struct SResult {
    int code;
    std::unique_ptr<CByteStream> stream;
  };
  static LRESULT FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kSentEventMessage || message == kPostedEventMessage) {
      return CEventBus::HandleFrameMessage(message, wParam, lParam);
    }
    if (message == kSlideImageResultMessage) {
      DeliverSlideImageResult(wParam, lParam);
      return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
  }
  bool OnControlResult(SEventRecord* record) {
    auto stream = std::unique_ptr<CByteStream>(reinterpret_cast<CByteStream*>(record->first));
    if (!stream) return true;
    const int code = stream->ReadInt();
    m_results.push_back(std::make_unique<SResult>(SResult{code, std::move(stream)}));
    return true;
  }
  PowerPoint::SlideShowWindow m_show;
  std::vector<std::unique_ptr<SResult>> m_results;
};

}  // namespace orva::test
