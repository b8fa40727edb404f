#pragma once
// The consent scene, built in code: the game's name, a short text with the policy as a link, two buttons.
#include "platform/core/Scene.h"

// The name of the scene the app opens first.
inline const std::string consentScene = "Consent";

void buildConsentScene(rc::Scene& scene);

// The address the policy link and button open: a web address as configured, or a page shipped in the
// assets folder when the configured value is a bare page name.
std::string policyAddress(const std::string& configured);
// The address of the configured privacy-policy page, as the consent scene and the settings panel open it.
std::string privacyPolicyAddress(const rc::AppContext& app);
