#pragma once
// The system's clipboard for texts, and in a browser page the file a text is saved as or picked from; a platform
// without a clipboard keeps the text in memory.
#include <functional>
#include <string>

namespace rc {

class Clipboard {
public:
  // What a read gave: the text, or why there is none.
  using ReadDone = std::function<void(const std::string& text, const std::string& error)>;

  virtual ~Clipboard() = default;
  // Reads the clipboard's text; done runs on the main thread, at once or in a later frame where the system asks.
  virtual void read(ReadDone done) { done(text_, text_.empty() ? "the clipboard holds no text" : ""); }
  // Puts text on the clipboard; the reason when it could not, empty otherwise.
  virtual std::string write(const std::string& text) {
    text_ = text;
    return {};
  }

  // Offers text as a file to keep, named name (a page's download); the reason when this platform cannot.
  virtual std::string saveAsFile(const std::string& name, const std::string& text) {
    (void)name;
    (void)text;
    return "files are saved in the game's folder here";
  }
  // Asks the player for a file (a page's file picker); the picked file's text reaches the game later as a handed
  // text. The reason when no file can be picked here.
  virtual std::string pickFile() { return "no file can be picked here"; }

private:
  std::string text_;
};

}  // namespace rc
