#pragma once
// The registry of templates: a name maps to a function that builds a fresh object tree.
#include <functional>
#include <map>
#include <string>

namespace rc {

class Object;
class Scene;
class Transform;

using TemplateBuilder = std::function<Object&(Scene&, Transform* parent)>;

class Templates {
public:
  void add(const std::string& name, TemplateBuilder builder) { builders_[name] = std::move(builder); }
  bool has(const std::string& name) const { return builders_.count(name) != 0; }
  const TemplateBuilder& get(const std::string& name) const;

private:
  std::map<std::string, TemplateBuilder> builders_;
};

}  // namespace rc
