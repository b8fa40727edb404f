// Routines, delayed calls and frame timing: waits, cancellation with the owner, fixed steps and the frame cap.
#include <gtest/gtest.h>

#include "SceneFixture.h"

using namespace rc;
using rc::test::SceneFixture;

// A frame time that adds up exactly in binary.
constexpr float kDt = 1.0f / 32.0f;

// Runs a routine and a delayed call; counts their steps.
class Ticker : public Component {
public:
  int steps = 0;
  int delayedRuns = 0;
  // The scene's frame number at each step, which shows in which frame a wait ended and not just
  // that it did.
  std::vector<uint64_t> stepFrames;
  // Set in onStart, so it names a routine only after the scene has started.
  RoutineId id;
  void onStart() override {
    id = startRoutine(run());
    // The call keeps a plain pointer to this component, so it has to be dropped when the component
    // goes. The cancellation test below covers the waiting call.
    invoke(0.5f, [this] { ++delayedRuns; });
  }
  // Never returns by itself, so the routine ends only when it is stopped by its handle or
  // cancelled with its owner.
  Routine run() {
    for (;;) {
      co_await seconds(0.125f);
      ++steps;
      stepFrames.push_back(scene().frameCount());
    }
  }
};

// With frames of 1/32 s, a wait of 0.125 s takes 4 frames and the delay of 0.5 s takes 16. After 4
// + 11 = 15 frames the time is 0.46875 s, giving 3 steps and no delayed call, and the 16th frame
// brings both the 4th step and the call.
TEST(Routines, SecondsWaitForGameTimeAndNextFrameWaitsOneFrame) {
  SceneFixture f;
  Ticker& ticker = f.scene.spawn("T").add<Ticker>();
  f.scene.start();
  f.frames(3, kDt);
  EXPECT_EQ(ticker.steps, 0);
  f.frames(1, kDt);  // 0.125 s
  EXPECT_EQ(ticker.steps, 1);
  EXPECT_EQ(ticker.stepFrames, (std::vector<uint64_t>{4}));
  f.frames(11, kDt);
  EXPECT_EQ(ticker.steps, 3);
  EXPECT_EQ(ticker.delayedRuns, 0);
  f.frames(1, kDt);  // 0.5 s
  EXPECT_EQ(ticker.steps, 4);
  EXPECT_EQ(ticker.delayedRuns, 1);
  f.frames(30, kDt);
  EXPECT_EQ(ticker.delayedRuns, 1) << "a delayed call runs once";

  struct Framer : Component {
    std::vector<uint64_t> seen;
    // Notes the frame before its first wait too, which shows that startRoutine runs the body at
    // once up to that wait.
    Routine run() {
      seen.push_back(scene().frameCount());
      co_await nextFrame();
      seen.push_back(scene().frameCount());
      co_await nextFrame();
      seen.push_back(scene().frameCount());
    }
  };
  // Made while the scene is already running, and the test starts the routine by hand, since this
  // component has no onStart. The first noted frame therefore equals the count taken just before.
  Framer& framer = f.scene.spawn("F").add<Framer>();
  const uint64_t now = f.scene.frameCount();
  framer.startRoutine(framer.run());
  f.frames(3);
  EXPECT_EQ(framer.seen, (std::vector<uint64_t>{now, now + 1, now + 2}));
}

// The routine is stopped after the scene start, as only then does it have a handle. Ten frames
// last 0.3125 s, time for two waits of 0.125 s in the other ticker.
TEST(Routines, StopByHandleStopsOnlyThatRoutine) {
  SceneFixture f;
  Ticker& a = f.scene.spawn("A").add<Ticker>();
  Ticker& b = f.scene.spawn("B").add<Ticker>();
  f.scene.start();
  a.stopRoutine(a.id);
  f.frames(10, kDt);
  EXPECT_EQ(a.steps, 0);
  EXPECT_EQ(b.steps, 2);
}

TEST(Routines, CancelledWhenTheOwnerIsDestroyedOrItsObjectDeactivated) {
  enum class End { DestroyObject, DestroyComponent, DeactivateObject, DeactivateParent };
  for (End end : {End::DestroyObject, End::DestroyComponent, End::DeactivateObject, End::DeactivateParent}) {
    SCOPED_TRACE(static_cast<int>(end));
    SceneFixture f;
    Object& parent = f.scene.spawn("Parent");
    Object& holder = f.scene.spawn("Holder", &parent.transform);
    // The ticker sits on a child, so deactivating the parent tests that cancellation reaches down
    // to objects that were not switched off themselves.
    Ticker& ticker = holder.add<Ticker>();
    f.scene.start();
    f.frames(4, kDt);
    ASSERT_EQ(ticker.steps, 1);
    switch (end) {
      case End::DestroyObject: f.scene.destroy(holder); break;
      case End::DestroyComponent: f.scene.destroy(ticker); break;
      case End::DeactivateObject: holder.setActive(false); break;
      case End::DeactivateParent: parent.setActive(false); break;
    }
    // After a destroy the reference to the ticker dangles once the frame has ended, so its
    // counters may only be read in the two cases that deactivate.
    const bool gone = end == End::DestroyObject || end == End::DestroyComponent;
    const int stepsBefore = gone ? 0 : ticker.steps;
    // The fifty frames run far past the 16th, at which the delayed call was due, so a zero count
    // shows it was cancelled and not merely late.
    f.frames(50, kDt);
    EXPECT_EQ(f.scene.routineCount(), 0u);
    if (!gone) {
      EXPECT_EQ(ticker.steps, stepsBefore);
      EXPECT_EQ(ticker.delayedRuns, 0);
      // Sets both objects active, since either one may be the one switched off in this pass.
      holder.setActive(true);
      parent.setActive(true);
      f.frames(50, kDt);
      EXPECT_EQ(ticker.steps, stepsBefore) << "reactivating does not bring a routine back";
    }
  }
}

// A panel that hides itself from inside its own routine, before and after its first wait.
class SelfHider : public Component {
public:
  bool hideAtOnce = false;
  int after = 0;
  void onStart() override { startRoutine(run()); }
  Routine run() {
    if (!hideAtOnce) co_await seconds(0.05f);
    // Cancels the routine that is executing this very line. Its state must stay alive until the
    // step reaches the next wait, and the routine is not resumed after that.
    object().setActive(false);
    ++after;  // the running step finishes
    co_await nextFrame();
    ++after;
  }
};

TEST(Routines, ARoutineThatDeactivatesItsOwnObjectEndsCleanly) {
  for (bool atOnce : {true, false}) {
    SCOPED_TRACE(atOnce);
    SceneFixture f;
    SelfHider& hider = f.scene.spawn("Panel").add<SelfHider>();
    // Has to be set before the scene starts, because onStart runs the routine straight away. With
    // true, the object is deactivated while startRoutine is still on the stack; with false, the
    // wait ends some frames later.
    hider.hideAtOnce = atOnce;
    f.scene.start();
    f.frames(10, 0.02f);
    EXPECT_EQ(hider.after, 1);
    EXPECT_EQ(f.scene.routineCount(), 0u);
    EXPECT_FALSE(hider.object().activeSelf());
  }
}

TEST(FrameTiming, FixedStepsAreTwentyMillisecondsAsManyAsTheTimeHolds) {
  struct Case {
    std::vector<float> frames;
    int steps;
  };
  // In the carry-over case 0.05 s gives two steps and leaves 0.01 s, and the next 0.01 s completes
  // a third. A frame of 1 s counts as 1/3 s, which holds 16 whole steps.
  const std::vector<Case> cases = {
      {{0.019f}, 0},
      {{0.02f}, 1},
      {{0.1f}, 5},
      {{0.05f, 0.01f}, 3},  // the remainder carries over
      {std::vector<float>(60, 1.0f / 60.0f), 50},
      {{1.0f}, 16},  // capped at 1/3 s
  };
  for (const Case& c : cases) {
    SceneFixture f;
    auto& probe = f.scene.spawn("P").add<rc::test::Probe>(f.journal, "P");
    f.scene.start();
    for (float dt : c.frames) f.scene.frame(dt);
    EXPECT_EQ(probe.fixedSteps, c.steps) << c.frames.size() << " frames from " << c.frames[0];
  }
}

// Game time advances by the capped value and not by the 5 s passed in. A negative frame time
// counts as zero, so the clock cannot run backwards.
TEST(FrameTiming, FrameTimeIsCappedAtAThirdOfASecond) {
  SceneFixture f;
  f.scene.start();
  f.scene.frame(5.0f);
  EXPECT_FLOAT_EQ(f.scene.deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(f.scene.time(), 1.0f / 3.0f);
  f.scene.frame(-1.0f);
  EXPECT_FLOAT_EQ(f.scene.deltaTime(), 0.0f);
}
