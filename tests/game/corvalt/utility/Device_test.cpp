/*
 * Checks how OS text and manufacturer are turned into platform name, version, hardware model and
 * screen features. `DeviceFacts` is tested with plain strings in a table, then `IosHardware`,
 * which maps identifiers to model names and model names to features. `Device` comes last: it reads
 * the runtime identity once and keeps it, so its test must reset it after a change of identity.
 */
#include "game/corvalt/utility/Device.h"

#include <gtest/gtest.h>

#include "game/corvalt/utility/IosHardware.h"
#include "runtime/app/Capabilities.h"
#include "runtime/app/Trace.h"

namespace {

using corvalt::Device;
using corvalt::DeviceFacts;
using corvalt::IosHardware;

struct Case {
  std::optional<std::string> os;
  std::string manufacturer;
  std::string osName;
  bool ipad;
  // Three results are kept apart: no value when the text has no version word, "" when that word is
  // empty, and "-1" on the android and other rows.
  std::optional<std::string> version;
  // No value outside iOS; on iOS a model that is not found gives "unknown" instead.
  std::optional<std::string> hardware;
  bool notch, island;
};

TEST(DeviceFacts, IdentityTable) {
  const std::optional<std::string> none;
  // The manufacturer decides before the OS text: "Linux 5.4" from "Android Google" is android, and
  // "iOS Android" is ios because iOS wins over Android. The version is the third word of "iPhone
  // OS 16.1" but the second of "iPadOS 17.1" and "Windows 10".
  const Case cases[] = {
      {"iPadOS 17.1 iPad13,8", "Apple iOS", "ios", true, "17.1", "ipad_pro_12.9_5th", false, false},
      {"iPhone OS 16.1 iPhone15,2", "Apple iOS", "ios", false, "16.1", "iphone_14_pro", true, true},
      {"iPhone OS 17.0 iPhone16,1", "Apple iOS", "ios", false, "17.0", "iphone_15_pro", false,
       true},
      {"iPhone OS 15.0 iPhone12,8", "Apple iOS", "ios", false, "15.0", "iphone_se_2nd", false,
       false},
      {"iPhone OS 15.0 iPhone12,1", "Apple iOS", "ios", false, "15.0", "iphone_11", true, false},
      {"iPhone OS 15.0", "Apple iOS", "ios", false, "15.0", "unknown", false, false},
      {"iPhone OS 15.0 iPhone99,9", "Apple iOS", "ios", false, "15.0", "unknown", false, false},
      // An iPad takes only an "iPad" identifier; either run of digits may be empty.
      {"iPadOS 17.1 iPhone15,2", "Apple iOS", "ios", true, "17.1", "unknown", false, false},
      {"iPhone OS 1 iPhone,", "Apple iOS", "ios", false, "1", "unknown", false, false},
      {"iPhone", "Apple iOS", "ios", false, none, "unknown", false, false},
      {"Linux 5.4", "Android Google", "android", false, "-1", none, false, false},
      {"Windows 10", "Adobe Windows", "windows", false, "10", none, false, false},
      {"Linux 6.1.0-18-amd64", "Linux", "windows", false, "6.1.0-18-amd64", none, false, false},
      {"Windows", "x", "windows", false, none, none, false, false},
      {"Mac OS 14", "Apple", "other", false, "-1", none, false, false},
      {"iPhone OS 16.1 iPhone15,2", "iOS Android", "ios", false, "16.1", "iphone_14_pro", true,
       true},
      // Two blanks in a row make an empty word.
      {"Windows  10", "", "windows", false, "", none, false, false},
  };
  for (const auto& k : cases) {
    DeviceFacts f(k.os, k.manufacturer);
    SCOPED_TRACE(k.os.value_or("(none)") + " / " + k.manufacturer);
    EXPECT_EQ(f.osName(), k.osName);
    EXPECT_EQ(f.isIpad(), k.ipad);
    EXPECT_EQ(f.osVersion(), k.version);
    EXPECT_EQ(f.hardware(), k.hardware);
    EXPECT_EQ(f.hasNotch(), k.notch);
    EXPECT_EQ(f.hasDynamicIsland(), k.island);
  }
}

TEST(DeviceFacts, UnreadableOsTextGivesMinusOneAndErrorLines) {
  rt::setTraceToStdout(false);
  rt::TraceCapture trace;
  DeviceFacts f(std::nullopt, "Apple iOS");
  EXPECT_EQ(f.osVersion(), "-1");
  EXPECT_EQ(f.hardware(), "unknown");
  ASSERT_EQ(trace.lines().size(), 3u);
  EXPECT_EQ(trace.lines()[0], "[Device] <ERROR> OS バージョンの取得に失敗。");
  // rfind() with start 0 can match only at the beginning, so 0 means the line has this prefix.
  EXPECT_EQ(trace.lines()[1].rfind("[Device] <ERROR> ", 0), 0u);
  // Cached: no more lines on the next read.
  EXPECT_EQ(f.osVersion(), "-1");
  EXPECT_EQ(trace.lines().size(), 3u);
  rt::setTraceToStdout(true);
}

TEST(IosHardware, TableLookupsAndLists) {
  EXPECT_EQ(IosHardware::find("iPhone10,3"), "iphone_x");
  // Two identifiers lead to one model, while the case of the identifier matters, as "iphone10,3"
  // shows below.
  EXPECT_EQ(IosHardware::find("iPhone10,6"), "iphone_x");
  EXPECT_EQ(IosHardware::find("iPad13,19"), "ipad_10th");
  EXPECT_EQ(IosHardware::find("iPad1,1"), "ipad_1st");
  EXPECT_EQ(IosHardware::find("iphone10,3"), "unknown");
  EXPECT_EQ(IosHardware::find(std::nullopt), "unknown");
  EXPECT_TRUE(IosHardware::hasNotch("iphone_14_pro_max"));
  // iphone_15 has the island without the notch; iphone_14_pro in the table above counts as both,
  // so a model's notch cannot be told from its island.
  EXPECT_FALSE(IosHardware::hasNotch("iphone_15"));
  EXPECT_TRUE(IosHardware::hasDynamicIsland("iphone_15"));
  EXPECT_FALSE(IosHardware::hasDynamicIsland("ipad_pro_11_4th"));
  EXPECT_FALSE(IosHardware::hasNotch("unknown"));
}

rt::DeviceIdentity identity(std::string os, std::string manufacturer) {
  // Starts from the Linux identity and replaces two fields; the rest stay as they were.
  rt::DeviceIdentity id = rt::Capabilities::linuxIdentity();
  id.os = std::move(os);
  id.manufacturer = std::move(manufacturer);
  return id;
}

TEST(Device, ReadsTheRuntimeIdentityOnceAndReportsIt) {
  {
    rt::Capabilities::ScopedIdentity phone(identity("iPhone OS 16.1 iPhone15,2", "Apple iOS"));
    // Drops facts that an earlier read may have cached, so the next read takes the phone's
    // identity.
    Device::reset();
    EXPECT_TRUE(Device::isIos());
    EXPECT_FALSE(Device::isAndroid());
    EXPECT_FALSE(Device::isWindows());
    EXPECT_TRUE(Device::hasDynamicIsland());
    EXPECT_EQ(Device::hardware(), "iphone_14_pro");

    rt::setTraceToStdout(false);
    rt::TraceCapture trace;
    Device::INFO();
    // The whole report is one trace entry with line breaks inside.
    ASSERT_EQ(trace.lines().size(), 1u);
    const std::string& r = trace.lines()[0];
    EXPECT_EQ(r.rfind("\n====================\n Device: 0.6.0\n====================\n\n", 0), 0u);
    EXPECT_NE(r.find("  osName    : ios\n  osVersion : 16.1\n"), std::string::npos);
    EXPECT_NE(r.find("  hardware         : iphone_14_pro\n  hasNotch         : true\n"),
              std::string::npos);
    EXPECT_NE(r.find("  os           : iPhone OS 16.1 iPhone15,2\n  manufacturer : Apple iOS\n"),
              std::string::npos);
    rt::setTraceToStdout(true);
  }
  // Cached until reset: the identity in force at the first read stays.
  EXPECT_TRUE(Device::isIos());
  // The phone's identity ended with the block above, but its facts are still cached; without this
  // the checks below would see iOS.
  Device::reset();
  // The desktop build (Linux) takes the game's desktop paths.
  EXPECT_TRUE(Device::isWindows());
  EXPECT_EQ(Device::hardware(), std::nullopt);
  EXPECT_FALSE(Device::hasNotch());
  EXPECT_NE(Device::osVersion(), std::nullopt);
}

}  // namespace
