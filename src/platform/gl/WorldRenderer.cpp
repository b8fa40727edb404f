/*
 * Turns the scene's object tree into instanced draw calls. `draw` sets the view matrix and the
 * view's planes, then `gather` walks the tree and sorts what it finds into opaque shapes,
 * see-through shapes, trails and billboards. Opaque shapes are drawn first, then the shadows in
 * detailed frames, then see-through shapes, and trails last. All shapes share one instance buffer,
 * refilled for every batch. `init` must have succeeded before the first `draw`, and the trail and
 * billboard lists point into the scene, so they hold only while its components live.
 */
#include "platform/gl/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Scene.h"
#include "platform/physics/Camera.h"
#include "platform/gl/FigurePose.h"
#include "platform/gl/ShapeGeometry.h"
#include "platform/gl/Shaders.h"

namespace rc {

namespace {

// Points from the ground towards the light; at length one it is about (0.30, 0.87, -0.39).
const glm::vec3 toLight = glm::normalize(glm::vec3(0.35f, 1.0f, -0.45f));
// Shadows lie just above the highest paint on the ground, so every road, lot and lawn takes them.
constexpr float shadowHeight = 0.06f;
// A shape whose top stays below this casts none: paint, kerbs and lots lie flat.
constexpr float castingHeight = 0.12f;

// Looks on the object itself, then on its direct parent, then below it. Null when none is found,
// which `addFigure` answers with a default gait at time 0.
const Animator* animatorFor(const Object& object) {
  if (const Animator* a = object.get<Animator>()) return a;
  if (const Object* parent = object.parent())
    if (const Animator* a = parent->get<Animator>()) return a;
  return object.getInChildren<Animator>();
}

}  // namespace

// The GL context must still be current here. Names that `init` never made are 0 and are skipped.
WorldRenderer::~WorldRenderer() {
  for (ShapeMesh& s : shapes_) {
    if (s.vao) gl_.deleteVertexArrays(1, &s.vao);
    if (s.vertices) gl_.deleteBuffers(1, &s.vertices);
    if (s.indices) gl_.deleteBuffers(1, &s.indices);
  }
  if (instanceBuffer_) gl_.deleteBuffers(1, &instanceBuffer_);
  if (trailVao_) gl_.deleteVertexArrays(1, &trailVao_);
  if (trailBuffer_) gl_.deleteBuffers(1, &trailBuffer_);
}

// Returns an error text, empty on success; a shader that fails to build ends it before any buffer
// is made. The attribute numbers 0 to 7 must agree with the inputs of the shaders.
std::string WorldRenderer::init() {
  if (auto e = meshProgram_.build(shaderSource("mesh")); !e.empty()) return "mesh shader: " + e;
  if (auto e = detailedProgram_.build(shaderSource("detailedMesh")); !e.empty()) return "detailed mesh shader: " + e;
  if (auto e = trailProgram_.build(shaderSource("trail")); !e.empty()) return "trail shader: " + e;
  gl_.genBuffers(1, &instanceBuffer_);
  for (int i = 0; i < shapeCount; ++i) {
    const IndexedShape shape = indexShape(unitShape(static_cast<MeshRenderer::Shape>(i)));
    ShapeMesh& s = shapes_[i];
    s.count = static_cast<GLsizei>(shape.indices.size());
    gl_.genVertexArrays(1, &s.vao);
    gl_.genBuffers(1, &s.vertices);
    gl_.genBuffers(1, &s.indices);
    gl_.bindVertexArray(s.vao);
    // The vertex array records this binding, so it must be bound first.
    gl_.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    gl_.bufferData(GL_ELEMENT_ARRAY_BUFFER, shape.indices.size() * sizeof(uint16_t), shape.indices.data(),
                   GL_STATIC_DRAW);
    gl_.bindBuffer(GL_ARRAY_BUFFER, s.vertices);
    gl_.bufferData(GL_ARRAY_BUFFER, shape.positions.size() * sizeof(glm::vec3), shape.positions.data(), GL_STATIC_DRAW);
    gl_.enableVertexAttribArray(0);
    gl_.vertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    // Each attribute pointer keeps the buffer bound when it is set, so positions stay with the
    // shape's own buffer and everything from here on reads the shared one. Refilling that buffer
    // later keeps its name, so these pointers stay valid.
    gl_.bindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint column = 0; column < 4; ++column) {
      gl_.enableVertexAttribArray(1 + column);
      // An attribute holds at most four floats, so the matrix takes four of them, 1 to 4. Column
      // 2, for example, starts 32 bytes into the matrix.
      gl_.vertexAttribPointer(1 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(offsetof(Instance, model) + column * sizeof(glm::vec4)));
      // Moves on once per instance instead of once per vertex.
      gl_.vertexAttribDivisor(1 + column, 1);
    }
    gl_.enableVertexAttribArray(5);
    gl_.vertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(offsetof(Instance, color)));
    gl_.vertexAttribDivisor(5, 1);
    gl_.enableVertexAttribArray(6);
    gl_.vertexAttribPointer(6, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(offsetof(Instance, drift)));
    gl_.vertexAttribDivisor(6, 1);
    gl_.enableVertexAttribArray(7);
    gl_.vertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(offsetof(Instance, facade)));
    gl_.vertexAttribDivisor(7, 1);
  }
  gl_.genVertexArrays(1, &trailVao_);
  gl_.genBuffers(1, &trailBuffer_);
  gl_.bindVertexArray(trailVao_);
  gl_.bindBuffer(GL_ARRAY_BUFFER, trailBuffer_);
  gl_.enableVertexAttribArray(0);
  gl_.vertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TrailVertex), nullptr);
  gl_.enableVertexAttribArray(1);
  gl_.vertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(TrailVertex),
                          reinterpret_cast<void*>(offsetof(TrailVertex, color)));
  gl_.bindVertexArray(0);
  return {};
}

bool WorldRenderer::outsideView(const glm::mat4& model, float reach) const {
  // A sphere around the unit cube, stretched by the longest axis of the matrix.
  const float stretch =
      std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
  // 0.866 is half the diagonal of a unit cube. A box of 2 by 10 by 4 gets a radius of 8.66, plus
  // the distance it may drift.
  const float radius = 0.8660254f * stretch + reach;
  const glm::vec4 center(glm::vec3(model[3]), 1.0f);
  // The planes are not scaled to length one, so the radius is multiplied by the length of each
  // normal instead.
  for (const glm::vec4& plane : frustum_)
    if (glm::dot(plane, center) < -radius * glm::length(glm::vec3(plane))) return true;
  return false;
}

void WorldRenderer::addShape(MeshRenderer::Shape shape, const glm::mat4& model, glm::vec4 color,
                             const MeshRenderer::Drift& drift, const MeshRenderer::Facade& facade) {
  const float reach = std::abs(drift.reach);
  // Anything with an alpha of 1 or more counts as opaque below; the rest is blended.
  if (color.a <= 0.0f || outsideView(model, reach)) return;
  // A negative determinant means the matrix mirrors: one or three negated axes do, two cancel out.
  // Shape 3 mirrored becomes batch 7, which `drawBatch` takes apart again with / 2 and % 2.
  const int batch = static_cast<int>(shape) * 2 + (glm::determinant(glm::mat3(model)) < 0.0f ? 1 : 0);
  // Grows away from the eye, which both sorts in `draw` rely on.
  const float depth = (view_ * model[3]).z;
  // One full turn per loop: a loop of 4 seconds gives 1.57 radians a second. A shape without reach
  // or loop gets 0, which also avoids dividing by zero.
  const float pace = reach > 0.0f && drift.loop > 0.0f ? 6.2831853f / drift.loop : 0.0f;
  const glm::vec3 painted(facade.bay, facade.floor, static_cast<float>(facade.kind));
  (color.a >= 1.0f ? opaque_ : seeThrough_).push_back({{model, color, {reach, pace, drift.phase}, painted}, batch, depth});
}

// Each part becomes a box of its own, culled and queued separately. A disabled animator or missing
// artwork gives the default gait, though the time still comes from the animator if there is one.
void WorldRenderer::addFigure(const Object& object, const FigureRenderer& figure, const glm::mat4& world) {
  const Animator* animator = animatorFor(object);
  const Gait gait = animator && animator->enabled && artwork_ ? artwork_->gait(animator->state()) : Gait{};
  const float time = animator ? animator->stateTime() : 0.0f;
  for (const FigurePart& part : poseFigure(figure, gait, time))
    addShape(MeshRenderer::Shape::Box, world * part.matrix, part.color);
}

// Stamps the floor in force at this moment, so it must be called while `visit` is still at the
// billboard's object.
void WorldRenderer::addBillboard(WorldBillboard billboard, const glm::mat4& world) {
  billboard.position = glm::vec3(world[3]);
  billboard.minUnitShare = floorShare_;
  billboard.floorAnchor = floorAnchor_;
  billboards_.push_back(billboard);
}

void WorldRenderer::visit(const Object& object, const glm::mat4& parent) {
  // Returning before the children hides the whole subtree.
  if (!object.activeSelf() || object.destroyed()) return;
  const glm::mat4 world = parent * object.transform.localMatrix();
  // Kept here and put back after the children, so a floor reaches its own subtree but not its
  // siblings. A floor further down replaces an outer one.
  const float outerShare = floorShare_;
  const glm::vec3 outerAnchor = floorAnchor_;
  if (const auto* floor = object.get<BillboardFloor>(); floor && floor->enabled) {
    floorShare_ = floor->minUnitShare;
    floorAnchor_ = glm::vec3(world[3]);
  }
  for (const auto& c : object.components()) {
    if (!c->enabled || c->destroyed()) continue;
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c.get())) {
      // Scaling comes last, so the size does not stretch the offset: with offset (0, 1, 0) and
      // size (2, 4, 2) the centre stays one unit up. Children get `world` and so do not inherit
      // the size either.
      const glm::mat4 model = glm::scale(glm::translate(world, mesh->offset), mesh->size);
      addShape(mesh->shape, model, mesh->color, mesh->drift, mesh->facade);
    } else if (const auto* figure = dynamic_cast<const FigureRenderer*>(c.get())) {
      addFigure(object, *figure, world);
    } else if (const auto* trail = dynamic_cast<const Trail*>(c.get())) {
      // Its points are already world positions, so no matrix goes with it.
      trails_.push_back(trail);
    } else if (const auto* text = dynamic_cast<const TextMesh*>(c.get())) {
      addBillboard({text, nullptr}, world);
    } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get())) {
      addBillboard({nullptr, sprite}, world);
    }
  }
  for (const Transform* child : object.transform.children()) visit(child->object(), world);
  floorShare_ = outerShare;
  floorAnchor_ = outerAnchor;
}

void WorldRenderer::gather(const Scene& scene) {
  artwork_ = scene.app().artwork;
  opaque_.clear();
  seeThrough_.clear();
  trails_.clear();
  billboards_.clear();
  floorShare_ = 0.0f;
  // Only roots start a walk, as `visit` reaches the children itself; starting at a child would
  // queue it twice, once without its parent's matrix.
  for (const auto& object : scene.objects())
    if (!object->transform.parent()) visit(*object, glm::mat4(1.0f));
}

void WorldRenderer::drawBatch(int batch, const Instance* instances, size_t count) {
  if (count == 0) return;
  const int shape = batch / 2;
  const auto named = static_cast<MeshRenderer::Shape>(shape);
  // Flat shapes have no inside and must show from both sides.
  if (shadowPass_ || named == MeshRenderer::Shape::Quad || named == MeshRenderer::Shape::Triangle) {
    gl_.disable(GL_CULL_FACE);
  } else {
    // Outward-wound triangles appear clockwise on screen; a mirroring matrix turns them round.
    gl_.enable(GL_CULL_FACE);
    gl_.frontFace(batch % 2 ? GL_CCW : GL_CW);
  }
  gl_.bindVertexArray(shapes_[shape].vao);
  gl_.bindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Replacing the whole store lets the driver hand out fresh memory rather than wait for an
  // earlier batch that still reads the old one.
  gl_.bufferData(GL_ARRAY_BUFFER, count * sizeof(Instance), instances, GL_STREAM_DRAW);
  ++gl_.drawCalls;
  gl_.drawElementsInstanced(GL_TRIANGLES, shapes_[shape].count, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(count));
}

// Batches 2, 2, 5, 2 make three draws, because only neighbours are joined. The order is kept, so a
// list sorted by depth may need more draws than one sorted by batch. `run_` is empty again at the
// end, as the next call expects.
void WorldRenderer::drawRuns(const std::vector<Queued>& queued) {
  for (size_t i = 0; i < queued.size(); ++i) {
    run_.push_back(queued[i].instance);
    if (i + 1 == queued.size() || queued[i + 1].batch != queued[i].batch) {
      drawBatch(queued[i].batch, run_.data(), run_.size());
      run_.clear();
    }
  }
}

// Builds a ribbon that faces the eye, six vertices between each two neighbouring points: 5 points
// give 24. Fewer than two points make no ribbon, and a positive time is needed for the division in
// the fade.
void WorldRenderer::appendTrail(const Trail& trail, glm::vec3 eye) {
  const auto& points = trail.points();
  if (points.size() < 2 || trail.time <= 0.0f) return;
  auto edge = [&](size_t i) {
    const glm::vec3 p = points[i].position;
    // The direction runs from the previous point to the next; at either end the point itself
    // stands in for the missing neighbour.
    const glm::vec3 along = points[std::min(i + 1, points.size() - 1)].position - points[i > 0 ? i - 1 : 0].position;
    glm::vec3 side = glm::cross(along, eye - p);
    const float length = glm::length(side);
    // Where points coincide or the trail runs straight at the eye, the cross product vanishes and
    // the ribbon narrows to nothing instead of dividing by zero.
    side = length > 1e-6f ? side / length * (trail.width * 0.5f) : glm::vec3(0.0f);
    // A point aged 0.5 in a trail of time 2 keeps 0.75 of its alpha.
    const float fade = std::clamp(1.0f - trail.ageOf(points[i]) / trail.time, 0.0f, 1.0f);
    const glm::vec4 color(glm::vec3(trail.color), trail.color.a * fade);
    return std::pair{TrailVertex{p - side, color}, TrailVertex{p + side, color}};
  };
  auto previous = edge(0);
  for (size_t i = 1; i < points.size(); ++i) {
    const auto next = edge(i);
    trailVertices_.insert(trailVertices_.end(),
                          {previous.first, previous.second, next.second, previous.first, next.second, next.first});
    previous = next;
  }
}

// Joins all trails into one draw call, and counts on `draw` having set the trail program, blending
// and depth state.
void WorldRenderer::drawTrails(glm::vec3 eye) {
  trailVertices_.clear();
  for (const Trail* trail : trails_) appendTrail(*trail, eye);
  if (trailVertices_.empty()) return;
  gl_.disable(GL_CULL_FACE);
  gl_.bindVertexArray(trailVao_);
  gl_.bindBuffer(GL_ARRAY_BUFFER, trailBuffer_);
  gl_.bufferData(GL_ARRAY_BUFFER, trailVertices_.size() * sizeof(TrailVertex), trailVertices_.data(), GL_STREAM_DRAW);
  ++gl_.drawCalls;
  gl_.drawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(trailVertices_.size()));
}

// Runs after the opaque pass, whose stencil marks it needs, and takes its casters in the batch
// order already sorted there, so they join into long runs.
void WorldRenderer::drawShadows() {
  casters_.clear();
  for (const Queued& q : opaque_) {
    const auto shape = static_cast<MeshRenderer::Shape>(q.batch / 2);
    if (shape == MeshRenderer::Shape::Quad || shape == MeshRenderer::Shape::Triangle) continue;
    // Drifting shapes are the fog's puffs, which hide what lies under them anyway.
    if (q.instance.drift.x > 0.0f) continue;
    const glm::mat4& m = q.instance.model;
    // Half the height the turned and scaled unit cube spans, added to its centre. A kerb 0.1 high
    // centred at 0.05 tops out at 0.10 and casts nothing.
    const float top = m[3].y + 0.5f * (std::abs(m[0].y) + std::abs(m[1].y) + std::abs(m[2].y));
    if (top > castingHeight) casters_.push_back(q);
  }
  // Only where the world stands (stencil 1) and only once a pixel (the first shadow there raises it to 2), so
  // shadows never fall on the sky and overlapping ones darken the ground once; what stands in front hides them.
  gl_.stencilFunc(GL_EQUAL, 1, 0xff);
  gl_.stencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  // Leaves the depth of the opaque world as it is, so flattened shapes cannot hide what is drawn
  // later.
  gl_.depthMask(GL_FALSE);
  gl_.enable(GL_BLEND);
  gl_.blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl_.uniform1f(mesh_->uniform("uShadow"), 1.0f);
  shadowPass_ = true;
  drawRuns(casters_);
  shadowPass_ = false;
  // The see-through shapes use this same program next and would be flattened too if this stayed
  // on.
  gl_.uniform1f(mesh_->uniform("uShadow"), 0.0f);
  gl_.disable(GL_BLEND);
  gl_.depthMask(GL_TRUE);
  gl_.disable(GL_STENCIL_TEST);
}

void WorldRenderer::draw(const Scene& scene, const Camera& camera, glm::ivec2 screen) {
  const glm::mat4 view = camera.view();
  const glm::mat4 viewProjection = camera.projection(screen) * view;
  const glm::vec3 eye = camera.transform().position();
  // Must be set before `gather`, since `addShape` takes each shape's depth from it.
  view_ = view;
  // The planes of the view volume, read off the rows of the combined matrix.
  const glm::mat4 rows = glm::transpose(viewProjection);
  // A point is in view when -w <= x <= w, and likewise for y and z. For x that gives the planes w
  // + x >= 0 and w - x >= 0, hence the last row plus and minus each other row.
  for (int i = 0; i < 3; ++i) {
    frustum_[i * 2] = rows[3] + rows[i];
    frustum_[i * 2 + 1] = rows[3] - rows[i];
  }
  gather(scene);
  const bool detailed = scene.app().detailedGraphics;
  mesh_ = detailed ? &detailedProgram_ : &meshProgram_;

  gl_.enable(GL_DEPTH_TEST);
  gl_.depthFunc(GL_LESS);
  gl_.depthMask(GL_TRUE);
  gl_.disable(GL_BLEND);
  gl_.cullFace(GL_BACK);
  // Uniforms go to the program in use, so this comes before them.
  mesh_->use();
  gl_.uniformMatrix4fv(mesh_->uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  gl_.uniform3f(mesh_->uniform("uEye"), eye.x, eye.y, eye.z);
  gl_.uniform3f(mesh_->uniform("uToLight"), toLight.x, toLight.y, toLight.z);
  gl_.uniform1f(mesh_->uniform("uTime"), scene.time());
  gl_.uniform1f(mesh_->uniform("uDetail"), detailed ? 1.0f : 0.0f);
  gl_.uniform1f(mesh_->uniform("uShadow"), 0.0f);
  gl_.uniform1f(mesh_->uniform("uShadowHeight"), shadowHeight);
  // Opaque shapes by batch, near to far inside each, so hidden pixels fail the depth test early.
  std::sort(opaque_.begin(), opaque_.end(), [](const Queued& a, const Queued& b) {
    return a.batch != b.batch ? a.batch < b.batch : a.depth < b.depth;
  });
  if (detailed) {
    // The clouds' rims cover fewer of a pixel's samples the thinner they get.
    gl_.enable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    gl_.enable(GL_STENCIL_TEST);
    gl_.stencilFunc(GL_ALWAYS, 1, 0xff);
    // Writes 1 only where a fragment passes the depth test, which marks the pixels the world
    // covers.
    gl_.stencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  }
  drawRuns(opaque_);
  gl_.disable(GL_SAMPLE_ALPHA_TO_COVERAGE);
  if (detailed) drawShadows();

  // See-through shapes show only their nearest surface: their depth first, then their colour where it is the
  // nearest, so ghosts standing one behind the other never stack into a washed-out slab.
  std::stable_sort(seeThrough_.begin(), seeThrough_.end(),
                   [](const Queued& a, const Queued& b) { return a.depth > b.depth; });
  // First pass: depth alone is written.
  gl_.colorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  drawRuns(seeThrough_);
  gl_.colorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl_.enable(GL_BLEND);
  gl_.blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl_.depthMask(GL_FALSE);
  // The second pass meets the very depths the first one wrote; GL_LESS would reject all of them.
  gl_.depthFunc(GL_LEQUAL);
  drawRuns(seeThrough_);
  gl_.depthFunc(GL_LESS);

  // Blending stays on and depth writes stay off, so trails blend over the scene without hiding one
  // another.
  trailProgram_.use();
  gl_.uniformMatrix4fv(trailProgram_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  drawTrails(eye);
  gl_.bindVertexArray(0);
  // Clearing the depth buffer obeys this mask, so leaving it off would stop a later clear from
  // working.
  gl_.depthMask(GL_TRUE);
  gl_.disable(GL_CULL_FACE);
}

}  // namespace rc
