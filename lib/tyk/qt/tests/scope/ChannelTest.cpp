/*
 * Checks a channel's default values and how trigger flags and events pass along a chain of
 * followers. They go downwards only: a change on a follower reaches its own followers but not its
 * source.
 */
#include <gtest/gtest.h>

#include "tyk/qt/scope/Channel.h"

using tyk::qt::scope::Channel;

namespace {

TEST(ChannelTest, TriggerEventsAndFlagsReachFollowersOfFollowers) {
  Channel source, follower, second;
  source.followers.insert(&follower);
  follower.followers.insert(&second);
  // Each trace needs a point, or the clearing by onTrigger() could not be seen.
  for (Channel* ch : {&source, &follower, &second}) {
    ch->points.append(QPointF(1, 2));
  }
  source.setTriggered(true);
  EXPECT_TRUE(follower.triggered);
  EXPECT_TRUE(second.triggered);
  follower.setTriggered(false);
  EXPECT_TRUE(source.triggered);
  EXPECT_FALSE(second.triggered);

  source.onTrigger();
  EXPECT_TRUE(source.points.isEmpty());
  EXPECT_TRUE(follower.points.isEmpty());
  EXPECT_TRUE(second.points.isEmpty());
}

TEST(ChannelTest, Defaults) {
  const Channel ch;
  EXPECT_TRUE(ch.enabled);
  EXPECT_EQ(ch.xScale, 100.0);
  EXPECT_EQ(ch.yScale, 1.0);
  EXPECT_EQ(ch.yOffset, 0.0);
  EXPECT_EQ(ch.trigger, tyk::qt::scope::TriggerOff);
  EXPECT_EQ(ch.triggerPosition, 0.0);
  EXPECT_EQ(ch.interpolationMethod, 0);
  EXPECT_FALSE(ch.triggered);
}

} // namespace
