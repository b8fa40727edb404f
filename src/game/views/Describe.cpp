/*
 * Turns an interface or world object into a JSON record by asking it for each known component and
 * writing only the keys that the components found can fill. A component is described through the
 * object that carries it, and null becomes JSON null, so a missing widget still has an entry to
 * show. Keys keep the order they are written in.
 */
#include "game/views/Describe.h"

#include "platform/render/RenderComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace {

using Json = nlohmann::ordered_json;

Json colorJson(glm::vec4 c) { return Json::array({c.r, c.g, c.b, c.a}); }
Json vec2Json(glm::vec2 v) { return Json::array({v.x, v.y}); }

}  // namespace

Json describeObject(const rc::Object* object) {
  if (!object) return Json();
  Json j = Json::object();
  j["active"] = object->activeInHierarchy();
  const auto* label = object->get<rc::Label>();
  if (label) {
    j["text"] = label->text;
    j["color"] = colorJson(label->color);
  }
  if (const auto* image = object->get<rc::Image>()) {
    Json picture = Json::object();
    picture["color"] = colorJson(image->color);
    picture["sprite"] = image->sprite;
    picture["fill"] = image->fill;
    // Under a label the image is the text's backing: `color` stays the colour the text is drawn in.
    if (label)
      j["backing"] = picture;
    else
      j.update(picture);
  }
  // Written after the label and image, so a mesh's colour replaces any `color` they set.
  if (const auto* mesh = object->get<rc::MeshRenderer>()) j["color"] = colorJson(mesh->color);
  if (const auto* button = object->get<rc::Button>()) j["interactable"] = button->interactable;
  if (const auto* rect = object->get<rc::RectTransform>()) {
    j["anchored"] = vec2Json(rect->anchoredPosition);
    j["size"] = vec2Json(rect->size());
  }
  return j;
}

Json describeObject(const rc::Component* component) {
  return component ? describeObject(&component->object()) : Json();
}

