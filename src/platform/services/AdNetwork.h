#pragma once
// The ad network as the game sees it: start-up, a banner, and full-screen interstitial and rewarded ads.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/services/Notice.h"

namespace rc {

// What the network reports once it has started.
struct AdConfiguration {
  std::string countryCode;
};

// One ad as the network describes it.
struct AdInfo {
  std::string adUnitId;
  std::string networkName;
  double revenue = 0.0;
  std::string revenuePrecision;
  // Unique per shown ad, so a listener can tell a repeated notice from a new ad.
  std::string impressionId;
};

// Why a load or a show failed.
struct AdError {
  int code = 0;
  std::string message;
};

enum class AdFormat { Interstitial, Rewarded };
enum class BannerPosition { BottomCenter, TopCenter };

// The notices of one full-screen format.
struct AdFormatNotices {
  using Ad = Notice<const std::string&, const AdInfo&>;
  Ad loaded;
  Notice<const std::string&, const AdError&> loadFailed;
  Ad displayed;
  Notice<const std::string&, const AdError&, const AdInfo&> displayFailed;
  Ad clicked;
  Ad hidden;
  // An impression was paid for; revenue is in the info.
  Ad revenuePaid;
  // The ad was watched to its end (rewarded ads only).
  Ad rewardGranted;
};

class AdNetwork {
public:
  virtual ~AdNetwork() = default;

  // The key is a secret: implementations never log or show it.
  virtual void setSdkKey(const std::string& key) = 0;
  virtual void setUserId(const std::string& userId) = 0;
  // Starts the network; sdkInitialized is raised once it is ready.
  virtual void initialize() = 0;
  virtual bool isInitialized() const = 0;
  // The configuration of the last start, empty before.
  virtual AdConfiguration configuration() const = 0;

  virtual void createBanner(const std::string& adUnitId, BannerPosition position) = 0;
  virtual void showBanner(const std::string& adUnitId) = 0;

  virtual void load(AdFormat format, const std::string& adUnitId) = 0;
  virtual bool isReady(AdFormat format, const std::string& adUnitId) const = 0;
  virtual void show(AdFormat format, const std::string& adUnitId, const std::string& placement,
                    const std::string& customData) = 0;

  // Moves the network's timers on by the frame time; called once per frame from the frame loop.
  virtual void tick(float dt) { (void)dt; }
  // The network's state for the state dump; never holds the key.
  virtual nlohmann::ordered_json describe() const { return nlohmann::ordered_json::object(); }

  Notice<const AdConfiguration&> sdkInitialized;
  Notice<const std::string&, const AdInfo&> bannerRevenuePaid;
  AdFormatNotices& notices(AdFormat format) { return format == AdFormat::Interstitial ? interstitial_ : rewarded_; }

private:
  AdFormatNotices interstitial_;
  AdFormatNotices rewarded_;
};

}  // namespace rc
