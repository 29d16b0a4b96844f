// The subject-tool preview window of the asset browsers, opened for editing
// the tool a slide holds: with its edit and save controls, on the local
// preparation edit page of the tool's package, under the tool's title (an
// empty title keeps the one it shows). Until the asset browsers install it,
// nothing opens. UI thread only.
#pragma once

#include <string>

#include "app/services/service_slot.h"

class ISubjectToolPreview {
 public:
  virtual ~ISubjectToolPreview() = default;
  virtual void EditTool(const std::wstring& address, const std::wstring& title) = 0;
};

namespace subject_tool_preview {

struct SNoSubjectToolPreview : ISubjectToolPreview {
  void EditTool(const std::wstring&, const std::wstring&) override {}
};

}  // namespace subject_tool_preview

using SubjectToolPreviewSlot = TServiceSlot<ISubjectToolPreview, subject_tool_preview::SNoSubjectToolPreview>;
