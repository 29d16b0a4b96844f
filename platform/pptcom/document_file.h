// The host's own document file: a presentation with its slides, shapes, text,
// tags, actions, fills and control properties as JSON (UTF-8). It is what
// Save, SaveAs and SaveCopyAs write and what Open reads; real presentation
// files are not read here. Writing goes to a temporary name that is renamed
// over the target, so a failed save leaves the old file as it was.
#pragma once

#include <memory>
#include <string>

namespace PowerPoint::detail {

struct PresentationNode;

class CHostDocumentFile {
 public:
  static bool Save(const PresentationNode& presentation, const std::wstring& path, std::wstring* error);
  // Fills the slides, tags, page setup and master of an empty presentation.
  static bool Load(const std::wstring& path, const std::shared_ptr<PresentationNode>& into, std::wstring* error);
};

}  // namespace PowerPoint::detail

namespace PowerPoint {

// Whether Open would take the file: it is read as Open reads it and kept
// nowhere. A program that replaces its presentation by another asks first,
// so a file cut short or damaged never costs it the one that is open.
bool IsOpenableDocumentFile(const std::wstring& path);

}  // namespace PowerPoint
