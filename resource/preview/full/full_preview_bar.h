// The bottom bar of the full preview skin that the course and image twins
// share: the strip's open row and its folded one, the page total, and the
// insert button with the progress of the transfer behind it. Its controls
// belong to the twin's content: found once per content and dropped when the
// content goes, after which every call does nothing. UI thread only.
#pragma once

#include <functional>

namespace DuiLib {
class CControlUI;
class CLabelUI;
class CProgressUI;
}  // namespace DuiLib

class CFullPreviewBar {
 public:
  using TFind = std::function<DuiLib::CControlUI*(const wchar_t*)>;

  void Attach(const TFind& find);
  void Detach();

  DuiLib::CControlUI* Insert() const { return m_insert; }
  void ShowTotal(int count);
  // The open row, or the folded one.
  void ShowStrip(bool open);
  bool StripOpen() const;
  // The bar and its layer, at fraction of the whole.
  void ShowProgress(double fraction);
  // The bar alone hidden; the layer stays as it is.
  void HideProgress();
  // The bar hidden and back at nothing, and its layer hidden.
  void EndProgress();

 private:
  DuiLib::CControlUI* m_insert = nullptr;
  DuiLib::CProgressUI* m_progress = nullptr;
  DuiLib::CControlUI* m_progressLayer = nullptr;
  DuiLib::CControlUI* m_stripOpen = nullptr;
  DuiLib::CControlUI* m_stripFolded = nullptr;
  DuiLib::CLabelUI* m_total = nullptr;
};
