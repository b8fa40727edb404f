/*
 * Fills the function table through the given lookup and stops at the first null; the dialect comes
 * last because it needs the getString just loaded.
 */
#include "platform/gl/GlApi.h"

#include <string_view>

namespace rc {

std::string GlApi::load(GlLookup lookup) {
#define RC_GL_LOAD(glName, member)                              \
  member = reinterpret_cast<decltype(member)>(lookup(#glName)); \
  if (!member) return #glName;
  RC_GL_FUNCTIONS(RC_GL_LOAD)
#undef RC_GL_LOAD
  const auto* version = reinterpret_cast<const char*>(getString(GL_VERSION));
  dialect = version && std::string_view(version).starts_with("OpenGL ES") ? GlDialect::Es300 : GlDialect::Desktop330;
  return {};
}

}  // namespace rc
