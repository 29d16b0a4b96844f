// The office's listeners that turn its notifications into calls on the main
// program's callbacks. The office holds them by reference count; each holds the
// one callback it was made with and does nothing without it. No listener takes a
// lock: the main program's callbacks take its own.
#pragma once

#include <com/sun/star/beans/XPropertyChangeListener.hpp>
#include <com/sun/star/document/XDocumentEventListener.hpp>
#include <com/sun/star/document/XEventListener.hpp>
#include <com/sun/star/frame/XTerminateListener.hpp>
#include <com/sun/star/util/XCloseListener.hpp>
#include <cppuhelper/implbase1.hxx>

#include "unowrap/callbacks.h"

namespace UNO {

namespace css = com::sun::star;

class CEventListener final : public cppu::WeakImplHelper1<css::document::XEventListener> {
 public:
  explicit CEventListener(IEventListener* callback) : m_callback(callback) {}
  void SAL_CALL notifyEvent(const css::document::EventObject&) override {}
  void SAL_CALL disposing(const css::lang::EventObject&) override {}

 private:
  IEventListener* m_callback;
};

// Show start and end of one document.
class CDocumentEventListener final : public cppu::WeakImplHelper1<css::document::XDocumentEventListener> {
 public:
  explicit CDocumentEventListener(IEventListener* callback) : m_callback(callback) {}
  void SAL_CALL documentEventOccured(const css::document::DocumentEvent& event) override;
  void SAL_CALL disposing(const css::lang::EventObject&) override {}

 private:
  IEventListener* m_callback;
};

// Events of every document. Besides the registration event of the office build
// the program was made for, the stock office's "OnViewCreated" (a new editing
// view, so a new controller to watch) asks the main program to register.
class CGlobalDocumentEventListener final : public cppu::WeakImplHelper1<css::document::XDocumentEventListener> {
 public:
  explicit CGlobalDocumentEventListener(IGlobalDocumentEventListener* callback) : m_callback(callback) {}
  void SAL_CALL documentEventOccured(const css::document::DocumentEvent& event) override;
  void SAL_CALL disposing(const css::lang::EventObject&) override {}

 private:
  IGlobalDocumentEventListener* m_callback;
};

// The editor's current slide.
class CPropertyChangeListener final : public cppu::WeakImplHelper1<css::beans::XPropertyChangeListener> {
 public:
  explicit CPropertyChangeListener(IEventListener* callback) : m_callback(callback) {}
  void SAL_CALL propertyChange(const css::beans::PropertyChangeEvent& event) override;
  void SAL_CALL disposing(const css::lang::EventObject&) override {}

 private:
  IEventListener* m_callback;
};

class CCloseListener final : public cppu::WeakImplHelper1<css::util::XCloseListener> {
 public:
  explicit CCloseListener(IEventListener* callback) : m_callback(callback) {}
  void SAL_CALL queryClosing(const css::lang::EventObject&, sal_Bool) override {}
  void SAL_CALL notifyClosing(const css::lang::EventObject& event) override;
  void SAL_CALL disposing(const css::lang::EventObject&) override {}

 private:
  IEventListener* m_callback;
};

class COfficeTerminateListener final : public cppu::WeakImplHelper1<css::frame::XTerminateListener> {
 public:
  explicit COfficeTerminateListener(IEventListener* callback) : m_callback(callback) {}
  void SAL_CALL queryTermination(const css::lang::EventObject&) override {}
  void SAL_CALL notifyTermination(const css::lang::EventObject&) override;
  void SAL_CALL disposing(const css::lang::EventObject&) override {}

 private:
  IEventListener* m_callback;
};

}  // namespace UNO
