// Renders the game's icon from its own art: a car of the shop on a bit of street, drawn by the real renderer
// offscreen, cut to a rounded tile and scaled down to each size asked for.
//   ridecity_icon OUTDIR NAME SIZE...   writes OUTDIR/SIZExSIZE/apps/NAME.png
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "city/CarBodies.h"
#include "platform/core/AppContext.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/physics/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/sdl/OffscreenContext.h"
#include "platform/services/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

// Every size is averaged down from this one, so small icons come out smooth.
constexpr int master = 1024;
// The sports car of the shop, in its orange paint.
constexpr int iconCar = 12;

void box(rc::Scene& scene, const char* name, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
  rc::Object& o = scene.spawn(name);
  o.transform.localPosition = at;
  auto& m = o.add<rc::MeshRenderer>();
  m.shape = rc::MeshRenderer::Shape::Box;
  m.size = size;
  m.color = color;
}

void buildIconScene(rc::Scene& scene) {
  rc::Object& cameraObject = scene.spawn("Camera");
  cameraObject.transform.localPosition = {2.1f, 1.6f, 2.3f};
  cameraObject.transform.lookAt({0.0f, 0.12f, 0.05f});
  scene.setMainCamera(&cameraObject);
  auto& camera = cameraObject.add<rc::Camera>();
  camera.fieldOfView = 30.0f;
  camera.clearColor = {0.55f, 0.78f, 0.85f, 1.0f};

  box(scene, "Grass", {0.0f, -0.06f, 0.0f}, {6.0f, 0.1f, 6.0f}, {0.42f, 0.72f, 0.36f, 1.0f});
  box(scene, "Road", {0.0f, -0.005f, 0.0f}, {1.3f, 0.01f, 6.0f}, {0.27f, 0.28f, 0.31f, 1.0f});
  for (float z : {-1.6f, -0.4f, 0.8f, 2.0f})
    box(scene, "Line", {0.0f, 0.002f, z}, {0.05f, 0.005f, 0.5f}, glm::vec4(1.0f));

  rc::Object& car = scene.spawn("Car");
  car.transform.localScale = glm::vec3(1.4f);
  rc::Object& body = scene.spawn("Body", &car.transform);
  buildCarBody(scene, body, iconCar, true);
}

// 1 inside a tile with rounded corners that fills the square, 0 outside, by the pixel centre.
bool insideTile(int x, int y, int size) {
  const float radius = size * 0.2f;
  const glm::vec2 p(x + 0.5f, y + 0.5f);
  const glm::vec2 corner = glm::clamp(p, glm::vec2(radius), glm::vec2(size - radius));
  return glm::distance(p, corner) <= radius;
}

// Averages the master picture down to size x size; colours are weighted by coverage so the edge stays clean.
rc::RgbaImage scaleDown(const rc::RgbaImage& big, int size) {
  rc::RgbaImage out;
  out.size = {size, size};
  out.pixels.assign(size_t(size) * size * 4, 0);
  const double step = double(big.size.x) / size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int x0 = int(std::floor(x * step)), x1 = std::max(x0 + 1, int(std::floor((x + 1) * step)));
      const int y0 = int(std::floor(y * step)), y1 = std::max(y0 + 1, int(std::floor((y + 1) * step)));
      glm::dvec3 sum(0.0);
      int covered = 0, total = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          ++total;
          if (!insideTile(sx, sy, big.size.x)) continue;
          ++covered;
          sum += glm::dvec3(glm::vec3(big.at(sx, sy)));
        }
      uint8_t* p = &out.pixels[(size_t(y) * size + x) * 4];
      if (covered) {
        const glm::dvec3 c = sum / double(covered);
        p[0] = uint8_t(std::lround(c.r));
        p[1] = uint8_t(std::lround(c.g));
        p[2] = uint8_t(std::lround(c.b));
      }
      p[3] = uint8_t(std::lround(255.0 * covered / total));
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: ridecity_icon OUTDIR NAME SIZE...\n";
    return 2;
  }
  std::vector<int> sizes;
  for (int i = 3; i < argc; ++i) {
    char* end = nullptr;
    const long n = std::strtol(argv[i], &end, 10);
    if (*end || n < 8 || n > master) {
      std::cerr << "ridecity_icon: a size must be a whole number from 8 to " << master << ", got \"" << argv[i]
                << "\"\n";
      return 2;
    }
    sizes.push_back(int(n));
  }

  rc::SettingsStore settings;
  rc::Random random{1};
  rc::Templates templates;
  rc::AppContext context;
  context.settings = &settings;
  context.random = &random;
  context.templates = &templates;
  context.screenSize = {master, master};
  context.loadScene = [](const std::string&) {};
  std::string error;
  auto offscreen = rc::OffscreenContext::open(error);
  if (!offscreen) {
    std::cerr << "ridecity_icon: " << error << '\n';
    return 1;
  }
  rc::RgbaImage picture;
  {
    rc::Scene scene(context, "Icon");
    buildIconScene(scene);
    scene.start();
    picture = offscreen->render(scene, {master, master});
  }
  for (int size : sizes) {
    const fs::path dir = fs::path(argv[1]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::string file = (dir / (std::string(argv[2]) + ".png")).string();
    if (auto why = rc::writePng(scaleDown(picture, size), file); !why.empty()) {
      std::cerr << "ridecity_icon: " << why << '\n';
      return 1;
    }
  }
  return 0;
}
