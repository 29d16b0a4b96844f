// The stock office raises no document events when a slide show starts or ends.
// A show the library starts is watched on a thread of its own: once it runs, the
// document's show listeners hear "OnStartPresentation", and "OnEndPresentation"
// when it stops, however it stopped. By the time the watcher sees the show run,
// its opening slide is on the screen, and the show listeners that the program
// adds on hearing the start missed that slide's transition: the watcher counts
// the opening slide as seen, so that the first step after it is judged a step.
// The watcher holds office references only, so a document wrapper freed
// meanwhile does not matter; it ends with the show or with the office
// connection.
#pragma once

#include <vector>

#include <com/sun/star/document/XDocumentEventListener.hpp>
#include <com/sun/star/presentation/XPresentation2.hpp>

#include "unowrap/one_shot_thread.h"

namespace UNO {

namespace css = com::sun::star;

class CShowWatcher final : public COneShotThread {
 public:
  CShowWatcher(css::uno::Reference<css::presentation::XPresentation2> show,
               css::uno::Reference<css::uno::XInterface> source,
               std::vector<css::uno::Reference<css::document::XDocumentEventListener>> listeners)
      : m_show(std::move(show)), m_source(std::move(source)), m_listeners(std::move(listeners)) {}

 private:
  void Work() override;
  void Notify(const char* eventName);
  void SeeOpeningSlide();

  css::uno::Reference<css::presentation::XPresentation2> m_show;
  css::uno::Reference<css::uno::XInterface> m_source;
  std::vector<css::uno::Reference<css::document::XDocumentEventListener>> m_listeners;
};

}  // namespace UNO
