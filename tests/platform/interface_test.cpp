// The interface model: rectangles on the canvas, the canvas scale rule, hit targets, sibling order, masks, buttons.
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace rc;
using rc::test::SceneFixture;
using rc::test::UiFixture;

static void expectRect(const Rect& r, glm::vec2 min, glm::vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, min.y, 1e-3f);
  EXPECT_NEAR(r.max.x, max.x, 1e-3f);
  EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

TEST(Interface, RectanglesFollowAnchorsPositionSizeAndParentScale) {
  // A child's anchor points are taken on the parent's rectangle. Its size is the anchor span plus
  // size, its pivot sits at the anchors plus position, and the parent's scale multiplies position
  // and size alike.
  struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    glm::vec2 parentScale;
    glm::vec2 min, max;
  };
  // The parent is a 200 x 100 panel at the canvas centre (225, 400), scaled about its centre.
  const std::vector<Case> cases = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {1, 1}, {205, 390}, {245, 410}},
      {"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -10}, {40, 20}, {1, 1}, {235, 380}, {275, 400}},
      {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 20}, {1, 1}, {280, 425}, {320, 445}},
      {"lower left pivot", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {40, 20}, {1, 1}, {125, 350}, {165, 370}},
      {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {1, 1}, {135, 360}, {315, 440}},
      {"parent scaled 2", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {40, 20}, {2, 2}, {45, 320}, {125, 360}},
      {"parent scaled 0.5", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 20}, {0.5f, 0.5f}, {255, 415}, {275, 425}},
  };
  // For "parent scaled 2" the parent spans (25, 300) to (425, 500). The child's pivot lands at 25
  // + 2 x 10 = 45 and 300 + 2 x 10 = 320, and its size becomes 80 x 40, so its far corner is (125,
  // 360).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiFixture f;
    Object& parent = f.panel("Parent", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 100});
    parent.transform.localScale = glm::vec3(c.parentScale, 1.0f);
    Object& child = f.panel("Child", &parent, {0.5f, 0.5f}, c.position, c.size);
    auto* rect = child.get<RectTransform>();
    rect->anchorMin = c.anchorMin;
    rect->anchorMax = c.anchorMax;
    rect->pivot = c.pivot;
    f.scene.start();
    expectRect(rect->canvasRect(), c.min, c.max);
  }
}

TEST(Interface, CanvasScaleUsesTheWidthRuleOnTallScreensAndTheHeightRuleOtherwise) {
  struct Case {
    glm::ivec2 screen;
    glm::vec2 canvasSize;
  };
  // The two rules meet at 450:800. A 500 x 1200 screen is narrower, so its width becomes 450 and
  // its height 1200 x 450 / 500 = 1080. At 1920 x 1080 the height becomes 800 and the width 1920 x
  // 800 / 1080 = 1422.222.
  const std::vector<Case> cases = {
      {{540, 960}, {450, 800}},   {{1080, 1920}, {450, 800}}, {{500, 1200}, {450, 1080}},  // tall: 450 wide
      {{1000, 1000}, {800, 800}}, {{1920, 1080}, {1422.222f, 800}},                        // wide: 800 high
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    UiFixture f;
    f.context.screenSize = c.screen;
    f.scene.start();
    EXPECT_NEAR(f.canvas->size().x, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(f.canvas->size().y, c.canvasSize.y, 1e-2f);
    expectRect(f.canvasObject.get<RectTransform>()->canvasRect(), {0, 0}, c.canvasSize);
  }
}

TEST(Interface, CanvasFollowsAWindowResize) {
  UiFixture f;
  Object& corner = f.panel("Corner", nullptr, {1, 1}, {0, 0}, {10, 10});
  f.scene.start();
  f.context.screenSize = {1000, 1000};
  // One frame passes for the canvas to take the new size. The 1000 x 1000 screen gives an 800 x
  // 800 canvas, so the 10-unit panel centred on its corner spans 795 to 805.
  f.frames(1);
  expectRect(corner.get<RectTransform>()->canvasRect(), {795, 795}, {805, 805});
}

TEST(Interface, ChildrenOfACanvasWithoutItsOwnRectangleSpanTheScreen) {
  SceneFixture f;
  Object& canvas = f.scene.spawn("Canvas");
  canvas.add<Canvas>();
  Object& bar = f.scene.spawn("Bar", &canvas.transform);
  auto& rect = bar.add<RectTransform>();
  // The canvas object has no RectTransform, so the bar is laid out against the whole 450 x 800
  // canvas. An inset of 10 on each side leaves 10 to 440 and 10 to 790.
  rect.fillParent(10);
  f.scene.start();
  expectRect(rect.canvasRect(), {10, 10}, {440, 790});
}

TEST(Interface, ImagesTakeThePointerLabelsDoNotUnlessAsked) {
  UiFixture f;
  Object& back = f.panel("Back", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300});
  Object& image = f.panel("Image", &back, {0.5f, 0.5f}, {0, 0}, {100, 100});
  Object& text = f.scene.spawn("Text", &back.transform);
  text.add<RectTransform>().sizeDelta = {100, 100};
  // The text is a later sibling than the image and covers the same area, so it would win the hit
  // if labels took the pointer by default.
  Label& label = text.add<Label>();
  label.text = "BUY";
  f.scene.start();
  const glm::vec2 centre = f.centreOf(back);
  EXPECT_EQ(f.events->hitTest(centre), &image) << "the label lets the image take it";
  label.raycastTarget = true;
  EXPECT_EQ(f.events->hitTest(centre), &text);
  label.raycastTarget = false;
  image.get<Image>()->raycastTarget = false;
  EXPECT_EQ(f.events->hitTest(centre), &back);
  image.get<Image>()->raycastTarget = true;
  image.setActive(false);
  EXPECT_EQ(f.events->hitTest(centre), &back);
  EXPECT_EQ(f.events->hitTest(UiFixture::px({5, 5})), nullptr);
}

TEST(Interface, SiblingOrderDecidesWhichOverlappingPanelIsOnTop) {
  UiFixture f;
  Object& a = f.panel("A", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
  Object& b = f.panel("B", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
  Object& c = f.panel("C", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
  f.scene.start();
  // All three share one rectangle, so sibling order alone decides, and the last sibling is on top.
  const glm::vec2 centre = f.centreOf(a);
  EXPECT_EQ(f.events->hitTest(centre), &c);
  a.transform.setAsLastSibling();
  EXPECT_EQ(f.events->hitTest(centre), &a);
  EXPECT_EQ(a.transform.siblingIndex(), 2);
  // The order goes from B, C, A back to A, B, C.
  a.transform.setSiblingIndex(0);
  EXPECT_EQ(f.events->hitTest(centre), &c);
  // Moving C to the middle gives A, C, B.
  c.transform.setSiblingIndex(1);
  EXPECT_EQ(f.events->hitTest(centre), &b);
  c.transform.setSiblingIndex(99);
  EXPECT_EQ(c.transform.siblingIndex(), 2) << "an index past the end means last";
  EXPECT_EQ(f.events->hitTest(centre), &c);
}

TEST(Interface, MaskClipsHitsOfItsChildren) {
  UiFixture f;
  Object& window = f.panel("Window", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
  window.add<Mask>();
  window.get<Image>()->raycastTarget = false;
  // The child spans 75 to 375 across and the window 175 to 275, so x = 320 is inside the child but
  // clipped by the mask.
  Object& wide = f.panel("Wide", &window, {0.5f, 0.5f}, {0, 0}, {300, 50});
  f.scene.start();
  EXPECT_EQ(f.events->hitTest(UiFixture::px({225, 400})), &wide);
  EXPECT_EQ(f.events->hitTest(UiFixture::px({320, 400})), nullptr) << "outside the mask";
}

TEST(Interface, ButtonRunsItsHandlersOnlyWhenInteractableAndShown) {
  UiFixture f;
  int clicks = 0;
  Object& go = f.button("Go", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100}, &clicks);
  Button& button = *go.get<Button>();
  int added = 0;
  // Each run of the outer handler adds one inner handler. Two clicks get through in the whole
  // test: the first adds an inner handler and the second runs it, so added ends at 1.
  button.addListener([&] { button.addListener([&] { ++added; }); });
  f.scene.start();
  button.click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(added, 0) << "a handler added during a click waits for the next click";
  button.interactable = false;
  button.click();
  f.click(f.centreOf(go));
  EXPECT_EQ(clicks, 1);
  button.interactable = true;
  go.setActive(false);
  button.click();
  EXPECT_EQ(clicks, 1);
  go.setActive(true);
  f.click(f.centreOf(go));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(added, 1);
}
