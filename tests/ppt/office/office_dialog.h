// A mapped X window made transient for an office window, standing in for a
// modal office dialog over it; gone with the object. Kept apart from the tests
// because the X headers' macros clash with the presentation host's names.
#pragma once

struct _XDisplay;

class COfficeDialogStandIn {
 public:
  explicit COfficeDialogStandIn(unsigned long owner);
  ~COfficeDialogStandIn();
  COfficeDialogStandIn(const COfficeDialogStandIn&) = delete;
  COfficeDialogStandIn& operator=(const COfficeDialogStandIn&) = delete;
  bool Shown() const { return m_window != 0; }

 private:
  _XDisplay* m_display = nullptr;
  unsigned long m_window = 0;
};
