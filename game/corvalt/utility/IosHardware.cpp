/*
 * Turns a device identifier into a model name and answers two screen questions about such a name.
 * The path has two steps: find looks the identifier up in a fixed map, and the name it returns is
 * what hasNotch and hasDynamicIsland expect. Both tests hand their own list of names to one helper
 * that compares text. The map is the only stored data; it is built once and then only read, so
 * calls do not affect each other.
 */
#include "game/corvalt/utility/IosHardware.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_map>

namespace corvalt {
namespace {

// The map is a function-local static, so it is built on the first call and not at program start.
// Code that runs during static initialisation elsewhere can therefore call find too. The reference
// stays valid for later calls.
const std::unordered_map<std::string_view, const char*>& table() {
  using H = IosHardware;
  // The keys are views and the values are pointers, both onto string literals, so nothing dangles;
  // a key made from a temporary string would. The number in an identifier is not the model number:
  // "iPhone15,2" is an iPhone 14 Pro, and the "iPad13," group spreads over Pro, Air and plain
  // iPads. Each variant thus needs its own row. Row order has no effect on lookup, and a repeated
  // key would be dropped without an error.
  static const std::unordered_map<std::string_view, const char*> models = {
      {"iPhone16,2", H::iPhone_15_Pro_Max},
      {"iPhone16,1", H::iPhone_15_Pro},
      {"iPhone15,5", H::iPhone_15_Plus},
      {"iPhone15,4", H::iPhone_15},
      {"iPhone15,3", H::iPhone_14_Pro_Max},
      {"iPhone15,2", H::iPhone_14_Pro},
      {"iPhone14,8", H::iPhone_14_Plus},
      {"iPhone14,7", H::iPhone_14},
      {"iPhone14,6", H::iPhone_SE_3rd},
      {"iPhone14,3", H::iPhone_13_Pro_Max},
      {"iPhone14,2", H::iPhone_13_Pro},
      {"iPhone14,4", H::iPhone_13_mini},
      {"iPhone14,5", H::iPhone_13},
      {"iPhone13,4", H::iPhone_12_Pro_Max},
      {"iPhone13,3", H::iPhone_12_Pro},
      {"iPhone13,1", H::iPhone_12_mini},
      {"iPhone13,2", H::iPhone_12},
      {"iPhone12,8", H::iPhone_SE_2nd},
      {"iPhone12,5", H::iPhone_11_Pro_Max},
      {"iPhone12,3", H::iPhone_11_Pro},
      {"iPhone12,1", H::iPhone_11},
      {"iPhone11,8", H::iPhone_XR},
      {"iPhone11,6", H::iPhone_XS_Max},
      {"iPhone11,4", H::iPhone_XS_Max},
      {"iPhone11,2", H::iPhone_XS},
      {"iPhone10,6", H::iPhone_X},
      {"iPhone10,3", H::iPhone_X},
      {"iPhone10,5", H::iPhone_8_Plus},
      {"iPhone10,2", H::iPhone_8_Plus},
      {"iPhone10,4", H::iPhone_8},
      {"iPhone10,1", H::iPhone_8},
      {"iPhone9,4", H::iPhone_7_Plus},
      {"iPhone9,2", H::iPhone_7_Plus},
      {"iPhone9,3", H::iPhone_7},
      {"iPhone9,1", H::iPhone_7},
      {"iPhone8,4", H::iPhone_SE},
      {"iPhone8,2", H::iPhone_6s_Plus},
      {"iPhone8,1", H::iPhone_6s},
      {"iPhone7,1", H::iPhone_6_Plus},
      {"iPhone7,2", H::iPhone_6},
      {"iPhone6,2", H::iPhone_5s},
      {"iPhone6,1", H::iPhone_5s},
      {"iPhone5,4", H::iPhone_5c},
      {"iPhone5,3", H::iPhone_5c},
      {"iPhone5,2", H::iPhone_5},
      {"iPhone5,1", H::iPhone_5},
      {"iPhone4,1", H::iPhone_4s},
      {"iPhone3,3", H::iPhone_4},
      {"iPhone3,2", H::iPhone_4},
      {"iPhone3,1", H::iPhone_4},
      {"iPhone2,1", H::iPhone_3GS},
      {"iPhone1,2", H::iPhone_3G},
      {"iPad14,6", H::iPad_Pro_129_6th},
      {"iPad14,5", H::iPad_Pro_129_6th},
      {"iPad13,11", H::iPad_Pro_129_5th},
      {"iPad13,10", H::iPad_Pro_129_5th},
      {"iPad13,9", H::iPad_Pro_129_5th},
      {"iPad13,8", H::iPad_Pro_129_5th},
      {"iPad8,12", H::iPad_Pro_129_4th},
      {"iPad8,11", H::iPad_Pro_129_4th},
      {"iPad8,8", H::iPad_Pro_129_3rd},
      {"iPad8,7", H::iPad_Pro_129_3rd},
      {"iPad8,6", H::iPad_Pro_129_3rd},
      {"iPad8,5", H::iPad_Pro_129_3rd},
      {"iPad7,2", H::iPad_Pro_129_2nd},
      {"iPad7,1", H::iPad_Pro_129_2nd},
      {"iPad6,8", H::iPad_Pro_129_1st},
      {"iPad6,7", H::iPad_Pro_129_1st},
      {"iPad14,4", H::iPad_Pro_11_4th},
      {"iPad14,3", H::iPad_Pro_11_4th},
      {"iPad13,7", H::iPad_Pro_11_3rd},
      {"iPad13,6", H::iPad_Pro_11_3rd},
      {"iPad13,5", H::iPad_Pro_11_3rd},
      {"iPad13,4", H::iPad_Pro_11_3rd},
      {"iPad8,10", H::iPad_Pro_11_2nd},
      {"iPad8,9", H::iPad_Pro_11_2nd},
      {"iPad8,4", H::iPad_Pro_11_1st},
      {"iPad8,3", H::iPad_Pro_11_1st},
      {"iPad8,2", H::iPad_Pro_11_1st},
      {"iPad8,1", H::iPad_Pro_11_1st},
      {"iPad7,4", H::iPad_Pro_105_1st},
      {"iPad7,3", H::iPad_Pro_105_1st},
      {"iPad6,4", H::iPad_Pro_97_1st},
      {"iPad6,3", H::iPad_Pro_97_1st},
      {"iPad14,2", H::iPad_mini_6th},
      {"iPad14,1", H::iPad_mini_6th},
      {"iPad11,2", H::iPad_mini_5th},
      {"iPad11,1", H::iPad_mini_5th},
      {"iPad5,2", H::iPad_mini_4},
      {"iPad5,1", H::iPad_mini_4},
      {"iPad4,9", H::iPad_mini_3},
      {"iPad4,8", H::iPad_mini_3},
      {"iPad4,7", H::iPad_mini_3},
      {"iPad4,6", H::iPad_mini_2nd},
      {"iPad4,5", H::iPad_mini_2nd},
      {"iPad4,4", H::iPad_mini_2nd},
      {"iPad2,7", H::iPad_mini_1st},
      {"iPad2,6", H::iPad_mini_1st},
      {"iPad2,5", H::iPad_mini_1st},
      {"iPad13,17", H::iPad_Air_5th},
      {"iPad13,16", H::iPad_Air_5th},
      {"iPad13,2", H::iPad_Air_4th},
      {"iPad13,1", H::iPad_Air_4th},
      {"iPad11,4", H::iPad_Air_3rd},
      {"iPad11,3", H::iPad_Air_3rd},
      {"iPad5,4", H::iPad_Air_2},
      {"iPad5,3", H::iPad_Air_2},
      {"iPad4,3", H::iPad_Air_1st},
      {"iPad4,2", H::iPad_Air_1st},
      {"iPad4,1", H::iPad_Air_1st},
      {"iPad13,19", H::iPad_10th},
      {"iPad13,18", H::iPad_10th},
      {"iPad12,2", H::iPad_9th},
      {"iPad12,1", H::iPad_9th},
      {"iPad11,7", H::iPad_8th},
      {"iPad11,6", H::iPad_8th},
      {"iPad7,12", H::iPad_7th},
      {"iPad7,11", H::iPad_7th},
      {"iPad7,6", H::iPad_6th},
      {"iPad7,5", H::iPad_6th},
      {"iPad6,12", H::iPad_5th},
      {"iPad6,11", H::iPad_5th},
      {"iPad3,6", H::iPad_4th},
      {"iPad3,5", H::iPad_4th},
      {"iPad3,4", H::iPad_4th},
      {"iPad3,3", H::iPad_3rd},
      {"iPad3,2", H::iPad_3rd},
      {"iPad3,1", H::iPad_3rd},
      {"iPad2,4", H::iPad_2},
      {"iPad2,3", H::iPad_2},
      {"iPad2,2", H::iPad_2},
      {"iPad2,1", H::iPad_2},
      {"iPad1,1", H::iPad_1st},
  };
  return models;
}

// Walks the list and stops at the first match. An empty list or an empty name gives false.
bool listed(const std::string& name, std::initializer_list<const char*> models) {
  // With a std::string on the left, == compares the characters and not the pointers, so a name
  // that was built or loaded at run time matches as well. Case and underscores must agree exactly.
  return std::any_of(models.begin(), models.end(), [&](const char* m) { return name == m; });
}

}  // namespace

std::string IosHardware::find(const std::optional<std::string>& identifier) {
  // An absent identifier must leave here, since the next line dereferences the optional. An empty
  // text is not absent: it goes through the lookup and finds no row.
  if (!identifier) return Unknown;
  // The key is a temporary view onto the caller's string, used only during the search, so the
  // lookup copies no text.
  const auto it = table().find(*identifier);
  // The end check comes before it->second is read. Several identifiers may share one name:
  // "iPhone10,3" and "iPhone10,6" both return "iphone_x", so the identifier cannot be recovered
  // from the result.
  return it == table().end() ? Unknown : it->second;
}

// Takes a model name from find, not an identifier: "iPhone12,1" itself gives false, while find
// turns it into "iphone_11", which gives true. Names outside the list, "unknown" and the iPads
// among them, give false.
bool IosHardware::hasNotch(const std::string& modelName) {
  // The list is written out in full, so a new model answers false until its name is added here.
  // The iPhone 15 names are not in it.
  return listed(modelName,
                {iPhone_X, iPhone_XS, iPhone_XS_Max, iPhone_XR, iPhone_11, iPhone_11_Pro,
                 iPhone_11_Pro_Max, iPhone_12, iPhone_12_mini, iPhone_12_Pro, iPhone_12_Pro_Max,
                 iPhone_13, iPhone_13_mini, iPhone_13_Pro, iPhone_13_Pro_Max, iPhone_14,
                 iPhone_14_Plus, iPhone_14_Pro, iPhone_14_Pro_Max});
}

// Works on model names in the same way as hasNotch. The two answers do not exclude each other:
// "iphone_14_pro" and "iphone_14_pro_max" are in both lists, so a caller that wants one layout per
// device has to decide which test comes first.
bool IosHardware::hasDynamicIsland(const std::string& modelName) {
  return listed(modelName, {iPhone_14_Pro, iPhone_14_Pro_Max, iPhone_15, iPhone_15_Plus,
                            iPhone_15_Pro, iPhone_15_Pro_Max});
}

}  // namespace corvalt
