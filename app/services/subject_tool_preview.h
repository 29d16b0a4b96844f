// The subject-tool preview window of the asset browsers, opened for editing
// the tool a slide holds: with its edit and save controls, on the local
// preparation edit page of the tool's package, under the tool's title (an
// empty title keeps the one it shows); or for trying a card's tool before it
// goes in: a catalogue tool on the local player's tool page, a custom web
// tool on its own unpacked page. Until the asset browsers install it,
// nothing opens. UI thread only.
#pragma once

#include <string>

#include "app/services/service_slot.h"
#include "core/helpers/model.h"

class ISubjectToolPreview {
 public:
  virtual ~ISubjectToolPreview() = default;
  virtual void EditTool(const std::wstring& address, const std::wstring& title) = 0;
  // `tool` is the card's subject-tool model; `localPage` the custom web tool's entry page, empty for a catalogue tool.
  virtual void PreviewTool(const ModelHandle<IModel>& tool, const std::wstring& localPage) = 0;
};

namespace subject_tool_preview {

struct SNoSubjectToolPreview : ISubjectToolPreview {
  void EditTool(const std::wstring&, const std::wstring&) override {}
  void PreviewTool(const ModelHandle<IModel>&, const std::wstring&) override {}
};

}  // namespace subject_tool_preview

using SubjectToolPreviewSlot = TServiceSlot<ISubjectToolPreview, subject_tool_preview::SNoSubjectToolPreview>;
