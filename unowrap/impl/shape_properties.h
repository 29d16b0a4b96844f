// What slides and shapes share: named text values in their UserDefinedAttributes,
// and writing office bitmaps to files.
#pragma once

#include <com/sun/star/awt/XBitmap.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>

namespace UNO {

namespace css = com::sun::star;

// Office errors are swallowed: nothing is stored, or the empty text results.
void SetUserAttribute(const css::uno::Reference<css::beans::XPropertySet>& object, const rtl::OUString& name,
                      const rtl::OUString& value);
rtl::OUString GetUserAttribute(const css::uno::Reference<css::beans::XPropertySet>& object, const rtl::OUString& name);

// Writes the bitmap as a device-independent bitmap file. The target may be a
// system path or a file URL; paths are made into URLs before the office sees
// them. False when anything fails.
bool WriteBitmapFile(const css::uno::Reference<css::awt::XBitmap>& bitmap, const rtl::OUString& target);

}  // namespace UNO
