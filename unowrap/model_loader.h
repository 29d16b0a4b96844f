// Loads a document file into a bare document model: no frame, no controller,
// no view. For documents the program only reads, changes and stores (an
// export, the relink of an unpacked presentation), a view costs load time and
// brings the edit view's machinery (overlays, timers, user events) whose
// teardown at close races the office's own main loop.
#pragma once

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <rtl/ustring.hxx>

namespace UNO {

// The model the office's type detection picks for the file at the URL, filled
// by the filter it picks; empty when the office reads no such file or raises.
com::sun::star::uno::Reference<com::sun::star::lang::XComponent> LoadModelWithoutView(const rtl::OUString& url);

}  // namespace UNO
