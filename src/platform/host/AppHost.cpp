/*
 * Owns the running app, takes it through launch, quit and relaunch, and passes the script's
 * pointer input to it. The derived host supplies options, services and text widths through virtual
 * methods, so it has to call `launch` itself once it is constructed; until then there is no app to
 * take input.
 */
#include "platform/host/AppHost.h"

#include "platform/core/AppContext.h"
#include "platform/services/Log.h"
#include "platform/ui/EventSystem.h"

namespace rc {

AppHost::AppHost(const GameDefinition& game, Log& log, AppRecorder* recorder)
    : game_(game), log_(log), recorder_(recorder) {}

AppHost::~AppHost() = default;

void AppHost::launch() {
  const AppOptions options = launchOptions();
  const HostServices services = launchServices();
  // Destroys the old app before the new one is made, so the two never exist together.
  app_.reset();
  app_ = std::make_unique<App>(game_, options, services);
  appMade();
  if (recorder_) app_->startRecording(*recorder_);
  // In place before `start`, so whatever runs there can already measure text.
  app_->context().measureText = [this](const std::string& text, float fontSize, bool bold) {
    return textWidth(text, fontSize, bold);
  };
  app_->start();
  quitted_ = false;
  launched();
}

void AppHost::pointerDown(glm::vec2 position) { app_->pointer({PointerInput::Phase::Down, scriptPointer(), position}); }

void AppHost::pointerMove(glm::vec2 position) { app_->pointer({PointerInput::Phase::Move, scriptPointer(), position}); }

void AppHost::pointerUp(glm::vec2 position) { app_->pointer({PointerInput::Phase::Up, scriptPointer(), position}); }

void AppHost::quit() {
  // A second call must not run the hooks again or overwrite the result of the save.
  if (quitted_) return;
  beforeQuit();
  savedAtQuit_ = app_->quit();
  quitted_ = true;
  afterQuit();
}

void AppHost::relaunch() {
  // Does nothing when the app has already quit.
  quit();
  launch();
}

std::string AppHost::finalSaveProblem() const {
  if (savedAtQuit_) return {};
  return log_.writesFile() ? "the settings could not be written to disk; ridecity.log says why"
                           : "the settings could not be written to disk; the lines above say why "
                             "(ridecity.log could not be written either)";
}

std::string AppHost::keyName(const std::string& key) {
  if (key == "Escape" || key == "GoBack" || key == "BrowserBack") return "Back";
  if (key == "+" || key == "=") return "Plus";
  if (key == "-") return "Minus";
  // "7" stays "7", while "12" comes back empty.
  if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return key;
  return {};
}

bool AppHost::repeats(const std::string& key) { return key == "Plus" || key == "Minus"; }

}  // namespace rc
