/*
 * Builds the gear button and the settings card, and ties both to the GameController. The card
 * carries a SettingsPanel component, whose fields the builders fill with the pictures, labels and
 * groups they create, while the button handlers call back into that component or the controller.
 * Two groups share the card: the usual controls, and the reset's confirmation, which starts
 * hidden. The "settings" dump section reads the saved choices and the labels through the
 * controller. Handlers keep references to the component and the controller, so both must outlive
 * the objects built here.
 */
#include "scenes/SettingsBuilder.h"

#include <functional>

#include "game/GameController.h"
#include "game/HostWords.h"
#include "scenes/ConsentScene.h"
#include "scenes/MainAutomation.h"
#include "scenes/MainLayout.h"
#include "settings/SettingsPanel.h"

namespace mainui {

namespace {

using Align = rc::Label::Align;

// The switches stand 90 apart with buttons 80 wide, which leaves gaps of 10. Two half buttons at
// -80 and 80 leave a gap of 20 and together span 300, the width of a wide button.
constexpr glm::vec2 cardSize{380.0f, 540.0f};
constexpr glm::vec2 wideButton{300.0f, 56.0f};
constexpr glm::vec2 halfButton{140.0f, 56.0f};

// One on/off switch of the top row: its caption over its button, at x from the card's centre.
void switchColumn(rc::Scene& scene, rc::Object& group, const std::string& name, float x, rc::Image*& face,
                  rc::Label*& state, const std::string& stateText, std::function<void()> onClick) {
  label(scene, name + "Caption", group, {{0.5f, 0.5f}, {x, 146.0f}, {88.0f, 28.0f}}, name, 16.0f, color::navy,
        Align::Center, true);
  rc::Button& b = button(scene, name + "Button", group, {{0.5f, 0.5f}, {x, 108.0f}, {80.0f, 48.0f}}, "button",
                         color::on, std::move(onClick));
  // face and state are references to the caller's pointers, so these assignments fill the
  // SettingsPanel fields that belong to this switch. The text is a child of the button and moves
  // and hides with it.
  face = b.object().get<rc::Image>();
  state = &label(scene, name + "Text", b.object(), {{0.5f, 0.5f}, {0.0f, 2.0f}, {70.0f, 34.0f}}, stateText, 20.0f,
                 color::white, Align::Center, true);
}

// The usual controls: the sound, music, haptics and graphics switches, the policy, the progress card, the reset,
// the version and the credits.
rc::Object& controls(rc::Scene& scene, rc::Object& panel, SettingsPanel& settings, GameController& gc) {
  rc::Object& group = filler(scene, "Controls", panel);
  // The starting words "On" and "High", like the starting colour, match the defaults in
  // PlayerSettings, where all four choices are true.
  switchColumn(scene, group, "Sound", -135.0f, settings.SoundImage, settings.SoundText, "On",
               [&settings] { settings.ToggleSound(); });
  switchColumn(scene, group, "Music", -45.0f, settings.MusicImage, settings.MusicText, "On",
               [&settings] { settings.ToggleMusic(); });
  switchColumn(scene, group, "Haptics", 45.0f, settings.HapticsImage, settings.HapticsText, "On",
               [&settings] { settings.ToggleHaptics(); });
  switchColumn(scene, group, "Graphics", 135.0f, settings.GraphicsImage, settings.GraphicsText, "High",
               [&settings] { settings.ToggleGraphics(); });
  captionButton(scene, group, "PrivacyButton", {{0.5f, 0.5f}, {0.0f, 14.0f}, wideButton}, color::tealLight,
                "Privacy policy", color::navy, [&settings] { settings.OpenPrivacyPolicy(); });
  // Export, import and the kept copies live on a card of their own.
  captionButton(scene, group, "ProgressButton", {{0.5f, 0.5f}, {0.0f, -118.0f}, wideButton}, color::tealLight,
                "Progress", color::navy, [&gc] { gc.OpenProgress(); });
  // Built last of the three wide buttons but placed in the middle: -52 lies 66 from both 14 and
  // -118, so buttons 56 high leave gaps of 10. It only calls AskReset; ConfirmReset hangs on the
  // confirmation's own button.
  captionButton(scene, group, "ResetButton", {{0.5f, 0.5f}, {0.0f, -52.0f}, wideButton}, color::danger,
                "Reset progress", color::white, [&settings] { settings.AskReset(); });
  settings.VersionText = &label(scene, "VersionText", group, {{0.5f, 0.5f}, {0.0f, -176.0f}, {300.0f, 26.0f}}, "",
                                18.0f, color::tealInk, Align::Center, true);
  label(scene, "CreditsText", group, {{0.5f, 0.5f}, {0.0f, -222.0f}, {320.0f, 48.0f}},
        "Made with care by\nthe Ridecity team", 16.0f, color::navy, Align::Center, false);
  return group;
}

// The reset's confirmation in place of the usual controls.
rc::Object& resetConfirm(rc::Scene& scene, rc::Object& panel, SettingsPanel& settings) {
  rc::Object& group = filler(scene, "ResetConfirm", panel);
  label(scene, "ResetQuestion", group, {{0.5f, 0.5f}, {0.0f, 100.0f}, {320.0f, 36.0f}}, "Reset all progress?", 24.0f,
        color::navy, Align::Center, true);
  // The last sentence comes from the host's wording, so its length varies while the box stays 320
  // by 84.
  label(scene, "ResetText", group, {{0.5f, 0.5f}, {0.0f, 20.0f}, {320.0f, 84.0f}},
        "Cars, money, gems and upgrades\nstart again from nothing. " + hostWords(scene.app().host).copyKept, 17.0f,
        color::navy, Align::Center, false);
  captionButton(scene, group, "ConfirmReset", {{0.5f, 0.5f}, {-80.0f, -130.0f}, halfButton}, color::danger, "Reset",
                color::white, [&settings] { settings.ConfirmReset(); });
  captionButton(scene, group, "CancelReset", {{0.5f, 0.5f}, {80.0f, -130.0f}, halfButton}, color::tealLight, "Cancel",
                color::navy, [&settings] { settings.CancelReset(); });
  // Both groups fill the same card and would lie over each other, so this one starts inactive.
  group.setActive(false);
  return group;
}

// The choices follow playerSettingFields through member pointers, so a field added to that table
// shows up here with no change.
nlohmann::ordered_json settingsSection(const GameController& gc) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const PlayerSettingField& field : playerSettingFields()) j[field.name] = gc.playerChoices.*field.member;
  // Null until buildSettingsPanel has stored it; the two flags then read false and the labels are
  // described from a null pointer.
  const SettingsPanel* panel = gc.settingsPanel;
  j["shown"] = panel && panel->shown();
  j["resetAsked"] = panel && panel->resetAsked();
  j["SettingsButton"] = describeObject(gc.SettingsButton);
  j["HapticsText"] = describeObject(panel ? panel->HapticsText : nullptr);
  j["SoundText"] = describeObject(panel ? panel->SoundText : nullptr);
  j["MusicText"] = describeObject(panel ? panel->MusicText : nullptr);
  j["GraphicsText"] = describeObject(panel ? panel->GraphicsText : nullptr);
  j["VersionText"] = describeObject(panel ? panel->VersionText : nullptr);
  return j;
}

}  // namespace

// Anchored to the canvas's lower right corner, 46 in from the right and 692 up, so it keeps to the
// right edge when the width changes.
void buildSettingsButton(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  rc::Button& settings = button(scene, "SettingsButton", canvas, {{1.0f, 0.0f}, {-46.0f, 692.0f}, {48.0f, 48.0f}},
                                "hud", color::white, [&gc] { gc.Settings(); });
  image(scene, "Icon", settings.object(), {{0.5f, 0.5f}, {0.0f, 0.0f}, {34.0f, 34.0f}}, "gear", color::navy);
  gc.SettingsButton = &settings.object();
}

void buildSettingsPanel(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  rc::Object& panel = card(scene, canvas, "SettingsPanel", "Settings", cardSize);
  // Added before the groups are built, because controls and resetConfirm write into its fields and
  // capture it in their handlers.
  SettingsPanel& settings = panel.add<SettingsPanel>();
  settings.host = &gc;
  settings.policyAddress = privacyPolicyAddress(scene.app());
  settings.OnColor = color::on;
  settings.OffColor = color::off;
  settings.Controls = &controls(scene, panel, settings, gc);
  settings.ResetConfirm = &resetConfirm(scene, panel, settings);
  closeButton(scene, panel, "CloseSettings", [&gc] { gc.CloseSettings(); });
  // Stored only once the groups and colours are set, so whoever reaches the panel through the
  // controller finds it filled in.
  gc.settingsPanel = &settings;
  scene.automation.addCall("CloseSettings", [&gc](const rc::Automation::Args& args) -> std::string {
    if (!args.empty()) return "takes no arguments";
    gc.CloseSettings();
    return {};
  });
  // Runs the same ToggleGraphics as the switch's button, so a script and a tap take one path.
  scene.automation.addCall("ToggleGraphics", [&settings](const rc::Automation::Args& args) -> std::string {
    if (!args.empty()) return "takes no arguments";
    settings.ToggleGraphics();
    return {};
  });
  scene.automation.addSection("settings", [&gc] { return settingsSection(gc); });
}

}  // namespace mainui
