// The media descriptor of a load, made from a list of option codes: one entry
// per code, in list order. Codes above 5 take no entry; their reserved places
// stay empty at the end.
#pragma once

#include <vector>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/uno/Sequence.hxx>

namespace UNO {

enum LoadOption : int {
  kLoadReadOnly = 0,
  kLoadNothing1 = 1,
  kLoadWritable = 2,
  kLoadNothing3 = 3,
  kLoadHidden = 4,
  kLoadInteractionHandler = 5,
};

struct LoadDescriptor {
  com::sun::star::uno::Sequence<com::sun::star::beans::PropertyValue> arguments;
  bool hidden = false;
};

LoadDescriptor MakeLoadDescriptor(const std::vector<int>& codes);

}  // namespace UNO
