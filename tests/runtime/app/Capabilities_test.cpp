/*
 * Checks what rt::Capabilities reports about the machine: system name, maker, language and screen.
 * The first two tests read the real Linux values and the locale rules, the third lays temporary
 * identities over them, and the last changes the display figures. All of this is reached through
 * static calls, so it is shared by the whole process, and a test that changes something has to put
 * it back before it ends.
 */
#include "runtime/app/Capabilities.h"

#include <gtest/gtest.h>

namespace {

using rt::Capabilities;

TEST(Capabilities, TheRealLinuxIdentityTakesTheDesktopPaths) {
  const std::string os = Capabilities::os();
  // rfind() with position 0 can match only at the very start, so this is a prefix test. The prefix
  // is six characters long, and the size check below therefore demands some text after it.
  EXPECT_EQ(os.rfind("Linux ", 0), 0u) << os;
  EXPECT_GT(os.size(), 6u);
  const std::string maker = Capabilities::manufacturer();
  EXPECT_EQ(maker.find("iOS"), std::string::npos);
  EXPECT_EQ(maker.find("Android"), std::string::npos);
  EXPECT_EQ(os.find("iPadOS"), std::string::npos);
  EXPECT_FALSE(Capabilities::language().empty());
  EXPECT_GT(Capabilities::screenDPI(), 0);
}

TEST(Capabilities, LanguageFromTheLocale) {
  struct Case {
    const char* locale;
    const char* language;
  };
  const Case cases[] = {{"ja_JP.UTF-8", "ja"},
                        {"en_US.UTF-8", "en"},
                        {"C", "en"},
                        {"POSIX", "en"},
                        {"", "en"},
                        {"C.UTF-8", "en"},
                        {"zh_TW.UTF-8", "zh-TW"},
                        {"zh_CN", "zh-CN"},
                        {"zh", "zh-CN"},
                        {"fr_FR@euro", "fr"},
                        {"pt_BR", "pt"}};
  // The codeset after the dot and the modifier after the @ are cut off. The region is dropped too,
  // except for Chinese: pt_BR gives pt, but zh_TW gives zh-TW, and a bare zh is given the region
  // CN. C, POSIX and an empty locale fall back to en.
  for (const auto& c : cases) EXPECT_EQ(rt::languageFromLocale(c.locale), c.language) << c.locale;

  const char* old = std::getenv("LC_ALL");
  // The text is copied because setenv() may invalidate the pointer from getenv(). Afterwards old
  // serves only as a flag that tells an unset variable from an empty one.
  const std::string saved = old ? old : "";
  setenv("LC_ALL", "ja_JP.UTF-8", 1);
  EXPECT_EQ(Capabilities::language(), "ja");
  if (old)
    setenv("LC_ALL", saved.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

TEST(Capabilities, AnotherIdentityForAScope) {
  const std::string linuxOs = Capabilities::os();
  {
    Capabilities::ScopedIdentity phone(
        {"iPhone OS 17.1 iPhone15,2", "toffil iOS", "ja", 1179, 2556, 460});
    EXPECT_EQ(Capabilities::os(), "iPhone OS 17.1 iPhone15,2");
    EXPECT_EQ(Capabilities::manufacturer(), "toffil iOS");
    EXPECT_EQ(Capabilities::screenResolutionX(), 1179);
    EXPECT_EQ(Capabilities::screenResolutionY(), 2556);
    EXPECT_EQ(Capabilities::screenDPI(), 460);
    {
      // Scopes nest: the inner identity hides the outer one, and its end brings back the outer
      // one, not the Linux values.
      Capabilities::ScopedIdentity android({"Linux 5.10", "Android Linux", "en", 1080, 2400, 420});
      EXPECT_EQ(Capabilities::manufacturer(), "Android Linux");
    }
    EXPECT_EQ(Capabilities::manufacturer(), "toffil iOS");
  }
  EXPECT_EQ(Capabilities::os(), linuxOs);
}

TEST(Capabilities, TheWindowDriverReportsTheDisplay) {
  const auto before = Capabilities::linuxIdentity();
  Capabilities::setScreen(2560, 1440, 109);
  EXPECT_EQ(Capabilities::screenResolutionX(), 2560);
  EXPECT_EQ(Capabilities::screenResolutionY(), 1440);
  EXPECT_EQ(Capabilities::screenDPI(), 109);
  // setScreen() has no scope object to undo it, so the saved figures are written back by hand. The
  // checks above are EXPECTs, which carry on after a failure, so this line is still reached.
  Capabilities::setScreen(before.screenResolutionX, before.screenResolutionY, before.screenDPI);
}

}  // namespace
