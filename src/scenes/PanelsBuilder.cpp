// The order of the reward cards and the welcome-back card on the canvas (each card is built in
// game/views/Cards), and the offline earnings on the controller's object.
#include "game/GameController.h"
#include "game/views/Cards.h"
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
  // When gems run short the welcome-back panel steps down to a fixed canvas position, which must lie under the
  // gem layer: empty slots fill the canvas up to it (the welcome-back panel itself moves out of the way).
  while (static_cast<int>(canvas.childCount()) < GameController::WelcomeUnderGemsIndex + 1)
    filler(scene, "Slot", canvas);
  buildBackground2(scene, canvas, gc);
  buildBonusGemCard(scene, canvas, gc);
  buildGetMoreGemsCard(scene, canvas, gc);
  // Beside the controller on its object, after it, so the record is read before the cold start's resume.
  gc.object().add<AfkController>();
}

}  // namespace mainui
