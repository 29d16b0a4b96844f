/*
 * Loads a file straight into a document model by asking the office which filter reads it.
 * DetectFilter goes from the URL to a type, from the type to a filter and from the filter to the
 * document service; LoadModelWithoutView then creates that service and has it load the file.
 */
#include "unowrap/model_loader.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XTypeDetection.hpp>
#include <com/sun/star/frame/XLoadable.hpp>
#include <com/sun/star/uno/Sequence.hxx>

#include "unowrap/uno_helpers.h"

namespace UNO {
namespace {

using Properties = css::uno::Sequence<css::beans::PropertyValue>;

// Gives an empty string when no property has the name or its value is no string; of several
// matches, the last string wins.
OUString StringProperty(const Properties& properties, const char* name) {
  OUString value;
  for (const auto& property : properties) {
    if (property.Name.equalsAscii(name)) {
      property.Value >>= value;
    }
  }
  return value;
}

Properties EntryOf(const Reference<css::container::XNameAccess>& table, const OUString& name) {
  Properties entry;
  // getByName raises for an unknown name, so the name is checked first and a miss gives an empty
  // entry.
  if (!name.isEmpty() && table.is() && table->hasByName(name)) {
    table->getByName(name) >>= entry;
  }
  return entry;
}

struct DetectedFilter {
  OUString filter;
  OUString documentService;
};

// The filter that reads the file, as the desktop's own load would pick it:
// by content, not only by the name's extension.
DetectedFilter DetectFilter(const OUString& url) {
  auto detection = CreateInstance<css::document::XTypeDetection>("com.sun.star.document.TypeDetection");
  auto filters = CreateInstance<css::container::XNameAccess>("com.sun.star.document.FilterFactory");
  if (!detection.is() || !filters.is()) {
    return {};
  }
  Properties descriptor(1);
  descriptor.getArray()[0].Name = "URL";
  descriptor.getArray()[0].Value <<= url;
  // The descriptor goes in and comes back: detection may add a FilterName to it. The true allows a
  // look into the file's content.
  const OUString type = detection->queryTypeByDescriptor(descriptor, true);
  if (type.isEmpty()) {
    return {};
  }
  OUString filter = StringProperty(descriptor, "FilterName");
  // Detection that named only a type still leads to a filter through that type's own entry.
  if (filter.isEmpty()) {
    filter = StringProperty(EntryOf(Reference<css::container::XNameAccess>(detection, UNO_QUERY), type),
                            "PreferredFilter");
  }
  return {filter, StringProperty(EntryOf(filters, filter), "DocumentService")};
}

// Runs inside a catch handler, so nothing raised by the disposal may leave it.
void DisposeQuietly(const Reference<css::lang::XComponent>& component) {
  try {
    if (component.is()) {
      component->dispose();
    }
  } catch (...) {
  }
}

}  // namespace

Reference<css::lang::XComponent> LoadModelWithoutView(const OUString& url) {
  // Declared outside the try so that the handler can still reach a model whose load raised.
  Reference<css::frame::XLoadable> loadable;
  try {
    const DetectedFilter detected = DetectFilter(url);
    if (detected.filter.isEmpty() || detected.documentService.isEmpty()) {
      return {};
    }
    loadable = CreateInstance<css::frame::XLoadable>(detected.documentService);
    if (!loadable.is()) {
      return {};
    }
    Properties arguments(2);
    arguments.getArray()[0].Name = "URL";
    arguments.getArray()[0].Value <<= url;
    arguments.getArray()[1].Name = "FilterName";
    arguments.getArray()[1].Value <<= detected.filter;
    loadable->load(arguments);
    return Reference<css::lang::XComponent>(loadable, UNO_QUERY);
  } catch (...) {
    // A model the load failed to fill would stay in the office until it ends.
    DisposeQuietly(Reference<css::lang::XComponent>(loadable, UNO_QUERY));
    return {};
  }
}

}  // namespace UNO
