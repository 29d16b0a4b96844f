#include "core/system/tick_source.h"

#include <utility>

#include "platform/win/clock.h"

namespace orva {

namespace {

std::function<DWORD()>& Source() {
  static std::function<DWORD()> source;
  return source;
}

}  // namespace

DWORD CurrentTick() { return Source() ? Source()() : GetTickCount(); }

CScopedTickSource::CScopedTickSource(std::function<DWORD()> tick) : m_previous(std::exchange(Source(), std::move(tick))) {}

CScopedTickSource::~CScopedTickSource() { Source() = std::move(m_previous); }

}  // namespace orva
