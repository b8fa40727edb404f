// The reward panels and the welcome-back panel: cards with a title, their labels at fixed child positions and
// buttons that look like what they do; and the offline earnings on the controller's object.
#include <functional>

#include "effects/Popup.h"
#include "game/GameController.h"
#include "rewards/AfkController.h"
#include "rewards/TimeTravelling.h"
#include "scenes/MainLayout.h"

namespace mainui {

namespace {

using Align = rc::Label::Align;
using Handler = std::function<void()>;

inline constexpr glm::vec4 videoPurple{0.56f, 0.38f, 0.90f, 1.0f};
inline constexpr glm::vec4 gemBlue{0.16f, 0.62f, 0.86f, 1.0f};
inline constexpr glm::vec4 takeGreen{0.30f, 0.74f, 0.47f, 1.0f};

}  // namespace

rc::Object& card(rc::Scene& scene, rc::Object& canvas, const std::string& name, const std::string& title,
                 glm::vec2 size, bool popup) {
  rc::Object& panel = image(scene, name, canvas, {{0.5f, 0.5f}, {0.0f, 20.0f}, size}, "panel", color::cream, true).object();
  label(scene, "Title", panel, {{0.5f, 1.0f}, {0.0f, -34.0f}, {size.x - 40.0f, 36.0f}}, title, 26.0f, color::navy,
        Align::Center, true);
  if (popup) panel.add<Popup>();
  panel.setActive(false);
  return panel;
}

void closeButton(rc::Scene& scene, rc::Object& panel, const std::string& name, std::function<void()> onClick) {
  button(scene, name, panel, {{1.0f, 1.0f}, {-28.0f, -28.0f}, {40.0f, 40.0f}}, "close", color::white,
         std::move(onClick));
}

namespace {

rc::Label& value(rc::Scene& scene, rc::Object& panel, const std::string& name, const Place& place, float fontSize,
                 glm::vec4 tint = color::navy, Align align = Align::Center) {
  return label(scene, name, panel, place, "", fontSize, tint, align, true);
}

// A large amount of money beside its coin; the widest amounts shrink a little rather than run off the card.
rc::Label& amount(rc::Scene& scene, rc::Object& panel, const std::string& name, const Place& place) {
  rc::Label& text = value(scene, panel, name, place, 40.0f);
  text.minFontSize = 30.0f;
  return text;
}

// A purple button with a play sign: it asks for a video.
void adButton(rc::Scene& scene, rc::Object& panel, const std::string& name, const Place& place,
              const std::string& caption, Handler onClick) {
  rc::Object& b = button(scene, name, panel, place, "button", videoPurple, std::move(onClick)).object();
  image(scene, "Play", b, {{0.0f, 0.5f}, {26.0f, 2.0f}, {30.0f, 30.0f}}, "play", color::white);
  label(scene, "Caption", b, {{0.5f, 0.5f}, {16.0f, 2.0f}, {place.size.x - 50.0f, 30.0f}}, caption, 22.0f,
        color::white, Align::Center, true);
}

// A blue button that shows its gem price beside a gem.
void gemButton(rc::Scene& scene, rc::Object& panel, const std::string& name, const Place& place, int price,
               const std::string& caption, Handler onClick) {
  rc::Object& b = button(scene, name, panel, place, "button", gemBlue, std::move(onClick)).object();
  image(scene, "Gem", b, {{0.0f, 0.5f}, {24.0f, 2.0f}, {26.0f, 26.0f}}, "gem", color::white);
  label(scene, "Price", b, {{0.0f, 0.5f}, {40.0f, 2.0f}, {40.0f, 28.0f}, {0.0f, 0.5f}}, std::to_string(price), 20.0f,
        color::white, Align::Left, true);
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

rc::Object& backdrop(rc::Scene& scene, rc::Object& canvas, const std::string& name) {
  rc::Object& background = filler(scene, name, canvas);
  background.add<rc::Image>().color = color::shade;
  background.setActive(false);
  return background;
}

// Children 1 to 4: time away, time limit, share and amount.
rc::Object& welcomePanel(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  rc::Object& panel = card(scene, canvas, "WelcomePanel", "Welcome back!", {380.0f, 430.0f});
  const float rows[3] = {130.0f, 96.0f, 62.0f};
  for (int i = 0; i < 3; ++i)
    value(scene, panel, i == 0 ? "TimeAway" : i == 1 ? "TimeLimit" : "Share", {{0.5f, 0.5f}, {150.0f, rows[i]},
          {140.0f, 28.0f}, {1.0f, 0.5f}}, 22.0f, color::navy, Align::Right);
  amount(scene, panel, "Amount", {{0.5f, 0.5f}, {33.0f, 6.0f}, {274.0f, 48.0f}});
  const char* captions[3] = {"Time away", "Offline limit", "Offline earnings"};
  for (int i = 0; i < 3; ++i)
    label(scene, "Caption", panel, {{0.5f, 0.5f}, {-150.0f, rows[i]}, {170.0f, 28.0f}, {0.0f, 0.5f}}, captions[i],
          17.0f, color::teal, Align::Left, true);
  image(scene, "Coin", panel, {{0.5f, 0.5f}, {-132.0f, 6.0f}, {40.0f, 40.0f}}, "coin", color::white);
  adButton(scene, panel, "WelcomeButton1", {{0.5f, 0.5f}, {-84.0f, -74.0f}, {160.0f, 60.0f}}, "x2",
           [&gc] { gc.WelcomeButton1(); });
  gemButton(scene, panel, "WelcomeButton2", {{0.5f, 0.5f}, {84.0f, -74.0f}, {160.0f, 60.0f}}, 5, "x5",
            [&gc] { gc.WelcomeButton2(); });
  takeButton(scene, panel, "CloseWelcome", {{0.5f, 0.5f}, {0.0f, -150.0f}, {200.0f, 54.0f}}, "Collect",
             [&gc] { gc.CloseWelcome(); });
  return panel;
}

// Child 1: the amount offered.
rc::Object& bonusMoneyPanel(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  rc::Object& panel = card(scene, canvas, "BonusMoneyPanel", "Bonus money", {360.0f, 340.0f});
  amount(scene, panel, "Amount", {{0.5f, 0.5f}, {34.0f, 60.0f}, {252.0f, 48.0f}});
  image(scene, "Coin", panel, {{0.5f, 0.5f}, {-122.0f, 60.0f}, {44.0f, 44.0f}}, "coin", color::white);
  adButton(scene, panel, "BonusMoneyButton1", {{0.5f, 0.5f}, {0.0f, -24.0f}, {220.0f, 60.0f}}, "x3",
           [&gc] { gc.BonusMoneyButton1(); });
  takeButton(scene, panel, "BonusMoneyButton2", {{0.5f, 0.5f}, {0.0f, -104.0f}, {180.0f, 52.0f}}, "Take",
             [&gc] { gc.BonusMoneyButton2(); });
  closeButton(scene, panel, "CloseBonusMoneyPanel", [&gc] { gc.CloseBonusMoneyPanel(); });
  return panel;
}

// Child 1: the gems offered.
rc::Object& bonusGemPanel(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  rc::Object& panel = card(scene, canvas, "BonusGemPanel", "Bonus gems", {360.0f, 340.0f});
  value(scene, panel, "Amount", {{0.5f, 0.5f}, {24.0f, 60.0f}, {220.0f, 48.0f}}, 40.0f);
  image(scene, "Gem", panel, {{0.5f, 0.5f}, {-60.0f, 60.0f}, {44.0f, 44.0f}}, "gem", color::white);
  adButton(scene, panel, "BonusGemButton1", {{0.5f, 0.5f}, {0.0f, -24.0f}, {220.0f, 60.0f}}, "x3",
           [&gc] { gc.BonusGemButton1(); });
  takeButton(scene, panel, "BonusGemButton2", {{0.5f, 0.5f}, {0.0f, -104.0f}, {180.0f, 52.0f}}, "Take",
             [&gc] { gc.BonusGemButton2(); });
  closeButton(scene, panel, "CloseBonusGemPanel", [&gc] { gc.CloseBonusGemPanel(); });
  return panel;
}

rc::Object& maxSpeedPanel(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  rc::Object& panel = card(scene, canvas, "MaxSpeedPanel", "Max speed", {360.0f, 340.0f});
  label(scene, "Text", panel, {{0.5f, 0.5f}, {30.0f, 66.0f}, {230.0f, 60.0f}}, "Top traffic speed\nfor 60 seconds",
        20.0f, color::navy, Align::Center, true);
  image(scene, "Speed", panel, {{0.5f, 0.5f}, {-120.0f, 66.0f}, {48.0f, 48.0f}}, "speed", color::white);
  adButton(scene, panel, "MaxSpeedButton1", {{0.5f, 0.5f}, {0.0f, -24.0f}, {220.0f, 60.0f}}, "Free",
           [&gc] { gc.MaxSpeedButton1(); });
  gemButton(scene, panel, "MaxSpeedButton2", {{0.5f, 0.5f}, {0.0f, -104.0f}, {220.0f, 56.0f}}, 10, "Boost",
            [&gc] { gc.MaxSpeedButton2(); });
  closeButton(scene, panel, "CloseMaxSpeedPanel", [&gc] { gc.CloseMaxSpeedPanel(); });
  return panel;
}

rc::Object& timeTravelPanel(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  rc::Object& panel = card(scene, canvas, "TimeTravelPanel", "Time travel", {380.0f, 350.0f});
  label(scene, "Text", panel, {{0.5f, 0.5f}, {30.0f, 78.0f}, {250.0f, 56.0f}}, "Jump ahead and collect\nthe earnings at once",
        18.0f, color::navy, Align::Center, true);
  image(scene, "Clock", panel, {{0.5f, 0.5f}, {-130.0f, 78.0f}, {44.0f, 44.0f}}, "clock", color::white);
  adButton(scene, panel, "TimeTravelButton1", {{0.5f, 0.5f}, {-86.0f, -8.0f}, {164.0f, 58.0f}}, "20 sec",
           [&gc] { gc.TimeTravelButton1(); });
  adButton(scene, panel, "TimeTravelButton2", {{0.5f, 0.5f}, {86.0f, -8.0f}, {164.0f, 58.0f}}, "60 sec",
           [&gc] { gc.TimeTravelButton2(); });
  gemButton(scene, panel, "TimeTravelButton3", {{0.5f, 0.5f}, {-86.0f, -86.0f}, {164.0f, 58.0f}}, 15, "300 s",
            [&gc] { gc.TimeTravelButton3(); });
  gemButton(scene, panel, "TimeTravelButton4", {{0.5f, 0.5f}, {86.0f, -86.0f}, {164.0f, 58.0f}}, 40, "1000 s",
            [&gc] { gc.TimeTravelButton4(); });
  closeButton(scene, panel, "CloseTimeTravelPanel", [&gc] { gc.CloseTimeTravelPanel(); });
  return panel;
}

// A clock face whose three hands turn while the time goes by; the hands turn about their lower end.
rc::Object& timeTravellingPanel(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  rc::Object& panel = card(scene, canvas, "TimeTravellingPanel", "Travelling in time...", {340.0f, 340.0f}, false);
  rc::Object& face = image(scene, "Face", panel, {{0.5f, 0.5f}, {0.0f, -20.0f}, {200.0f, 200.0f}}, "dot", color::navy).object();
  image(scene, "Dial", face, {{0.5f, 0.5f}, {0.0f, 0.0f}, {184.0f, 184.0f}}, "dot", color::white);
  TimeTravelling& clock = panel.add<TimeTravelling>();
  const glm::vec2 lengths[3] = {{10.0f, 60.0f}, {6.0f, 84.0f}, {14.0f, 44.0f}};
  const glm::vec4 tints[3] = {color::navy, color::teal, color::gold};
  rc::Transform* hands[3] = {};
  for (int i = 0; i < 3; ++i)
    hands[i] = &image(scene, "Stick", face, {{0.5f, 0.5f}, {0.0f, 0.0f}, lengths[i], {0.5f, 0.0f}}, "bar", tints[i])
                    .object()
                    .transform;
  image(scene, "Pin", face, {{0.5f, 0.5f}, {0.0f, 0.0f}, {18.0f, 18.0f}}, "dot", color::navy);
  clock.stick0 = hands[0];
  clock.stick1 = hands[1];
  clock.stick2 = hands[2];
  clock.gc = &gc;
  return panel;
}

// Children 1 and 2: the seconds travelled and the money earned.
rc::Object& timeTravelEarnedPanel(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  rc::Object& panel = card(scene, canvas, "TimeTravelEarnedPanel", "Time travel", {360.0f, 340.0f});
  value(scene, panel, "Seconds", {{0.5f, 0.5f}, {-40.0f, 76.0f}, {120.0f, 32.0f}, {1.0f, 0.5f}}, 26.0f, color::navy,
        Align::Right);
  amount(scene, panel, "Earned", {{0.5f, 0.5f}, {34.0f, 14.0f}, {252.0f, 48.0f}});
  label(scene, "Caption", panel, {{0.5f, 0.5f}, {-32.0f, 76.0f}, {160.0f, 28.0f}, {0.0f, 0.5f}}, "seconds later", 20.0f,
        color::teal, Align::Left, true);
  image(scene, "Coin", panel, {{0.5f, 0.5f}, {-122.0f, 14.0f}, {44.0f, 44.0f}}, "coin", color::white);
  takeButton(scene, panel, "CloseOpenTimeTravelEarned", {{0.5f, 0.5f}, {0.0f, -96.0f}, {200.0f, 54.0f}}, "Collect",
             [&gc] { gc.CloseOpenTimeTravelEarned(); });
  return panel;
}

rc::Object& getMoreGemsPanel(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  rc::Object& panel = card(scene, canvas, "GetMoreGemsPanel", "Need more gems", {360.0f, 280.0f});
  label(scene, "Text", panel, {{0.5f, 0.5f}, {26.0f, 30.0f}, {230.0f, 56.0f}}, "Watch a video\nfor 5 to 15 gems", 20.0f,
        color::navy, Align::Center, true);
  image(scene, "Gem", panel, {{0.5f, 0.5f}, {-118.0f, 30.0f}, {48.0f, 48.0f}}, "gem", color::white);
  adButton(scene, panel, "GetMoreGemsButton", {{0.5f, 0.5f}, {0.0f, -70.0f}, {220.0f, 60.0f}}, "Watch",
           [&gc] { gc.GetMoreGemsButton(); });
  closeButton(scene, panel, "CloseGetMoreGems", [&gc] { gc.CloseGetMoreGems(); });
  return panel;
}

}  // namespace

void buildPanels(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  gc.Background = &backdrop(scene, canvas, "Background");
  gc.BonusMoneyPanel = &bonusMoneyPanel(scene, canvas, gc);
  gc.MaxSpeedPanel = &maxSpeedPanel(scene, canvas, gc);
  gc.TimeTravelPanel = &timeTravelPanel(scene, canvas, gc);
  gc.TimeTravellingPanel = &timeTravellingPanel(scene, canvas, gc);
  gc.TimeTravelEarnedPanel = &timeTravelEarnedPanel(scene, canvas, gc);
  gc.WelcomePanel = &welcomePanel(scene, canvas, gc);
  // When gems run short the welcome-back panel steps down to a fixed canvas position, which must lie under the
  // gem layer: empty slots fill the canvas up to it (the welcome-back panel itself moves out of the way).
  while (static_cast<int>(canvas.childCount()) < GameController::WelcomeUnderGemsIndex + 1)
    filler(scene, "Slot", canvas);
  gc.Background2 = &backdrop(scene, canvas, "Background2");
  gc.BonusGemPanel = &bonusGemPanel(scene, canvas, gc);
  gc.GetMoreGemsPanel = &getMoreGemsPanel(scene, canvas, gc);
  // Beside the controller on its object, after it, so the record is read before the cold start's resume.
  gc.object().add<AfkController>();
}

}  // namespace mainui
