/*
 * Keeps named text values in an object's UserDefinedAttributes property and writes a bitmap's DIB
 * bytes to a file through the office's own file access. Both attribute functions fetch the name
 * container from the property and wrap or unwrap the text in an AttributeData entry. Office
 * exceptions end inside each function, so a caller sees only an unchanged object, an empty text or
 * false.
 */
#include "unowrap/impl/shape_properties.h"

#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/io/XOutputStream.hpp>
#include <com/sun/star/ucb/XSimpleFileAccess.hpp>
#include <com/sun/star/xml/AttributeData.hpp>

#include "unowrap/uno_helpers.h"

namespace UNO {

void SetUserAttribute(const Reference<css::beans::XPropertySet>& object, const OUString& name, const OUString& value) {
  try {
    Reference<css::container::XNameContainer> attributes(GetPropertyValue(object, "UserDefinedAttributes"), UNO_QUERY);
    if (!attributes.is()) {
      return;
    }
    css::xml::AttributeData entry;
    entry.Type = "OUString";
    entry.Value = value;
    // UNO's insertByName raises for a name that is present and replaceByName for one that is
    // absent, so the test picks the call.
    if (attributes->hasByName(name)) {
      attributes->replaceByName(name, Any(entry));
    } else {
      attributes->insertByName(name, Any(entry));
    }
    // The property may hand out a copy of its container, so the changed one is set back.
    SetPropertyValue(object, "UserDefinedAttributes", Any(attributes));
  } catch (const css::uno::Exception&) {
  }
}

OUString GetUserAttribute(const Reference<css::beans::XPropertySet>& object, const OUString& name) {
  try {
    Reference<css::container::XNameContainer> attributes(GetPropertyValue(object, "UserDefinedAttributes"), UNO_QUERY);
    css::xml::AttributeData entry;
    // An unknown name makes getByName raise, and the catch below turns that into the empty text.
    if (attributes.is() && (attributes->getByName(name) >>= entry)) {
      return entry.Value;
    }
  } catch (const css::uno::Exception&) {
  }
  return OUString();
}

bool WriteBitmapFile(const Reference<css::awt::XBitmap>& bitmap, const OUString& target) {
  if (!bitmap.is()) {
    return false;
  }
  try {
    auto bytes = bitmap->getDIB();
    auto files = CreateInstance<css::ucb::XSimpleFileAccess>("com.sun.star.ucb.SimpleFileAccess");
    if (!files.is()) {
      return false;
    }
    // The file is replaced whole: writing over a longer one would leave its tail.
    OUString url = ToFileURL(target);
    if (files->exists(url)) {
      files->kill(url);
    }
    auto out = files->openFileWrite(url);
    if (!out.is()) {
      return false;
    }
    out->writeBytes(bytes);
    out->closeOutput();
    return true;
  } catch (const css::uno::Exception&) {
    return false;
  }
}

}  // namespace UNO
