#pragma once
// A bare scene with the ad network and the services the ad components reach, and buttons for slots.
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "platform/core/AppContext.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/services/SettingsStore.h"
#include "../platform/TempFolder.h"
#include "platform/services/AdvertisingId.h"
#include "platform/services/CurlHttpClient.h"
#include "platform/services/Devices.h"
#include "platform/services/Log.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"

namespace ads::test {

inline constexpr const char* bannerUnit = "e5ba0015a8ce2a2b";
inline constexpr const char* interstitialUnit = "f90f0ace7dc860fd";
inline constexpr const char* rewardedUnit = "2622ed94e55f9d79";
inline const std::string sdkKey(86, 'K');

// The services come first so that they outlive the scene, whose components unsubscribe as it closes.
// The simulated network, writing down the game time of every load it is asked for.
class RecordingAdNetwork : public rc::SimulatedAdNetwork {
public:
  explicit RecordingAdNetwork(const rc::Scene* const& scene) : rc::SimulatedAdNetwork(11), scene_(scene) {}
  void load(rc::AdFormat format, const std::string& adUnitId) override {
    loads.push_back(scene_ ? scene_->time() : 0.0f);
    if (!outcomes.empty()) {
      setFillRate(outcomes.front() == 'S' ? 1.0 : 0.0);
      outcomes.erase(0, 1);
    }
    rc::SimulatedAdNetwork::load(format, adUnitId);
  }
  std::vector<float> loads;
  // The next loads' results in order, 'S' filled and 'F' failed; empty keeps the fill rate.
  std::string outcomes;

private:
  const rc::Scene* const& scene_;
};

class AdsFixture {
public:
  explicit AdsFixture(std::string backend = "") {
    log.quiet = true;
    context.settings = &settings;
    context.random = &random;
    context.templates = &templates;
    context.loadScene = [](const std::string&) {};
    backendBaseUrl = std::move(backend);
    ads.setFillRate(1.0);
    context.ads = &ads;
    context.overlay = &ads;
    context.log = &log;
    context.http = &http;
    context.appInfo = &appInfo;
    scenePointer = &scene;
    startWithId(std::nullopt);
  }

  // The id file as the app's start finds it (none when empty), read once as the app reads it.
  void startWithId(const std::optional<std::string>& text) {
    if (text) data.write("advertising-id", *text);
    advertisingId = std::make_unique<rc::FileAdvertisingId>(data.path, &settings, &log);
    context.advertisingId = advertisingId.get();
  }
  // A run with no data folder, so no id to report with.
  void startWithoutId() {
    advertisingId = std::make_unique<rc::FileAdvertisingId>("", &settings, &log);
    context.advertisingId = advertisingId.get();
  }

  // A button with a label child, as the reward panels have.
  rc::Button& adButton(const std::string& name) {
    rc::Object& o = scene.spawn(name);
    rc::Button& b = o.add<rc::Button>();
    scene.spawn("Text", &o.transform).add<rc::Label>().text = "x2";
    return b;
  }
  rc::Label& labelOf(rc::Button& button) { return *button.object().getInChildren<rc::Label>(); }

  // Frames of game time, with the network and the HTTP client moved on as the app does.
  void play(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0f)); ++i) {
      scene.frame(1.0f / 60.0f);
      ads.tick(1.0f / 60.0f);
      http.poll();
    }
  }

  const rc::Scene* scenePointer = nullptr;
  RecordingAdNetwork ads{scenePointer};
  // What the scene gives the controller.
  std::string backendBaseUrl;
  rc::Log log;
  rc::CurlHttpClient http;
  rc::AppInfo appInfo{.packageId = "com.ridecity.game"};
  rc::test::TempFolder data;
  std::unique_ptr<rc::FileAdvertisingId> advertisingId;
  rc::Templates templates;
  rc::Random random{7};
  rc::SettingsStore settings;
  rc::AppContext context;
  rc::Scene scene{context, "Ads"};
};

}  // namespace ads::test
