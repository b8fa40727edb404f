#pragma once
#include <algorithm>
// A bare scene with its own services and a journal of component calls, shared by the engine tests.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AppContext.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/services/SettingsStore.h"

namespace rc::test {

// The calls components made, in order, as "name.hook".
struct Journal {
  std::vector<std::string> entries;
  void add(const std::string& name, const std::string& hook) { entries.push_back(name + "." + hook); }
  bool has(const std::string& entry) const {
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
  }
};

// A component that writes its lifecycle calls into a journal.
class Probe : public Component {
public:
  Probe(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void onCreate() override { journal_.add(name_, "create"); }
  void onStart() override { journal_.add(name_, "start"); }
  void onResume() override { journal_.add(name_, "resume"); }
  void onPause() override { journal_.add(name_, "pause"); }
  void onDestroy() override { journal_.add(name_, "destroy"); }
  void onFrame(float) override { ++frames; }
  void onFixedStep(float) override { ++fixedSteps; }
  int frames = 0;
  int fixedSteps = 0;

private:
  Journal& journal_;
  std::string name_;
};

// Services for one scene; the scene is rebuilt on demand.
class SceneFixture {
public:
  SceneFixture() {
    context.settings = &settings;
    context.random = &random;
    context.templates = &templates;
    context.screenSize = {540, 960};
    context.loadScene = [](const std::string&) {};
  }
  Templates templates;
  Random random{7};
  SettingsStore settings;
  AppContext context;
  // Before the scene: components write to it while the scene closes.
  Journal journal;
  Scene scene{context, "Test"};

  // Spawns an object carrying a probe of the same name.
  Object& probed(const std::string& name, Transform* parent = nullptr) {
    Object& o = scene.spawn(name, parent);
    o.add<Probe>(journal, name);
    return o;
  }
  void frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) scene.frame(dt);
  }
};

}  // namespace rc::test
