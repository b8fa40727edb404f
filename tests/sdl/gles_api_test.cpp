// The phone's GL: every shader compiles as GLSL ES 3.00 and as desktop GLSL 3.30 in the reference validator,
// every GL function and constant the renderer uses is one GLES 3.0 has, and a GLES 3.0 context draws the game
// as the desktop context does.
//
// This file sees only the GLES 3 header, so the list of functions the renderer loads compiles here only when
// GLES 3.0 declares each of them.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "../game/MainGame.h"
#include "RenderFixture.h"
#include "platform/gl/GlFunctions.h"
#include "platform/gl/Shaders.h"

#define RC_GLES_DECLARES(glName, member) static_assert(sizeof(&::glName) > 0);
RC_GL_FUNCTIONS(RC_GLES_DECLARES)
#undef RC_GLES_DECLARES

namespace rc::test {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the validator on one file; its output, with the exit status in front.
std::pair<int, std::string> validate(const fs::path& file) {
  const std::string command = std::string(RIDECITY_GLSLANG) + " '" + file.string() + "' 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "cannot run " + command};
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  return {status, output};
}

TEST(GlesApi, EveryShaderCompilesAsGlslEs300AndDesktopGlsl330) {
  ASSERT_TRUE(fs::exists(RIDECITY_GLSLANG)) << "glslangValidator not found; scripts/setup installs glslang-tools";
  ridecity::test::TempDir dir;
  ASSERT_FALSE(shaderSources().empty());
  for (const ShaderSource& s : shaderSources()) {
    for (auto [dialect, tag] : {std::pair{GlDialect::Es300, "es300"}, std::pair{GlDialect::Desktop330, "gl330"}}) {
      for (auto [body, stage] : {std::pair{s.vertex, "vert"}, std::pair{s.fragment, "frag"}}) {
        const fs::path file = fs::path(dir.path) / (std::string(s.name) + "." + tag + "." + stage);
        std::ofstream(file) << withDialect(body, dialect);
        const auto [status, output] = validate(file);
        EXPECT_EQ(status, 0) << file.filename() << ":\n" << output;
      }
    }
  }
}

TEST(GlesApi, TheValidatorRejectsDesktopOnlyGlslInTheEsDialect) {
  // A shader that is fine on the desktop but not on a phone: no default float precision in the fragment stage.
  ridecity::test::TempDir dir;
  const char* body = "in vec4 vColor;\nout vec4 fragColor;\nvoid main() { fragColor = vColor; }\n";
  const fs::path es = fs::path(dir.path) / "plain.es.frag", desktop = fs::path(dir.path) / "plain.gl.frag";
  std::ofstream(es) << withDialect(body, GlDialect::Es300);
  std::ofstream(desktop) << withDialect(body, GlDialect::Desktop330);
  EXPECT_NE(validate(es).first, 0);
  EXPECT_EQ(validate(desktop).first, 0) << validate(desktop).second;
}

TEST(GlesApi, EveryGlConstantTheRendererUsesIsInGles30) {
  const std::string header = readText(RIDECITY_GLES3_HEADER);
  ASSERT_FALSE(header.empty()) << RIDECITY_GLES3_HEADER;
  const std::regex token(R"(\bGL_[A-Z0-9_]+\b)");
  std::set<std::string> used;
  for (const auto& entry : fs::directory_iterator(fs::path(RIDECITY_SOURCE_DIR) / "src/platform/gl")) {
    const std::string text = readText(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), token), end; it != end; ++it) used.insert(it->str());
  }
  used.erase("GL_GLEXT_PROTOTYPES");  // how the desktop header is asked for prototypes, not a GL constant
  EXPECT_GT(used.size(), 20u);
  for (const std::string& name : used)
    EXPECT_NE(header.find("#define " + name + " "), std::string::npos) << name << " is not in OpenGL ES 3.0";
}

TEST(GlesApi, AGles30ContextDrawsTheGameAsTheDesktopContextDoes) {
  ridecity::test::MainGame game;
  game.frames(30);
  const RgbaImage desktop = renderApp(*game.game);

  std::string error;
  auto es = OffscreenContext::open(error, nullptr, GlDialect::Es300);
  ASSERT_TRUE(es) << error;
  EXPECT_EQ(es->renderer().gl().dialect, GlDialect::Es300);
  const RgbaImage phone = es->render(*game.game);
  EXPECT_EQ(es->renderer().gl().getError(), static_cast<GLenum>(GL_NO_ERROR));
  es.reset();

  ASSERT_EQ(phone.size, desktop.size);
  int differ = 0;
  for (int y = 0; y < phone.size.y; ++y)
    for (int x = 0; x < phone.size.x; ++x) {
      const glm::ivec4 d = glm::abs(glm::ivec4(phone.at(x, y)) - glm::ivec4(desktop.at(x, y)));
      differ += std::max({d.r, d.g, d.b}) > 8 ? 1 : 0;
    }
  // The same scene in both: at most a few edge pixels may round differently.
  EXPECT_LT(differ, phone.size.x * phone.size.y / 200) << differ << " pixels differ";
}

}  // namespace
}  // namespace rc::test
