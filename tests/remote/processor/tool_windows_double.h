// The classroom tool windows as a test sees them: a real window of the test
// thread standing in for the show's tool bar, which records every message
// posted to it (taking the byte streams and points it is given, as the real
// bar does), and recording doubles of the spotlight, the laser window and the
// picture dialogs that note each call with the thread it came on.
#pragma once

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/stream/byte_stream.h"
#include "core/text/string_convert.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "remote/processor/tools/phone_tool_windows.h"
#include "tests/support/procedure_window.h"
#include "tests/support/window_pump.h"

namespace orva::test {

struct SToolBarPost {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::vector<uint8_t> stream;  // a posted byte stream's bytes
  POINT point{};                // a posted point
};

inline std::vector<SToolBarPost>& ToolBarPosts() {
  static std::vector<SToolBarPost> posts;
  return posts;
}

inline bool PostsStream(UINT message) {
  return message == 1635 || message == 1636 || message == 4076 || message == 4079;
}

inline LRESULT ToolBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message < 1625 || message > 4081) return DefWindowProc(window, message, wParam, lParam);
  SToolBarPost post{message, wParam, lParam, {}, {}};
  if (PostsStream(message)) {
    std::unique_ptr<CByteStream> stream(reinterpret_cast<CByteStream*>(wParam));
    post.stream.assign(stream->data, stream->data + stream->size);
  } else if (message == 4027) {
    std::unique_ptr<POINT> point(reinterpret_cast<POINT*>(lParam));
    post.point = *point;
  }
  ToolBarPosts().push_back(std::move(post));
  return 0;
}

class CRecordingToolWindows : public IPhoneToolWindows {
 public:
  CRecordingToolWindows() : m_bar(L"OrvaTestToolBar", ToolBarProcedure) { ToolBarPosts().clear(); }

  bool hasToolBar = true;
  bool panelShown = false;
  bool boardShown = false;
  bool penViewShown = true;
  bool capturePenOpen = false;
  int capturePenMode = 0;
  bool circle = true;
  POINT centre{};
  std::vector<std::string> calls;
  std::vector<std::thread::id> callThreads;

  HWND ToolBar() override { return hasToolBar ? m_bar.Window() : nullptr; }
  bool IsExternPanelShown() override { return panelShown; }
  bool IsBlackBoardShown() override { return boardShown; }
  bool IsPenViewShown() override { return penViewShown; }
  bool IsCapturePenOpen() override { return capturePenOpen; }
  int CapturePenMode() override { return capturePenMode; }
  void MarkSpotlightChangedByPhone(bool changed) override { Add("Changed", changed); }
  void ShowSpotlight(bool show) override { Add("ShowSpotlight", show); }
  void ToggleShape(int shape) override { Add("ToggleShape", shape); }
  bool IsSpotlightCircle() override { return circle; }
  void SetCircleRadius(int radius) override { Add("SetCircleRadius", radius); }
  void SetRectSize(int halfWidth, int halfHeight) override { Add("SetRectSize", halfWidth, halfHeight); }
  POINT LightCentre() override { return centre; }
  void MoveLight(int dx, int dy) override { Add("MoveLight", dx, dy); }
  void ToggleLight(bool on) override { Add("ToggleLight", on); }
  void MoveLaserTo(int x, int y) override { Add("MoveLaserTo", x, y); }
  void HideLaser() override { Add("HideLaser"); }

  // The tool bar's messages so far, once the UI thread's queue has run.
  std::vector<SToolBarPost> Posts() {
    PumpWindowMessages();
    return ToolBarPosts();
  }
  // The calls, without the changed-by-phone marks around each.
  std::vector<std::string> Calls() {
    PumpWindowMessages();
    std::vector<std::string> plain;
    for (const auto& call : calls) {
      if (call.rfind("Changed", 0) != 0) plain.push_back(call);
    }
    return plain;
  }

 private:
  template <typename... Values>
  void Add(const std::string& name, Values... values) {
    std::string call = name + "(";
    std::string separator;
    ((call += separator + std::to_string(values), separator = ","), ...);
    calls.push_back(call + ")");
    callThreads.push_back(std::this_thread::get_id());
  }

  CProcedureWindow m_bar;
};

class CRecordingImageControl : public IPhoneImageControl {
 public:
  std::vector<std::string> calls;

  void OpenImage(const std::wstring& path, float left, float top, float width, float height) override {
    Add("OpenImage(" + Name(path) + "," + Values({left, top, width, height}) + ")");
  }
  void CloseAll() override { Add("CloseAll"); }
  void SetMode(int socket) override { Add("SetMode(" + std::to_string(socket) + ")"); }
  void SetParentWindow(HWND parent) override { Add(parent != nullptr ? "Parent(show)" : "Parent(none)"); }
  void SetBatchOpen(bool open) override { Add("BatchOpen(" + std::to_string(open) + ")"); }
  void SetPhoneChange(bool changed) override { Add("PhoneChange(" + std::to_string(changed) + ")"); }
  void PostImageCommand(int command, const std::wstring& id, const std::vector<float>& values) override {
    Add("Image" + std::to_string(command) + "(" + WideToUtf8(id) + Tail(values) + ")");
  }
  void PostBrushCommand(int command, const std::wstring& id, const std::vector<float>& points) override {
    Add("Brush" + std::to_string(command) + "(" + WideToUtf8(id) + Tail(points) + ")");
  }
  void PostBrushMode(const std::wstring& id, const std::vector<uint8_t>& data) override {
    Add("Brush305(" + WideToUtf8(id) + "," + std::to_string(data.size()) + " bytes)");
  }
  void InsertPictures(const std::vector<SPhonePicture>& pictures, int slide) override {
    for (const auto& picture : pictures) Add("Insert(" + Name(picture.path) + "@" + std::to_string(slide) + ")");
  }

  std::vector<std::string> Calls() {
    PumpWindowMessages();
    return calls;
  }

 private:
  void Add(std::string call) { calls.push_back(std::move(call)); }
  static std::string Name(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"/\\");
    return WideToUtf8(slash == std::wstring::npos ? path : path.substr(slash + 1));
  }
  static std::string Values(std::initializer_list<float> values) { return Tail(values).substr(1); }
  static std::string Tail(const std::vector<float>& values) {
    std::string text;
    for (float value : values) {
      char number[32];
      std::snprintf(number, sizeof number, ",%g", double(value));
      text += number;
    }
    return text;
  }
};

}  // namespace orva::test
