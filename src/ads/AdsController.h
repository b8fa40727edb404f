#pragma once
// Starts the ad network when the game scene opens, shows the banner, and reports every paid rewarded
// impression to the advertising back-end.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/services/AdNetwork.h"

class AdsController : public rc::Component {
public:
  // The banner's ad unit; the scene sets it from the configuration, the same for every instance.
  static std::string adsBannerID;
  // Given to the network as the user id on every install.
  static constexpr const char* userId = "USER_ID";
  // The path of a report, after the back-end's base address.
  static constexpr const char* reportPath = "/rt-revenue-api/";

  // Set in the scene from the configuration. The key is a secret: it goes to the network and nowhere else.
  std::string sdkKey;
  // The advertising back-end; empty turns reporting off.
  std::string backendBaseUrl;

  // One report of this run: its address and how it ended ("sent", "answered 200", "failed: ...").
  struct Report {
    std::string address;
    std::string state;
  };

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

  const std::vector<Report>& reports() const { return *reports_; }
  // The revenue as sent: a point, no group separators, the shortest text that reads back as the same double.
  static std::string RevenueText(double revenue);

private:
  void OnSdkInitializedEvent(const rc::AdConfiguration& configuration);
  void Init();
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const rc::AdInfo& adInfo);
  // The advertising id, read afresh; empty when it cannot be read.
  std::optional<std::string> GetAaid();
  void WriteLog(const std::string& line) const;

  rc::NoticeId sdkInitialized_;
  // Shared with the completions of requests still in flight.
  std::shared_ptr<std::vector<Report>> reports_ = std::make_shared<std::vector<Report>>();
};
