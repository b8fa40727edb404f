// The settings panel: the haptics switch silences every tap and is stored, the reset keeps the old progress as a
// file and starts a new player, cancel changes nothing, and damaged stored choices fall back to the defaults.
#include <gtest/gtest.h>

#include "SettingsGame.h"
#include "platform/ui/RichLabel.h"
#include "scenes/ConsentScene.h"
#include "camera/MapController.h"
#include "game/Save.h"
#include "settings/PlayerSettings.h"

using ridecity::test::newGameText;
using ridecity::test::playedGameText;
using ridecity::test::readFile;
using ridecity::test::SettingsGame;

namespace {

TEST(PlayerSettings, StoredTextReadsBackAndRefusesWhatIsNotAChoice) {
  EXPECT_EQ(playerSettingsToText(PlayerSettings{}), R"({"haptics":true,"sound":true,"music":true,"highGraphics":true})");
  EXPECT_EQ(playerSettingsFromText(playerSettingsToText(PlayerSettings{false})), PlayerSettings{false});
  // Missing choices keep their defaults, and members of a later version are left alone.
  EXPECT_EQ(playerSettingsFromText("{}"), PlayerSettings{});
  EXPECT_EQ(playerSettingsFromText(R"({"haptics":false,"volume":0.5})"), PlayerSettings{false});
  for (const char* damaged : {"", "not json", "[true]", R"("haptics")", R"({"haptics":"off"})", R"({"haptics":0})"}) {
    std::string why;
    EXPECT_FALSE(playerSettingsFromText(damaged, &why)) << damaged;
    EXPECT_FALSE(why.empty()) << damaged;
  }
}

TEST(SettingsPanel, OpensOverTheBackdropOnceAndClosesByCrossOrBack) {
  SettingsGame s;
  GameController& gc = s.gc();
  s.click("SettingsButton");
  EXPECT_TRUE(s.panel().shown());
  EXPECT_EQ(gc.uiOpened, 1);
  EXPECT_TRUE(gc.Background->activeSelf());
  EXPECT_EQ(s.panel().VersionText->text, "Version " + s.g->game->context().appInfo->version);
  gc.Settings();  // a second open counts nothing
  EXPECT_EQ(gc.uiOpened, 1);
  s.click("CloseSettings");
  EXPECT_FALSE(s.panel().shown());
  EXPECT_EQ(gc.uiOpened, 0);
  EXPECT_FALSE(gc.Background->activeSelf());

  s.click("SettingsButton");
  s.click("ResetButton");
  s.g->game->key("Back");
  s.g->frames(1);
  EXPECT_FALSE(s.panel().shown());
  EXPECT_EQ(gc.uiOpened, 0);
  // Opened again, it shows its usual controls, not the question it was left on.
  s.click("SettingsButton");
  EXPECT_TRUE(s.shown("ResetButton"));
  EXPECT_FALSE(s.panel().resetAsked());
}

TEST(SettingsPanel, HapticsOffMeansTheGameNeverCallsTheServiceAndTheChoiceIsStored) {
  SettingsGame s;
  s.click("SettingsButton");
  s.click("HapticsButton");
  EXPECT_EQ(s.panel().HapticsText->text, "Off");
  EXPECT_EQ(s.store().getString("settings"), R"({"haptics":false,"sound":true,"music":true,"highGraphics":true})");
  const int taps = s.g->haptics.taps;
  // Every kind of tap the game plays: panel buttons, a tab, a purchase, an upgrade, a zoom step, a reward panel.
  s.click("CloseSettings");
  GameController& gc = s.gc();
  gc.shop.Tab(0);
  gc.shop.Buy(0);
  gc.shop.BuyUpgrade(0);
  gc.mc->ZoomButton(true);
  gc.panels.OpenMaxSpeed();
  gc.panels.CloseMaxSpeedPanel();
  EXPECT_EQ(s.g->haptics.taps, taps);

  s.relaunch();
  EXPECT_FALSE(s.gc().playerChoices.haptics);
  s.gc().shop.Tab(0);
  EXPECT_EQ(s.g->haptics.taps, 0);
  // Turned on again, the switch answers with a tap and the game's taps come back.
  s.click("SettingsButton");
  s.click("HapticsButton");
  EXPECT_EQ(s.panel().HapticsText->text, "On");
  EXPECT_EQ(s.g->haptics.taps, 1);
  s.gc().shop.Tab(0);
  EXPECT_EQ(s.g->haptics.taps, 2);
}

TEST(SettingsPanel, GraphicsStartHighSwitchTheRendererToLowAndStayLowAfterARelaunch) {
  SettingsGame s;
  EXPECT_TRUE(s.g->game->context().detailedGraphics);
  s.click("SettingsButton");
  EXPECT_EQ(s.panel().GraphicsText->text, "High");
  s.click("GraphicsButton");
  EXPECT_EQ(s.panel().GraphicsText->text, "Low");
  EXPECT_FALSE(s.g->game->context().detailedGraphics);
  EXPECT_EQ(s.store().getString("settings"), R"({"haptics":true,"sound":true,"music":true,"highGraphics":false})");
  s.relaunch();
  EXPECT_FALSE(s.gc().playerChoices.highGraphics);
  EXPECT_FALSE(s.g->game->context().detailedGraphics);
  s.click("SettingsButton");
  s.click("GraphicsButton");
  EXPECT_EQ(s.panel().GraphicsText->text, "High");
  EXPECT_TRUE(s.g->game->context().detailedGraphics);
}

TEST(SettingsPanel, ResetKeepsTheOldProgressAsAReadableFileAndStartsANewPlayer) {
  SettingsGame s({{"sv", playedGameText}, {"settings", R"({"haptics":false})"}});
  const Save before = s.gc().sv;
  s.click("SettingsButton");
  s.click("ResetButton");
  EXPECT_TRUE(s.panel().resetAsked());
  s.click("ConfirmReset");
  s.g->frames(1);
  // The copy goes to disk on the writer thread, with the flush that takes the new record there too.
  s.g->game->settings().flush();
  ASSERT_TRUE(s.g->game->settings().waitForDisk());

  const auto kept = s.files("sv.before-reset");
  ASSERT_EQ(kept.size(), 1u);
  const auto read = saveFromText(readFile(kept[0]));
  ASSERT_TRUE(read);
  EXPECT_EQ(saveToText(*read), saveToText(before));
  EXPECT_NE(s.logText().find(kept[0].string()), std::string::npos) << s.logText();

  // A new player in a fresh scene: a new record, no cars, the lessons; the consent and the choices stay.
  GameController& gc = s.gc();
  EXPECT_EQ(s.store().getString("sv"), newGameText);
  EXPECT_EQ(gc.sv.money, 50);
  EXPECT_TRUE(gc.tutorial);
  EXPECT_FALSE(gc.SettingsButton->activeSelf());
  EXPECT_EQ(gc.uiOpened, 0);
  EXPECT_FALSE(gc.settingsPanel->shown());
  EXPECT_TRUE(s.store().has("pp_accept"));
  EXPECT_FALSE(gc.playerChoices.haptics);

  // It lasts: the next launch finds the new player, and the lessons hand the settings back when they end.
  s.relaunch();
  EXPECT_EQ(s.gc().sv.items[0], 0);
  s.gc().finishTutorial();
  EXPECT_TRUE(s.gc().SettingsButton->activeSelf());
}

TEST(SettingsPanel, CancelChangesNothing) {
  SettingsGame s;
  const std::string stored = s.store().getString("sv");
  s.click("SettingsButton");
  s.click("ResetButton");
  EXPECT_FALSE(s.shown("ResetButton"));
  s.click("CancelReset");
  EXPECT_TRUE(s.shown("ResetButton"));
  EXPECT_TRUE(s.panel().shown());
  EXPECT_EQ(s.gc().uiOpened, 1);
  // The confirmation without its question shown does nothing either.
  s.panel().ConfirmReset();
  s.g->frames(1);
  EXPECT_EQ(s.store().getString("sv"), stored);
  EXPECT_EQ(s.gc().sv.money, 5000);
  EXPECT_TRUE(s.files("sv.").empty());
}

TEST(SettingsPanel, PrivacyPolicyOpensTheConfiguredPage) {
  SettingsGame s;
  s.click("SettingsButton");
  s.click("PrivacyButton");
  ASSERT_EQ(s.g->browser.opened.size(), 1u);
  EXPECT_TRUE(s.g->browser.opened[0].ends_with("/privacy.html")) << s.g->browser.opened[0];
  EXPECT_TRUE(s.g->browser.opened[0].starts_with("file://")) << s.g->browser.opened[0];
  EXPECT_TRUE(s.panel().shown());
}

TEST(SettingsPanel, DamagedStoredChoicesAreKeptAsideAndTheDefaultsUsed) {
  for (const char* damaged : {"haptics off", R"({"haptics":"no"})"}) {
    SettingsGame s({{"sv", playedGameText}, {"settings", damaged}});
    EXPECT_TRUE(s.gc().playerChoices.haptics) << damaged;
    EXPECT_NE(s.logText().find("using the defaults {\"haptics\":true,\"sound\":true,\"music\":true,\"highGraphics\":true}"), std::string::npos) << s.logText();
    s.g->game->settings().flush();
    ASSERT_TRUE(s.g->game->settings().waitForDisk());
    const auto kept = s.files("settings.unreadable");
    ASSERT_EQ(kept.size(), 1u) << damaged;
    EXPECT_EQ(readFile(kept[0]), damaged);
    // The game plays on with its taps, and the next change stores good choices.
    s.gc().shop.Tab(0);
    EXPECT_EQ(s.g->haptics.taps, 1);
  }
  // Stored as a number where the text belongs.
  SettingsGame s({{"sv", playedGameText}}, {{"pp_accept", 1}, {"settings", 0}});
  EXPECT_TRUE(s.gc().playerChoices.haptics);
  s.g->game->settings().flush();
  ASSERT_TRUE(s.g->game->settings().waitForDisk());
  EXPECT_EQ(s.files("settings.unreadable").size(), 1u);
}

}  // namespace

// The texts that say where the progress is kept name the folder, the browser or the phone, as the host is.
TEST(HostWords, TheConsentAndTheResetWarningNameWhereEachHostKeepsTheProgress) {
  struct Case {
    rc::HostKind host;
    const char* consent;
    const char* reset;
  };
  for (const Case& c : {Case{rc::HostKind::Desktop, "progress on this PC,", "is kept in the game's folder."},
                        Case{rc::HostKind::Page, "progress in this browser,", "A copy\nis kept in this browser."},
                        Case{rc::HostKind::Phone, "progress on this phone,", "is kept on this phone."}}) {
    ridecity::test::MainGameOptions o;
    o.host = c.host;
    ridecity::test::MainGame game(o);
    game.frames(1);
    const std::string reset = game.game->scene().find("ResetText")->get<rc::Label>()->text;
    EXPECT_NE(reset.find(c.reset), std::string::npos) << reset;
    o.firstScene = consentScene;
    ridecity::test::MainGame gate(o);
    gate.frames(1);
    const std::string consent = gate.game->scene().find("PolicyText")->get<rc::RichLabel>()->text;
    EXPECT_NE(consent.find(c.consent), std::string::npos) << consent;
  }
}
