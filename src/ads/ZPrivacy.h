#pragma once
// The consent gate: asks once for acceptance of the privacy policy, then opens the game scene.
#include <string>
#include "platform/core/Component.h"
#include "platform/ui/Button.h"

class ZPrivacy : public rc::Component {
public:
  // Removed, with everything under it, when consent is still needed; it covers the gate otherwise.
  rc::Transform* black = nullptr;
  // Opens the privacy-policy page.
  rc::Button* btnReadPolicy = nullptr;
  // Accepts the policy and opens the game.
  rc::Button* btnAcceptPolicy = nullptr;
  // The address of the privacy-policy page, from the configuration.
  std::string policyAddress;

  // The gate check: a stored acceptance passes straight on to the game.
  void onCreate() override;
  // Binds the two buttons.
  void onStart() override;
};

// The stored setting that records the acceptance, and the scene the gate opens.
inline const std::string acceptKey = "pp_accept";
inline const std::string gameScene = "Main";
