// One slide, over its office draw page. Made new for each request and ended by
// the caller with Release. Not safe for use from two threads at once.
#pragma once

#include <optional>
#include <vector>

#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>

#include "unowrap/draw_page.h"
#include "unowrap/impl/edit_view_place.h"
#include "unowrap/impl/reference_holder.h"

namespace UNO {

namespace css = com::sun::star;

class CDrawPage final : public TReferenceHolder<IDrawPage, css::drawing::XDrawPage> {
 public:
  // factory: the service factory of the slide's own document, which makes its
  // shapes and backgrounds; without one the active document's is used.
  explicit CDrawPage(css::uno::Reference<css::drawing::XDrawPage> page,
                     css::uno::Reference<css::lang::XMultiServiceFactory> factory = {})
      : TReferenceHolder(std::move(page)), m_factory(std::move(factory)) {}

  void Release() override { delete this; }
  IShape* InsertPicture(const wchar_t* path, const Pair* size, const Pair* position) override;
  IShape* InsertMedia(const wchar_t* path, const Pair* size, const Pair* position) override;
  IShape* GetShapeByGObjID(int32_t id) override;
  int32_t GetShapeCount() override;
  IShape* GetShape(int32_t index) override;
  int32_t GetNumber() override;
  bool RemoveShapeByGObjID(int32_t id) override;
  bool RemoveShapeAt(int32_t index) override;
  bool RemoveGObjShapes() override;
  int32_t GetUniqueID() override;
  Pair GetSize() override;
  Pair GetBorderLeftTop() override;
  Pair GetMainWorkAreaOffset() override;
  float GetMainWorkAreaZoom() override;
  void SetUserAttribute(const wchar_t* name, const wchar_t* value) override;
  const wchar_t* GetUserAttribute(const wchar_t* name) override;
  bool ExportThumbnail(const wchar_t* target) override;
  void SetBackgroundImage(const wchar_t* path) override;

 private:
  void CollectGObjIDs();
  bool AddShape(const css::uno::Reference<css::drawing::XShape>& shape, const Pair* position, const Pair* size);
  IShape* Insert(int32_t kind, const wchar_t* path, const Pair* size, const Pair* position);
  Pair ReadPair(const char* first, const char* second);
  std::optional<SEditViewPlace> PlaceInView() const;

  css::uno::Reference<css::lang::XMultiServiceFactory> Factory() const;

  css::uno::Reference<css::lang::XMultiServiceFactory> m_factory;
  std::vector<int32_t> m_gobjIds;
};

}  // namespace UNO
