// A styleable is the per-kind look of a card: its toolbar buttons (texts and
// the codes a press hands to the handler), the placeholder behind the
// thumbnail, the kind's name and colour and the thumbnail height. Styleables
// have no state: one process-wide instance per kind, made at start-up and
// shared by every card; callers keep pointers and never delete them.
//
// Texts are ids of the language tables, looked up when asked, so a card shows
// the language that is current when it is built.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class IResourceStyleable {
 public:
  virtual ~IResourceStyleable() = default;
  virtual int GetButtonCount() const = 0;
  // 0 for an index without a button.
  virtual int GetButtonTag(int index) const = 0;
  // No text for an index without a button.
  virtual std::optional<std::wstring> GetButtonText(int index) const = 0;
  virtual std::wstring GetBackgroundImage() const = 0;
  virtual std::wstring GetTypeName() const = 0;
  virtual std::wstring GetTitleImage() const = 0;
  virtual int GetImageHeight() const = 0;
  virtual uint32_t GetTitleColor() const = 0;
};

enum class EStyleable {
  kCourse,
  kBankCourse,
  kZvp,
  kZvpX,
  kPPTTemplate,
  kEBookResource,
  kVexaVR,
  kCRResource,
  kNewWord,
  kNewWordEntry,
  kExperimentObjectEntry,
  k3DResource,
  kPhoto,
  kSubjectTool,
  kVideo,
  kFlash,
  kVolume,
  kQuestion,
  kPPTBackground,
  kVRResource,
};
inline constexpr int kStyleableCount = 20;

// One row of the table of looks.
struct SStyleableLook {
  EStyleable kind;
  const wchar_t* className;
  std::vector<std::pair<int, int>> buttons;  // code and text id of each button
  const wchar_t* backgroundImage;
  int typeNameId;  // 0: no name
  const wchar_t* titleImage;
  int imageHeight;
  uint32_t titleColor;
  bool emptyTextPastButtons = false;  // an index past the buttons has an empty text, not none
};

class CResourceStyleable : public IResourceStyleable {
 public:
  explicit CResourceStyleable(const SStyleableLook& look) : m_look(look) {}
  int GetButtonCount() const override { return static_cast<int>(m_look.buttons.size()); }
  int GetButtonTag(int index) const override;
  std::optional<std::wstring> GetButtonText(int index) const override;
  std::wstring GetBackgroundImage() const override { return m_look.backgroundImage; }
  std::wstring GetTypeName() const override;
  std::wstring GetTitleImage() const override { return m_look.titleImage; }
  int GetImageHeight() const override { return m_look.imageHeight; }
  uint32_t GetTitleColor() const override { return m_look.titleColor; }
  const wchar_t* GetClassName() const { return m_look.className; }

 private:
  bool HasButton(int index) const { return index >= 0 && index < GetButtonCount(); }

  const SStyleableLook& m_look;
};

// The process-wide instance of a kind.
const CResourceStyleable& Styleable(EStyleable kind);
