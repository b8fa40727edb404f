// The order of the reward cards and the welcome-back card on the canvas (each card is built in
// game/views/Cards), and the offline earnings on the controller's object.
#include "game/GameController.h"
#include "game/panels/Cards.h"
#include "rewards/AfkController.h"
#include "scenes/MainLayout.h"

namespace mainui {

void buildPanels(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  buildBackground(scene, canvas, gc);
  buildBonusMoneyCard(scene, canvas, gc);
  buildMaxSpeedCard(scene, canvas, gc);
  buildTimeTravelCard(scene, canvas, gc);
  buildTimeTravellingCard(scene, canvas, gc);
  buildTimeTravelEarnedCard(scene, canvas, gc);
  buildWelcomeCard(scene, canvas, gc);
  // The get-more-gems layer and the gem card lie over every other card: the welcome-back card steps down under
  // them when gems run short.
  buildBackground2(scene, canvas, gc);
  buildBonusGemCard(scene, canvas, gc);
  buildGetMoreGemsCard(scene, canvas, gc);
  // Beside the controller on its object, after it, so the record is read before the cold start's resume.
  gc.object().add<AfkController>();
}

}  // namespace mainui
