/*
 * Brings the ad network up in steps and reports paid rewarded impressions over HTTP. onCreate
 * hands over the key and user id and subscribes, onStart initialises, and the ready notice shows
 * the banner and, when a back-end address is set, subscribes to revenue. An impression whose
 * advertising id can be read and whose address can be built becomes one GET request and one entry
 * in reports_, whose state the response fills in later.
 */
#include "ads/AdsController.h"

#include <fmt/format.h>

#include "platform/core/AppContext.h"
#include "platform/services/AdvertisingId.h"
#include "platform/services/Devices.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/LogText.h"
#include "platform/services/Url.h"

std::string AdsController::adsBannerID;

void AdsController::onCreate() {
  rc::AdNetwork& ads = *app().ads;
  ads.setSdkKey(sdkKey);
  ads.setUserId(userId);
  // Subscribed before onStart initialises the network, so the ready notice finds its handler even
  // if it comes at once.
  sdkInitialized_ = ads.sdkInitialized.subscribe([this](const rc::AdConfiguration& c) { OnSdkInitializedEvent(c); });
}

void AdsController::onStart() { app().ads->initialize(); }

void AdsController::onDestroy() { app().ads->sdkInitialized.unsubscribe(sdkInitialized_); }

void AdsController::OnSdkInitializedEvent(const rc::AdConfiguration&) {
  app().ads->createBanner(adsBannerID, rc::BannerPosition::BottomCenter);
  app().ads->showBanner(adsBannerID);
  Init();
}

void AdsController::Init() {
  WriteLog("Ad network initialised");
  if (backendBaseUrl.empty()) {
    WriteLog("Revenue reports are off: no advertising back-end address is set");
    return;
  }
  // Stays subscribed for the rest of the run, as the network's notices outlive the scene's start-up.
  app().ads->notices(rc::AdFormat::Rewarded).revenuePaid.subscribe(
      [this, life = lifeToken()](const std::string& unit, const rc::AdInfo& info) {
        // onDestroy leaves this subscription in place, so the life token keeps a later notice from
        // calling a destroyed controller.
        if (!life.expired()) OnAdRevenuePaidEvent(unit, info);
      });
}

std::string AdsController::RevenueText(double revenue) { return fmt::format("{}", revenue); }

void AdsController::OnAdRevenuePaidEvent(const std::string&, const rc::AdInfo& adInfo) {
  const std::string country = app().ads->configuration().countryCode;
  const std::string network = adInfo.networkName;
  const std::string revenue = RevenueText(adInfo.revenue);
  const std::string precision = adInfo.revenuePrecision;
  const std::string bundle = app().appInfo->packageId;
  const std::optional<std::string> aaid = GetAaid();
  // Without an id the impression leaves no entry in reports_ and sends no request; GetAaid has
  // already logged the reason.
  if (!aaid) return;
  WriteLog("AAID: " + *aaid);
  const rc::UrlResult url = rc::buildUrl(backendBaseUrl, reportPath,
                                         {{"bundle", bundle},
                                          {"revenue", revenue},
                                          {"country", country},
                                          {"network", network},
                                          {"precision", precision},
                                          {"idfa", *aaid}});
  // Stops before the entry is added, so reports_ lists only requests that are handed to the HTTP
  // client.
  if (!url.url) return WriteLog("Revenue report not sent: " + url.error);
  WriteLog("Revenue report: " + *url.url);
  reports_->push_back({*url.url, "sent"});
  // The completion keeps an index, not a reference: later reports may make the vector reallocate
  // while this request is in flight. Entries are only appended, so the index keeps pointing at the
  // same report.
  const size_t index = reports_->size() - 1;
  rc::Log* log = app().log;
  // Captures no this, so the response may arrive after the controller is gone: the weak pointer
  // then yields no list and only the log line is written. The log itself must outlive the request.
  app().http->get(*url.url, [log, index, reports = std::weak_ptr(reports_)](const rc::HttpResponse& response) {
    const std::string state = response.ok ? fmt::format("answered {}", response.status) : "failed: " + response.error;
    // The answer is outside text: only its status and a short, escaped start reach the log and the terminal.
    if (log)
      log->line(response.ok ? fmt::format("Response = {} (status {}{})", rc::logExcerpt(response.body), response.status,
                                          response.cut ? ", cut at the size limit" : "")
                            : "Revenue report " + state);
    if (auto list = reports.lock(); list && index < list->size()) (*list)[index].state = state;
  });
}

std::optional<std::string> AdsController::GetAaid() {
  std::string why;
  std::optional<std::string> id = app().advertisingId->read(why);
  if (!id) WriteLog(fmt::format("AAID: cannot be read ({}); this impression is not reported", why));
  return id;
}

void AdsController::WriteLog(const std::string& line) const {
  if (app().log) app().log->line(line);
}
