#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/sdl/FramePacer.h"

using engine::FramePacer;

TEST(FramePacer, LogicRunsAtSixtyStepsASecondOnAnyDisplay) {
  for (double hz : {30.0, 59.94, 60.0, 75.0, 120.0, 144.0, 240.0}) {
    FramePacer pacer(1.0 / 60.0, 4);
    long steps = 0;
    const int rounds = static_cast<int>(10 * hz);
    for (int i = 0; i <= rounds; ++i) steps += pacer.stepsDue(i / hz);
    // Ten seconds of rounds: 600 steps, one more for the step due at the very start.
    EXPECT_NEAR(static_cast<double>(steps), 601, 1) << hz << " Hz";
  }
}

TEST(FramePacer, FastDisplayRoundsUpdateNothingBetweenSteps) {
  FramePacer pacer(1.0 / 60.0, 4);
  std::vector<int> perRound;
  for (int i = 0; i < 6; ++i) perRound.push_back(pacer.stepsDue(i / 120.0));
  EXPECT_EQ(perRound, (std::vector<int>{1, 0, 1, 0, 1, 0}));
}

TEST(FramePacer, ASlowFrameCatchesUpAndAStallIsBounded) {
  FramePacer pacer(1.0 / 60.0, 4);
  EXPECT_EQ(pacer.stepsDue(0.0), 1);
  EXPECT_EQ(pacer.stepsDue(1.0 / 60.0), 1);
  // A round 35 ms late: the step due then and the two that fell due meanwhile, at once.
  EXPECT_EQ(pacer.stepsDue(2.0 / 60.0 + 0.035), 3);
  // A two-second stall: four steps, not 120, and the pace resumes from there.
  const double afterStall = 3.0;
  EXPECT_EQ(pacer.stepsDue(afterStall), 4);
  EXPECT_EQ(pacer.stepsDue(afterStall + 0.5 / 60.0), 0);
  EXPECT_EQ(pacer.stepsDue(afterStall + 1.0 / 60.0), 1);
  EXPECT_GT(pacer.timeToNextStep(afterStall + 1.0 / 60.0), 0.0);
}
