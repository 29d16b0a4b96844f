// The view controller of one document: starts and stops its slide show and
// watches its current slide. Owned by its document wrapper.
#pragma once

#include <com/sun/star/beans/XPropertyChangeListener.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/presentation/XPresentation2.hpp>

#include <functional>
#include <initializer_list>
#include <utility>

#include "unowrap/controller.h"
#include "unowrap/impl/reference_holder.h"

namespace UNO {

namespace css = com::sun::star;

class CController final : public TReferenceHolder<IController, css::frame::XController> {
 public:
  explicit CController(css::uno::Reference<css::frame::XController> controller)
      : TReferenceHolder(std::move(controller)) {}

  bool StopShow() override;
  bool IsShowRunning() override;
  bool SetFirstPage(bool mark) override;
  bool StartShow(bool keepFirstPage) override;
  ISlideShowController* GetSlideShowController() override;
  void AddCurrentPageListener(IEventListener* callback) override;

  // The model of the same document, whose show listeners hear the show start and end.
  void SetModel(class CModel* model) { m_model = model; }
  // A show the office starts on its own command (F5, its slide-show menu), which `start` hands on to it: with the
  // settings of the program's own shows, and watched as they are, so that the program hears it start and end and
  // puts its tools over it. A command while a show runs only goes on to the office.
  void StartShowByCommand(const std::function<void()>& start);

 private:
  struct Presentation {
    css::uno::Reference<css::presentation::XPresentation2> show;
    css::uno::Reference<css::beans::XPropertySet> properties;
  };
  // False without controller or presentation; office errors reach the caller.
  bool ReachPresentation(Presentation& presentation);
  using ShowProperty = std::pair<const char*, css::uno::Any>;
  // Sets them in order, the document's unchanged mark kept; office errors reach the caller.
  void SetShowProperties(const Presentation& presentation, std::initializer_list<ShowProperty> values);
  void WatchShow(const Presentation& presentation);

  css::uno::Reference<css::beans::XPropertyChangeListener> m_pageListener;
  CModel* m_model = nullptr;
};

}  // namespace UNO
