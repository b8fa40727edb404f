#pragma once
// One game per browser: the page holds a Web Lock while it plays. A second tab says the game is open elsewhere
// and offers "Play here", which asks the playing tab (over a BroadcastChannel) to save, sync and stop; the second
// tab starts once the lock is let go, from the progress the first one synced.
#include <functional>

namespace rc {

class TabLock {
public:
  // Takes the lock, at once or after the player moved the game here; then granted runs, with false where the
  // browser has no Web Locks (the page plays unguarded, as before). moveAsked runs when another tab asks for the
  // game; it calls its argument once the progress is synced, and the lock is let go then.
  static void acquire(std::function<void(bool locked)> granted, std::function<void(std::function<void()>)> moveAsked);
};

}  // namespace rc
