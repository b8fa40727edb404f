/*
 * Carries text between the game and the browser's clipboard, downloads and file picker. A call
 * goes from C++ into a script helper, and an answer that comes later returns through the two
 * exported C functions at the end, as heap buffers those functions free. A clipboard read is
 * matched to its callback by number, while a picked file lands in the slot handed points to. The
 * constructor installs the script helpers the reads and the picker rely on.
 */
#include "platform/web/WebClipboard.h"

#include <cstdlib>
#include <emscripten.h>
#include <set>

#include "platform/core/AppContext.h"

namespace rc {

namespace {

// The clipboards that exist now. A browser's answer can arrive after its clipboard is destroyed,
// so the pointer it carries is looked up here before it is used.
std::set<WebClipboard*>& liveClipboards() {
  static std::set<WebClipboard*> live;
  return live;
}

// Hands a text from the page's script to C++; the receiver frees it.
EM_JS(void, installClipboardHelpers, (void* clipboard), {
  Module.ridecityText = text => {
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
  };
  // One hidden picker for the page; a picked file is read and handed to the game.
  if (document.getElementById("ridecity-file")) return;
  const input = document.createElement("input");
  input.type = "file";
  input.id = "ridecity-file";
  input.accept = ".txt,text/plain";
  input.style.display = "none";
  input.addEventListener("change", () => {
    const file = input.files && input.files[0];
    if (!file) return;
    const name = file.name;
    // A real code is a few hundred bytes; the reader refuses anything long, so a huge file is not read whole.
    file.slice(0, 65 * 1024).text().then(
        text => _ridecityFilePicked(clipboard, Module.ridecityText(name), Module.ridecityText(text), 0),
        error => _ridecityFilePicked(clipboard, Module.ridecityText(name), 0,
                                     Module.ridecityText(String(error && error.message || error))));
    input.value = "";
  });
  document.body.appendChild(input);
});

// Without a readText function this answers inside the call itself, otherwise later from the
// promise. An empty clipboard counts as an error.
EM_JS(void, startClipboardRead, (void* clipboard, int id), {
  const done = (text, error) => _ridecityClipboardRead(clipboard, id, Module.ridecityText(text), Module.ridecityText(error));
  if (!navigator.clipboard || !navigator.clipboard.readText) return done("", "this browser does not let the page read the clipboard");
  navigator.clipboard.readText().then(text => done(text, text ? "" : "the clipboard holds no text"),
                                      error => done("", "the browser did not let the page read the clipboard"));
});

// 1 means only that the write was started; a later refusal goes to the console and not to the
// caller.
EM_JS(int, startClipboardWrite, (const char* text), {
  if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
  navigator.clipboard.writeText(UTF8ToString(text)).catch(error => console.log("clipboard: " + error));
  return 1;
});

EM_JS(void, downloadText, (const char* name, const char* text), {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([UTF8ToString(text)], {type: "text/plain"}));
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
});

EM_JS(void, openFilePicker, (), { document.getElementById("ridecity-file").click(); });

// Copies the buffer and frees it, so it may be called once per buffer. Null gives an empty string:
// a picked file comes with either its text or its error null.
std::string taken(char* text) {
  std::string copy = text ? text : "";
  std::free(text);
  return copy;
}

}  // namespace

WebClipboard::WebClipboard() {
  liveClipboards().insert(this);
  installClipboardHelpers(this);
}

WebClipboard::~WebClipboard() { liveClipboards().erase(this); }

// The callback is stored before the read starts, because the answer may come during the call. Two
// reads in flight get ids 1 and 2 and may end in either order.
void WebClipboard::read(ReadDone done) {
  const int id = nextRead_++;
  reads_[id] = std::move(done);
  startClipboardRead(this, id);
}

std::string WebClipboard::write(const std::string& text) {
  return startClipboardWrite(text.c_str()) ? "" : "this browser does not let the page use the clipboard";
}

std::string WebClipboard::saveAsFile(const std::string& name, const std::string& text) {
  downloadText(name.c_str(), text.c_str());
  return {};
}

std::string WebClipboard::pickFile() {
  openFilePicker();
  return {};
}

// The entry is erased before the callback runs, so the callback may start another read, and a
// second answer for the same id does nothing.
void WebClipboard::readDone(int id, const std::string& text, const std::string& error) {
  auto it = reads_.find(id);
  if (it == reads_.end()) return;
  ReadDone done = std::move(it->second);
  reads_.erase(it);
  if (done) done(text, error);
}

// A newer pick replaces one still waiting in the slot.
void WebClipboard::filePicked(const std::string& name, const std::string& text, const std::string& error) {
  if (handed) *handed = HandedText{name, text, error};
}

}  // namespace rc

// Both buffers are taken before the lookup, so they are freed even when the clipboard is gone.
extern "C" EMSCRIPTEN_KEEPALIVE void ridecityClipboardRead(void* clipboard, int id, char* text, char* error) {
  auto* c = static_cast<rc::WebClipboard*>(clipboard);
  const std::string t = rc::taken(text), e = rc::taken(error);
  if (rc::liveClipboards().count(c)) c->readDone(id, t, e);
}

extern "C" EMSCRIPTEN_KEEPALIVE void ridecityFilePicked(void* clipboard, char* name, char* text, char* error) {
  auto* c = static_cast<rc::WebClipboard*>(clipboard);
  const std::string n = rc::taken(name), t = rc::taken(text), e = rc::taken(error);
  if (rc::liveClipboards().count(c)) c->filePicked(n, t, e);
}
