#pragma once
// The store names the attribution SDK takes for setAppStoreType.

namespace game::tenjin {

struct TenjinAppStoreType {
  static constexpr const char* UNSPECIFIED = "unspecified";
  static constexpr const char* GOOGLEPLAY = "googleplay";
  static constexpr const char* AMAZON = "amazon";
  static constexpr const char* OTHER = "other";
};

}  // namespace game::tenjin
