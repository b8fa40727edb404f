#pragma once
// The words of the texts that say where the game keeps the player's things, for each kind of host: a desktop
// keeps them in the game's folder, the page in the browser, a phone's app on the phone.
#include <string>
#include "platform/core/AppContext.h"

struct HostWords {
  // Where the city's progress lives, ending the consent text's first clause.
  std::string progressKept;
  // The last lines of the reset's warning: where the copy of the progress goes.
  std::string copyKept;
};

// The words for a host, declared once for all of them.
const HostWords& hostWords(rc::HostKind host);
