// Receivers of the formatting commands' states, for a tool bar outside the office.
// The office reports on its own connection threads; a receiver that updates a
// user interface hands the values to its own thread.
#pragma once

#include <cstdint>

namespace UNO {

class IParagraphStateSink {
 public:
  virtual void OnParagraphState(int index, bool state) = 0;
  virtual void OnTextDirection(bool leftToRight, bool state) = 0;
  virtual void OnLineSpacing(int16_t mode, int16_t height) = 0;
  virtual void OnUpperLowerMargin(int32_t upper, int32_t lower) = 0;

 protected:
  ~IParagraphStateSink() = default;
};

class IEditStateSink {
 public:
  virtual void OnCutAvailable(bool available) = 0;
  virtual void OnCopyAvailable(bool available) = 0;
  virtual void OnPasteAvailable(bool available) = 0;
  virtual void OnPaintbrushState(bool state) = 0;

 protected:
  ~IEditStateSink() = default;
};

class ICharacterStateSink {
 public:
  virtual void OnFontName(const wchar_t* name) = 0;
  virtual void OnFontHeight(float height) = 0;
  virtual void OnBold(bool state) = 0;
  virtual void OnItalic(bool state) = 0;
  virtual void OnUnderline(bool state) = 0;
  virtual void OnStrikeout(bool state) = 0;
  virtual void OnShadowed(bool state) = 0;
  virtual void OnColor(int32_t color) = 0;
  virtual void OnBackColor(int32_t color) = 0;
  virtual void OnSuperScript(bool state) = 0;
  virtual void OnSubScript(bool state) = 0;
  virtual void OnSpacing(int32_t kind, float points) = 0;

 protected:
  ~ICharacterStateSink() = default;
};

class IFormatStateReceiver {
 public:
  virtual IParagraphStateSink* GetParagraphStateSink() = 0;
  virtual IEditStateSink* GetEditStateSink() = 0;
  virtual ICharacterStateSink* GetCharacterStateSink() = 0;

 protected:
  ~IFormatStateReceiver() = default;
};

}  // namespace UNO
