#pragma once
// The counted panels over the game: how many share the backdrop, which one is drawn on top, and the place a
// panel steps down to under another layer.
#include <functional>
#include <vector>

namespace rc {
class Component;
class Object;
}

class PanelStack {
public:
  // count is where the state keeps the number of open panels; backdrop is the shared backdrop's field; the
  // panels opening and closing are heard through the owner's app.
  PanelStack(const rc::Component& owner, int& count, rc::Object*& backdrop);

  // A counted panel opens: one more on the stack; the backdrop shows unless told otherwise.
  void open(bool showBackdrop = true);
  // A counted panel closes: one less; the backdrop goes with the last one.
  void close();
  // A counted panel is open.
  bool anyOpen() const { return count_ > 0; }

  // A panel the keys can close, with the operation its own close button runs (none for a panel that closes
  // itself); panel reads the view's field when asked, so it may be filled after this call.
  void addClosable(std::function<rc::Object*()> panel, std::function<void()> close);
  // Closes the open panel drawn on top through its own close operation; false when none is open.
  bool closeTop();

  // Moves panel to just under layer among their parent's children, so layer is drawn over it.
  static void placeUnder(rc::Object& panel, const rc::Object& layer);

private:
  struct Closable {
    std::function<rc::Object*()> panel;
    std::function<void()> close;
  };
  const rc::Component& owner_;
  int& count_;
  rc::Object*& backdrop_;
  std::vector<Closable> closables_;
};
