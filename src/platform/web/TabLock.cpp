/*
 * Runs the lock protocol in the page's script and reports to C++ through two exported functions.
 * The lock request's callback returns a promise left pending, and the browser holds the lock until
 * it resolves. A "move" message from another tab reaches moveHandler with a continuation; calling
 * that runs showMoved, which puts up the note and resolves the promise. The tab that sent the
 * message has made its own lock request, which can then be granted.
 */
#include "platform/web/TabLock.h"

#include <emscripten.h>
#include <utility>

namespace rc {

namespace {

// The script calls back through plain C functions that carry no object, so the handler waits here
// between acquire and the grant.
std::function<void(bool)>& grantedHandler() {
  static std::function<void(bool)> handler;
  return handler;
}

std::function<void(std::function<void()>)>& moveHandler() {
  static std::function<void(std::function<void()>)> handler;
  return handler;
}

// The lock, the channel and the two notes a tab can show over the page.
EM_JS(void, requestTabLock, (), {
  const lockName = "ridecity-game";
  const tabs = Module.ridecityTabs = {release: null};
  const note = (text, button) => {
    let box = document.getElementById("ridecity-tabs");
    if (!box) {
      // Built only when missing: later notes reuse the box and replace its content, and hold
      // removes it once the lock is granted.
      box = document.createElement("div");
      box.id = "ridecity-tabs";
      box.style.cssText = "position:fixed;inset:0;display:flex;flex-direction:column;align-items:center;" +
                          "justify-content:center;gap:24px;background:#f7f5e8;color:#004e69;" +
                          "font:bold 22px sans-serif;text-align:center;padding:24px;z-index:10";
      document.body.appendChild(box);
    }
    box.textContent = "";
    const line = document.createElement("div");
    line.id = "ridecity-tabs-text";
    line.textContent = text;
    box.appendChild(line);
    if (!button) return;
    const press = document.createElement("button");
    press.id = "ridecity-tabs-button";
    press.textContent = "Play here";
    press.style.cssText = "font:bold 22px sans-serif;padding:14px 40px;border:0;border-radius:14px;" +
                          "background:#65af94;color:#fff;min-height:48px";
    press.addEventListener("click", button);
    box.appendChild(press);
  };
  const hold = () => new Promise(resolve => {
    tabs.release = resolve;
    const box = document.getElementById("ridecity-tabs");
    if (box) box.remove();
    _ridecityTabLockGranted(1);
  });
  if (!navigator.locks || !("BroadcastChannel" in self)) return _ridecityTabLockGranted(0);
  const channel = new BroadcastChannel("ridecity-tabs");
  channel.onmessage = event => {
    if (event.data === "move" && tabs.release) _ridecityTabMoveAsked();
  };
  tabs.moved = () => {
    note("The game moved to another tab", () => location.reload());
    const release = tabs.release;
    tabs.release = null;
    if (release) release();
  };
  const busy = () => note("The game is open in another tab", () => {
    note("Moving the game to this tab...");
    channel.postMessage("move");
    navigator.locks.request(lockName, hold);
  });
  // A reload's old page may still be letting go of the lock: a short wait tells that from another tab.
  const wait = new AbortController();
  setTimeout(() => wait.abort(), 1500);
  navigator.locks.request(lockName, {signal: wait.signal}, hold).catch(busy);
});

// Clears tabs.release before resolving the promise, so this tab ignores later move messages.
EM_JS(void, showMoved, (), { Module.ridecityTabs.moved(); });

}  // namespace

void TabLock::acquire(std::function<void(bool)> granted, std::function<void(std::function<void()>)> moveAsked) {
  // Both handlers must be stored before the script starts: without Web Locks or BroadcastChannel
  // it reports 0 at once, still inside this call.
  grantedHandler() = std::move(granted);
  moveHandler() = std::move(moveAsked);
  requestTabLock();
}

}  // namespace rc

extern "C" EMSCRIPTEN_KEEPALIVE void ridecityTabLockGranted(int locked) {
  // Moved out before it runs, so one acquire gives at most one call.
  auto granted = std::move(rc::grantedHandler());
  rc::grantedHandler() = nullptr;
  if (granted) granted(locked != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void ridecityTabMoveAsked() {
  // Unlike the grant, this handler stays stored: each move message that arrives while the lock is
  // still held calls it again, even if an earlier save has not finished.
  if (rc::moveHandler()) rc::moveHandler()([] { rc::showMoved(); });
}
