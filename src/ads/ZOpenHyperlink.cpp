/*
 * Finds the link under a tap on the rich-text label and hands its id to the browser.
 */
#include "ads/ZOpenHyperlink.h"

#include "platform/core/Scene.h"
#include "platform/services/Devices.h"

void ZOpenHyperlink::onStart() { text = get<rc::RichLabel>(); }

void ZOpenHyperlink::onPointerClick(const rc::PointerEvent& eventData) { OnPointerClick(eventData); }

void ZOpenHyperlink::OnPointerClick(const rc::PointerEvent& eventData) {
  // The label is null until onStart has looked it up.
  if (!text) return;
  const int linkIndex = text->findIntersectingLink(eventData.position);
  if (linkIndex == -1) return;
  const std::vector<rc::RichLabel::Link> links = text->links();
  if (app().browser) app().browser->open(links[linkIndex].id);
}
