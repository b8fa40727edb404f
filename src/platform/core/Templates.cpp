/*
 * Finds the builder registered under a name, and throws if there is none.
 */
#include "platform/core/Templates.h"

#include <stdexcept>

namespace rc {

const TemplateBuilder& Templates::get(const std::string& name) const {
  auto it = builders_.find(name);
  if (it == builders_.end()) throw std::runtime_error("no template named \"" + name + "\"");
  return it->second;
}

}  // namespace rc
