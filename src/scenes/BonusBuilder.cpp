#include "scenes/BonusBuilder.h"

#include "platform/core/Automation.h"
#include "platform/physics/Collider.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/RenderComponents.h"
#include "rewards/BonusBucks.h"
#include "rewards/BonusController.h"
#include "rewards/PickupPlace.h"

namespace {

constexpr float pickupScale = 2.2f;
const glm::vec4 noteGreen{0.36f, 0.72f, 0.42f, 1.0f};
const glm::vec4 noteBand{0.97f, 0.93f, 0.78f, 1.0f};
const glm::vec4 coinGold{0.98f, 0.76f, 0.22f, 1.0f};
const glm::vec4 coinRim{0.86f, 0.58f, 0.12f, 1.0f};
const glm::vec4 gemLight{0.45f, 0.86f, 1.0f, 1.0f};
const glm::vec4 gemDeep{0.16f, 0.56f, 0.92f, 1.0f};

// The three motions of a pickup's model: it drops in spinning, bobs and turns, then rises away shrinking.
std::array<rc::AnimationClip, 3> pickupClips(const std::string& kind) {
  rc::AnimationClip arrive{kind + "Arrive", false,
                           {{0.0f, {0.0f, 6.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, glm::vec3(0.2f)},
                            {0.7f, {0.0f, -0.2f, 0.0f}, {0.0f, 270.0f, 0.0f}, glm::vec3(1.1f)},
                            {1.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 360.0f, 0.0f}, glm::vec3(1.0f)}}};
  rc::AnimationClip hover{kind + "Hover", true,
                          {{0.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f)},
                           {1.0f, {0.0f, 0.35f, 0.0f}, {0.0f, 180.0f, 0.0f}, glm::vec3(1.0f)},
                           {2.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 360.0f, 0.0f}, glm::vec3(1.0f)}}};
  rc::AnimationClip leave{kind + "Leave", false,
                          {{0.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f)},
                           {0.4f, {0.0f, 0.6f, 0.0f}, {0.0f, 90.0f, 0.0f}, glm::vec3(1.25f)},
                           {2.0f, {0.0f, 8.0f, 0.0f}, {0.0f, 720.0f, 0.0f}, glm::vec3(0.0f)}}};
  return {arrive, hover, leave};
}

rc::Object& part(rc::Scene& scene, rc::Object& parent, rc::MeshRenderer::Shape shape, glm::vec3 at, glm::vec3 size,
                 glm::vec4 color, glm::vec3 euler = glm::vec3(0.0f)) {
  rc::Object& o = scene.spawn("Part", &parent.transform);
  o.transform.localPosition = at;
  o.transform.setLocalEuler(euler);
  auto& mesh = o.add<rc::MeshRenderer>();
  mesh.shape = shape;
  mesh.size = size;
  mesh.color = color;
  return o;
}

// The root carries the tag, the collider and the pickup; its child "Model" carries the clip player.
rc::Object& pickupRoot(rc::Scene& scene, rc::Transform* parent, const std::string& name, bool isMoney) {
  rc::Object& root = scene.spawn(name, parent);
  root.tag = "money";
  // Roomier than the model, so a quick tap at any zoom finds it.
  auto& collider = root.add<rc::BoxCollider>();
  collider.center = {0.0f, 2.5f, 0.0f};
  collider.size = {7.5f, 7.0f, 7.5f};
  root.add<BonusBucks>().isMoney = isMoney;
  // The note stack and the gem's crown are the widest parts.
  root.add<PickupSize>().width = (isMoney ? 3.0f : 2.6f) * pickupScale;
  rc::Object& model = scene.spawn("Model", &root.transform);
  model.add<rc::ClipPlayer>();
  // The parts stand on the root's point; the body is large, so the pickup reads even fully zoomed out.
  scene.spawn("Body", &model.transform).transform.localScale = glm::vec3(pickupScale);
  return root;
}

// A stack of green notes with a paper band, and a large gold coin standing above it.
rc::Object& moneyPickup(rc::Scene& scene, rc::Transform* parent) {
  using Shape = rc::MeshRenderer::Shape;
  rc::Object& root = pickupRoot(scene, parent, bucksTemplate, true);
  rc::Object& body = root.child(0).child(0);
  part(scene, body, Shape::Box, {0.0f, 0.3f, 0.0f}, {3.0f, 0.6f, 1.6f}, noteGreen);
  part(scene, body, Shape::Box, {0.0f, 0.3f, 0.0f}, {0.55f, 0.64f, 1.64f}, noteBand);
  part(scene, body, Shape::Cylinder, {0.0f, 1.85f, 0.0f}, {2.2f, 0.36f, 2.2f}, coinRim, {90.0f, 0.0f, 0.0f});
  part(scene, body, Shape::Cylinder, {0.0f, 1.85f, 0.0f}, {1.7f, 0.42f, 1.7f}, coinGold, {90.0f, 0.0f, 0.0f});
  return root;
}

// A cut stone: a flat crown over a pointed base.
rc::Object& gemPickup(rc::Scene& scene, rc::Transform* parent) {
  using Shape = rc::MeshRenderer::Shape;
  rc::Object& root = pickupRoot(scene, parent, gemTemplate, false);
  rc::Object& body = root.child(0).child(0);
  part(scene, body, Shape::Cone, {0.0f, 0.8f, 0.0f}, {2.6f, 1.6f, 2.6f}, gemDeep, {180.0f, 0.0f, 0.0f});
  part(scene, body, Shape::Cylinder, {0.0f, 1.9f, 0.0f}, {2.6f, 0.6f, 2.6f}, gemLight);
  part(scene, body, Shape::Cone, {0.0f, 2.45f, 0.0f}, {1.6f, 0.5f, 1.6f}, gemLight);
  return root;
}

// The pickup on the map: the one not yet taken, else one still leaving.
const BonusBucks* pickupOnMap(const rc::Scene& scene) {
  const BonusBucks* leaving = nullptr;
  for (const BonusBucks* b : scene.findComponents<BonusBucks>()) {
    if (!b->got) return b;
    if (!leaving) leaving = b;
  }
  return leaving;
}

nlohmann::ordered_json bonusSection(const BonusController& bc) {
  nlohmann::ordered_json j = {{"enabled", bc.enabled}, {"time", bc.time}, {"isActive", bc.isActive},
                              {"bucksesNow", bc.bucksesNow}, {"pos", {bc.pos.x, bc.pos.y}}};
  const BonusBucks* pickup = pickupOnMap(bc.scene());
  if (!pickup) {
    j["pickup"] = nullptr;
    return j;
  }
  const glm::vec3 p = pickup->transform().position();
  const glm::vec3 screen = bc.cam ? bc.cam->worldToScreenPoint(p, bc.app().screenSize) : glm::vec3(0.0f);
  const rc::ClipPlayer* anim = pickup->anim;
  j["pickup"] = {{"kind", pickup->isMoney ? "money" : "gem"},
                 {"position", {p.x, p.y, p.z}},
                 {"screen", {screen.x, screen.y}},
                 {"got", pickup->got},
                 {"clip", anim ? anim->clip().name : std::string()}};
  return j;
}

void registerAutomation(rc::Scene& scene, BonusController& bc) {
  // Takes the pickup on the map as a press on it would.
  scene.automation.addCall("BonusBucks.Get", [&scene](const rc::Automation::Args& args) -> std::string {
    const bool get = args.empty() ? true : rc::argBool(args, 0);
    auto* pickup = const_cast<BonusBucks*>(pickupOnMap(scene));
    if (!pickup) return "no bonus pickup on the map";
    pickup->Get(get);
    return {};
  });
  // "set bonus.time 19.9" brings the next drop close.
  scene.automation.addSetter("bonus", [&bc](const std::string& path, const std::string& value) -> std::string {
    if (path != "time") return "no field \"bonus." + path + "\"; fields: time";
    bc.time = rc::parseFloatStrict(value);
    return {};
  });
  scene.automation.addSection("bonus", [&bc] { return bonusSection(bc); });
}

}  // namespace

BonusController& buildBonus(rc::Scene& scene, rc::Object& hub) {
  BonusController& bc = hub.add<BonusController>();
  bc.BucksClips = pickupClips("Bucks");
  bc.GemClips = pickupClips("Gem");
  bc.BucksPrefab = bucksTemplate;
  bc.GemPrefab = gemTemplate;
  registerAutomation(scene, bc);
  return bc;
}

void registerBonusTemplates(rc::Templates& templates) {
  templates.add(bucksTemplate, moneyPickup);
  templates.add(gemTemplate, gemPickup);
}
