// Small helpers every wrapper uses: services from the office's service manager,
// command and file URLs, property reads and writes that swallow the office's
// errors, integer extraction, new UUID texts and new shapes.
#pragma once

#include <string>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/util/URL.hpp>

#include "unowrap/shape.h"
#include "unowrap/uno_context.h"

namespace UNO {

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using rtl::OUString;

struct ShapeKindRow {
  int32_t kind;
  const char* service;
};
// Ends with the end mark, whose service is empty and is never created.
extern const ShapeKindRow kShapeKinds[];
const char* ShapeServiceName(int32_t kind);

// Creates a service of the office and queries the wanted interface; empty
// without a service manager or when the office raises.
template <class X>
Reference<X> CreateInstance(const OUString& service) {
  try {
    auto context = CUNOContext::Current() ? CUNOContext::Current()->GetContext()
                                          : Reference<css::uno::XComponentContext>();
    if (!context.is()) {
      return {};
    }
    auto manager = context->getServiceManager();
    if (!manager.is()) {
      return {};
    }
    return Reference<X>(manager->createInstanceWithContext(service, context), UNO_QUERY);
  } catch (const css::uno::Exception&) {
    return {};
  }
}

// Complete = text; a non-empty text is parsed by the office's URL transformer.
css::util::URL MakeURL(const OUString& text);
// A system path made into an absolute file URL (a text that is no path is taken
// as it is), then MakeURL.
css::util::URL MakeFileURL(const OUString& systemPath);
// The file URL of a system path; a text that already is a URL is kept.
OUString ToFileURL(const OUString& systemPathOrUrl);
// The system path of a file URL; empty when it is no file URL.
OUString ToSystemPath(const OUString& url);

Any GetPropertyValue(const Reference<css::beans::XPropertySet>& set, const OUString& name);
void SetPropertyValue(const Reference<css::beans::XPropertySet>& set, const OUString& name, const Any& value);

// An integer held in a byte, short, unsigned short, long or unsigned long; the
// fallback for anything else.
int32_t AsInt32(const Any& value, int32_t fallback = 0);

// 36 characters, lower case, RFC 4122 text form.
std::wstring NewUuidString();

// A new shape of the kind from the given document factory, or from the active
// document's when none is given; empty when there is none or the office raises.
Reference<css::drawing::XShape> CreateShape(int32_t kind,
                                            const Reference<css::lang::XMultiServiceFactory>& factory = {});
// The factory of the active document; empty without one.
Reference<css::lang::XMultiServiceFactory> ActiveDocumentFactory();

}  // namespace UNO
