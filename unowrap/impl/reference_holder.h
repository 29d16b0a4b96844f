// The three operations every wrapper shares, over the one office reference it
// holds. An empty reference makes the wrapper invalid.
#pragma once

#include <com/sun/star/uno/Reference.hxx>

namespace UNO {

template <class Interface, class X>
class TReferenceHolder : public Interface {
 public:
  explicit TReferenceHolder(com::sun::star::uno::Reference<X> reference) : m_reference(std::move(reference)) {}

  bool IsValid() override { return m_reference.is(); }
  void* GetReference() override { return &m_reference; }
  void SetReference(void* reference) override {
    m_reference = reference ? *static_cast<com::sun::star::uno::Reference<X>*>(reference)
                            : com::sun::star::uno::Reference<X>();
  }

 protected:
  com::sun::star::uno::Reference<X> m_reference;
};

}  // namespace UNO
