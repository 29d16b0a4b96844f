#include "unowrap/uno_helpers.h"

#include <cstdio>

#include <com/sun/star/util/XURLTransformer.hpp>
#include <osl/file.hxx>
#include <osl/process.h>
#include <rtl/uuid.h>

#include "unowrap/uno_application_impl.h"

namespace UNO {

const ShapeKindRow kShapeKinds[] = {
    {kGraphicObjectShape, "com.sun.star.drawing.GraphicObjectShape"},
    {kMediaShape, "com.sun.star.presentation.MediaShape"},
    {kTextShape, "com.sun.star.drawing.TextShape"},
    {kShapeKindEndMark, ""},
};

const char* ShapeServiceName(int32_t kind) {
  for (const ShapeKindRow* row = kShapeKinds; row->kind != kShapeKindEndMark; ++row) {
    if (row->kind == kind) {
      return row->service;
    }
  }
  return nullptr;
}

css::util::URL MakeURL(const OUString& text) {
  css::util::URL url;
  url.Complete = text;
  if (text.isEmpty()) {
    return url;
  }
  auto transformer = CreateInstance<css::util::XURLTransformer>("com.sun.star.util.URLTransformer");
  if (transformer.is()) {
    try {
      transformer->parseStrict(url);
    } catch (const css::uno::Exception&) {
    }
  }
  return url;
}

OUString ToFileURL(const OUString& systemPathOrUrl) {
  OUString url;
  if (osl::FileBase::getFileURLFromSystemPath(systemPathOrUrl, url) != osl::FileBase::E_None || url.isEmpty()) {
    return systemPathOrUrl;
  }
  OUString workingFolder;
  OUString absolute;
  if (osl_getProcessWorkingDir(&workingFolder.pData) == osl_Process_E_None &&
      osl::FileBase::getAbsoluteFileURL(workingFolder, url, absolute) == osl::FileBase::E_None) {
    return absolute;
  }
  return url;
}

css::util::URL MakeFileURL(const OUString& systemPath) { return MakeURL(ToFileURL(systemPath)); }

OUString ToSystemPath(const OUString& url) {
  OUString path;
  if (osl::FileBase::getSystemPathFromFileURL(url, path) != osl::FileBase::E_None) {
    return OUString();
  }
  return path;
}

Any GetPropertyValue(const Reference<css::beans::XPropertySet>& set, const OUString& name) {
  if (!set.is()) {
    return Any();
  }
  try {
    return set->getPropertyValue(name);
  } catch (const css::uno::Exception&) {
    return Any();
  }
}

void SetPropertyValue(const Reference<css::beans::XPropertySet>& set, const OUString& name, const Any& value) {
  if (!set.is()) {
    return;
  }
  try {
    set->setPropertyValue(name, value);
  } catch (const css::uno::Exception&) {
  }
}

int32_t AsInt32(const Any& value, int32_t fallback) {
  sal_Int32 number = 0;
  return (value >>= number) ? number : fallback;
}

std::wstring NewUuidString() {
  sal_uInt8 bytes[16];
  rtl_createUuid(bytes, nullptr, false);
  std::wstring text;
  for (int i = 0; i < 16; ++i) {
    wchar_t digits[3];
    std::swprintf(digits, 3, L"%02x", bytes[i]);
    text += digits;
    if (i == 3 || i == 5 || i == 7 || i == 9) {
      text += L'-';
    }
  }
  return text;
}

Reference<css::lang::XMultiServiceFactory> ActiveDocumentFactory() {
  IUNOUIDocument* document = CUNOApplication::Exists() ? CUNOApplication::Instance().GetActiveDocument() : nullptr;
  IModel* model = document ? document->GetModel() : nullptr;
  if (!model || !model->IsValid()) {
    return {};
  }
  return Reference<css::lang::XMultiServiceFactory>(*static_cast<Reference<css::frame::XModel>*>(model->GetReference()),
                                                    UNO_QUERY);
}

Reference<css::drawing::XShape> CreateShape(int32_t kind, const Reference<css::lang::XMultiServiceFactory>& factory) {
  const char* service = ShapeServiceName(kind);
  if (!service) {
    return {};
  }
  try {
    auto maker = factory.is() ? factory : ActiveDocumentFactory();
    if (!maker.is()) {
      return {};
    }
    return Reference<css::drawing::XShape>(maker->createInstance(OUString::createFromAscii(service)), UNO_QUERY);
  } catch (const css::uno::Exception&) {
    return {};
  }
}

}  // namespace UNO
