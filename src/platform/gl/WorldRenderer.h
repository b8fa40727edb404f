#pragma once
// Draws the world through a camera: flat-lit shapes and figures, see-through ones back to front, then trails.
// It also collects the camera-facing labels and sprites for the interface pass.
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>
#include "platform/render/Artwork.h"
#include "platform/render/RenderComponents.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/ShaderProgram.h"

namespace rc {

class Camera;
class Object;
class Scene;

// A text or sprite standing at a world point, drawn facing the camera.
struct WorldBillboard {
  const TextMesh* text = nullptr;
  const SpriteRenderer* sprite = nullptr;
  glm::vec3 position{0.0f};
  // The readable-size floor that holds this billboard (none: 0) and the world point it spreads around.
  float minUnitShare = 0.0f;
  glm::vec3 floorAnchor{0.0f};
};

class WorldRenderer {
public:
  explicit WorldRenderer(const GlApi& gl) : gl_(gl), meshProgram_(gl), detailedProgram_(gl), trailProgram_(gl) {}
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;
  ~WorldRenderer();

  std::string init();
  void draw(const Scene& scene, const Camera& camera, glm::ivec2 screen);
  // The labels and sprites found by the last draw.
  const std::vector<WorldBillboard>& billboards() const { return billboards_; }

private:
  static constexpr int shapeCount = 7;
  struct Instance {
    glm::mat4 model;
    glm::vec4 color;
    // Reach, pace in radians a second and phase of the shape's drift.
    glm::vec3 drift{0.0f};
    // Bay width, floor height and kind of the painted facade (0 for plain faces).
    glm::vec3 facade{0.0f};
  };
  struct Queued {
    Instance instance;
    int batch;
    float depth;  // along the view, for ordering
  };
  struct ShapeMesh {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei count = 0;
  };
  struct TrailVertex {
    glm::vec3 position;
    glm::vec4 color;
  };

  void gather(const Scene& scene);
  void visit(const Object& object, const glm::mat4& parent);
  void addBillboard(WorldBillboard billboard, const glm::mat4& world);
  // Queues a shape unless it lies wholly outside the view.
  void addShape(MeshRenderer::Shape shape, const glm::mat4& model, glm::vec4 color,
                const MeshRenderer::Drift& drift = {}, const MeshRenderer::Facade& facade = {});
  void addFigure(const Object& object, const FigureRenderer& figure, const glm::mat4& world);
  // Whether a shape lies wholly outside the view, however far it strays from its place.
  bool outsideView(const glm::mat4& model, float reach) const;
  void drawBatch(int batch, const Instance* instances, size_t count);
  // Draws queued shapes in order, each run of one batch in one call.
  void drawRuns(const std::vector<Queued>& queued);
  void drawTrails(glm::vec3 eye);
  // Lays the opaque shapes that stand off the ground flat along the sun's rays onto it, darkening it once.
  void drawShadows();
  void appendTrail(const Trail& trail, glm::vec3 eye);

  const GlApi& gl_;
  ShaderProgram meshProgram_;
  // Shadows, facades and round clouds; plain frames keep the cheaper flat program.
  ShaderProgram detailedProgram_;
  // The mesh program of the frame being drawn.
  ShaderProgram* mesh_ = &meshProgram_;
  ShaderProgram trailProgram_;
  std::array<ShapeMesh, shapeCount> shapes_{};
  GLuint instanceBuffer_ = 0;
  GLuint trailVao_ = 0;
  GLuint trailBuffer_ = 0;
  // Batches are shape * 2 + (1 when the matrix mirrors, which turns the winding round).
  std::vector<Queued> opaque_;
  std::vector<Queued> seeThrough_;
  std::vector<Queued> casters_;
  // Faces are not culled while shadows are laid: a flattened shape's faces turn every way.
  bool shadowPass_ = false;
  std::vector<Instance> run_;
  std::vector<const Trail*> trails_;
  std::vector<TrailVertex> trailVertices_;
  std::vector<WorldBillboard> billboards_;
  // The floor of the objects being visited, handed down to their children.
  float floorShare_ = 0.0f;
  glm::vec3 floorAnchor_{0.0f};
  glm::mat4 view_{1.0f};
  // The gaits of the figures' animation states, from the scene's app.
  const Artwork* artwork_ = nullptr;
  std::array<glm::vec4, 6> frustum_{};  // planes, inside where dot(plane, (p, 1)) >= 0
};

}  // namespace rc
