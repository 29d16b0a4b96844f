#include "platform/pptcom/ole_control.h"

#include "platform/pptcom/presentation_host.h"
#include "platform/pptcom/tag_store.h"

namespace PowerPoint {
namespace {

struct KnownControl {
  const wchar_t* progIdPrefix;  // compared without case
  const wchar_t* baseName;
  DISPID childDispid;           // 0: none
};

constexpr KnownControl kKnownControls[] = {
    {L"qzcef.", L"qzcef", 0},
    {L"qzplayer.", L"QZPlayer", 0},
    {L"shockwaveflash.", L"ShockwaveFlash", 0},
    {L"wmplayer.ocx", L"WindowsMediaPlayer", 4},
};

const KnownControl* Find(const std::wstring& progId) {
  const std::wstring lower = ToLowerInvariant(progId);
  for (const auto& known : kKnownControls) {
    if (lower.rfind(known.progIdPrefix, 0) == 0) return &known;
  }
  return nullptr;
}

}  // namespace

std::wstring ControlBaseName(const std::wstring& progId) {
  if (const auto* known = Find(progId)) return known->baseName;
  return progId.substr(0, progId.find(L'.'));
}

COleControlObject::COleControlObject(std::wstring progId, std::weak_ptr<CPresentationHost> host)
    : m_progId(std::move(progId)), m_host(std::move(host)) {}

std::shared_ptr<COleControlObject> COleControlObject::ChildFor(DISPID dispid) {
  const auto* known = Find(m_progId);
  if (!known || known->childDispid != dispid) return nullptr;
  auto& child = m_children[dispid];
  if (!child) child = std::make_shared<COleControlObject>(m_progId + L".controls");
  return child;
}

HRESULT COleControlObject::Invoke(DISPID dispid, WORD flags, std::vector<VARIANT>& args, VARIANT* result) {
  if (auto host = m_host.lock()) {
    const HRESULT refused = host->TakeFault(m_progId + L"." + std::to_wstring(dispid), nullptr);
    if (FAILED(refused)) return refused;
  }
  std::lock_guard lock(m_mutex);
  if (flags & DISPATCH_PROPERTYPUT) {
    if (args.empty()) return E_INVALIDARG;
    m_properties[dispid] = args.back();
    return S_OK;
  }
  if ((flags & DISPATCH_PROPERTYGET) && args.empty()) {
    if (auto child = ChildFor(dispid)) {
      if (result) *result = VARIANT::Dispatch(child);
      return S_OK;
    }
    auto it = m_properties.find(dispid);
    if (it != m_properties.end()) {
      if (result) *result = it->second;
      return S_OK;
    }
    if (!(flags & DISPATCH_METHOD)) {
      if (result) *result = VARIANT();
      return S_OK;
    }
  }
  m_calls.emplace_back(dispid, args);
  auto answer = m_methodResults.find(dispid);
  if (result) *result = answer == m_methodResults.end() ? VARIANT() : answer->second;
  return S_OK;
}

std::map<DISPID, VARIANT> COleControlObject::Properties() const {
  std::lock_guard lock(m_mutex);
  return m_properties;
}

void COleControlObject::SetProperty(DISPID dispid, VARIANT value) {
  std::lock_guard lock(m_mutex);
  m_properties[dispid] = std::move(value);
}

void COleControlObject::SetMethodResult(DISPID dispid, VARIANT result) {
  std::lock_guard lock(m_mutex);
  m_methodResults[dispid] = std::move(result);
}

std::vector<std::pair<DISPID, std::vector<VARIANT>>> COleControlObject::Calls() const {
  std::lock_guard lock(m_mutex);
  return m_calls;
}

}  // namespace PowerPoint
