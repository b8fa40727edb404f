/*
 * Builds the reward cards and the two backdrops on a canvas, and turns a built card into JSON. A
 * builder makes a panel, stores its pointer and any changing labels in the controller's view of
 * that card, then adds buttons whose handlers call gc.welcome or gc.panels. Those operations later
 * fill the labels and show or hide the panel through the same pointers, so a card can only appear
 * once its builder has run. Prices, factors and durations are read from rules::offers and
 * formatted once, at build time. The handlers capture the controller by reference, so it must
 * outlive the buttons.
 */
#include "game/panels/Cards.h"

#include <fmt/format.h>
#include <functional>

#include "effects/Popup.h"
#include "game/GameController.h"
#include "game/rules/Offers.h"
#include "game/views/Layout.h"
#include "rewards/TimeTravelling.h"

using Json = nlohmann::ordered_json;

// Looks only at the panel's direct children, so a button contributes one null and the caption
// inside it is not listed. The positions follow the order in which a builder adds children;
// reordering those calls changes the dump.
Json cardJson(const rc::Object* panel) {
  // A card that was never built dumps as null, which differs from a built but hidden one, dumped
  // with active false.
  if (!panel) return Json();
  // Started as an array so that a panel without children gives [] and not null.
  Json labels = Json::array();
  for (size_t i = 0; i < panel->childCount(); ++i) {
    const auto* label = panel->child(i).get<rc::Label>();
    // The null keeps later labels at their own child index: a label, an icon and a label give
    // ["a", null, "b"].
    labels.push_back(label ? Json(label->text) : Json());
  }
  // Each inner pair starts with a string, so the JSON library reads the list as an object; the
  // ordered type keeps the keys in the order written here.
  return {{"active", panel->activeInHierarchy()}, {"sibling", panel->transform.siblingIndex()}, {"labels", labels}};
}

// Each card type has its own dump(), so a class deriving from several cards must name the one it
// wants, as in WelcomeCard::dump().
Json WelcomeCard::dump() const { return cardJson(WelcomePanel); }
Json BonusMoneyCard::dump() const { return cardJson(BonusMoneyPanel); }
Json BonusGemCard::dump() const { return cardJson(BonusGemPanel); }
Json MaxSpeedCard::dump() const { return cardJson(MaxSpeedPanel); }
Json TimeTravelCard::dump() const { return cardJson(TimeTravelPanel); }
Json TimeTravellingCard::dump() const { return cardJson(TimeTravellingPanel); }
Json TimeTravelEarnedCard::dump() const { return cardJson(TimeTravelEarnedPanel); }
Json GetMoreGemsCard::dump() const { return cardJson(GetMoreGemsPanel); }

namespace mainui {

namespace {

using Align = rc::Label::Align;
using Handler = std::function<void()>;
using rules::offers;

// One tint for each kind of button: adButton uses the purple, gemButton the blue and takeButton
// the green. A change here recolours that kind on all cards.
inline constexpr glm::vec4 videoPurple{0.56f, 0.38f, 0.90f, 1.0f};
inline constexpr glm::vec4 gemBlue{0.16f, 0.62f, 0.86f, 1.0f};
inline constexpr glm::vec4 takeGreen{0.30f, 0.74f, 0.47f, 1.0f};

// Makes a label whose text is written later by the operation that opens the card, as
// OpenBonusMoney does for BonusMoneyAmount. The returned reference lets a builder store the
// label's address in the view.
rc::Label& value(rc::Scene& scene, rc::Object& panel, const std::string& name, const Place& place, float fontSize,
                 glm::vec4 tint = color::navy, Align align = Align::Center) {
  return label(scene, name, panel, place, "", fontSize, tint, align, true);
}

// A large amount of money beside its coin; the widest amounts shrink a little rather than run off the card.
rc::Label& amount(rc::Scene& scene, rc::Object& panel, const std::string& name, const Place& place) {
  rc::Label& text = value(scene, panel, name, place, 40.0f);
  // Sets how far the 40-unit text may shrink; a box narrower than the longest amount needs at size
  // 30 would still be too small.
  text.minFontSize = 30.0f;
  return text;
}

// A purple button with a play sign: it asks for a video.
void adButton(rc::Scene& scene, rc::Object& panel, const std::string& name, const Place& place,
              const std::string& caption, Handler onClick) {
  rc::Object& b = button(scene, name, panel, place, "button", videoPurple, std::move(onClick)).object();
  image(scene, "Play", b, {{0.0f, 0.5f}, {26.0f, 2.0f}, {30.0f, 30.0f}}, "play", color::white);
  // The caption takes the width right of the play sign. On a 160-wide button the box is 110 wide
  // and centred at 80 + 16 = 96, so it runs from 41, where the icon ends, to 151.
  label(scene, "Caption", b, {{0.5f, 0.5f}, {16.0f, 2.0f}, {place.size.x - 50.0f, 30.0f}}, caption, 22.0f,
        color::white, Align::Center, true);
}

// A blue button that shows its gem price beside a gem.
void gemButton(rc::Scene& scene, rc::Object& panel, const std::string& name, const Place& place, int price,
               const std::string& caption, Handler onClick) {
  rc::Object& b = button(scene, name, panel, place, "button", gemBlue, std::move(onClick)).object();
  image(scene, "Gem", b, {{0.0f, 0.5f}, {24.0f, 2.0f}, {26.0f, 26.0f}}, "gem", color::white);
  // Pinned by its left edge at 40, just past the gem, so a one-digit and a two-digit price start
  // at the same place.
  label(scene, "Price", b, {{0.0f, 0.5f}, {40.0f, 2.0f}, {40.0f, 28.0f}, {0.0f, 0.5f}}, std::to_string(price), 20.0f,
        color::white, Align::Left, true);
  // Pinned by its right edge, 12 units in from the button's own. On a 160-wide button the box is
  // 74 wide and runs from 74 to 148, so a longer caption grows leftwards towards the price.
  label(scene, "Caption", b, {{1.0f, 0.5f}, {-12.0f, 2.0f}, {place.size.x - 86.0f, 28.0f}, {1.0f, 0.5f}}, caption,
        19.0f, color::white, Align::Right, true);
}

// A green button that takes what the card offers.
void takeButton(rc::Scene& scene, rc::Object& panel, const std::string& name, const Place& place,
                const std::string& caption, Handler onClick) {
  rc::Object& b = button(scene, name, panel, place, "button", takeGreen, std::move(onClick)).object();
  label(scene, "Caption", b, {{0.5f, 0.5f}, {0.0f, 2.0f}, {place.size.x - 20.0f, 30.0f}}, caption, 22.0f,
        color::white, Align::Center, true);
}

// Starts hidden: the shared backdrop is switched by PanelStack as counted panels open and close,
// the second one by the gem operations. Its place among the canvas's children decides which panels
// it lies behind.
rc::Object& backdrop(rc::Scene& scene, rc::Object& canvas, const std::string& name) {
  rc::Object& background = screenFiller(scene, name, canvas);
  background.add<rc::Image>().color = color::shade;
  background.setActive(false);
  return background;
}

// Turns a payout factor into a button caption, so 3 reads "x3".
std::string times(int factor) { return fmt::format("x{}", factor); }

}  // namespace

// The only card here whose handlers go to gc.welcome instead of gc.panels. It has three ways out:
// a video, a gem price and a plain collect.
void buildWelcomeCard(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  rc::Object& panel = card(scene, canvas, "WelcomePanel", "Welcome back!", {380.0f, 430.0f});
  WelcomeCard& view = gc;
  view.WelcomePanel = &panel;
  // Heights of the three text rows, shared by the value loop and the caption loop below so that
  // both halves of a row line up.
  const float rows[3] = {130.0f, 96.0f, 62.0f};
  // Pointers to the view's label fields, so that one loop can fill all three. This array, names
  // and captions must keep the same order, or a value would stand beside the wrong caption.
  rc::Label** values[3] = {&view.TimeAway, &view.TimeLimit, &view.Share};
  const char* names[3] = {"TimeAway", "TimeLimit", "Share"};
  for (int i = 0; i < 3; ++i)
    *values[i] = &value(scene, panel, names[i], {{0.5f, 0.5f}, {150.0f, rows[i]}, {140.0f, 28.0f}, {1.0f, 0.5f}}, 22.0f,
                        color::navy, Align::Right);
  // The amount's box spans -104 to 170, leaving 8 units to the right edge of the coin, which is
  // centred at -132 and 40 wide.
  view.WelcomeAmount = &amount(scene, panel, "Amount", {{0.5f, 0.5f}, {33.0f, 6.0f}, {274.0f, 48.0f}});
  // The captions are added after the values and the amount, so they also come after them in the
  // dump's label list. They start at the left edge, -150, while the values end at the right edge,
  // 150.
  const char* captions[3] = {"Time away", "Offline limit", "Offline earnings"};
  for (int i = 0; i < 3; ++i)
    label(scene, "Caption", panel, {{0.5f, 0.5f}, {-150.0f, rows[i]}, {170.0f, 28.0f}, {0.0f, 0.5f}}, captions[i],
          17.0f, color::tealInk, Align::Left, true);
  image(scene, "Coin", panel, {{0.5f, 0.5f}, {-132.0f, 6.0f}, {40.0f, 40.0f}}, "coin", color::white);
  // The factors shown come from the offers table, so they follow a change there at the next build.
  // The two buttons are 160 wide at -84 and 84, which leaves 8 units between them.
  adButton(scene, panel, "WelcomeButton1", {{0.5f, 0.5f}, {-84.0f, -74.0f}, {160.0f, 60.0f}},
           times(offers.welcomeVideoFactor), [&gc] { gc.welcome.WelcomeButton1(); });
  gemButton(scene, panel, "WelcomeButton2", {{0.5f, 0.5f}, {84.0f, -74.0f}, {160.0f, 60.0f}}, offers.welcomeGemPrice,
            times(offers.welcomeGemFactor), [&gc] { gc.welcome.WelcomeButton2(); });
  takeButton(scene, panel, "CloseWelcome", {{0.5f, 0.5f}, {0.0f, -150.0f}, {200.0f, 54.0f}}, "Collect",
             [&gc] { gc.welcome.CloseWelcome(); });
}

// The video button only asks for a video; the multiplied amount is paid later by
// GetBonusMoneyReward. Take pays the plain amount at once, and the close button pays nothing.
void buildBonusMoneyCard(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  rc::Object& panel = card(scene, canvas, "BonusMoneyPanel", "Bonus money", {360.0f, 340.0f});
  BonusMoneyCard& view = gc;
  view.BonusMoneyPanel = &panel;
  view.BonusMoneyAmount = &amount(scene, panel, "Amount", {{0.5f, 0.5f}, {34.0f, 60.0f}, {252.0f, 48.0f}});
  image(scene, "Coin", panel, {{0.5f, 0.5f}, {-122.0f, 60.0f}, {44.0f, 44.0f}}, "coin", color::white);
  // Shows the same offers.bonusFactor that GetBonusMoneyReward multiplies by, so the promise and
  // the payout stay equal.
  adButton(scene, panel, "BonusMoneyButton1", {{0.5f, 0.5f}, {0.0f, -24.0f}, {220.0f, 60.0f}},
           times(offers.bonusFactor), [&gc] { gc.panels.BonusMoneyButton1(); });
  takeButton(scene, panel, "BonusMoneyButton2", {{0.5f, 0.5f}, {0.0f, -104.0f}, {180.0f, 52.0f}}, "Take",
             [&gc] { gc.panels.BonusMoneyButton2(); });
  closeButton(scene, panel, "CloseBonusMoneyPanel", [&gc] { gc.panels.CloseBonusMoneyPanel(); });
}

void buildBonusGemCard(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  rc::Object& panel = card(scene, canvas, "BonusGemPanel", "Bonus gems", {360.0f, 340.0f});
  BonusGemCard& view = gc;
  view.BonusGemPanel = &panel;
  // Uses value() and not amount(), so no smaller minimum font size is set for the gem count.
  view.BonusGemAmount = &value(scene, panel, "Amount", {{0.5f, 0.5f}, {24.0f, 60.0f}, {220.0f, 48.0f}}, 40.0f);
  image(scene, "Gem", panel, {{0.5f, 0.5f}, {-60.0f, 60.0f}, {44.0f, 44.0f}}, "gem", color::white);
  adButton(scene, panel, "BonusGemButton1", {{0.5f, 0.5f}, {0.0f, -24.0f}, {220.0f, 60.0f}},
           times(offers.bonusFactor), [&gc] { gc.panels.BonusGemButton1(); });
  takeButton(scene, panel, "BonusGemButton2", {{0.5f, 0.5f}, {0.0f, -104.0f}, {180.0f, 52.0f}}, "Take",
             [&gc] { gc.panels.BonusGemButton2(); });
  closeButton(scene, panel, "CloseBonusGemPanel", [&gc] { gc.panels.CloseBonusGemPanel(); });
}

// Has no label that changes while the game runs, so only the panel pointer goes into the view.
void buildMaxSpeedCard(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  rc::Object& panel = card(scene, canvas, "MaxSpeedPanel", "Max speed", {360.0f, 340.0f});
  static_cast<MaxSpeedCard&>(gc).MaxSpeedPanel = &panel;
  // The duration is the same offers.maxSpeedSeconds that both the free and the paid path hand to
  // BoostSpeed.
  label(scene, "Text", panel, {{0.5f, 0.5f}, {30.0f, 66.0f}, {230.0f, 60.0f}},
        fmt::format("Top traffic speed\nfor {} seconds", offers.maxSpeedSeconds), 20.0f, color::navy, Align::Center,
        true);
  image(scene, "Speed", panel, {{0.5f, 0.5f}, {-120.0f, 66.0f}, {48.0f, 48.0f}}, "speed", color::white);
  adButton(scene, panel, "MaxSpeedButton1", {{0.5f, 0.5f}, {0.0f, -24.0f}, {220.0f, 60.0f}}, "Free",
           [&gc] { gc.panels.MaxSpeedButton1(); });
  gemButton(scene, panel, "MaxSpeedButton2", {{0.5f, 0.5f}, {0.0f, -104.0f}, {220.0f, 56.0f}}, offers.maxSpeedPrice,
            "Boost", [&gc] { gc.panels.MaxSpeedButton2(); });
  closeButton(scene, panel, "CloseMaxSpeedPanel", [&gc] { gc.panels.CloseMaxSpeedPanel(); });
}

// Four ways to buy a jump in a two-by-two grid: videos in the upper row, gem prices in the lower.
// Columns at -86 and 86 with 164-wide buttons leave 8 units between them.
void buildTimeTravelCard(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  rc::Object& panel = card(scene, canvas, "TimeTravelPanel", "Time travel", {380.0f, 350.0f});
  static_cast<TimeTravelCard&>(gc).TimeTravelPanel = &panel;
  label(scene, "Text", panel, {{0.5f, 0.5f}, {30.0f, 78.0f}, {250.0f, 56.0f}}, "Jump ahead and collect\nthe earnings at once",
        18.0f, color::navy, Align::Center, true);
  image(scene, "Clock", panel, {{0.5f, 0.5f}, {-130.0f, 78.0f}, {44.0f, 44.0f}}, "clock", color::white);
  // The seconds shown here are the ones GetReward passes to TravelFor for this button's reward
  // type, so caption and jump agree.
  adButton(scene, panel, "TimeTravelButton1", {{0.5f, 0.5f}, {-86.0f, -8.0f}, {164.0f, 58.0f}},
           fmt::format("{} sec", offers.videoTravelSeconds), [&gc] { gc.panels.TimeTravelButton1(); });
  adButton(scene, panel, "TimeTravelButton2", {{0.5f, 0.5f}, {86.0f, -8.0f}, {164.0f, 58.0f}},
           fmt::format("{} sec", offers.longVideoTravelSeconds), [&gc] { gc.panels.TimeTravelButton2(); });
  // A gem button of this width leaves 164 - 86 = 78 units for its caption, against 114 on the
  // video buttons above, so the unit is cut to "s".
  gemButton(scene, panel, "TimeTravelButton3", {{0.5f, 0.5f}, {-86.0f, -86.0f}, {164.0f, 58.0f}},
            offers.shortTravelPrice, fmt::format("{} s", offers.shortTravelSeconds), [&gc] { gc.panels.TimeTravelButton3(); });
  gemButton(scene, panel, "TimeTravelButton4", {{0.5f, 0.5f}, {86.0f, -86.0f}, {164.0f, 58.0f}},
            offers.longTravelPrice, fmt::format("{} s", offers.longTravelSeconds), [&gc] { gc.panels.TimeTravelButton4(); });
  closeButton(scene, panel, "CloseTimeTravelPanel", [&gc] { gc.panels.CloseTimeTravelPanel(); });
}

// A clock face whose three hands turn while the time goes by; the hands turn about their lower end.
void buildTimeTravellingCard(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  // Gets no button, so the player cannot dismiss it; OpenTimeTravelEarned hides it.
  rc::Object& panel = card(scene, canvas, "TimeTravellingPanel", "Travelling in time...", {340.0f, 340.0f}, false);
  static_cast<TimeTravellingCard&>(gc).TimeTravellingPanel = &panel;
  rc::Object& face = image(scene, "Face", panel, {{0.5f, 0.5f}, {0.0f, -20.0f}, {200.0f, 200.0f}}, "dot", color::navy).object();
  // A white disc of 184 on a navy one of 200 leaves a navy rim 8 units wide.
  image(scene, "Dial", face, {{0.5f, 0.5f}, {0.0f, 0.0f}, {184.0f, 184.0f}}, "dot", color::white);
  // Sits on the panel itself because OpenTimeTravelling looks it up there with
  // get<TimeTravelling>() and starts it with Animate().
  TimeTravelling& clock = panel.add<TimeTravelling>();
  // Width and height of each hand. The longest, 84, ends 8 units inside the dial, whose radius is
  // 92.
  const glm::vec2 lengths[3] = {{10.0f, 60.0f}, {6.0f, 84.0f}, {14.0f, 44.0f}};
  const glm::vec4 tints[3] = {color::navy, color::teal, color::gold};
  rc::Transform* hands[3] = {};
  for (int i = 0; i < 3; ++i)
    hands[i] = &image(scene, "Stick", face, {{0.5f, 0.5f}, {0.0f, 0.0f}, lengths[i], {0.5f, 0.0f}}, "bar", tints[i])
                    .object()
                    .transform;
  // Added after the hands so that it is drawn over their shared lower ends at the centre.
  image(scene, "Pin", face, {{0.5f, 0.5f}, {0.0f, 0.0f}, {18.0f, 18.0f}}, "dot", color::navy);
  // The clock keeps pointers to the hands' transforms, so the hands must stay alive as long as the
  // clock does.
  clock.stick0 = hands[0];
  clock.stick1 = hands[1];
  clock.stick2 = hands[2];
  clock.gc = &gc;
}

void buildTimeTravelEarnedCard(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  rc::Object& panel = card(scene, canvas, "TimeTravelEarnedPanel", "Time travel", {360.0f, 340.0f});
  TimeTravelEarnedCard& view = gc;
  view.TimeTravelEarnedPanel = &panel;
  // The number ends at -40 and the caption starts at -32, so "5" and "300" both sit 8 units before
  // "seconds later".
  view.TravelSeconds = &value(scene, panel, "Seconds", {{0.5f, 0.5f}, {-40.0f, 76.0f}, {120.0f, 32.0f}, {1.0f, 0.5f}},
                              26.0f, color::navy, Align::Right);
  view.TravelEarned = &amount(scene, panel, "Earned", {{0.5f, 0.5f}, {34.0f, 14.0f}, {252.0f, 48.0f}});
  label(scene, "Caption", panel, {{0.5f, 0.5f}, {-32.0f, 76.0f}, {160.0f, 28.0f}, {0.0f, 0.5f}}, "seconds later", 20.0f,
        color::tealInk, Align::Left, true);
  image(scene, "Coin", panel, {{0.5f, 0.5f}, {-122.0f, 14.0f}, {44.0f, 44.0f}}, "coin", color::white);
  // The money is already in the wallet when this card shows; the button plays the coin flight and
  // closes the card.
  takeButton(scene, panel, "CloseOpenTimeTravelEarned", {{0.5f, 0.5f}, {0.0f, -96.0f}, {200.0f, 54.0f}}, "Collect",
             [&gc] { gc.panels.CloseOpenTimeTravelEarned(); });
}

void buildGetMoreGemsCard(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  rc::Object& panel = card(scene, canvas, "GetMoreGemsPanel", "Need more gems", {360.0f, 280.0f});
  static_cast<GetMoreGemsCard&>(gc).GetMoreGemsPanel = &panel;
  // States the same inclusive range that OpenBonusGem draws from after the video.
  label(scene, "Text", panel, {{0.5f, 0.5f}, {26.0f, 30.0f}, {230.0f, 56.0f}},
        fmt::format("Watch a video\nfor {} to {} gems", offers.videoGemsMin, offers.videoGemsMax), 20.0f, color::navy,
        Align::Center, true);
  image(scene, "Gem", panel, {{0.5f, 0.5f}, {-118.0f, 30.0f}, {48.0f, 48.0f}}, "gem", color::white);
  adButton(scene, panel, "GetMoreGemsButton", {{0.5f, 0.5f}, {0.0f, -70.0f}, {220.0f, 60.0f}}, "Watch",
           [&gc] { gc.panels.GetMoreGemsButton(); });
  closeButton(scene, panel, "CloseGetMoreGems", [&gc] { gc.panels.CloseGetMoreGems(); });
}

// Fills the field that the counted panels share. PanelStack holds a reference to such a field, not
// a copy of the pointer, so it may be constructed before this runs.
void buildBackground(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  gc.Background = &backdrop(scene, canvas, "Background");
}

// A separate backdrop lets the gem layer open over a counted panel without touching that panel's
// backdrop or count.
void buildBackground2(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  gc.Background2 = &backdrop(scene, canvas, "Background2");
}

}  // namespace mainui
