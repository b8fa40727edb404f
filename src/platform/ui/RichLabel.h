#pragma once
// A label whose text may hold links, written <link="id">shown words</link>; the markup itself is not shown.
#include <glm/glm.hpp>
#include <string>
#include <vector>
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace rc {

class RichLabel : public Component {
public:
  // One link of the text: what it points to and the words it shows.
  struct Link {
    std::string id;
    std::string shown;
  };
  // A piece of one line, in canvas units; link is the index of its link or -1.
  struct Run {
    std::string text;
    int link = -1;
    Rect rect;
  };

  std::string text;
  glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 linkColor{0.1f, 0.4f, 0.8f, 1.0f};
  float fontSize = 24.0f;
  Label::Align align = Label::Align::Center;
  bool bold = false;
  // Takes pointer input, so a tap on it reaches a link handler.
  bool raycastTarget = true;

  // The links in the order they appear.
  std::vector<Link> links() const;
  // The text as shown, without the markup.
  std::string shownText() const;
  // The laid-out pieces: words wrap inside the rectangle, the block is centred vertically.
  std::vector<Run> layout() const;
  // The index of the link under a screen point, or -1 when the point is on no link.
  int findIntersectingLink(glm::vec2 screenPoint) const;

  // Height of one line as a multiple of the font size.
  static constexpr float lineSpacing = 1.25f;
};

}  // namespace rc
