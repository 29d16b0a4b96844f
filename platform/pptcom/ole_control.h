// An ActiveX control placed on a slide, reached through its shape's
// OLEFormat.Object and driven by dispatch id. The host does not run the
// control: a property put is kept and read back by get, a method call is
// recorded and answers what a test arranged (empty otherwise). A few
// dispatch ids answer with a child object (the media player's "controls").
// A test makes one dispatch id of a control class refuse its calls and puts
// with the host's InjectFault on the member "<ProgID>.<dispid>"
// ("QZPlayer.1.26").
// Its own lock guards it; the host never calls into it with its state lock held.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/pptcom/com_types.h"

namespace PowerPoint {

class CPresentationHost;

class COleControlObject : public IDispatch {
 public:
  // Faults are looked up in the host given; without one the control never refuses.
  explicit COleControlObject(std::wstring progId, std::weak_ptr<CPresentationHost> host = {});

  HRESULT Invoke(DISPID dispid, WORD flags, std::vector<VARIANT>& args, VARIANT* result) override;

  const std::wstring& ProgId() const { return m_progId; }
  std::map<DISPID, VARIANT> Properties() const;
  void SetProperty(DISPID dispid, VARIANT value);
  void SetMethodResult(DISPID dispid, VARIANT result);
  std::vector<std::pair<DISPID, std::vector<VARIANT>>> Calls() const;

 private:
  std::shared_ptr<COleControlObject> ChildFor(DISPID dispid);

  std::wstring m_progId;
  std::weak_ptr<CPresentationHost> m_host;
  mutable std::mutex m_mutex;
  std::map<DISPID, VARIANT> m_properties;
  std::map<DISPID, VARIANT> m_methodResults;
  std::vector<std::pair<DISPID, std::vector<VARIANT>>> m_calls;
  std::map<DISPID, std::shared_ptr<COleControlObject>> m_children;
};

// The name the host gives a control of this class, before its number:
// "qzcef" for "QZCEF.qzcefCtrl.1", "ShockwaveFlash" for
// "ShockwaveFlash.ShockwaveFlash", "WindowsMediaPlayer" for "WMPlayer.OCX.7";
// otherwise the class name up to its first dot.
std::wstring ControlBaseName(const std::wstring& progId);

}  // namespace PowerPoint
