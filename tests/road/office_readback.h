// What the office that the program started says about its presentation,
// asked over a connection of the test's own to that office's pipe (read from
// the office's command line), so that a step checks the office's own answer
// and not the program's idea of it. The connection is never shut down by the
// test: that would close the program's documents.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orva::test::road {

// A box the office drew, in pixels from the top-left of the document's window (an X window).
struct SDrawnBox {
  unsigned long window = 0;
  int x = 0, y = 0, width = 0, height = 0;
};

// A picture's box and its slide's size, in 1/100 mm from the slide's top-left corner.
struct SPictureOnSlide {
  int x = 0, y = 0, width = 0, height = 0;
  int slideWidth = 0, slideHeight = 0;
};

class COfficeReadback {
 public:
  // Connects to the office the program started; false while it runs none.
  bool Attach(pid_t program);
  // Connects to the office of a program started anew, the office of the one before having ended with it.
  bool AttachAnew(pid_t program);
  // The running show's slide, 1 for the first; 0 when no show runs.
  int ShowSlide();
  // How many slides of the running show have finished entering (their transition and the effects that start by
  // themselves), as the office's show tells its listeners: a key or click during an entrance only ends it, so a
  // step presses the next once this has grown. The first call during a show starts listening to it; 0 until then
  // and when no show runs.
  int ShowSlidesEntered();
  // The slides of the office's current presentation; 0 when none is open.
  int SlideCount();
  // The slide the office's editing view shows, 1 for the first; 0 when none is open.
  int EditedSlide();
  // Whether the office counts its current presentation as changed since it was opened or saved.
  bool Modified();
  // The pictures (graphic objects) on the slide (1 for the first), as the office holds them.
  int PictureCount(int slide);
  // Where the office's editing view drew the slide it shows, cut to the part in view, as its accessible view
  // tells; empty without a view.
  std::optional<SDrawnBox> DrawnSlide();
  // The topmost picture on the slide (1 for the first) and the slide's size, as the office holds them; empty
  // when the slide has no picture.
  std::optional<SPictureOnSlide> TopmostPicture(int slide);
  // The descriptions of the pictures on the slide (1 for the first), in the slide's order: the program names what
  // a picture stands for there.
  std::vector<std::wstring> PictureDescriptions(int slide);
  // Takes the slide (1 for the first) out of the office's current presentation, its view left on the slide before;
  // false when it has no such slide.
  bool RemoveSlide(int slide);
  // The text of the first text shape on the slide (1 for the first), as the office holds it; empty when none.
  std::wstring SlideTitle(int slide);
  // Names the office's current presentation apart from every other, even one opened again from the same file;
  // empty when none is open.
  std::wstring DocumentIdentity();

 private:
  bool m_attached = false;
  // The show listened to (its controller, as the office names it) and what it told.
  std::shared_ptr<std::atomic<int>> m_entered;
  std::shared_ptr<void> m_listenedShow;
};

}  // namespace orva::test::road
