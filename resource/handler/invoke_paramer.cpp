#include "resource/handler/invoke_paramer.h"

void CInvokeParamer::Invoke(const CDownloadResult* result, void* value) {
  if (m_completion.IsEmpty()) return;
  m_result = result;
  m_value = value;
  const DuiLib::CEventSource completion = m_completion;
  completion(this);
}

void CInvokeParamer::SetCompletion(DuiLib::CDelegate completion) {
  m_completion.Clear();
  m_completion += std::move(completion);
}

void CInvokeParamer::CopyInto(CInvokeParamer& copy) const {
  copy.m_completion = m_completion;
  copy.m_trigger = m_trigger;
  copy.m_number = m_number;
}

IBaseParamer* CInvokeParamer::Clone() const {
  auto* copy = new CInvokeParamer();
  CopyInto(*copy);
  return copy;
}

IBaseParamer* CInsertParamer::Clone() const {
  auto* copy = new CInsertParamer();
  CopyInto(*copy);
  copy->m_placeholder = m_placeholder;
  copy->m_stamp = m_stamp;
  copy->m_slide = m_slide;
  copy->m_x = m_x;
  copy->m_y = m_y;
  return copy;
}
