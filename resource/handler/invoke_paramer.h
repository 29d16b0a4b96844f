// What travels with a download from the click that started it to the code
// that receives its end. CInvokeParamer carries the card that asked and one
// completion delegate, fired with the parameters themselves when the download
// ends; CInsertParamer adds what an insert needs: the placeholder command 1100
// put on the slide, its slide, the drop point and the document stamp of the
// moment, so that the finished file replaces the right placeholder in the
// right presentation, or the placeholder goes when the download fails.
//
// A handler makes the parameters and gives them to one downloader, which
// passes them on in its records and never deletes them; the completion
// delegate deletes them. A clone belongs to whoever asked for it.
#pragma once

#include <cstdint>

#include "net/download_result.h"
#include "platform/dui/delegate.h"
#include "resource/card/item_handler.h"

class IBaseParamer {
 public:
  virtual void Invoke(const CDownloadResult* result, void* value) = 0;
  virtual IBaseParamer* Clone() const = 0;
  virtual ~IBaseParamer() = default;
  virtual int GetType() const = 0;
};

class CInvokeParamer : public IBaseParamer, public ITriggerVisitor {
 public:
  // Stores the result and the value, then fires a copy of the completion, so a
  // delegate that deletes these parameters does not cut its own firing short.
  void Invoke(const CDownloadResult* result, void* value) override;
  IBaseParamer* Clone() const override;
  int GetType() const override { return 0; }

  // The one delegate the end of the download calls, with these parameters as its argument.
  void SetCompletion(DuiLib::CDelegate completion);

  CStyleItemUI* GetTrigger() const override { return m_trigger; }
  void SetTrigger(CStyleItemUI* trigger) override { m_trigger = trigger; }
  const CDownloadResult* GetResult() const { return m_result; }
  void* GetValue() const { return m_value; }
  // The result leaves with the callback that read it: it belongs to the downloader.
  void ClearResult() { m_result = nullptr; }

 protected:
  void CopyInto(CInvokeParamer& copy) const;

 private:
  const CDownloadResult* m_result = nullptr;
  void* m_value = nullptr;
  DuiLib::CEventSource m_completion;
  CStyleItemUI* m_trigger = nullptr;
  int m_number = 0;
};

class IPlaceHolderVisitor {
 public:
  virtual ~IPlaceHolderVisitor() = default;
  virtual int GetPlaceHolder() const = 0;
  virtual void SetPlaceHolder(int placeholder) = 0;
  virtual int GetInsertData() const = 0;
  virtual void SetInsertData(int slide) = 0;
};

// The presentation's references are the controller's slide and shape ids,
// plain numbers that name nothing once the shape is gone.
class CInsertParamer : public CInvokeParamer, public IPlaceHolderVisitor {
 public:
  IBaseParamer* Clone() const override;

  int GetPlaceHolder() const override { return m_placeholder; }
  void SetPlaceHolder(int placeholder) override { m_placeholder = placeholder; }
  int GetInsertData() const override { return m_slide; }
  void SetInsertData(int slide) override { m_slide = slide; }
  uint32_t GetStamp() const { return m_stamp; }
  void SetStamp(uint32_t stamp) { m_stamp = stamp; }
  int X() const { return m_x; }
  int Y() const { return m_y; }
  void SetPoint(int x, int y) {
    m_x = x;
    m_y = y;
  }

 private:
  int m_placeholder = 0;
  uint32_t m_stamp = 0;
  int m_slide = 0;
  int m_x = -1;
  int m_y = -1;
};
