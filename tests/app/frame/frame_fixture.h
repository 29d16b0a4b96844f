// The main frame made as start-up makes it, through the document template,
// with every later service recording and the controller manager driving
// recording controllers; the final close's process end is caught.
#pragma once

#include <memory>
#include <optional>

#include "app/frame/main_frame.h"
#include "app/frame/pavlet_doc.h"
#include "app/frame/pavlet_view.h"
#include "app/shell/pavlet_app.h"
#include "app/skin/skin_image_cache.h"
#include "platform/mfc/doc_template.h"
#include "platform/win/display.h"
#include "tests/ppt/recording_controller.h"
#include "tests/support/program_folder.h"
#include "tests/support/recording_frame_services.h"
#include "tests/support/window_pump.h"

namespace orva::test {

class FrameTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    SkinImageCache::DestroyInstance();
    SkinImageCache::GetInstance()->SetFolder(std::wstring(L"" ORVA_SKINS_DIR) + L"Title\\");
    CPPTControllerManager::SetDefaultFactory(factory);
    services = std::make_unique<CRecordingFrameServices>();
    app = std::make_unique<CPavletApp>();
  }
  void TearDown() override {
    if (::IsWindow(frameWindow)) ::DestroyWindow(frameWindow);
    app.reset();
    services.reset();
    ProgramFolderTest::TearDown();
  }
  // Null when the frame could not be made.
  CMainFrame* MakeFrame(const CRuntimeClass* frameClass = RUNTIME_CLASS(CMainFrame)) {
    app->AddDocTemplate(new CSingleDocTemplate(128, RUNTIME_CLASS(CPavletDoc), frameClass, RUNTIME_CLASS(CPavletView)));
    if (app->OpenDocumentFile(nullptr) == nullptr) return nullptr;
    auto* frame = dynamic_cast<CMainFrame*>(app->m_pMainWnd);
    if (frame) {
      frame->SetProcessEnd([this](int code) { exitCode = code; });
      frameWindow = frame->GetSafeHwnd();
    }
    return frame;
  }

  std::shared_ptr<CRecordingFactory> factory = std::make_shared<CRecordingFactory>();
  std::unique_ptr<CRecordingFrameServices> services;
  std::unique_ptr<CPavletApp> app;
  std::optional<int> exitCode;
  HWND frameWindow = nullptr;
};

}  // namespace orva::test
