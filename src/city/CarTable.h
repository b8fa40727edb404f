#pragma once
// The 22 cars and their split over the three city levels: 5 in the suburb, 7 in the center, 10 in the metropolis.

constexpr int carCount = 22;

// The city level of car carNum: 0 suburb, 1 center, 2 metropolis.
int cityLevelOf(int carNum);
// The number of car carNum within its level, from 0.
int carNumInLevel(int carNum);
