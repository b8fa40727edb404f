// Pointer routing: clicks to the topmost target, the drag threshold, drags and wheels in a scroll list.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/FingerIds.h"

using namespace rc;
using rc::test::UiFixture;

// Writes down every pointer notice it gets.
class Pad : public PointerTarget {
public:
  std::vector<std::string> seen;
  glm::vec2 dragged{0.0f};
  unsigned handles() const override { return Down | Up | Click | BeginDrag | Drag | EndDrag; }
  void onPointerDown(const PointerEvent&) override { seen.push_back("down"); }
  void onPointerUp(const PointerEvent&) override { seen.push_back("up"); }
  void onPointerClick(const PointerEvent&) override { seen.push_back("click"); }
  void onBeginDrag(const PointerEvent&) override { seen.push_back("begin"); }
  void onDrag(const PointerEvent& e) override {
    seen.push_back("drag");
    // Summing the steps lets a test compare them with the finger's whole travel.
    dragged += e.delta;
  }
  void onEndDrag(const PointerEvent&) override { seen.push_back("end"); }
};

// A pad that also takes pinches and keeps their spreads.
class PinchPad : public Pad {
public:
  std::vector<float> spreads;
  unsigned handles() const override { return Pad::handles() | Pinch; }
  void onBeginPinch(const PinchEvent&) override { seen.push_back("pinch begin"); }
  void onPinch(const PinchEvent& e) override { spreads.push_back(e.spread); }
  void onEndPinch(const PinchEvent&) override { seen.push_back("pinch end"); }
};

using Seen = std::vector<std::string>;

TEST(Pointer, ClickGoesToTheTopmostTargetAndNeedsTheReleaseOverIt) {
  UiFixture f;
  int under = 0, over = 0;
  Object& back = f.button("Back", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300}, &under);
  Object& front = f.button("Front", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100}, &over);
  f.scene.start();
  f.click(f.centreOf(front));
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  // A point 100 units to the side is past Front's half width of 50 but within Back's 150.
  f.click(f.centreOf(back) + UiFixture::px({100, 0}));
  EXPECT_EQ(under, 1);
  // Press and release meet different targets, so neither button counts a click.
  f.events->pointerDown(0, f.centreOf(front));
  f.events->pointerUp(0, f.centreOf(front) + UiFixture::px({100, 0}));
  EXPECT_EQ(over, 1) << "released over another button";
  EXPECT_EQ(under, 1);
  back.transform.setAsLastSibling();
  f.click(f.centreOf(front));
  EXPECT_EQ(under, 2) << "the back panel now covers the front one";
}

TEST(Pointer, ANonInteractableButtonSwallowsTheClick) {
  UiFixture f;
  int under = 0, over = 0;
  f.button("Back", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300}, &under);
  Object& front = f.button("Front", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100}, &over);
  // The button stays a hit target while it is disabled, so the click ends there and does not fall
  // through to Back.
  front.get<Button>()->interactable = false;
  f.scene.start();
  f.click(f.centreOf(front));
  EXPECT_EQ(over + under, 0);
}

TEST(Pointer, DragBeginsOnlyPastTheThreshold) {
  UiFixture f;
  Object& pad = f.panel("Pad", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300});
  Pad& notes = pad.add<Pad>();
  f.scene.start();
  const glm::vec2 at = f.centreOf(pad);
  f.drag(at, at + glm::vec2(0, 9), 3);
  EXPECT_EQ(notes.seen, (Seen{"down", "up", "click"})) << "9 pixels is a shaky click";
  notes.seen.clear();
  // The first step of 10 pixels already starts the drag, and it is counted in the sum of 40, so no
  // travel is lost to the threshold. The release sends up before end, and no click.
  f.drag(at, at + glm::vec2(0, 40), 4);
  EXPECT_EQ(notes.seen, (Seen{"down", "begin", "drag", "drag", "drag", "drag", "up", "end"}));
  EXPECT_NEAR(notes.dragged.y, 40.0f, 1e-3f);
}

// A list of 10 rows of 100 units in a 400 x 400 window at the canvas centre; rows 0-3 show.
struct ListFixture : UiFixture {
  explicit ListFixture(float scale = 1.0f) {
    Object& holder = panel("Holder", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
    holder.transform.localScale = glm::vec3(scale);
    list = &panel("List", &holder, {0.5f, 0.5f}, {0, 0}, {400, 400});
    scroll = &list->add<ScrollList>();
    Object& viewport = scene.spawn("Viewport", &list->transform);
    viewport.add<RectTransform>().fillParent();
    viewport.add<Mask>();
    Object& content = scene.spawn("Content", &viewport.transform);
    contentRect = &content.add<RectTransform>();
    // Anchored along the top edge with its pivot there, the content rises as anchoredPosition.y
    // grows, so that value is the distance scrolled. Of its 1000 units 400 show, which leaves 600
    // to scroll.
    contentRect->anchorMin = {0, 1};
    contentRect->anchorMax = {1, 1};
    contentRect->pivot = {0.5f, 1};
    contentRect->sizeDelta = {0, 1000};
    for (int i = 0; i < 10; ++i) {
      // Row i is centred 100 x i + 50 below the top of the content, and a height of 90 leaves gaps
      // of 10. Clicks are counted through a pointer into this fixture, so it must not be moved or
      // copied.
      Object& row = button("Row" + std::to_string(i), &content, {0.5f, 1}, {0, -100.0f * i - 50}, {300, 90}, &clicks[i]);
      rows.push_back(&row);
    }
    scene.start();
  }
  Object* list = nullptr;
  ScrollList* scroll = nullptr;
  RectTransform* contentRect = nullptr;
  std::vector<Object*> rows;
  int clicks[10] = {};
  float scrolled() const { return contentRect->anchoredPosition.y; }
};

TEST(Pointer, DraggingOverAButtonInAListScrollsAndDoesNotClick) {
  ListFixture f;
  const glm::vec2 at = f.centreOf(*f.rows[0]);
  f.drag(at, at + UiFixture::px({0, 150}));
  EXPECT_FLOAT_EQ(f.scrolled(), 150.0f);
  EXPECT_EQ(f.clicks[0], 0);
  EXPECT_FALSE(f.events->dragging(0));
  // Row 1 began 100 below row 0, and scrolling by 150 leaves it 50 above row 0's old centre.
  f.click(at + UiFixture::px({0, 50}));
  EXPECT_EQ(f.clicks[1], 1) << "a tap after the drag presses the row now under the finger";
}

TEST(Pointer, ScrollListClampsAtBothEndsAndScrollsByWheel) {
  ListFixture f;
  const glm::vec2 at = f.centreOf(*f.list);
  f.drag(at, at - UiFixture::px({0, 150}));
  EXPECT_FLOAT_EQ(f.scrolled(), 0.0f) << "cannot pull the first row down";
  f.events->wheel(at, -1);
  EXPECT_FLOAT_EQ(f.scrolled(), f.scroll->wheelStep);
  f.events->wheel(at, 2);
  EXPECT_FLOAT_EQ(f.scrolled(), 0.0f);
  // One drag covers 380 units and stays inside the window. Two make 760, enough to run into the
  // limit of 600.
  f.drag(at + UiFixture::px({0, -190}), at + UiFixture::px({0, 190}));
  f.drag(at + UiFixture::px({0, -190}), at + UiFixture::px({0, 190}));
  EXPECT_FLOAT_EQ(f.scrolled(), 600.0f) << "the last row stops at the bottom";
  f.events->wheel(at, -3);
  EXPECT_FLOAT_EQ(f.scrolled(), 600.0f);
  // At the end of the list, row 9's centre is 950 - 600 = 350 below the window's top, which is 150
  // below its centre.
  f.click(f.centreOf(*f.list) - UiFixture::px({0, 150}));
  EXPECT_EQ(f.clicks[9], 1);
}

TEST(Pointer, RowsScrolledOutOfTheWindowCannotBePressed) {
  ListFixture f;
  // Row 5's centre is 550 below the top of a window 400 high, so the mask hides it.
  f.click(f.centreOf(*f.rows[5]));
  EXPECT_EQ(f.clicks[5], 0);
  EXPECT_EQ(f.events->hitTest(f.centreOf(*f.rows[5])), nullptr);
}

TEST(Pointer, AScaledListScrollsWithTheFingerAndStopsAtItsLastRow) {
  ListFixture f(0.5f);
  const glm::vec2 at = f.centreOf(*f.rows[0]);
  f.drag(at, at + UiFixture::px({0, 20}), 2);
  EXPECT_FLOAT_EQ(f.scrolled(), 40.0f) << "20 units on screen are 40 inside a half-size list";
  EXPECT_EQ(f.events->hitTest(at + UiFixture::px({0, 20})), f.rows[0]) << "the row stays under the finger";
  // The limit is counted in the list's own units, so it is 600 here as at full size.
  f.scroll->scrollBy(10000);
  EXPECT_FLOAT_EQ(f.scrolled(), 600.0f);
}

// Every finger is its own pointer: taps of two thumbs, together or overlapping, are two presses and two releases
// each time, and a pinch pairs the first two fingers on a target that takes pinches.
TEST(Pointer, TwoThumbsTappingTogetherOrInTurnAreTwoTapsEachTime) {
  UiFixture f;
  Object& pad = f.panel("Pad", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300});
  PinchPad& notes = pad.add<PinchPad>();
  f.scene.start();
  const glm::vec2 left = f.centreOf(pad) - glm::vec2(60, 0), right = f.centreOf(pad) + glm::vec2(60, 0);
  // Together, then overlapping in turn, each thumb shaking by a few pixels.
  f.events->pointerDown(1, left);
  f.events->pointerDown(2, right);
  f.events->pointerMove(1, left + glm::vec2(4, 3));
  f.events->pointerUp(1, left + glm::vec2(4, 3));
  f.events->pointerUp(2, right);
  f.events->pointerDown(1, left);
  f.events->pointerDown(2, right);
  f.events->pointerUp(1, left);
  f.events->pointerDown(1, left);
  f.events->pointerUp(2, right + glm::vec2(-5, 2));
  f.events->pointerUp(1, left);
  EXPECT_EQ(std::count(notes.seen.begin(), notes.seen.end(), "down"), 5);
  EXPECT_EQ(std::count(notes.seen.begin(), notes.seen.end(), "up"), 5);
  EXPECT_EQ(std::count(notes.seen.begin(), notes.seen.end(), "begin"), 0) << "no drag";
  EXPECT_TRUE(notes.spreads.empty()) << "no pinch";
}

TEST(Pointer, ASecondFingerEndsTheDragAndPinchesBothWaysUntilOneLifts) {
  UiFixture f;
  Object& pad = f.panel("Pad", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
  PinchPad& notes = pad.add<PinchPad>();
  f.scene.start();
  const glm::vec2 c = f.centreOf(pad);
  f.events->pointerDown(1, c);
  f.events->pointerMove(1, c + glm::vec2(-50, 0));
  f.events->pointerDown(2, c + glm::vec2(50, 0));  // 100 pixels apart
  EXPECT_EQ(notes.seen, (Seen{"down", "begin", "drag", "down", "end"})) << "the drag ends as the second touches";
  f.events->pointerMove(2, c + glm::vec2(55, 0));
  EXPECT_TRUE(notes.spreads.empty()) << "5 pixels is below the threshold";
  f.events->pointerMove(2, c + glm::vec2(150, 0));
  f.events->pointerMove(1, c + glm::vec2(-150, 0));
  f.events->pointerMove(1, c + glm::vec2(-25, 0));
  EXPECT_EQ(notes.spreads, (std::vector<float>{2.0f, 3.0f, 1.75f}));
  // A third finger neither drags nor pinches while two pinch.
  f.events->pointerDown(3, c + glm::vec2(0, 100));
  f.events->pointerMove(3, c + glm::vec2(0, 160));
  EXPECT_EQ(std::count(notes.seen.begin(), notes.seen.end(), "begin"), 1);
  f.events->pointerUp(3, c + glm::vec2(0, 160));
  notes.seen.clear();
  f.events->pointerUp(1, c + glm::vec2(-25, 0));
  EXPECT_EQ(notes.seen, (Seen{"pinch end", "up"})) << "no click, no drag end";
  // The finger left drags again from where it is.
  f.events->pointerMove(2, c + glm::vec2(150, 20));
  EXPECT_EQ(notes.seen, (Seen{"pinch end", "up", "begin", "drag"}));
  f.events->pointerUp(2, c + glm::vec2(150, 20));
  EXPECT_EQ(notes.seen.back(), "end");
}

TEST(Pointer, APadThatTakesNoPinchesDragsWithEachFinger) {
  UiFixture f;
  Object& pad = f.panel("Pad", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
  Pad& notes = pad.add<Pad>();
  f.scene.start();
  const glm::vec2 c = f.centreOf(pad);
  f.events->pointerDown(1, c);
  f.events->pointerDown(2, c + glm::vec2(50, 0));
  f.events->pointerMove(1, c + glm::vec2(0, 40));
  f.events->pointerMove(2, c + glm::vec2(50, 40));
  EXPECT_EQ(std::count(notes.seen.begin(), notes.seen.end(), "begin"), 2);
}

TEST(Pointer, FingersKeepTheLowestFreeIdWhileTheyTouch) {
  FingerIds ids;
  EXPECT_EQ(ids.press(900), 1);
  EXPECT_EQ(ids.press(17), 2);
  EXPECT_EQ(ids.press(900), 1) << "a known finger keeps its id";
  ids.release(900);
  EXPECT_FALSE(ids.find(900));
  EXPECT_EQ(ids.press(5), 1) << "the freed id goes to the next finger";
  EXPECT_EQ(*ids.find(17), 2);
}
