// What each slide of the show carries that the overlay cares about: a browser
// or Flash control (the pen colour view minds it) and a VR picture (the tool
// bar offers VR play). The host is asked once per slide, by control command
// 34 on the controller manager's queue; the answer comes back through the
// frame as a byte stream. UI thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class CByteStream;

class CPageActiveXScanner {
 public:
  virtual ~CPageActiveXScanner() = default;

  void Reset(int slideCount);
  int SlideCount() const { return m_slideCount; }
  int CurrentSlide() const { return m_currentSlide; }
  void SetCurrentSlide(int slide) { m_currentSlide = slide; }

  bool IsScanned(int slide) const;
  bool HasWebOrFlash(int slide) const;
  bool HasVR(int slide) const;
  std::wstring GetVRText(int slide) const;

  // Queues the scan of a slide of the show; false for a slide outside it or
  // without a controller manager.
  bool RequestScan(int slide);
  // Stores the host's answer: slide, count, then {type, text} entries.
  void OnPageResult(CByteStream& result);

 private:
  struct SSlideRecord {
    bool present = false;
    std::wstring text;
  };
  static const SSlideRecord* Find(const std::map<int32_t, SSlideRecord>& records, int slide);

  int32_t m_slideCount = 0;
  int32_t m_currentSlide = 1;
  std::map<int32_t, bool> m_scanned;
  std::map<int32_t, SSlideRecord> m_webOrFlash;
  std::map<int32_t, SSlideRecord> m_vr;
};
