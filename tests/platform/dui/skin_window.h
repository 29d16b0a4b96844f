// A toolkit window over the test skins that keeps every notice it gets, and
// a message pump that runs until a condition holds (or a generous deadline).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dui/window_impl_base.h"
#include "tests/platform/dui/ink.h"

namespace orva::test {

struct SeenNotice {
  std::wstring type;
  DuiLib::CControlUI* sender;
};

class CSkinWindow : public DuiLib::WindowImplBase {
 public:
  explicit CSkinWindow(std::wstring skin = L"main.xml") : m_skin(std::move(skin)) {}
  // Created off the screen's edge at (x, y), shown.
  HWND Open(int x = 20, int y = 20, HWND owner = nullptr);
  DuiLib::CControlUI* Find(const wchar_t* name) { return m_PaintManager.FindControl(name); }
  std::vector<SeenNotice> notices;
  std::function<DuiLib::CControlUI*(const wchar_t*)> createControl;

 protected:
  const wchar_t* GetWindowClassName() const override { return L"OrvaSkinTestWindow"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return m_skin; }
  void Notify(DuiLib::TNotifyUI& msg) override { notices.push_back({msg.sType.Str(), msg.pSender}); }
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override {
    return createControl ? createControl(name) : nullptr;
  }

 private:
  std::wstring m_skin;
};

// Serves messages until `done` holds; false when it never did within the deadline.
bool PumpUntil(const std::function<bool()>& done, int deadlineMs = 3000);
void PumpPending();
LPARAM PointAt(const RECT& rc);
void ClickAt(HWND window, const RECT& rc);
// The ARGB colour of a pixel of a picture file; 0 when it cannot be read.
DWORD PixelOf(const std::filesystem::path& picture, int x, int y);
// A 6x6 picture, blue with 2x2 red corners.
void WriteCornerPicture(const std::filesystem::path& file);

}  // namespace orva::test
