/*
 * Stands in for an ad network using a timer list, a seeded random generator and configured
 * settings. Calling tick advances the clock, runs the due timers and counts down the ad on screen.
 * The start and the loads answer through those timers, while showing, granting and closing raise
 * their notices at once. A full-screen unit goes from loading to ready to shown, and a successful
 * show uses up the loaded ad. At most one such ad stands in onScreen_, which drawing, pointer
 * input and closing consult. Loads fail until the start that initialize schedules has run.
 */
#include "platform/services/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <tuple>

#include "platform/ui/Canvas.h"

namespace rc {

namespace {

const char* formatName(AdFormat format) { return format == AdFormat::Interstitial ? "interstitial" : "rewarded"; }

ScreenOverlay::Box plainBox(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
  ScreenOverlay::Box box;
  box.min = min;
  box.max = max;
  box.color = color;
  return box;
}

// Points on the edge count as inside.
bool inside(const ScreenOverlay::Box& box, glm::vec2 p) {
  return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y;
}

// Opaque, as an ad over the whole screen is: nothing of the game shows through it.
constexpr glm::vec4 coverColor{0.10f, 0.09f, 0.16f, 1.0f};
constexpr glm::vec4 cardColor{0.96f, 0.55f, 0.20f, 1.0f};
constexpr glm::vec4 closeReady{0.95f, 0.95f, 0.95f, 1.0f};
constexpr glm::vec4 closeEarly{0.45f, 0.45f, 0.50f, 1.0f};
constexpr glm::vec4 bannerColor{0.18f, 0.20f, 0.30f, 1.0f};
constexpr glm::vec4 ink{0.10f, 0.09f, 0.16f, 1.0f};
constexpr glm::vec4 white{1.0f};

// Load failures the way networks report them.
constexpr int noFill = 204;
// load reports this one through loadFailed; the two below go out from show through displayFailed.
constexpr int notStarted = -1;
constexpr int notReady = -2;
constexpr int busy = -3;

}  // namespace

// The same seed and settings with the same order of calls repeat the same fills and revenues,
// since both draw from random_.
SimulatedAdNetwork::SimulatedAdNetwork(uint64_t seed, SimulatedAdSettings settings)
    : settings_(std::move(settings)), random_(seed ^ 0x5ad5ad5ad5ad5adULL) {}

// A negative delay counts as zero. The rising order number makes timers due at the same moment run
// in the order they were added.
void SimulatedAdNetwork::after(float seconds, std::function<void()> fn) {
  timers_.push_back({time_ + std::max(seconds, 0.0f), timerOrder_++, std::move(fn)});
}

// Runs the earliest timer due by limit, if there is one, and says whether it did.
bool SimulatedAdNetwork::runDue(float limit) {
  auto earliest = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it)
    if (it->due <= limit && (earliest == timers_.end() || std::tie(it->due, it->order) < std::tie(earliest->due, earliest->order)))
      earliest = it;
  if (earliest == timers_.end()) return false;
  // The function is moved out and its entry erased before the call, because it may add timers,
  // which can move the list's storage and invalidate the iterator.
  auto fn = std::move(earliest->fn);
  timers_.erase(earliest);
  fn();
  return true;
}

// The clock moves by the whole frame before any timer runs, so a timer started by another counts
// from the frame's end: with a frame of 1.0 s, one due at 0.5 that asks for 0.5 more comes due at
// 1.5. The countdown follows the timers, so an ad shown from a timer's notice already loses this
// frame's time.
void SimulatedAdNetwork::tick(float dt) {
  time_ += std::max(dt, 0.0f);
  while (runDue(time_)) {
  }
  if (onScreen_ && onScreen_->secondsLeft > 0.0f) {
    onScreen_->secondsLeft = std::max(0.0f, onScreen_->secondsLeft - std::max(dt, 0.0f));
    // Reached only on the frame that brings the countdown to zero, because the outer test needs
    // time left.
    if (onScreen_->secondsLeft <= 0.0f) grant();
  }
}

// Runs waiting timers in due order without moving the clock, so the countdown of an ad on screen
// stays where it is.
void SimulatedAdNetwork::completePending() {
  // Each timer may start another (a banner load after the start); a bound keeps a loop of them finite.
  for (int i = 0; i < 1000 && runDue(std::numeric_limits<float>::infinity()); ++i) {
  }
}

// Repeated calls do nothing, whether the start is still waiting or done.
void SimulatedAdNetwork::initialize() {
  if (initializing_ || initialized_) return;
  initializing_ = true;
  after(settings_.readySeconds, [this] {
    initializing_ = false;
    // Set before sdkInitialized is raised, so a listener can start loads from that notice.
    initialized_ = true;
    configuration_.countryCode = settings_.countryCode;
    if (banner_.shown) loadBanner();
    sdkInitialized.raise(configuration_);
  });
}

// Starts from a fresh banner, so it has to be shown again even if the one before it was; the
// position is ignored.
void SimulatedAdNetwork::createBanner(const std::string& adUnitId, BannerPosition) {
  banner_ = Banner{};
  banner_.adUnitId = adUnitId;
  banner_.created = true;
}

// Before the start this only records the wish, and the timer set by initialize then loads the
// banner.
void SimulatedAdNetwork::showBanner(const std::string& adUnitId) {
  if (!banner_.created || adUnitId != banner_.adUnitId) return;
  banner_.shown = true;
  if (initialized_) loadBanner();
}

// The loading and loaded flags keep repeated shows from loading, and paying, twice. Unlike the
// full-screen formats, a banner does not consult the fill rate.
void SimulatedAdNetwork::loadBanner() {
  if (banner_.loaded || banner_.loading) return;
  banner_.loading = true;
  after(settings_.loadSeconds, [this] {
    banner_.loading = false;
    banner_.loaded = true;
    bannerRevenuePaid.raise(banner_.adUnitId, makeInfo(banner_.adUnitId));
  });
}

// Call once per impression: it takes a random draw and a new impression number. A drawn revenue of
// 0.01234567 becomes 12345.67, rounds to 12346 and is reported as 0.012346. minRevenue must not
// exceed maxRevenue.
AdInfo SimulatedAdNetwork::makeInfo(const std::string& adUnitId) {
  std::uniform_real_distribution<double> revenue(settings_.minRevenue, settings_.maxRevenue);
  AdInfo info;
  info.adUnitId = adUnitId;
  info.networkName = settings_.networkName;
  // Networks report revenue to the millionth of a unit.
  info.revenue = std::round(revenue(random_) * 1e6) / 1e6;
  info.revenuePrecision = settings_.revenuePrecision;
  info.impressionId = fmt::format("sim-{}", ++impressions_);
  return info;
}

// Failures and confirmations go through a zero-delay timer, so no notice is raised before load
// returns. A second call during a load is dropped, as the running load's notice answers both.
void SimulatedAdNetwork::load(AdFormat format, const std::string& adUnitId) {
  Unit& unit = units_[{format, adUnitId}];
  if (unit.loading) return;
  if (!initialized_) {
    after(0.0f, [this, format, adUnitId] {
      notices(format).loadFailed.raise(adUnitId, AdError{notStarted, "the ad network has not started"});
    });
    return;
  }
  if (unit.ready) {
    // Already loaded: the network confirms at once.
    after(0.0f, [this, format, adUnitId] {
      // Checked again because the ad may have been shown between the call and this timer; then
      // nothing is confirmed.
      if (units_[{format, adUnitId}].ready) notices(format).loaded.raise(adUnitId, AdInfo{adUnitId, settings_.networkName, 0.0, settings_.revenuePrecision, {}});
    });
    return;
  }
  unit.loading = true;
  after(settings_.loadSeconds, [this, format, adUnitId] { finishLoad(format, adUnitId); });
}

void SimulatedAdNetwork::finishLoad(AdFormat format, const std::string& adUnitId) {
  Unit& unit = units_[{format, adUnitId}];
  // Cleared before either notice, so a listener can ask for the next load from inside it.
  unit.loading = false;
  std::uniform_real_distribution<double> draw(0.0, 1.0);
  // The draw lies from 0 up to but not including 1, so a fill rate of 1 always fills and 0 never
  // does. At 0.6, a draw of 0.7 fails and 0.3 fills.
  if (draw(random_) >= settings_.fillRate) {
    notices(format).loadFailed.raise(adUnitId, AdError{noFill, "no ad to show"});
    return;
  }
  unit.ready = true;
  notices(format).loaded.raise(adUnitId, AdInfo{adUnitId, settings_.networkName, 0.0, settings_.revenuePrecision, {}});
}

bool SimulatedAdNetwork::isReady(AdFormat format, const std::string& adUnitId) const {
  const auto it = units_.find({format, adUnitId});
  return it != units_.end() && it->second.ready;
}

void SimulatedAdNetwork::show(AdFormat format, const std::string& adUnitId, const std::string&, const std::string&) {
  AdFormatNotices& n = notices(format);
  const AdInfo empty{adUnitId, settings_.networkName, 0.0, settings_.revenuePrecision, {}};
  // Refused before the ready flag is touched, so a loaded ad survives a show that comes while
  // another is up.
  if (onScreen_) return n.displayFailed.raise(adUnitId, AdError{busy, "another ad is on screen"}, empty);
  if (!isReady(format, adUnitId)) return n.displayFailed.raise(adUnitId, AdError{notReady, "no ad is loaded"}, empty);
  units_[{format, adUnitId}].ready = false;
  const float seconds = format == AdFormat::Interstitial ? settings_.interstitialSeconds : settings_.rewardedSeconds;
  onScreen_ = Shown{format, makeInfo(adUnitId), seconds};
  // A copy, because a listener may close the ad and clear onScreen_ while the notices go out; both
  // then still carry the same impression.
  const AdInfo info = onScreen_->info;
  n.displayed.raise(adUnitId, info);
  n.revenuePaid.raise(adUnitId, info);
}

// Works once per ad. The flag is set before the notice, so a call back into here grants nothing
// more. An interstitial is marked too, but raises no reward.
void SimulatedAdNetwork::grant() {
  if (!onScreen_ || onScreen_->granted) return;
  onScreen_->granted = true;
  if (onScreen_->format == AdFormat::Rewarded) {
    const AdInfo info = onScreen_->info;
    notices(AdFormat::Rewarded).rewardGranted.raise(info.adUnitId, info);
  }
}

void SimulatedAdNetwork::close() {
  if (!onScreen_) return;
  const Shown shown = *onScreen_;
  // Cleared before hidden is raised, so a listener can show the next ad at once instead of being
  // told that one is on screen.
  onScreen_.reset();
  notices(shown.format).hidden.raise(shown.info.adUnitId, shown.info);
}

// A rewarded ad may be closed early, which forfeits the reward; an interstitial has to run out
// first.
bool SimulatedAdNetwork::canClose() const {
  return onScreen_ && (onScreen_->format == AdFormat::Rewarded || onScreen_->secondsLeft <= 0.0f);
}

// Ends the ad as if watched to its end, so the reward notice comes before the hidden one.
bool SimulatedAdNetwork::finishShown() {
  if (!onScreen_) return false;
  onScreen_->secondsLeft = 0.0f;
  grant();
  close();
  return true;
}

// Closes without asking canClose and without granting, so a rewarded ad still counting down ends
// unrewarded.
bool SimulatedAdNetwork::closeShown() {
  if (!onScreen_) return false;
  close();
  return true;
}

// Used for both drawing and hit testing, so the two agree. A 1080 x 1920 screen gives a height of
// 120 and a width of 768 pixels, or less where the column is narrower.
ScreenOverlay::Box SimulatedAdNetwork::bannerBox(glm::ivec2 screen) {
  // A phone banner: 50 units high and 6.4 times as wide on the 450 x 800 layout, never more, centred under the
  // interface's column, so that in a window wider than tall it stands beside the city, not over it.
  const float height = std::floor(std::min(screen.x * 50.0f / 450.0f, screen.y * 50.0f / 800.0f));
  const Rect column = Canvas::edgeColumn(screen);
  // The column is in interface units, so dividing by units per pixel turns its edge into pixels.
  const float left = column.min.x / Canvas::unitsPerPixel(screen);
  const float columnWidth = static_cast<float>(screen.x) - left;
  const float width = std::min(columnWidth, height * 6.4f);
  Box box;
  box.min = {left + std::floor((columnWidth - width) / 2.0f), 0.0f};
  box.max = {box.min.x + width, height};
  return box;
}

// On 1080 x 1920 the side is 118 and the margin 35 pixels, so the box runs from (927, 1767) to
// (1045, 1885).
ScreenOverlay::Box SimulatedAdNetwork::closeBox(glm::ivec2 screen) {
  const float side = std::floor(std::min(screen.x, screen.y) * 0.11f);
  const float margin = std::floor(side * 0.3f);
  Box box;
  box.max = {screen.x - margin, screen.y - margin};
  box.min = box.max - glm::vec2(side);
  return box;
}

std::vector<ScreenOverlay::Box> SimulatedAdNetwork::boxes(glm::ivec2 screen) const {
  std::vector<Box> out;
  const glm::vec2 size(screen);
  if (bannerShown() && !onScreen_) {
    Box banner = bannerBox(screen);
    banner.color = bannerColor;
    banner.text = "Ad: simulated banner";
    banner.textColor = white;
    banner.textPixels = (banner.max.y - banner.min.y) * 0.4f;
    out.push_back(banner);
  }
  if (!onScreen_) return out;
  const Shown& ad = *onScreen_;
  const bool rewarded = ad.format == AdFormat::Rewarded;
  const float unit = std::min(size.x, size.y);
  out.push_back(plainBox({0.0f, 0.0f}, size, coverColor));
  Box card = plainBox(size * glm::vec2(0.1f, 0.42f), size * glm::vec2(0.9f, 0.72f), cardColor);
  card.text = rewarded ? "Rewarded ad" : "Ad";
  card.textColor = ink;
  card.textPixels = unit * 0.09f;
  card.cornerRadius = unit * 0.03f;
  out.push_back(card);
  // Rounded up, so 4.2 seconds read as 5 and zero appears only once the countdown has really
  // ended, in step with canClose.
  const int left = static_cast<int>(std::ceil(ad.secondsLeft));
  Box countdown = plainBox(size * glm::vec2(0.1f, 0.28f), size * glm::vec2(0.9f, 0.38f), glm::vec4(0.0f));
  countdown.text = rewarded ? (ad.granted ? "Reward earned" : fmt::format("Reward in {}", left))
                            : (left > 0 ? fmt::format("Close in {}", left) : "Tap X to close");
  countdown.textColor = white;
  countdown.textPixels = unit * 0.07f;
  out.push_back(countdown);
  // The bar empties as the countdown runs.
  const float total = rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
  // A total of zero would divide by zero, so it counts as an empty bar. With 3 of 5 seconds left
  // the share is 0.6, and the bar ends at 0.58 of the screen's width.
  const float share = total > 0.0f ? ad.secondsLeft / total : 0.0f;
  Box track = plainBox(size * glm::vec2(0.1f, 0.22f), size * glm::vec2(0.9f, 0.24f), glm::vec4(0.3f, 0.3f, 0.36f, 1.0f));
  out.push_back(track);
  Box bar = track;
  bar.max.x = track.min.x + (track.max.x - track.min.x) * share;
  bar.color = cardColor;
  if (share > 0.0f) out.push_back(bar);
  // The same condition as canClose, so the X is drawn just when a press on it counts.
  if (rewarded || left <= 0) {
    Box x = closeBox(screen);
    x.color = rewarded && !ad.granted ? closeEarly : closeReady;
    x.text = "X";
    x.textColor = ink;
    x.textPixels = (x.max.y - x.min.y) * 0.6f;
    x.cornerRadius = (x.max.y - x.min.y) * 0.5f;
    out.push_back(x);
  }
  return out;
}

// True means the press is taken. A full-screen ad takes every press, wherever it lands; otherwise
// only one on the shown banner is taken.
bool SimulatedAdNetwork::pointerDown(glm::vec2 position, glm::ivec2 screen) {
  if (onScreen_) {
    onScreen_->pressOnClose = canClose() && inside(closeBox(screen), position);
    return true;
  }
  banner_.pressed = bannerShown() && inside(bannerBox(screen), position);
  return banner_.pressed;
}

void SimulatedAdNetwork::pointerUp(glm::vec2 position, glm::ivec2 screen) {
  banner_.pressed = false;
  if (!onScreen_) return;
  // Closing needs both press and release on the X. Sliding off it cancels without a click, while a
  // release after a press elsewhere counts as a click on the ad, as does one on the X's place
  // before an interstitial may close.
  if (onScreen_->pressOnClose) {
    if (inside(closeBox(screen), position)) close();
    // Asked again because close has usually cleared the ad by now.
    if (onScreen_) onScreen_->pressOnClose = false;
    return;
  }
  const AdInfo info = onScreen_->info;
  notices(onScreen_->format).clicked.raise(info.adUnitId, info);
}

// Units neither loading nor ready are left out, and both lists stay arrays when empty.
nlohmann::ordered_json SimulatedAdNetwork::describe() const {
  using Json = nlohmann::ordered_json;
  Json j;
  j["kind"] = "simulated";
  j["keySet"] = keySet_;
  j["userId"] = userId_;
  j["initialized"] = initialized_;
  j["countryCode"] = configuration_.countryCode;
  j["fillRate"] = settings_.fillRate;
  j["banner"] = {{"adUnitId", banner_.adUnitId}, {"shown", bannerShown()}};
  Json loading = Json::array(), ready = Json::array();
  for (const auto& [key, unit] : units_) {
    const Json name = fmt::format("{} {}", formatName(key.first), key.second);
    if (unit.loading) loading.push_back(name);
    if (unit.ready) ready.push_back(name);
  }
  j["loading"] = loading;
  j["ready"] = ready;
  if (onScreen_) {
    j["onScreen"] = {{"format", formatName(onScreen_->format)},
                     {"adUnitId", onScreen_->info.adUnitId},
                     {"impressionId", onScreen_->info.impressionId},
                     {"secondsLeft", onScreen_->secondsLeft},
                     {"rewardGranted", onScreen_->granted}};
  } else {
    j["onScreen"] = nullptr;
  }
  j["impressions"] = impressions_;
  return j;
}

}  // namespace rc
