// The image control on the shipped skins, with the event bus's frame on the
// test's thread and pictures written into the test's own folder. The manager
// is the process's one, so each test leaves it closed and not minimised.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "classroom/image/image_ctrl_dialog_manager.h"
#include "classroom/image/transform_image_label.h"
#include "core/thread/main_thread_queue.h"
#include "platform/dui/png_writer.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/solid_brush.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/support/event_bus_frame.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace orva::test {

// A picture of one colour, with a black square in its top-left quarter so its turn shows.
inline std::wstring WritePicture(const std::filesystem::path& file, int width, int height, uint32_t argb) {
  Gdiplus::Bitmap bitmap(width, height, Gdiplus::PixelFormat32bppARGB);
  {
    Gdiplus::Graphics graphics(&bitmap);
    Gdiplus::SolidBrush fill{Gdiplus::Color(argb)};
    graphics.FillRectangle(&fill, 0, 0, width, height);
    Gdiplus::SolidBrush mark{Gdiplus::Color(0xFF000000)};
    graphics.FillRectangle(&mark, 0, 0, width / 4, height / 4);
  }
  std::filesystem::create_directories(file.parent_path());
  EXPECT_TRUE(DuiLib::WritePng(bitmap, file.wstring().c_str()));
  return file.wstring();
}

class ImageControlFixture : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(UseShippedResources());
    util::detail::MainThreadFuncQueue::Instance();
    m_frame = std::make_unique<CEventBusFrame>();
    manager = CImageCtrlDialogManager::GetInstance();
  }
  void TearDown() override {
    manager->OnDialogCallback(L"", kImageDialogsRestore, nullptr);
    manager->CloseAll();
    PumpMessagesUntil([this] { return manager->RegisteredIds().empty(); });
    PumpWindowMessages();
    m_frame.reset();
    ProgramFolderTest::TearDown();
  }
  std::wstring Picture(const std::string& name, int width = 400, int height = 300, uint32_t argb = 0xFF2E9E6B) {
    return WritePicture(Root() / "pictures" / name, width, height, argb);
  }
  // Opens the picture and waits for its dialog.
  CImageControlDialogUI* Open(const std::wstring& path) {
    manager->OpenImage(path, -1, -1, -1, -1);
    const std::wstring id = ImageIdOfPath(path);
    EXPECT_TRUE(PumpMessagesUntil([&] { return manager->Find(id) != nullptr; }));
    PumpWindowMessages();
    return manager->Find(id);
  }
  // Runs what is posted so far: the commands and what they cause.
  static void Settle() {
    for (int i = 0; i < 3; ++i) PumpWindowMessages();
  }

  CImageCtrlDialogManager* manager = nullptr;

 private:
  std::unique_ptr<CEventBusFrame> m_frame;
};

}  // namespace orva::test
