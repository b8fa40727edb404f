/*
 * Picks the wording that fits the host; the three sets are function statics, so the returned
 * reference stays valid for the program's whole run.
 */
#include "game/HostWords.h"

const HostWords& hostWords(rc::HostKind host) {
  static const HostWords desktop{"on this PC", "A copy\nis kept in the game's folder."};
  static const HostWords page{"in this browser", "A copy\nis kept in this browser."};
  static const HostWords phone{"on this phone", "A copy\nis kept on this phone."};
  switch (host) {
    case rc::HostKind::Page: return page;
    case rc::HostKind::Phone: return phone;
    case rc::HostKind::Desktop: break;
  }
  return desktop;
}
