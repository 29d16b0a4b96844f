// The handler that stands in while the resource handlers are not there: it
// reads its resource's record from the list answer by the record layout of
// the kind's list decoder and answers the title, the identifier and the
// texts; a click, a button or a drop does nothing. It keeps its cards and its
// trigger and shares itself among the cards of one resource like any
// handler, so the cards behave as they will with the real ones.
#pragma once

#include <string>
#include <vector>

#include "resource/card/item_handler.h"
#include "resource/card/item_handler_factory.h"

class CRecordOnlyHandler : public IItemHandler {
 public:
  explicit CRecordOnlyHandler(std::wstring className);
  ~CRecordOnlyHandler() override;

  // IStreamVisitor: a record shorter than its layout leaves the rest empty.
  void ReadFrom(CByteStream& stream) override;
  // IResourceVisitor
  std::wstring GetUrl() const override { return m_url; }
  std::wstring GetMd5() const override { return m_md5; }
  // A record carries no address suffix; its cover picture is kept for the cards that show one.
  std::wstring GetUrlSuffix() const override { return {}; }
  const std::wstring& Cover() const { return m_cover; }
  int GetMode() const override { return m_settings.mode; }
  std::wstring GetTitle() const override { return m_title; }
  std::wstring GetIdentifier() const override { return m_identifier; }
  // The actions, which only the real handlers perform.
  void OnClick(const std::wstring&) override {}
  bool OnKeyDown(DuiLib::TEventUI&) override { return false; }
  void OnButton(DuiLib::TNotifyUI&) override {}
  void OnMenuCommand(DuiLib::TNotifyUI&) override {}
  void ShowMenu(const std::wstring&) override {}
  void LoadThumbnail(const std::wstring&) override {}
  void InsertAt(DuiLib::TNotifyUI&) override {}
  // ILifeSpanHandler
  void OnAttach(CStyleItemUI* card) override;
  void OnDetach(CStyleItemUI* card) override;
  // IHolderContainer
  void Add(CStyleItemUI* card) override;
  int IndexOf(const CStyleItemUI* card) const override;
  // ITriggerVisitor
  CStyleItemUI* GetTrigger() const override { return m_trigger; }
  void SetTrigger(CStyleItemUI* card) override { m_trigger = card; }

  const wchar_t* GetClassName() const override { return m_className.c_str(); }
  std::wstring GetKey() const override;
  void ApplySettings(const SHandlerSettings& settings) override { m_settings = settings; }
  const SHandlerSettings& GetSettings() const override { return m_settings; }
  void SetModel(ModelHandle<IModel> model) override;
  ModelHandle<IModel> GetModel() const override { return m_model; }
  std::wstring GetChapterInfo() const override { return {}; }
  std::wstring GetProvider() const override { return {}; }

 protected:
  const std::vector<CStyleItemUI*>& Cards() const { return m_cards; }

 private:
  void Remove(CStyleItemUI* card);

  const std::wstring m_className;
  SHandlerSettings m_settings;
  ModelHandle<IModel> m_model;
  std::wstring m_title;
  std::wstring m_identifier;
  std::wstring m_url;
  std::wstring m_md5;
  std::wstring m_cover;
  std::vector<CStyleItemUI*> m_cards;
  CStyleItemUI* m_trigger = nullptr;
  std::wstring m_registeredKey;
};

// Makes a record-only handler for every recipe's class name.
class CRecordOnlyHandlerFactory : public IItemHandlerFactory {
 public:
  IItemHandler* CreateHandler(const wchar_t* className) override;
};
