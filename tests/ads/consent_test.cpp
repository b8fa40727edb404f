// The consent scene ahead of "Main": the gate, its two buttons, the policy link, and the browser's rules.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "../game/MainGame.h"
#include "../platform/TempFolder.h"
#include "ads/ZPrivacy.h"
#include "city/Assets.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/host/ScriptRunner.h"
#include "platform/services/Devices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RichLabel.h"
#include "scenes/ConsentScene.h"

namespace {

// A launch of the whole app from its first scene, with an in-memory store that a test may fill first.
class Launch {
public:
  // The before callback runs after the app is built and before it starts, so whatever it stores is
  // there when the first scene looks. An empty policy leaves the setting out altogether instead of
  // storing an empty address.
  explicit Launch(std::function<void(rc::SettingsStore&)> before = nullptr,
                  std::string policy = "https://policy.example.org/ridecity") {
    log.quiet = true;
    rc::AppOptions options;
    if (!policy.empty()) options.config.set("privacyPolicyUrl", policy);
    app = std::make_unique<rc::App>(ridecityGame(), options, rc::HostServices{&clock, &log, &haptics, &browser});
    if (before) before(app->settings());
    app->start();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app->frame(1.0f / 60.0f, 1.0 / 60.0);
  }
  rc::Scene& scene() { return app->scene(); }
  rc::EventSystem& events() { return *scene().findComponent<rc::EventSystem>(); }
  // The name must belong to an object in the current scene that has a RectTransform, since the
  // result of the lookup is used unchecked.
  glm::vec2 centreOf(const std::string& name) {
    const rc::Object* o = scene().find(name);
    const rc::Canvas* canvas = scene().findComponent<rc::Canvas>();
    return canvas->canvasToScreen(o->get<rc::RectTransform>()->canvasRect().center());
  }
  // A press and release at a screen point, delivered in the next frame.
  void click(glm::vec2 at) {
    scene().queueInput([this, at] {
      events().pointerDown(0, at);
      events().pointerUp(0, at);
    });
    frames(1);
  }

  // The app is given the addresses of these members. It is declared last so that it is destroyed
  // first, while the clock, log, haptics and browser still exist.
  rc::GameTimeClock clock{1700000000};
  rc::Log log;
  rc::Haptics haptics;
  rc::Browser browser;
  std::unique_ptr<rc::App> app;
};

}  // namespace

TEST(Consent, AnyStoredAcceptancePassesStraightOnToMain) {
  // The gate asks only whether the key exists: 1, 0 and even the text "no" all lead on to "Main".
  const std::vector<std::function<void(rc::SettingsStore&)>> stored = {
      [](rc::SettingsStore& s) { s.setInt("pp_accept", 1); },
      [](rc::SettingsStore& s) { s.setInt("pp_accept", 0); },
      [](rc::SettingsStore& s) { s.setString("pp_accept", "no"); },
  };
  for (size_t i = 0; i < stored.size(); ++i) {
    Launch launch(stored[i]);
    // Start always opens the consent scene, and it takes the first frame to move on.
    EXPECT_EQ(launch.scene().name(), consentScene);
    launch.frames(1);
    EXPECT_EQ(launch.scene().name(), "Main") << "case " << i;
  }
}

TEST(Consent, TheFirstStartWaitsOnTheGateWithItsCoverRemoved) {
  Launch launch;
  launch.frames(3);
  EXPECT_EQ(launch.scene().name(), consentScene);
  EXPECT_EQ(launch.scene().find("black"), nullptr);
  EXPECT_TRUE(launch.scene().find("btnReadPolicy")->activeInHierarchy());
  EXPECT_EQ(launch.scene().find("Title")->get<rc::Label>()->text, "Ridecity");
  // This checks for the key and not its value, because a stored 0 would already open the gate at
  // the next start.
  EXPECT_FALSE(launch.app->settings().has("pp_accept"));
}

TEST(Consent, ReadingThePolicyOpensItAsOftenAsAskedAndChangesNothing) {
  Launch launch;
  launch.frames(1);
  // The second click finds the button in the same place, so the scene must still be there and the
  // address must be opened once for each click.
  launch.click(launch.centreOf("btnReadPolicy"));
  launch.click(launch.centreOf("btnReadPolicy"));
  EXPECT_EQ(launch.browser.opened,
            std::vector<std::string>({"https://policy.example.org/ridecity", "https://policy.example.org/ridecity"}));
  EXPECT_EQ(launch.scene().name(), consentScene);
  EXPECT_FALSE(launch.app->settings().has("pp_accept"));
}

TEST(Consent, AcceptingOpensMainAndStoresTheAcceptance) {
  Launch launch;
  launch.frames(1);
  // The click plays one frame, and by the end of it the scene has changed and the acceptance is
  // stored.
  launch.click(launch.centreOf("btnAcceptPolicy"));
  EXPECT_EQ(launch.scene().name(), "Main");
  EXPECT_EQ(launch.app->settings().getInt("pp_accept"), 1);
  EXPECT_TRUE(launch.browser.opened.empty());
}

TEST(Consent, ALinkOpensItsIdAndATapBesideEveryLinkDoesNothing) {
  Launch launch;
  launch.frames(1);
  const rc::RichLabel& text = *launch.scene().find("PolicyText")->get<rc::RichLabel>();
  ASSERT_EQ(text.links().size(), 1u);
  EXPECT_EQ(text.links()[0].shown, "privacy policy");
  const rc::Canvas& canvas = *launch.scene().findComponent<rc::Canvas>();
  const auto runs = text.layout();
  glm::vec2 onLink{-1.0f}, onPlainText{-1.0f};
  // Runs outside a link have a negative link index. The conditional picks which of the two points
  // to assign, so each ends up at the centre of the last run of its kind; the starting value of -1
  // marks a point that was not found.
  for (const rc::RichLabel::Run& run : runs) (run.link >= 0 ? onLink : onPlainText) = run.rect.center();
  ASSERT_GE(onLink.x, 0.0f);
  // The plain words are tapped first, while the list of opened addresses is still empty, so an
  // address opened by mistake would show.
  launch.click(canvas.canvasToScreen(onPlainText));
  EXPECT_TRUE(launch.browser.opened.empty());
  launch.click(canvas.canvasToScreen(onLink));
  EXPECT_EQ(launch.browser.opened, std::vector<std::string>({"https://policy.example.org/ridecity"}));
  EXPECT_EQ(launch.scene().name(), consentScene);
}

TEST(RichLabel, LinksKeepTheirIdsApartFromTheWordsTheyShow) {
  ridecity::test::MainGame g;
  rc::RichLabel& label = g.game->scene().spawn("Text", &g.gc().CanvasTransform->transform).add<rc::RichLabel>();
  label.object().add<rc::RectTransform>().sizeDelta = {200.0f, 100.0f};
  // The last tag is never closed. It does not count as a link, and its characters stay in the
  // shown text as they were written.
  label.text = R"(See <link="https://a.example/x">our page</link> or <link="mailto:b">write</link>. <link="broken)";
  ASSERT_EQ(label.links().size(), 2u);
  EXPECT_EQ(label.links()[0].id, "https://a.example/x");
  EXPECT_EQ(label.links()[0].shown, "our page");
  EXPECT_EQ(label.links()[1].shown, "write");
  EXPECT_EQ(label.shownText(), R"(See our page or write. <link="broken)");
  // Words wrap inside the rectangle; nothing runs past its sides.
  for (const auto& run : label.layout()) {
    const rc::Rect box = label.get<rc::RectTransform>()->canvasRect();
    // The small margin allows for floating-point rounding in the layout.
    EXPECT_GE(run.rect.min.x, box.min.x - 0.01f) << run.text;
    EXPECT_LE(run.rect.max.x, box.max.x + 0.01f) << run.text;
  }
}

TEST(Browser, OpensWebAddressesAndShippedPagesAndRefusesTheRest) {
  ridecity::test::TempDir dir;
  namespace fs = std::filesystem;
  fs::create_directories(fs::path(dir.path) / "pages");
  std::ofstream(fs::path(dir.path) / "pages" / "privacy.html") << "<p>policy</p>";
  std::ofstream(fs::path(dir.path) / "secret.html") << "<p>not shipped</p>";
  // A page whose own name is an escaped path out of the folder, as a browser would decode it.
  std::ofstream(fs::path(dir.path) / "pages" / "%2e%2e%2fsecret.html") << "<p>a way out</p>";
  const std::string pages = (fs::path(dir.path) / "pages").string();

  // Overriding launch records what would be handed to the system, so the test starts no real
  // browser.
  class Recorder : public rc::Browser {
  public:
    std::vector<std::string> launched;

  protected:
    void launch(const std::string& address) override { launched.push_back(address); }
  };
  rc::Log log;
  log.quiet = true;
  Recorder browser;
  browser.log = &log;
  browser.pagesDir = pages;
  struct Case {
    std::string address;
    bool opens;
  };
  // Both secret.html and the page with the escaped name exist on disk, so it is the rules that
  // refuse them and not a missing file. Decoded, %2e%2e%2fsecret.html reads ../secret.html, which
  // lies outside the pages folder. A query after a shipped page's name is refused as well.
  const std::vector<Case> cases = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"file://" + pages + "/privacy.html", true},
      {"file://" + pages + "/../secret.html", false},
      {"file://" + pages + "/missing.html", false},
      {"file://" + pages + "/%2e%2e%2fsecret.html", false},
      {"file://" + pages + "/privacy.html?x=1", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"privacy policy", false},
  };
  for (const Case& c : cases) {
    const size_t launched = browser.launched.size();
    const size_t lines = log.lines().size();
    browser.open(c.address);
    // An accepted address is launched without a log line; a refused one is not launched and leaves
    // exactly one line.
    EXPECT_EQ(browser.launched.size() - launched, c.opens ? 1u : 0u) << c.address;
    EXPECT_EQ(log.lines().size() - lines, c.opens ? 0u : 1u) << c.address;
  }
  // The opened list takes in every address asked for, refused ones included, so only launched
  // tells whether something was really opened.
  EXPECT_EQ(browser.opened.size(), cases.size());
}

TEST(Consent, WithoutAConfiguredAddressThePolicyIsThePageShippedWithTheGame) {
  // The empty policy leaves the address unconfigured, which makes the button fall back to the page
  // in the assets folder.
  Launch launch(nullptr, "");
  launch.frames(1);
  launch.click(launch.centreOf("btnReadPolicy"));
  const std::string shipped = "file://" + assetsDir() + "/privacy.html";
  EXPECT_EQ(launch.browser.opened, std::vector<std::string>({shipped}));
  rc::Browser browser;
  browser.pagesDir = assetsDir();
  // The fallback must also count as a shipped page under the browser's own rules, or opening it
  // would be refused.
  EXPECT_TRUE(browser.isShippedPage(shipped)) << shipped;
  EXPECT_EQ(policyAddress("https://example.org/p"), "https://example.org/p");
}

// A scripted run without a window, as the binary plays it: text is laid out with the window's font, so a tap on the
// drawn words "privacy policy" opens the policy and a tap on the plain words around it does not; with the policy
// accepted before, the first line of a script already plays in "Main".
TEST(Consent, AScriptedRunTapsTheWordsAsDrawnAndStartsPastAStoredAcceptance) {
  struct Case {
    const char* script;
    bool opensPolicy;
  };
  // The points are screen pixels measured on the drawn text, so a change to the wording, the font,
  // the layout or the default screen size means measuring them again.
  const std::vector<Case> cases = {
      {"tap 340 428\n", true},   // "privacy policy"
      {"tap 440 456\n", false},  // "from", a line above
      {"tap 200 428\n", false},  // "read our", before the link
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    rc::Log log;
    log.quiet = true;
    rc::HeadlessOptions options;
    options.app.config.set("privacyPolicyUrl", "https://policy.example.org/ridecity");
    rc::HeadlessHost host(ridecityGame(), options, log);
    std::vector<rc::ScriptCommand> commands;
    rc::ScriptError error;
    // The leading frame lets the gate come up before the tap is played.
    ASSERT_TRUE(rc::ScriptRunner::parse(std::string("frames 1\n") + c.script, commands, error));
    ASSERT_TRUE(rc::ScriptRunner().run(host, commands, error)) << error.text();
    EXPECT_EQ(host.browser().opened.size(), c.opensPolicy ? 1u : 0u);
    EXPECT_EQ(host.app().scene().name(), consentScene);
  }

  rc::test::TempFolder data;
  rc::Log log;
  log.quiet = true;
  rc::HeadlessOptions options;
  options.app.dataDir = data.path;
  rc::HeadlessHost host(ridecityGame(), options, log);
  // The app is already running when this is stored, so it takes effect through the script's
  // relaunch, which has to find it again in the data folder.
  host.app().settings().setInt("pp_accept", 1);
  std::vector<rc::ScriptCommand> commands;
  rc::ScriptError error;
  // No frame is asked for between the two commands, so the call succeeds only if the relaunch has
  // already passed the gate and reached the scene that can answer Buy.
  ASSERT_TRUE(rc::ScriptRunner::parse("relaunch\ncall Buy 0\n", commands, error));
  EXPECT_TRUE(rc::ScriptRunner().run(host, commands, error)) << error.text();
  EXPECT_EQ(host.app().scene().name(), "Main");
}
