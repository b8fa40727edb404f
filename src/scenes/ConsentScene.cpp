/*
 * Lays out the consent screen and works out which page the policy link opens. buildConsentScene
 * resolves the address once, then hands the same string to the rich text and to the ZPrivacy
 * component, so the link and the read button agree. The buttons are made with empty click handlers
 * and reach ZPrivacy as pointers, so their behaviour comes from there. The black cover is added
 * last, after the elements it has to hide.
 */
#include "scenes/ConsentScene.h"

#include <fmt/format.h>

#include "ads/ZOpenHyperlink.h"
#include "ads/ZPrivacy.h"
#include "city/Assets.h"
#include "game/GameConfig.h"
#include "game/HostWords.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RichLabel.h"
#include "scenes/MainLayout.h"

namespace {

using mainui::Place;
namespace color = mainui::color;

constexpr glm::vec2 buttonSize{300.0f, 64.0f};

// The caption's box is 16 units smaller than the button in both directions, 284 by 48, which keeps
// long captions off the edges. The click handler does nothing; the caller passes the returned
// button on to the gate.
rc::Button& gateButton(rc::Scene& scene, rc::Object& parent, const std::string& name, float y, const std::string& sprite,
                       glm::vec4 tint, const std::string& caption, glm::vec4 ink) {
  rc::Button& button = mainui::button(scene, name, parent, Place{{0.5f, 0.0f}, {0.0f, y}, buttonSize}, sprite, tint, [] {});
  mainui::label(scene, "Text", button.object(), Place{{0.5f, 0.5f}, {0.0f, 2.0f}, buttonSize - glm::vec2(16.0f)}, caption,
                24.0f, ink, rc::Label::Align::Center, true);
  return button;
}

// The policy text; its link opens the same page as the read button.
rc::Object& policyText(rc::Scene& scene, rc::Object& parent, const std::string& address) {
  rc::Object& o = mainui::node(scene, "PolicyText", parent, Place{{0.5f, 0.0f}, {0.0f, 370.0f}, {380.0f, 150.0f}});
  auto& text = o.add<rc::RichLabel>();
  // The two placeholders are filled in order: the host's wording for kept progress, then the
  // address inside the link tag.
  text.text = fmt::format(
      "Your city keeps its progress {}, and free rewards come from ads. Please read our "
      "<link=\"{}\">privacy policy</link> and accept it to start playing.",
      hostWords(scene.app().host).progressKept, address);
  text.fontSize = 20.0f;
  text.color = color::navy;
  text.linkColor = glm::vec4(0.10f, 0.45f, 0.80f, 1.0f);
  o.add<ZOpenHyperlink>();
  return o;
}

// The configured policy address, or the default its table declares when the app has no value for it.
std::string configuredPolicy(const rc::AppContext& app) {
  // Finds the entry by its member pointer, not by its key text, so the key can be renamed in the
  // table without a change here.
  for (const ConfigValue& value : configValues()) {
    if (value.field != &Config::privacyPolicyUrl) continue;
    // The config pointer may be null, so it is tested before the lookup. A table entry without a
    // default ends as an empty string.
    if (app.config && app.config->has(value.key)) return app.config->get(value.key);
    return value.defaultValue.value_or("");
  }
  return {};
}

}  // namespace

std::string policyAddress(const std::string& configured) {
  if (configured.find("://") != std::string::npos) return configured;
  return "file://" + assetsDir() + "/" + configured;
}

std::string privacyPolicyAddress(const rc::AppContext& app) { return policyAddress(configuredPolicy(app)); }

void buildConsentScene(rc::Scene& scene) {
  rc::Object& canvas = mainui::plainScreen(scene, color::cream);
  mainui::label(scene, "Title", canvas, Place{{0.5f, 0.0f}, {0.0f, 640.0f}, {400.0f, 70.0f}}, "Ridecity", 56.0f,
                color::navy, rc::Label::Align::Center, true);
  mainui::image(scene, "Car", canvas, Place{{0.5f, 0.0f}, {0.0f, 530.0f}, {160.0f, 116.0f}}, "car0", color::white);

  const std::string address = privacyPolicyAddress(scene.app());
  policyText(scene, canvas, address);
  ZPrivacy& gate = canvas.add<ZPrivacy>();
  gate.policyAddress = address;
  gate.btnReadPolicy = &gateButton(scene, canvas, "btnReadPolicy", 250.0f, "", color::tealLight, "READ POLICY",
                                   color::navy);
  gate.btnAcceptPolicy = &gateButton(scene, canvas, "btnAcceptPolicy", 170.0f, "ItemAvialableSprite", color::white,
                                     "ACCEPT", color::white);

  // Covers the gate while a stored acceptance passes straight on to the game.
  rc::Object& black = mainui::screenFiller(scene, "black", canvas);
  black.add<rc::Image>().color = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  gate.black = &black.transform;
}
