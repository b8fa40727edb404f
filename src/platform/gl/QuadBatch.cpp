/*
 * Collects quads as vertices in memory and sends them to GL in as few draw calls as it can. init
 * must succeed first; then each frame runs begin, any number of add and setClip calls, and end.
 * Quads are drawn in the order they were added, and a change of clip forces out those still
 * waiting.
 */
#include "platform/gl/QuadBatch.h"

#include <cmath>
#include <cstddef>

#include "platform/gl/Shaders.h"

namespace rc {

QuadBatch::~QuadBatch() {
  if (vao_) gl_.deleteVertexArrays(1, &vao_);
  if (vertexBuffer_) gl_.deleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) gl_.deleteBuffers(1, &indexBuffer_);
}

std::string QuadBatch::init() {
  if (auto error = program_.build(shaderSource("interface")); !error.empty()) return "interface shader: " + error;
  program_.use();
  gl_.uniform1i(program_.uniform("uAtlas"), 0);
  screenUniform_ = program_.uniform("uScreen");
  gl_.genVertexArrays(1, &vao_);
  gl_.genBuffers(1, &vertexBuffer_);
  gl_.genBuffers(1, &indexBuffer_);
  gl_.bindVertexArray(vao_);
  gl_.bindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The vertex array remembers this index buffer binding, so flush only has to bind the vertex
  // array before drawing.
  gl_.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  auto attribute = [&](GLuint index, GLint count, size_t offset) {
    gl_.enableVertexAttribArray(index);
    gl_.vertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
  };
  attribute(0, 3, offsetof(Vertex, position));
  attribute(1, 2, offsetof(Vertex, uv));
  attribute(2, 2, offsetof(Vertex, local));
  attribute(3, 4, offsetof(Vertex, color));
  attribute(4, 4, offsetof(Vertex, shape));
  attribute(5, 4, offsetof(Vertex, fill));
  gl_.bindVertexArray(0);
  return {};
}

void QuadBatch::begin(glm::ivec2 screen, bool depthTest) {
  program_.use();
  gl_.uniform2f(screenUniform_, static_cast<float>(screen.x), static_cast<float>(screen.y));
  gl_.disable(GL_CULL_FACE);
  gl_.enable(GL_BLEND);
  // This blending expects colours already multiplied by their alpha. Depth is tested at most and
  // never written, so among the quads themselves the order of adding decides what lies on top.
  gl_.blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl_.depthMask(GL_FALSE);
  if (depthTest) {
    gl_.enable(GL_DEPTH_TEST);
    gl_.depthFunc(GL_LEQUAL);
  } else {
    gl_.disable(GL_DEPTH_TEST);
  }
  clip_.reset();
  gl_.disable(GL_SCISSOR_TEST);
}

void QuadBatch::add(const Quad& q) {
  const glm::vec2 center = (q.min + q.max) * 0.5f;
  const glm::vec2 half = (q.max - q.min) * 0.5f;
  const glm::vec4 shape(half, q.cornerRadius, q.textured ? 1.0f : 0.0f);
  const glm::vec4 fill(static_cast<float>(q.fillMethod), q.fill, q.grey, 0.0f);
  const glm::vec2 corners[4] = {{q.min.x, q.min.y}, {q.max.x, q.min.y}, {q.max.x, q.max.y}, {q.min.x, q.max.y}};
  const glm::vec2 uvs[4] = {
      {q.uvTop.x, q.uvBottom.y}, {q.uvBottom.x, q.uvBottom.y}, {q.uvBottom.x, q.uvTop.y}, {q.uvTop.x, q.uvTop.y}};
  // The shape is worked out in the quad's own unturned frame; only the corners on screen turn.
  const float c = std::cos(q.angle), s = std::sin(q.angle);
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 d = corners[i] - q.pivot;
    const glm::vec2 turned = q.angle == 0.0f ? corners[i] : q.pivot + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    vertices_.push_back({glm::vec3(turned, q.depth), uvs[i], corners[i] - center, q.color, shape, fill});
  }
}

void QuadBatch::setClip(std::optional<glm::ivec4> clip) {
  if (clip == clip_) return;
  // The waiting quads belong to the old clip and must be drawn before the scissor changes.
  flush();
  clip_ = clip;
  if (clip) {
    gl_.enable(GL_SCISSOR_TEST);
    gl_.scissor(clip->x, clip->y, std::max(clip->z, 0), std::max(clip->w, 0));
  } else {
    gl_.disable(GL_SCISSOR_TEST);
  }
}

void QuadBatch::flush() {
  if (vertices_.empty()) return;
  const size_t quads = vertices_.size() / 4;
  gl_.bindVertexArray(vao_);
  if (quads * 6 > indexCapacity_) {
    // The index pattern is the same for every batch, so it is uploaded again only when it must
    // grow, at least doubling: after 10 quads (60 indices), a batch of 11 needs 66 and makes room
    // for 120.
    indexCapacity_ = std::max(quads * 6, indexCapacity_ * 2);
    std::vector<GLuint> indices(indexCapacity_);
    for (size_t i = 0; i < indexCapacity_ / 6; ++i) {
      const GLuint v = static_cast<GLuint>(i * 4);
      const GLuint quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
      std::copy(quad, quad + 6, &indices[i * 6]);
    }
    gl_.bufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLuint), indices.data(), GL_STATIC_DRAW);
  }
  gl_.bindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl_.bufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(Vertex), vertices_.data(), GL_STREAM_DRAW);
  ++gl_.drawCalls;
  gl_.drawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  gl_.bindVertexArray(0);
  vertices_.clear();
}

void QuadBatch::end() {
  // Needed even though setClip flushes too, because setClip returns early when no clip is set.
  // Afterwards the scissor is off and depth writes are on again, while blending, culling and the
  // depth test stay as begin set them.
  flush();
  setClip(std::nullopt);
  gl_.depthMask(GL_TRUE);
}

}  // namespace rc
