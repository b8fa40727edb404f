#pragma once
// The desktop build's ad network: it starts, loads and fails like a real one, on timers of the frame loop,
// and shows its ads over the window with a countdown and a close button.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/services/AdNetwork.h"
#include "platform/ui/ScreenOverlay.h"

namespace rc {

// How the simulated network behaves; the defaults feel like a real network on a good connection.
struct SimulatedAdSettings {
  float readySeconds = 1.0f;
  float loadSeconds = 1.5f;
  // The share of loads that find an ad.
  double fillRate = 0.9;
  // An interstitial can be closed after this; a rewarded ad pays once this has run.
  float interstitialSeconds = 5.0f;
  float rewardedSeconds = 15.0f;
  std::string countryCode = "US";
  std::string networkName = "Simulated Exchange";
  std::string revenuePrecision = "estimated";
  double minRevenue = 0.0005;
  double maxRevenue = 0.02;
};

class SimulatedAdNetwork : public AdNetwork, public ScreenOverlay {
public:
  explicit SimulatedAdNetwork(uint64_t seed, SimulatedAdSettings settings = {});

  void setSdkKey(const std::string& key) override { keySet_ = !key.empty(); }
  void setUserId(const std::string& userId) override { userId_ = userId; }
  void initialize() override;
  bool isInitialized() const override { return initialized_; }
  AdConfiguration configuration() const override { return configuration_; }
  void createBanner(const std::string& adUnitId, BannerPosition position) override;
  void showBanner(const std::string& adUnitId) override;
  void load(AdFormat format, const std::string& adUnitId) override;
  bool isReady(AdFormat format, const std::string& adUnitId) const override;
  void show(AdFormat format, const std::string& adUnitId, const std::string& placement,
            const std::string& customData) override;
  void tick(float dt) override;
  nlohmann::ordered_json describe() const override;

  std::vector<Box> boxes(glm::ivec2 screen) const override;
  bool pointerDown(glm::vec2 position, glm::ivec2 screen) override;
  void pointerUp(glm::vec2 position, glm::ivec2 screen) override;
  bool coversScreen() const override { return onScreen_.has_value(); }

  // Script and test controls.
  void setFillRate(double rate) { settings_.fillRate = rate; }
  SimulatedAdSettings& settings() { return settings_; }
  // Finishes now whatever the network waits on: its start, then every load in flight.
  void completePending();
  // The ad on screen runs to its end and is closed; false when none is shown.
  bool finishShown();
  // The ad on screen is closed now, early or not; false when none is shown.
  bool closeShown();
  bool bannerShown() const { return banner_.shown && banner_.loaded; }

  // Where the banner sits and where the close button of a full-screen ad sits, in screen pixels.
  static Box bannerBox(glm::ivec2 screen);
  static Box closeBox(glm::ivec2 screen);

private:
  struct Timer {
    float due;
    uint64_t order;
    std::function<void()> fn;
  };
  struct Unit {
    bool loading = false;
    bool ready = false;
  };
  struct Shown {
    AdFormat format;
    AdInfo info;
    float secondsLeft;
    bool granted = false;
    bool pressOnClose = false;
  };
  struct Banner {
    std::string adUnitId;
    bool created = false;
    bool shown = false;
    bool loaded = false;
    bool loading = false;
    bool pressed = false;
  };

  void after(float seconds, std::function<void()> fn);
  // Runs the earliest due timer; false when none is due by the time limit.
  bool runDue(float limit);
  void finishLoad(AdFormat format, const std::string& adUnitId);
  void loadBanner();
  AdInfo makeInfo(const std::string& adUnitId);
  void grant();
  void close();
  bool canClose() const;

  SimulatedAdSettings settings_;
  std::mt19937_64 random_;
  float time_ = 0.0f;
  uint64_t timerOrder_ = 0;
  std::vector<Timer> timers_;
  bool keySet_ = false;
  std::string userId_;
  bool initializing_ = false;
  bool initialized_ = false;
  AdConfiguration configuration_;
  std::map<std::pair<AdFormat, std::string>, Unit> units_;
  std::optional<Shown> onScreen_;
  Banner banner_;
  uint64_t impressions_ = 0;
};

}  // namespace rc
