// Where each resource shape's copy lies in a pack, decided once for writer
// and reader alike. The writer asks where to copy a shape's resource from and
// to; the reader asks where the copy lies to relink the shape. Both ask for
// the shapes in the same order (slides, then shapes), so that the names the
// entry book hands out for files of the same name agree.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ppt/pack/pack_entry_names.h"
#include "ppt/pack/pack_format.h"

struct SPackedResource {
  EPackKind kind = EPackKind::None;
  // Where the writer copies from: a file, or a folder (ending in a separator).
  std::wstring source;
  bool folder = false;
  // The copy inside the pack folder, relative, in the writer's Windows form.
  std::wstring entry;
  // The same without a repeated name's " (n)", which packs of older writers used.
  std::wstring plainEntry;
  // The link as the shape holds it (reported when a check fails).
  std::wstring link;
  // For VR resources: the package file beside it is asked for.
  bool withPackage = false;
  // The alternative text's items (VR and 3D).
  std::vector<std::wstring> items;
  // The word card's information (word cards).
  SWordCardInfo card;
};

class CPackPlan {
 public:
  explicit CPackPlan(SPackPathParts presentation) : m_presentation(std::move(presentation)) {}

  // link is what the kind reads: the control's property for videos, the page
  // address for questions and tools, the information tag for word cards, the
  // alternative text for VR and 3D. Nothing when the pack leaves the shape
  // alone (no link, an address of scheme and host, a link that does not split,
  // too few items, a name that is not one path component); skipped gets why,
  // when it is worth a log line.
  std::optional<SPackedResource> Place(EPackKind kind, const std::wstring& link, int slideNumber,
                                       std::wstring* skipped = nullptr);

 private:
  std::optional<SPackedResource> PlaceFile(EPackKind kind, const std::wstring& link, const std::wstring& file,
                                           int slideNumber, std::wstring* skipped);
  std::optional<SPackedResource> PlaceQuestion(const std::wstring& address, std::wstring* skipped);
  std::optional<SPackedResource> PlaceQuestionFolder(const std::wstring& address, std::wstring* skipped);
  std::optional<SPackedResource> PlaceWebTool(const std::wstring& address, std::wstring* skipped);
  std::optional<SPackedResource> PlaceWordCard(const std::wstring& info, int slideNumber, std::wstring* skipped);

  SPackPathParts m_presentation;
  CPackEntryNames m_names;
};
