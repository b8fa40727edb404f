#pragma once
// The ads of "Main": the controller that starts the network, the payout, and the slots on the ad buttons.
#include "platform/core/Scene.h"

class AdRewardDispatch;
class GameController;

// Builds the ad objects, puts slots on the ad buttons already built and on the upgrade rows' video levels, and
// adds the "ads" dump section. dispatch pays for watched ads; without one nothing pays.
void buildAds(rc::Scene& scene, GameController& gc, AdRewardDispatch* dispatch);
