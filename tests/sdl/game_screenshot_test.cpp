// Screenshots of the real game: the shop rows' colours, and the level's roads where its file puts them.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "../game/MainGame.h"
#include "RenderFixture.h"
#include "camera/MapController.h"
#include "city/Assets.h"

namespace rc::test {
namespace {

using ridecity::test::MainGame;

glm::vec3 rgb255(float r, float g, float b) { return glm::vec3(r, g, b) / 255.0f; }

const glm::vec3 panelWhite = rgb255(255, 255, 255);  // a row's card
const glm::vec3 shopCream = rgb255(247, 245, 232);   // the shop behind the cards
const glm::vec3 buyGreen = rgb255(77, 199, 120);     // the face of ItemAvialableSprite
const glm::vec3 lockedNavy = rgb255(56, 66, 89);     // the face of ItemLockedSprite
// A car picture tinted black at alpha 61/255, over the white card.
const glm::vec3 dimmedCar = rgb255(194, 194, 194);
// Flat tops get 95 % of the light, so the road's own colour comes out a little darker.
const glm::vec3 roadTop = rgb255(70, 72, 78) * 0.9475f;

// Screen pixels from the lower-left: lo inclusive, hi exclusive.
struct Box {
  glm::ivec2 lo, hi;
};

bool near(glm::vec3 a, glm::vec3 b, float tolerance = 8.0f / 255.0f) {
  const glm::vec3 d = glm::abs(a - b);
  return std::max({d.r, d.g, d.b}) <= tolerance;
}

// The mean colour of a box's pixels, or of those a test keeps.
glm::vec3 meanColour(const RgbaImage& image, Box box, const std::function<bool(glm::vec3)>& keep = {}) {
  glm::dvec3 sum(0.0);
  int n = 0;
  countPixels(image, box.lo, box.hi, [&](glm::u8vec4 p) {
    if (keep && !keep(rgb(p))) return false;
    sum += glm::dvec3(rgb(p));
    ++n;
    return true;
  });
  return n ? glm::vec3(sum / double(n)) : glm::vec3(-1.0f);
}

// The part of a box's pixels that pass a test, or have a colour (text and shading make up the rest).
float share(const RgbaImage& image, Box box, const std::function<bool(glm::vec3)>& test) {
  const glm::ivec2 size = box.hi - box.lo;
  if (size.x <= 0 || size.y <= 0) return 0.0f;
  return static_cast<float>(countPixels(image, box.lo, box.hi, [&](glm::u8vec4 p) { return test(rgb(p)); })) /
         static_cast<float>(size.x * size.y);
}
float share(const RgbaImage& image, Box box, glm::vec3 colour) {
  return share(image, box, [&](glm::vec3 c) { return near(c, colour); });
}

// The real game on a new save, with the screen's pixels and interface boxes at hand.
class GameShot {
public:
  GameShot() { g.frames(1); }

  Scene& scene() { return g.game->scene(); }
  glm::ivec2 screen() { return g.game->context().screenSize; }

  // Kept as a PNG when RIDECITY_RENDER_TEST_DIR names a folder.
  RgbaImage shot() { return shootApp(*g.game); }

  // The screen box of an interface object.
  Box box(const Object& o) {
    const Canvas& canvas = *scene().findComponent<Canvas>();
    const Rect r = o.get<RectTransform>()->canvasRect();
    return {glm::ivec2(glm::ceil(canvas.canvasToScreen(r.min))), glm::ivec2(glm::floor(canvas.canvasToScreen(r.max)))};
  }

  // A screen point on a drawn interface element: a visible image or a text.
  bool underInterface(glm::vec2 pixel) {
    auto covers = [&](const Object& o) {
      const Box b = box(o);
      return o.activeInHierarchy() && pixel.x >= b.lo.x && pixel.y >= b.lo.y && pixel.x < b.hi.x && pixel.y < b.hi.y;
    };
    for (const Image* i : scene().findComponents<Image>())
      if (i->enabled && i->color.a > 0.0f && covers(i->object())) return true;
    for (const Label* l : scene().findComponents<Label>())
      if (l->enabled && !l->text.empty() && covers(l->object())) return true;
    return false;
  }

  MainGame g;
};

TEST(GameScreenshot, NewGameFirstRowShowsItsCardAndTheGreenBuyButton) {
  GameShot s;
  const RgbaImage image = s.shot();
  const Box row = s.box(s.g.row(0).object());
  const Box below = s.box(s.g.row(1).object());
  // The card fills its rectangle; the few pixels between it and the next card show the shop.
  EXPECT_GT(share(image, row, panelWhite), 0.6f);
  const Box gap{{row.lo.x + 20, below.hi.y + 1}, {row.hi.x - 20, row.lo.y - 1}};
  ASSERT_GT(gap.hi.y, gap.lo.y);
  EXPECT_GT(share(image, gap, shopCream), 0.95f);
  EXPECT_LT(share(image, gap, panelWhite), 0.05f);
  // Fifty coins buy the first car.
  const Box button = s.box(s.g.row(0).ButtonImage->object());
  EXPECT_GT(share(image, button, buyGreen), 0.4f);
}

TEST(GameScreenshot, BoughtRowAndLockedRowDifferInCarPictureAndButton) {
  GameShot s;
  ASSERT_EQ(s.scene().automation.set("sv.money", "5000"), "");
  ASSERT_EQ(s.scene().automation.call("Buy", {"0"}), "");
  s.g.frames(1);
  const RgbaImage image = s.shot();
  struct Case {
    int row;
    glm::vec3 buttonFace;
    bool dimmedPicture;
  };
  // Row 0 is bought and the money covers its next level; row 1 waits for row 0's level 5.
  const Case cases[] = {{0, buyGreen, false}, {1, lockedNavy, true}};
  const auto offCard = [](glm::vec3 c) { return !near(c, panelWhite); };
  glm::vec3 picture[2], button[2];
  for (const Case& c : cases) {
    const Item& item = s.g.row(c.row);
    const Box car = s.box(item.CarImage->object());
    const Box btn = s.box(item.ButtonImage->object());
    // Only the picture's own pixels: the card shows through around the car.
    picture[c.row] = meanColour(image, car, offCard);
    button[c.row] = meanColour(image, btn);
    EXPECT_GT(share(image, btn, c.buttonFace), 0.4f) << c.row;
    const float dimmed = share(image, car, dimmedCar) / share(image, car, offCard);
    if (c.dimmedPicture)
      EXPECT_GT(dimmed, 0.5f) << c.row;
    else
      EXPECT_LT(dimmed, 0.02f) << c.row;
  }
  EXPECT_GT(glm::length(picture[0] - picture[1]), 0.25f);
  EXPECT_GT(glm::length(button[0] - button[1]), 0.3f);
}

TEST(GameScreenshot, RoadsAppearWhereTheLevelFilePutsThem) {
  GameShot s;
  // A new game glides the camera in; the shot waits until it stands still.
  const MapController& rig = *s.scene().findComponent<MapController>();
  for (int i = 0; i < 600 && rig.camChangeBool; ++i) s.g.frames(1);
  ASSERT_FALSE(rig.camChangeBool);
  const RgbaImage image = s.shot();
  const Camera& camera = *s.scene().mainCamera()->get<Camera>();
  const float shopTop = static_cast<float>(s.box(*s.scene().find("Shop")).hi.y);
  // The pixel a ground point lands on, when the map shows there.
  auto visible = [&](glm::vec2 ground, float height) -> std::optional<glm::u8vec4> {
    const glm::vec3 p = camera.worldToScreenPoint({ground.x, height, ground.y}, s.screen());
    if (p.z <= 0.0f || p.x < 0.0f || p.x >= s.screen().x || p.y < shopTop || p.y >= s.screen().y ||
        s.underInterface(p))
      return std::nullopt;
    return image.at(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  auto point = [](const nlohmann::json& v) { return glm::vec2(v[0].get<float>(), v[1].get<float>()); };
  const auto level = nlohmann::json::parse(ridecity::test::readFile(assetsDir() + "/levels/level0.json"));

  // Roads are laid over the sidewalks where the two cross, so a sidewalk there shows the road.
  auto onRoad = [&](glm::vec2 p) {
    for (const auto& road : level["roads"]) {
      const glm::vec2 a = point(road["a"]), b = point(road["b"]);
      const float length = glm::length(b - a);
      if (length < 1e-4f) continue;
      const glm::vec2 along = (b - a) / length;
      const float t = glm::dot(p - a, along);
      const float side = std::abs(glm::dot(p - a, glm::vec2(-along.y, along.x)));
      if (t >= 0.0f && t <= length && side <= road["width"].get<float>() / 2.0f) return true;
    }
    return false;
  };

  // Crossings are painted, and every checkpoint and approach point stands on one.
  auto nearCrossing = [&](glm::vec2 p) {
    std::vector<glm::vec2> points;
    for (const auto& cp : level["checkpoints"]) points.push_back({cp[0].get<float>(), cp[2].get<float>()});
    for (const auto& spot : level["spots"]) points.push_back({spot["approach"][0][0].get<float>(), spot["approach"][0][2].get<float>()});
    return std::any_of(points.begin(), points.end(), [&](glm::vec2 q) { return glm::length(p - q) < 2.0f; });
  };

  // Each kind of layout piece, with the height of its top; only roads may show the road's colour.
  struct Kind {
    const char* key;
    const char* from;
    const char* to;
    float top;
    bool road;
    int least;  // pieces that must land in view, so the checks cannot pass on nothing
  };
  for (const Kind& k : {Kind{"roads", "a", "b", 0.024f, true, 3}, Kind{"sidewalks", "a", "b", 0.012f, false, 3},
                        Kind{"lots", "min", "max", 0.0f, false, 1}}) {
    int seen = 0;
    for (const auto& piece : level[k.key]) {
      // The middle of the piece, and for a building lot also the middles of its sides: a house at the edge of the
      // view may show only in part.
      const glm::vec2 from = point(piece[k.from]), to = point(piece[k.to]), centre = (from + to) * 0.5f;
      std::vector<glm::vec2> spots = {centre};
      // A road is looked at in one of its lanes, clear of the paint between them: at its middle, or failing that
      // along it, away from the crossings' paint.
      if (k.road && glm::length(to - from) > 1e-4f) {
        const glm::vec2 along = glm::normalize(to - from);
        const glm::vec2 lane = glm::vec2(-along.y, along.x) * (piece["width"].get<float>() / 4.0f);
        spots = {centre + lane};
        for (const float t : {0.125f, 0.25f, 0.375f, 0.625f, 0.75f, 0.875f}) {
          const glm::vec2 at = from + (to - from) * t;
          if (!nearCrossing(at)) spots.push_back(at + lane);
        }
      }
      if (!k.road && std::string(k.key) == "lots")
        for (const glm::vec2 side : {glm::vec2(from.x, centre.y), glm::vec2(to.x, centre.y), glm::vec2(centre.x, from.y),
                                     glm::vec2(centre.x, to.y)})
          spots.push_back(centre + (side - centre) * 0.8f);
      for (const glm::vec2 at : spots) {
        const auto pixel = visible(at, k.top);
        if (!pixel || (!k.road && onRoad(at))) continue;
        ++seen;
        EXPECT_EQ(near(rgb(*pixel), roadTop), k.road) << k.key << " at " << at.x << ", " << at.y << " shows "
                                                     << int(pixel->r) << " " << int(pixel->g) << " " << int(pixel->b);
        break;
      }
    }
    EXPECT_GE(seen, k.least) << k.key;
  }
}

}  // namespace
}  // namespace rc::test
