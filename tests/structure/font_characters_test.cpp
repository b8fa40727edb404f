// Every text the game can show has its glyphs in the page's cut fonts: the game's texts are made of the string
// literals of its sources and of digits, so each character in them must be one the cut keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The codepoints of a list such as "U+0020-007E,U+FFFD".
std::set<uint32_t> codepoints(const std::string& text) {
  std::set<uint32_t> out;
  std::stringstream parts(text);
  for (std::string part; std::getline(parts, part, ',');) {
    const size_t plus = part.find("U+");
    if (plus == std::string::npos) continue;
    part = part.substr(plus + 2);
    const size_t dash = part.find('-');
    const uint32_t first = std::stoul(part.substr(0, dash), nullptr, 16);
    const uint32_t last = dash == std::string::npos ? first : std::stoul(part.substr(dash + 1), nullptr, 16);
    for (uint32_t c = first; c <= last; ++c) out.insert(c);
  }
  return out;
}

// The codepoints of the string literals on one line of source, left of any line comment; bad UTF-8 is U+FFFD.
std::vector<uint32_t> literalCharacters(const std::string& line) {
  std::vector<uint32_t> out;
  bool inside = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (!inside && c == '/' && i + 1 < line.size() && line[i + 1] == '/') break;
    if (c == '"' && (i == 0 || line[i - 1] != '\\')) {
      inside = !inside;
      continue;
    }
    if (!inside) continue;
    if (c < 0x80) {
      out.push_back(c);
      continue;
    }
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + extra >= line.size()) {
      out.push_back(0xFFFD);
      continue;
    }
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3F);
    out.push_back(cp);
    i += extra;
  }
  return out;
}

}  // namespace

TEST(FontCharacters, EveryCharacterOfTheGamesTextsIsOneThePageFontsKeep) {
  const fs::path source(RIDECITY_SOURCE_DIR);
  std::ifstream list(source.parent_path() / "web" / "font-characters.txt");
  std::string text((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
  const std::set<uint32_t> kept = codepoints(text);
  ASSERT_TRUE(kept.count('0') && kept.count('9') && kept.count(0xFFFD)) << "the digits and the bad-byte mark";
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    ++files;
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      for (uint32_t c : literalCharacters(line))
        if (c >= 0x20 && !kept.count(c))
          ADD_FAILURE() << entry.path().string() << ":" << number << ": U+" << std::hex << c
                        << " is not in web/font-characters.txt, so the page could not draw it";
    }
  }
  EXPECT_GT(files, 100);
}
