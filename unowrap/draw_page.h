// One slide. Every request for a slide makes a new wrapper that the caller ends
// with Release. Sizes and positions are in 1/100 mm. A slide's UniqueID and a
// shape's GObjID name what the program put into a document, so that it can find
// it again in the same session.
#pragma once

#include "unowrap/shape.h"

namespace UNO {

class IDrawPage : public IInterface, public IRelease {
 public:
  virtual IShape* InsertPicture(const wchar_t* path, const Pair* size, const Pair* position) = 0;
  virtual IShape* InsertMedia(const wchar_t* path, const Pair* size, const Pair* position) = 0;
  virtual IShape* GetShapeByGObjID(int32_t id) = 0;
  virtual int32_t GetShapeCount() = 0;
  virtual IShape* GetShape(int32_t index) = 0;
  virtual int32_t GetNumber() = 0;
  virtual bool RemoveShapeByGObjID(int32_t id) = 0;
  virtual bool RemoveShapeAt(int32_t index) = 0;
  virtual bool RemoveGObjShapes() = 0;
  virtual int32_t GetUniqueID() = 0;
  virtual Pair GetSize() = 0;
  virtual Pair GetBorderLeftTop() = 0;
  // Where the office's editing view draws this slide: its top-left corner in
  // pixels from the top-left of the document's window, and the zoom in percent
  // of 96 pixels to the inch. A slide not in view answers (0, 0) and 100.
  virtual Pair GetMainWorkAreaOffset() = 0;
  virtual float GetMainWorkAreaZoom() = 0;
  virtual void SetUserAttribute(const wchar_t* name, const wchar_t* value) = 0;
  virtual const wchar_t* GetUserAttribute(const wchar_t* name) = 0;
  virtual bool ExportThumbnail(const wchar_t* target) = 0;
  virtual void SetBackgroundImage(const wchar_t* path) = 0;

 protected:
  ~IDrawPage() = default;
};

}  // namespace UNO
