// The pen item's view: nine pen colours in a tile list. Choosing one starts
// the pen on the surface on top: the blackboard when it covers the show,
// else the external drawing panel over the show (with its tool strip unless
// the classroom plug-in wants a top-most pen). The chosen colour stays while
// the bar lives; selecting the pen item again re-applies it, or takes the
// fifth colour when none was chosen. UI thread only.
#pragma once

#include <array>
#include <cstdint>

#include "classroom/toolbar/instrument_view.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/tile_layout_ui.h"

class CPencelViewUI : public CInstrumentView, public DuiLib::INotifyUI {
 public:
  // In the order of the cells, as the tools give colours: what they call 0xRRGGBB is GDI order (0x00BBGGRR).
  static constexpr std::array<uint32_t, 9> kColors{0xFFFFFF, 0x1BEFF6, 0x26B3FC, 0xE51CF1, 0x3643F9,
                                                   0x0BCC35, 0xD61885, 0xE05E23, 0x010101};

  ~CPencelViewUI() override;
  const wchar_t* GetClass() const override { return L"PencelViewUI"; }
  void Init() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  int GetViewWidth() override;
  int GetViewHeight() override;
  void OnSelect() override;
  void OnPageScanned() override;

  int GetSelectedColorIndex() const;
  void SelectColor(int index);

 private:
  void BuildColorList();
  void OnColorClicked(DuiLib::COptionUI* option);

  DuiLib::CTileLayoutUI* m_pColors = nullptr;
  DuiLib::CDialogBuilder m_colorStyle;
};
