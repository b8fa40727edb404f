#pragma once
// Screen rectangles drawn in few calls: plain rounded shapes by distance in the shader, or atlas pictures,
// with a fill fraction, a tint and a grey-out. Used by the interface and by the camera-facing world labels.
#include <glm/glm.hpp>
#include <optional>
#include <vector>
#include "platform/gl/GlApi.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/ui/Widgets.h"

namespace rc {

// One rectangle to draw, in screen pixels (origin lower-left).
struct Quad {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  float depth = 0.0f;  // normalised device depth; only used with the depth test on
  bool textured = false;
  glm::vec2 uvTop{0.0f};      // atlas coordinates at the top-left corner
  glm::vec2 uvBottom{0.0f};   // and at the bottom-right corner
  float cornerRadius = 0.0f;  // pixels, for plain shapes
  glm::vec4 color{1.0f};      // straight alpha
  Image::Fill fillMethod = Image::Fill::Full;
  float fill = 1.0f;
  float grey = 0.0f;  // 0 keeps the colours, 1 turns them fully grey
  float angle = 0.0f;        // radians counter-clockwise, turning the quad about its pivot
  glm::vec2 pivot{0.0f};     // pixels
};

class QuadBatch {
public:
  explicit QuadBatch(const GlApi& gl) : gl_(gl), program_(gl) {}
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;
  ~QuadBatch();

  std::string init();
  // Starts a pass over a screen of this size; the depth test is for world labels.
  void begin(glm::ivec2 screen, bool depthTest);
  void add(const Quad& quad);
  // Limits the following quads to a pixel rectangle (x, y, width, height); empty: no limit.
  void setClip(std::optional<glm::ivec4> clip);
  // Draws what is queued.
  void flush();
  void end();

private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec2 local;
    glm::vec4 color;
    glm::vec4 shape;
    glm::vec4 fill;
  };

  const GlApi& gl_;
  ShaderProgram program_;
  GLuint vao_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  size_t indexCapacity_ = 0;
  GLint screenUniform_ = -1;
  std::vector<Vertex> vertices_;
  std::optional<glm::ivec4> clip_;
};

}  // namespace rc
