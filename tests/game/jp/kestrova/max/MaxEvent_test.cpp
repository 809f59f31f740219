// The level of an ad-mediation status event, read into the nine fields of a MaxEvent.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/jp/kestrova/max/MaxAdViewPosition.h"
#include "game/jp/kestrova/max/MaxEvent.h"

namespace {

using game::MaxEvent;

// The fields in their fixed order, for one comparison per case.
std::vector<std::string> all(const MaxEvent::Fields& f) {
  // The order here is the order of the expected lists below, since two vectors are compared place
  // by place. A value that lands in the wrong field therefore shows as a mismatch in two places.
  return {f.adUnitID, f.adNetworkName, f.placement, f.creativeId,  f.dspName,
          f.adFormat, f.revenue,       f.errorCode, f.errorMessage};
}

// One row of the table: a level to parse and the nine values expected from it, in the order all()
// gives them, with "" for a field the level leaves unset.
struct Case {
  // Printed when the row fails, as the loop over the table has no other way to tell its rows
  // apart.
  const char* what;
  std::string level;
  std::vector<std::string> fields;
};

// The level is cut at its commas and the key text is taken out of its piece, so whatever stood
// before the key stays in the value. In "xAdUnitID:AdUnitID:y" the first "AdUnitID:" goes and "x"
// joins the rest to give "xAdUnitID:y".
TEST(MaxEventLevel, ParsesTheFieldsOfEachShape) {
  const std::vector<Case> cases = {
      {"blanks around a comma go",
       "AdUnitID:unit-1 ,  AdNetworkName:AppLovin",
       {"unit-1", "AppLovin", "", "", "", "", "", "", ""}},
      {"empty level", "", {"", "", "", "", "", "", "", "", ""}},
      {"commas at the ends and a doubled one",
       ",AdUnitID:u,,Revenue:0.0012,",
       {"u", "", "", "", "", "", "0.0012", "", ""}},
      {"outer blanks stay in the first and last values",
       "  AdUnitID:u , Revenue:1  ",
       {"  u", "", "", "", "", "", "1  ", "", ""}},
      {"outer blanks before the first key stay with it",
       " AdUnitID:u",
       {" u", "", "", "", "", "", "", "", ""}},
      {"a comma inside a value cuts it",
       "ErrorMessage:No fill, try later,ErrorCode:204",
       {"", "", "", "", "", "", "", "204", "No fill"}},
      {"a cut-off remainder with a key still counts",
       "ErrorMessage:a, Placement:p",
       {"", "", "p", "", "", "", "", "", "a"}},
      {"DspName and CreativeId each in its own field",
       "CreativeId:c-9,DspName:dsp-x",
       {"", "", "", "c-9", "dsp-x", "", "", "", ""}},
      {"a later piece overwrites",
       "AdUnitID:first,AdUnitID:second",
       {"second", "", "", "", "", "", "", "", ""}},
      {"unknown keys and keyless pieces set nothing",
       "Foo:bar,plain,AdFormat:REWARDED",
       {"", "", "", "", "", "REWARDED", "", "", ""}},
      {"the key is found anywhere in the piece and only its first copy goes",
       "xAdUnitID:AdUnitID:y",
       {"xAdUnitID:y", "", "", "", "", "", "", "", ""}},
      {"the stub's level", "AdUnitID:null", {"null", "", "", "", "", "", "", "", ""}},
      {"every field",
       "AdUnitID:a,AdNetworkName:b,Placement:c,CreativeId:d,DspName:e,"
       "AdFormat:f,Revenue:2.5,ErrorCode:-1,ErrorMessage:g",
       {"a", "b", "c", "d", "e", "f", "2.5", "-1", "g"}},
  };
  for (const auto& c : cases) EXPECT_EQ(all(MaxEvent::parseLevel(c.level)), c.fields) << c.what;
}

TEST(MaxEventLevel, RevenueReadsAsANumber) {
  // The blank before the comma belongs to the separator, so the revenue piece is read as "0.0012"
  // without a remainder.
  auto e = MaxEvent::fromStatus(MaxEvent::DID_PAY_REVENUE, "AdUnitID:u , Revenue:0.0012");
  EXPECT_EQ(e->type(), "didPayRevenue");
  EXPECT_FALSE(e->bubbles());
  EXPECT_FALSE(e->cancelable());
  EXPECT_DOUBLE_EQ(e->revenue(), 0.0012);
  // The text is kept beside the number, so a caller can still see exactly what was sent.
  EXPECT_EQ(e->revenueText(), "0.0012");
  // A level without a revenue gives 0, while one whose revenue is no number gives NaN. The two
  // cases stay distinguishable.
  EXPECT_EQ(MaxEvent::fromStatus("didLoad", "")->revenue(), 0);
  // NaN is unequal even to itself, so EXPECT_EQ could not check this.
  EXPECT_TRUE(std::isnan(MaxEvent::fromStatus("didLoad", "Revenue:n/a")->revenue()));
}

TEST(MaxAdViewPosition, CarriesTheExtensionsTextAndComparesByIdentity) {
  using P = game::MaxAdViewPosition;
  const std::vector<std::pair<const P*, const char*>> all = {
      {&P::TOP_LEFT, "top_left"},        {&P::TOP_CENTER, "top_center"},
      {&P::TOP_RIGHT, "top_right"},      {&P::CENTER_LEFT, "center_left"},
      {&P::CENTERED, "centered"},        {&P::CENTER_RIGHT, "center_right"},
      {&P::BOTTOM_LEFT, "bottom_left"},  {&P::BOTTOM_CENTER, "bottom_center"},
      {&P::BOTTOM_RIGHT, "bottom_right"}};
  for (const auto& [p, text] : all) {
    EXPECT_EQ(p->getPosition(), text);
    // Pairs all nine positions with one another, 81 comparisons in total. Equality must hold for
    // the 9 pairs of an object with itself and fail for the other 72.
    for (const auto& [q, other] : all) EXPECT_EQ(*p == *q, p == q) << text << " " << other;
  }
}

}  // namespace
