// Tests against the office the whole run shares: each test attaches to it
// through the library (ORVASHOW_OFFICE_PIPE), works in a folder of its own, and
// closes what it opened. An office that dies during a test (the library tells at
// once) is started again and the test runs once more on it; a second death fails
// the test with the office's log. An office that stops answering is ended by a
// watchdog. Helpers reach the office objects behind the wrappers.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>

#include "unowrap/uno_application.h"
#include "unowrap/uno_helpers.h"

namespace orva::test {

namespace css = com::sun::star;

class OfficeTest : public ::testing::Test {
 protected:
  static void TearDownTestSuite();
  // Attaches on a test's first use of an office it has not attached to yet; a
  // shared office found ended is started again and the test runs against it.
  void SetUp() override;
  // Starts the office again when it died in the test, and runs the test once
  // more on it; fails the test when this was already its second run.
  void TearDown() override;

  UNO::IUNOApplication& Application() { return *GetUNOApplication(); }
  UNO::IUNODocuments& Documents() { return *Application().GetDocuments(); }
  const std::filesystem::path& Folder() const { return m_folder; }

  // Whether the shared office still answers a call across the connection.
  static bool OfficeAnswers();

  // A new presentation, listed by the collection, with one slide.
  UNO::IUNOUIDocument* NewPresentation();

  static css::uno::Reference<css::lang::XComponent> ComponentOf(UNO::IUNODocument* document);
  static css::uno::Reference<css::drawing::XDrawPage> PageOf(UNO::IDrawPage* page);
  static css::uno::Reference<css::drawing::XShape> ShapeOf(UNO::IShape* shape);
  // A new shape of any office type, made by the document's factory.
  static css::uno::Reference<css::drawing::XShape> MakeShape(UNO::IUNODocument* document, const char* service);

 private:
  void AttachToSharedOffice();

  std::filesystem::path m_folder;
};

// Owns a wrapper the caller must Release.
template <class T>
struct Released {
  explicit Released(T* wrapper) : pointer(wrapper) {}
  ~Released() {
    if (pointer) {
      pointer->Release();
    }
  }
  Released(const Released&) = delete;
  Released& operator=(const Released&) = delete;
  T* operator->() const { return pointer; }
  T* get() const { return pointer; }
  explicit operator bool() const { return pointer != nullptr; }
  T* pointer;
};

std::wstring Wide(const std::filesystem::path& path);
// A small real PNG picture of the given size.
void WritePng(const std::filesystem::path& path, int width, int height);
// Waits until the condition holds, at most a few seconds (office callbacks come on its threads).
bool Eventually(const std::function<bool()>& condition);

}  // namespace orva::test
