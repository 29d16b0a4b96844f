// The transparent drawing panel over a slide show that scripts, phones and
// the show's pen tools share: the entry point by which the show's tool bar
// and the phone tools reach it. The classroom tools install the panel's
// manager at start-up; the default does nothing and shows no panel. UI thread.
#pragma once

#include <cstdint>

#include "app/services/service_slot.h"

class IExternPanels {
 public:
  virtual ~IExternPanels() = default;
  // Colours are in GDI order (0x00BBGGRR), as the tools give them.
  virtual int ShowPanel(uint32_t color, bool showToolStrip, bool rememberColor) = 0;
  virtual void ClosePanel() = 0;
  virtual int ClearPanel() = 0;
  virtual bool IsPanelShown() const = 0;
  virtual void SetPanelColor(uint32_t color) = 0;
  // The pager keeps the panel's strokes per slide as the show moves between them.
  virtual void SavePageShapes(int page) = 0;
  virtual void RestorePageShapes(int page) = 0;
};

namespace extern_panels {

struct SNoPanels : IExternPanels {
  int ShowPanel(uint32_t, bool, bool) override { return 0; }
  void ClosePanel() override {}
  int ClearPanel() override { return 0; }
  bool IsPanelShown() const override { return false; }
  void SetPanelColor(uint32_t) override {}
  void SavePageShapes(int) override {}
  void RestorePageShapes(int) override {}
};

}  // namespace extern_panels

using ExternPanelsSlot = TServiceSlot<IExternPanels, extern_panels::SNoPanels>;
