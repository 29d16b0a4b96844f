// A fresh in-memory presentation host and an application controller attached
// to it for every test, with the controller's process-wide state reset, and
// the screen that screen-fitted picture copies are made for fixed.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/ppt/picture_files.h"
#include "tests/support/program_folder.h"
#include "tests/ppt/shared_host_state.h"

namespace orva::test {

class HostControllerTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetSharedHostState();
    UseScreen1920x1080();
    PowerPoint::CPresentationHost::Install();
    host = PowerPoint::CPresentationHost::Running();
    controller = std::make_unique<CPPTComController>();
    app = host->Application();
  }
  void TearDown() override {
    controller.reset();
    PowerPoint::CPresentationHost::Uninstall();
    CPPTComController::SetEventSink(nullptr);
    ProgramFolderTest::TearDown();
  }

  // A new active presentation of blank slides on a page of the given size.
  PowerPoint::_Presentation Presentation(int slides, float width = 960, float height = 540) {
    PowerPoint::_Presentation presentation = app.GetPresentations().Add();
    presentation.GetPageSetup().PutSlideWidth(width);
    presentation.GetPageSetup().PutSlideHeight(height);
    for (int i = 1; i <= slides; ++i) presentation.GetSlides().Add(i, PowerPoint::ppLayoutBlank);
    return presentation;
  }
  PowerPoint::_Slide SlideAt(int index) {
    return app.GetActivePresentation().GetSlides().Item(VARIANT::I4(index));
  }
  static PowerPoint::Shape LastShape(PowerPoint::_Slide slide) {
    PowerPoint::Shapes shapes = slide.GetShapes();
    return shapes.Item(VARIANT::I4(shapes.GetCount()));
  }
  static void ExpectBox(PowerPoint::Shape shape, float left, float top, float width, float height) {
    EXPECT_NEAR(shape.GetLeft(), left, 0.01);
    EXPECT_NEAR(shape.GetTop(), top, 0.01);
    EXPECT_NEAR(shape.GetWidth(), width, 0.01);
    EXPECT_NEAR(shape.GetHeight(), height, 0.01);
  }

  std::shared_ptr<PowerPoint::CPresentationHost> host;
  std::unique_ptr<CPPTComController> controller;
  PowerPoint::_Application app;
};

}  // namespace orva::test
