// The rest of the program as presentation control sees it, recording each
// call in one list ("Toast(text,front,ms)", "Usage(1124)", ...), from any thread.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "core/text/string_convert.h"
#include "ppt/controller/ppt_neighbours.h"

namespace orva::test {

class CRecordingNeighbours : public IPPTNeighbours {
 public:
  void ShowToast(const std::wstring& text, bool front, int displayMs) override {
    Add("Toast(" + WideToUtf8(text) + "," + (front ? "front" : "back") + "," + std::to_string(displayMs) + ")");
  }
  void EnableToast(bool enable) override { Add(enable ? "ToastsOn" : "ToastsOff"); }
  void ReportUsage(int code) override { Add("Usage(" + std::to_string(code) + ")"); }
  bool IsMainFramePopupActive() override { return popupActive; }
  void HideSplash() override { Add("HideSplash"); }
  void RepairHostRegistration() override { Add("RepairRegistration"); }
  void SyncSlideThumbnails(bool force) override { Add(force ? "SyncThumbnails(force)" : "SyncThumbnails"); }
  void OpenImage(HWND, const std::wstring& path, float left, float top, float width, float aspect) override {
    char values[96];
    std::snprintf(values, sizeof(values), ",%.4f,%.4f,%.4f,%.4f)", left, top, width, aspect);
    Add("OpenImage(" + WideToUtf8(path) + values);
  }
  bool ReadQuestionMetadata(const std::wstring& path, std::wstring& identifier, std::wstring& type) override {
    Add("ReadMetadata(" + WideToUtf8(path) + ")");
    identifier = L"q-identifier";
    type = L"choice";
    return true;
  }
  void SyncLocalQuestions(const std::wstring& folder) override { Add("SyncQuestions(" + WideToUtf8(folder) + ")"); }
  std::pair<int, std::wstring> CoursePlayerState() override { return {50006, L"course"}; }
  void HideLaserPointer() override { Add("HideLaserPointer"); }
  void WakeLuaWaiter(const std::wstring& name) override { Add("Wake(" + WideToUtf8(name) + ")"); }

  std::vector<std::string> Calls() {
    std::lock_guard<std::mutex> held(m_lock);
    return m_calls;
  }
  void Clear() {
    std::lock_guard<std::mutex> held(m_lock);
    m_calls.clear();
  }
  bool popupActive = true;

 private:
  void Add(std::string call) {
    std::lock_guard<std::mutex> held(m_lock);
    m_calls.push_back(std::move(call));
  }
  std::mutex m_lock;
  std::vector<std::string> m_calls;
};

// The same with the cloud cache folder packs and unpacks work in.
class CCacheNeighbours : public CRecordingNeighbours {
 public:
  std::wstring CloudCacheDirectory() override { return cloud; }
  std::wstring cloud;
};

}  // namespace orva::test
