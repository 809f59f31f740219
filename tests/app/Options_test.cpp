#include "app/Options.h"

#include <gtest/gtest.h>

namespace {

TEST(Options, ParsesEveryOptionBothSpellings) {
  auto r = app::parseOptions({"--headless",
                              "--frames",
                              "12",
                              "--screenshot=out.png",
                              "--at-frame",
                              "3",
                              "--fixed-clock",
                              "1767225600000",
                              "--seed=7",
                              "--fps",
                              "60",
                              "--save-dir",
                              "s",
                              "--data-dir",
                              "d",
                              "--server",
                              "http://127.0.0.1:1",
                              "--debug",
                              "--log-level",
                              "debug"});
  ASSERT_EQ(r.error, "");
  const auto& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(*o.frames, 12);
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(*o.atFrame, 3);
  EXPECT_EQ(*o.fixedClock, 1767225600000.0);
  EXPECT_EQ(*o.seed, 7u);
  EXPECT_EQ(o.fps, 60);
  EXPECT_EQ(o.saveDir, "s");
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.server, "http://127.0.0.1:1");
  EXPECT_TRUE(o.debug);
  EXPECT_EQ(o.logLevel, "debug");
}

TEST(Options, RejectsBadInput) {
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"}, {"--frames", "x"}, {"--frames", "-1"}, {"--fps", "0"}, {"--log-level", "loud"},
      {"--nope"},   {"--seed", "1.5"}};
  for (const auto& args : bad) EXPECT_NE(app::parseOptions(args).error, "") << args[0];
}

}  // namespace
