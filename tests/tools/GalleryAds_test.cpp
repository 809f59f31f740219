// The gallery shows the desktop build's dummy ads, the still interstitial in both looks and the
// two house ads, in every state a reviewer needs to see.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(GalleryDummyAds, DrawsTheBannerLayoutsTheRectangleAndBothVideoModes) {
  const fs::path out =
      fs::temp_directory_path() / ("toffil_gallery_ads_" + std::to_string(::getpid()));
  const std::string cmd =
      std::string(TOFFIL_BINARY_DIR) + "/tools/toffil-gallery " + out.string() + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const char* f :
       {"MaxStubBannerAdView@layout0.png", "MaxStubBannerAdView@layout1.png",
        "MaxStubBannerAdView@layout2.png", "MaxStubAdView@1.png", "MaxStubVideoAdView@close.png",
        "MaxStubVideoAdView@reward.png", "InterAdMC@normal.png", "InterAdMC@houchi.png",
        "Zengamen@1.png", "Appjisha@1.png"})
    EXPECT_TRUE(fs::exists(out / f)) << f;
  fs::remove_all(out);
}

}  // namespace
