/*
 * Declares the texts that stand for device models and three static methods that share them. A
 * caller passes the device identifier to find and gives the resulting name to the feature tests.
 * The constants serve both as results of the lookup and as the entries the tests compare with, so
 * changing one text changes both sides together. Names kept outside the program, or written out by
 * hand, would no longer match after such a change.
 */
#pragma once
// The iOS model table: hardware identifiers ("iPhone15,2") to model names, and which iPhones
// have a notch or a dynamic island.
#include <optional>
#include <string>

namespace corvalt {

// Has static members only and keeps no state, so no instance is needed.
class IosHardware {
 public:
  // Returned by find for an absent identifier as well as for one without a row. It is in neither
  // feature list, so both tests answer false for it.
  static constexpr const char* Unknown = "unknown";
  // The four iPhone 15 names are in the dynamic island list only. As constexpr members these
  // constants are implicitly inline from C++17 on, so they need no definition in the .cpp file.
  static constexpr const char* iPhone_15_Pro_Max = "iphone_15_pro_max";
  static constexpr const char* iPhone_15_Pro = "iphone_15_pro";
  static constexpr const char* iPhone_15_Plus = "iphone_15_plus";
  static constexpr const char* iPhone_15 = "iphone_15";
  // This name and the next one are in both feature lists.
  static constexpr const char* iPhone_14_Pro_Max = "iphone_14_pro_max";
  static constexpr const char* iPhone_14_Pro = "iphone_14_pro";
  static constexpr const char* iPhone_14_Plus = "iphone_14_plus";
  static constexpr const char* iPhone_14 = "iphone_14";
  // None of the three iPhone SE names is in a feature list, so both tests give false for them.
  static constexpr const char* iPhone_SE_3rd = "iphone_se_3rd";
  static constexpr const char* iPhone_13_Pro_Max = "iphone_13_pro_max";
  static constexpr const char* iPhone_13_Pro = "iphone_13_pro";
  static constexpr const char* iPhone_13_mini = "iphone_13_mini";
  static constexpr const char* iPhone_13 = "iphone_13";
  static constexpr const char* iPhone_12_Pro_Max = "iphone_12_pro_max";
  static constexpr const char* iPhone_12_Pro = "iphone_12_pro";
  static constexpr const char* iPhone_12_mini = "iphone_12_mini";
  static constexpr const char* iPhone_12 = "iphone_12";
  static constexpr const char* iPhone_SE_2nd = "iphone_se_2nd";
  static constexpr const char* iPhone_11_Pro_Max = "iphone_11_pro_max";
  static constexpr const char* iPhone_11_Pro = "iphone_11_pro";
  static constexpr const char* iPhone_11 = "iphone_11";
  static constexpr const char* iPhone_XR = "iphone_xr";
  // Reached from two identifiers, "iPhone11,4" and "iPhone11,6".
  static constexpr const char* iPhone_XS_Max = "iphone_xs_max";
  static constexpr const char* iPhone_XS = "iphone_xs";
  // The lowest model in the notch list; the iPhone names below this one answer false to both
  // tests.
  static constexpr const char* iPhone_X = "iphone_x";
  static constexpr const char* iPhone_8_Plus = "iphone_8_plus";
  static constexpr const char* iPhone_8 = "iphone_8";
  static constexpr const char* iPhone_7_Plus = "iphone_7_plus";
  static constexpr const char* iPhone_7 = "iphone_7";
  static constexpr const char* iPhone_SE = "iphone_se";
  static constexpr const char* iPhone_6s_Plus = "iphone_6s_plus";
  static constexpr const char* iPhone_6s = "iphone_6s";
  static constexpr const char* iPhone_6_Plus = "iphone_6_plus";
  static constexpr const char* iPhone_6 = "iphone_6";
  static constexpr const char* iPhone_5s = "iphone_5s";
  static constexpr const char* iPhone_5c = "iphone_5c";
  static constexpr const char* iPhone_5 = "iphone_5";
  static constexpr const char* iPhone_4s = "iphone_4s";
  static constexpr const char* iPhone_4 = "iphone_4";
  static constexpr const char* iPhone_3GS = "iphone_3gs";
  static constexpr const char* iPhone_3G = "iphone_3g";
  // The constant's name cannot hold a dot, so 129 stands for the "12.9" in the text. Compare with
  // the constant and do not build the text from its name. The same holds for 105 and 97 below.
  static constexpr const char* iPad_Pro_129_6th = "ipad_pro_12.9_6th";
  static constexpr const char* iPad_Pro_129_5th = "ipad_pro_12.9_5th";
  static constexpr const char* iPad_Pro_129_4th = "ipad_pro_12.9_4th";
  static constexpr const char* iPad_Pro_129_3rd = "ipad_pro_12.9_3rd";
  static constexpr const char* iPad_Pro_129_2nd = "ipad_pro_12.9_2nd";
  static constexpr const char* iPad_Pro_129_1st = "ipad_pro_12.9_1st";
  static constexpr const char* iPad_Pro_11_4th = "ipad_pro_11_4th";
  static constexpr const char* iPad_Pro_11_3rd = "ipad_pro_11_3rd";
  static constexpr const char* iPad_Pro_11_2nd = "ipad_pro_11_2nd";
  // Four identifiers, "iPad8,1" to "iPad8,4", lead to this one name.
  static constexpr const char* iPad_Pro_11_1st = "ipad_pro_11_1st";
  static constexpr const char* iPad_Pro_105_1st = "ipad_pro_10.5_1st";
  static constexpr const char* iPad_Pro_97_1st = "ipad_pro_9.7_1st";
  static constexpr const char* iPad_mini_6th = "ipad_mini_6th";
  static constexpr const char* iPad_mini_5th = "ipad_mini_5th";
  // The endings are not uniform: this text ends in a plain "4", while its neighbour is
  // "ipad_mini_5th". Code that reads a generation out of the text has to accept both forms.
  static constexpr const char* iPad_mini_4 = "ipad_mini_4";
  static constexpr const char* iPad_mini_3 = "ipad_mini_3";
  static constexpr const char* iPad_mini_2nd = "ipad_mini_2nd";
  static constexpr const char* iPad_mini_1st = "ipad_mini_1st";
  static constexpr const char* iPad_Air_5th = "ipad_air_5th";
  static constexpr const char* iPad_Air_4th = "ipad_air_4th";
  static constexpr const char* iPad_Air_3rd = "ipad_air_3rd";
  static constexpr const char* iPad_Air_2 = "ipad_air_2";
  static constexpr const char* iPad_Air_1st = "ipad_air_1st";
  static constexpr const char* iPad_10th = "ipad_10th";
  static constexpr const char* iPad_9th = "ipad_9th";
  static constexpr const char* iPad_8th = "ipad_8th";
  static constexpr const char* iPad_7th = "ipad_7th";
  static constexpr const char* iPad_6th = "ipad_6th";
  static constexpr const char* iPad_5th = "ipad_5th";
  static constexpr const char* iPad_4th = "ipad_4th";
  static constexpr const char* iPad_3rd = "ipad_3rd";
  // Ends in a plain number too, between "ipad_3rd" and "ipad_1st".
  static constexpr const char* iPad_2 = "ipad_2";
  static constexpr const char* iPad_1st = "ipad_1st";

  // The model name of an identifier (exact, case-sensitive), else "unknown".
  static std::string find(const std::optional<std::string>& identifier);
  // Expects a name returned by find; a raw identifier gives false.
  static bool hasNotch(const std::string& modelName);
  // Expects a model name too, and can be true together with hasNotch.
  static bool hasDynamicIsland(const std::string& modelName);
};

}  // namespace corvalt
