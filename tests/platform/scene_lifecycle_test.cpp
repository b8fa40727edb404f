// Scene start order, objects made from templates during play, deferred destroys and the scene switch.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/app/App.h"

using namespace rc;
using rc::test::Journal;
using rc::test::Probe;
using rc::test::SceneFixture;
using Entries = std::vector<std::string>;

// Builds small scenes, drives them with start() and frames(), and compares a journal of
// "name.hook" entries, frame counters and object lookups with what should be left. Objects built
// before start() get their hooks there in passes, while those instantiated in play get onCreate at
// once and onStart with the next frame. A destroy or a scene load is only a request until the end
// of the frame. Tests that look at a single step clear the journal just before it. The scene
// switch runs a whole App, because replacing a scene is the app's work.
TEST(SceneLifecycle, StartRunsCreateThenResumeThenStartForAllInBuildOrder) {
  SceneFixture f;
  Object& a = f.probed("A");
  f.probed("B", &a.transform);
  f.probed("C");
  f.scene.start();
  // Hooks run in passes over the build order: the last create comes before the first resume. A
  // hook in a later pass can therefore count on the objects built before start() having been
  // created. B being a child of A does not change its place.
  EXPECT_EQ(f.journal.entries, (Entries{"A.create", "B.create", "C.create", "A.resume", "B.resume", "C.resume",
                                        "A.start", "B.start", "C.start"}));
}

// A component that fills a list from a template while it is being made, as a shop does with its rows.
class RowMaker : public Component {
public:
  explicit RowMaker(Journal& journal) : journal_(journal) {}
  void onCreate() override {
    journal_.add("Maker", "create");
    // Called while the scene is still in its create pass, so the row joins a scene that is only
    // half started. Passing the maker's transform makes the row its child.
    scene().instantiate("Row", &transform());
  }

private:
  Journal& journal_;
};

TEST(SceneLifecycle, ObjectsMadeWhileTheSceneStartsAreCreatedAndStarted) {
  SceneFixture f;
  f.templates.add("Row", [&](Scene& s, Transform* parent) -> Object& {
    Object& row = s.spawn("Row", parent);
    row.add<Probe>(f.journal, "Row");
    return row;
  });
  f.scene.spawn("Shop").add<RowMaker>(f.journal);
  f.scene.start();
  f.frames(1);
  // The maker writes before it instantiates, so its entry comes first. The journal is read after
  // one frame, which leaves open whether Row.start ran in start() or at the beginning of that
  // frame.
  EXPECT_EQ(f.journal.entries, (Entries{"Maker.create", "Row.create", "Row.resume", "Row.start"}));
  EXPECT_EQ(f.scene.find("Row")->get<Probe>()->frames, 1);
}

// Reads its maker's field in each hook.
class Car : public Component {
public:
  int level = 1;
  // Zero means the hook has not run yet, since level itself is 1, 5 or 6 in the test.
  int levelAtCreate = 0;
  int levelAtStart = 0;
  void onCreate() override { levelAtCreate = level; }
  void onStart() override { levelAtStart = level; }
};

TEST(SceneLifecycle, TemplateStartSeesFieldsTheMakerSetAfterInstantiate) {
  SceneFixture f;
  f.templates.add("Car", [](Scene& s, Transform* parent) -> Object& {
    Object& body = s.spawn("Car", parent);
    s.spawn("Wheel", &body.transform).add<Car>();
    body.add<Car>();
    return body;
  });
  f.scene.start();
  f.frames(1);
  Object& made = f.scene.instantiate("Car");
  Car* car = made.get<Car>();
  Car* wheel = made.child(0).get<Car>();
  EXPECT_EQ(car->levelAtCreate, 1) << "onCreate runs inside instantiate";
  EXPECT_EQ(wheel->levelAtCreate, 1);
  car->level = 5;
  wheel->level = 6;
  EXPECT_EQ(car->levelAtStart, 0) << "onStart waits for the next frame";
  f.frames(1);
  EXPECT_EQ(car->levelAtStart, 5);
  EXPECT_EQ(wheel->levelAtStart, 6);
}

TEST(SceneLifecycle, UnknownTemplateNamesTheTemplate) {
  SceneFixture f;
  f.scene.start();
  try {
    f.scene.instantiate("Nope");
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Nope"), std::string::npos);
  }
}

// Destroys its target during its frame and notes what it still sees there.
class Destroyer : public Component {
public:
  Ref<Object> target;
  bool sawTargetAfterDestroy = false;
  void onFrame(float) override {
    if (!target) return;
    scene().destroy(*target);
    sawTargetAfterDestroy = target && target->name == "Parent" && target->destroyed();
  }
};

TEST(SceneLifecycle, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
  SceneFixture f;
  Object& parent = f.probed("Parent");
  Object& child = f.probed("Child", &parent.transform);
  Object& other = f.probed("Other");
  Destroyer& destroyer = f.scene.spawn("Destroyer").add<Destroyer>();
  destroyer.target.reset(&parent);
  f.probed("Late");  // built after the destroyer: still gets its frame
  f.scene.start();
  // Refs turn empty when their object goes, so they can be asked after the frame. The plain
  // references parent and child dangle by then.
  Ref<Object> parentRef(&parent);
  Ref<Object> childRef(&child);
  Ref<Probe> childProbe(child.get<Probe>());
  const size_t before = f.scene.objects().size();
  f.journal.entries.clear();
  f.frames(1);

  EXPECT_TRUE(destroyer.sawTargetAfterDestroy);
  EXPECT_EQ(f.journal.entries, (Entries{"Parent.destroy", "Child.destroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(childProbe.get(), nullptr);
  EXPECT_EQ(f.scene.objects().size(), before - 2);
  EXPECT_EQ(f.scene.find("Child"), nullptr);
  EXPECT_EQ(other.get<Probe>()->frames, 1);
  EXPECT_EQ(f.scene.find("Late")->get<Probe>()->frames, 1);
}

// Destroys a sibling component from its own onDestroy.
class TakesSiblingAlong : public Component {
public:
  Component* sibling = nullptr;
  void onDestroy() override { scene().destroy(*sibling); }
};

TEST(SceneLifecycle, RepeatedAndNestedDestroysRunOnDestroyOnce) {
  SceneFixture f;
  Object& a = f.probed("A");
  Object& b = f.probed("B");
  Object& c = f.probed("C");
  auto& along = c.add<TakesSiblingAlong>();
  // The test never destroys C's probe directly: C.destroy gets into the journal because along's
  // onDestroy asks for it while destroys are already being carried out.
  along.sibling = c.get<Probe>();
  f.scene.start();
  f.journal.entries.clear();
  Probe* probeA = a.get<Probe>();
  f.scene.destroy(*probeA);
  f.scene.destroy(*probeA);
  // Three requests, for the object, its probe and the object again, must give a single B.destroy.
  // The pointers stay valid between the calls because nothing is freed before the frame ends.
  f.scene.destroy(b);
  f.scene.destroy(*b.get<Probe>());
  f.scene.destroy(b);
  f.scene.destroy(along);
  f.frames(2);
  EXPECT_EQ(f.journal.entries, (Entries{"A.destroy", "B.destroy", "C.destroy"}));
  EXPECT_EQ(a.get<Probe>(), nullptr);
  EXPECT_EQ(c.components().size(), 0u);
  EXPECT_EQ(f.scene.find("B"), nullptr);
}

TEST(SceneLifecycle, InactiveObjectsAndDisabledComponentsGetNoFrames) {
  SceneFixture f;
  Object& parent = f.probed("Parent");
  Object& child = f.probed("Child", &parent.transform);
  Object& off = f.probed("Off");
  off.get<Probe>()->enabled = false;
  f.scene.start();
  parent.setActive(false);
  f.frames(3, 0.02f);
  EXPECT_EQ(child.get<Probe>()->frames, 0);
  EXPECT_EQ(child.get<Probe>()->fixedSteps, 0);
  EXPECT_EQ(off.get<Probe>()->frames, 0);
  parent.setActive(true);
  // One 0.02 s frame gives one fixed step. The three inactive frames are not made up for
  // afterwards: the counts go to 1, not 4.
  f.frames(1, 0.02f);
  EXPECT_EQ(child.get<Probe>()->frames, 1);
  EXPECT_EQ(child.get<Probe>()->fixedSteps, 1);
  // A component disabled before its start starts only once enabled.
  EXPECT_FALSE(f.journal.has("Off.start"));
  off.get<Probe>()->enabled = true;
  f.frames(1, 0.02f);
  EXPECT_TRUE(f.journal.has("Off.start"));
}

// Asks for another scene in its frame.
// What goes in play is swept from the scene's lists from the first that went: an early object and a late one
// going together must both leave every list, and the rest keep their order.
TEST(SceneLifecycle, EarlyAndLateDestroysTogetherLeaveEveryListInBuildOrder) {
  SceneFixture f;
  for (const char* name : {"A", "B", "C", "D", "E"}) f.probed(name);
  f.scene.start();
  EXPECT_EQ(f.scene.findComponents<Probe>().size(), 5u);
  f.probed("F");
  Object& late = f.probed("G");
  f.scene.destroy(*f.scene.find("C"));
  f.scene.destroy(late);
  // Only E's probe goes. E stays in objects() but drops out of the component lookup and the
  // notices, which is why the two name lists below differ.
  f.scene.destroy(*f.scene.find("E")->get<Probe>());
  f.frames(1);

  std::vector<std::string> names;
  for (Probe* p : f.scene.findComponents<Probe>()) names.push_back(p->object().name);
  EXPECT_EQ(names, (Entries{"A", "B", "D", "F"}));
  names.clear();
  for (const auto& o : f.scene.objects()) names.push_back(o->name);
  EXPECT_EQ(names, (Entries{"A", "B", "D", "E", "F"}));
  f.journal.entries.clear();
  f.scene.notify(AppNotice::Pause);
  EXPECT_EQ(f.journal.entries, (Entries{"A.pause", "B.pause", "D.pause", "F.pause"}));
  f.frames(1);
  EXPECT_EQ(f.scene.find("A")->get<Probe>()->frames, 2);
  EXPECT_EQ(f.scene.find("F")->get<Probe>()->frames, 2);
}

class SceneSwitcher : public Component {
public:
  void onFrame(float) override { app().loadScene("Second"); }
};

TEST(SceneLifecycle, LoadingASceneReplacesItAtTheEndOfTheFrame) {
  // Declared before app and so destroyed after it: a probe that writes while the app is torn down
  // still has its journal.
  Journal journal;
  GameDefinition game;
  game.firstScene = "First";
  game.scenes["First"] = [&](Scene& s) {
    s.spawn("Switch").add<SceneSwitcher>();
    s.spawn("Old").add<Probe>(journal, "Old");
  };
  game.scenes["Second"] = [&](Scene& s) { s.spawn("New").add<Probe>(journal, "New"); };
  App app(game, AppOptions{}, HostServices{});
  app.start();
  // A single frame covers the whole switch: Old is started and then destroyed, and New is built
  // and started without needing a frame of its own.
  app.frame(0.02f, 0.02);
  EXPECT_EQ(app.scene().name(), "Second");
  // The old scene's components get their last call before the new scene is built.
  EXPECT_EQ(journal.entries,
            (Entries{"Old.create", "Old.resume", "Old.start", "Old.destroy", "New.create", "New.resume", "New.start"}));
}
