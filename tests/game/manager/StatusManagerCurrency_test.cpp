// Balances of the player state: clamps and callbacks of coins and happy coins, the jewel spending
// order and its cap, the count texts, ad-skip tickets with the 06:00 paid refill, read news.
#include <gtest/gtest.h>

#include "tests/game/manager/StateFixture.h"

namespace statetest {
namespace {

using game::StatusManager;

class CurrencyTest : public StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    boot();
  }
};

TEST_F(CurrencyTest, CoinsAndHappyCoinsClampAndCallBackOnlyOnAChange) {
  auto& s = sm();
  int coinCalls = 0, pointCalls = 0;
  s.coinChangedCallback = [&] { ++coinCalls; };
  s.pointChangedCallback = [&] { ++pointCalls; };

  s.addCoin(0);
  s.addPoint(0);
  s.subMoney(0);
  s.usePoint(0);
  EXPECT_EQ(coinCalls, 0);
  EXPECT_EQ(pointCalls, 0);

  s.addCoin(StatusManager::COIN_MAX);
  s.addCoin(1e150);  // at the cap: no change, still a call
  EXPECT_EQ(s.money(), StatusManager::COIN_MAX);
  EXPECT_EQ(coinCalls, 2);
  s.subMoney(2 * StatusManager::COIN_MAX);
  EXPECT_EQ(s.money(), 0);

  s.addPoint(50000);
  s.addPoint(99999);
  EXPECT_EQ(s.point(), 99999);
  s.usePoint(100000);
  EXPECT_EQ(s.point(), 0);
  EXPECT_EQ(pointCalls, 3);
  // None of them asks for a save: the caller does after the whole action.
  EXPECT_EQ(s.soFlushFlg, 0);
}

TEST_F(CurrencyTest, JewelsArePaidFirstAndNeverPassTheTotalCap) {
  struct Case {
    std::int32_t paid, free, spend, paidAfter, freeAfter;
  };
  const Case cases[] = {
      {30, 100, 50, 0, 80},     // paid first, the rest from free
      {100, 100, 50, 50, 100},  // enough paid: free untouched
      {50, 50, 50, 0, 50},      // exactly the paid balance
      {10, 20, 100, 0, 0},      // more than both: both floor at 0
  };
  for (const auto& c : cases) {
    auto& s = reboot();
    s.addPaidJewel(c.paid);
    s.addFreeJewel(c.free);
    s.soFlushFlg = 0;
    s.useJewel(c.spend);
    EXPECT_EQ(s.paidJewel(), c.paidAfter) << c.paid << "/" << c.free << " - " << c.spend;
    EXPECT_EQ(s.freeJewel(), c.freeAfter) << c.paid << "/" << c.free << " - " << c.spend;
    EXPECT_EQ(s.soFlushFlg, 1);
  }

  auto& s = reboot();
  s.addPaidJewel(StatusManager::TOTAL_JEWEL_MAX - 647);
  EXPECT_EQ(s.soFlushFlg, 0);  // paid additions leave saving to the caller
  s.addFreeJewel(1000);
  EXPECT_EQ(s.freeJewel(), 647);
  EXPECT_EQ(s.soFlushFlg, 1);
  s.addPaidJewel(5);
  EXPECT_EQ(s.paidJewel(), StatusManager::TOTAL_JEWEL_MAX - 647);
  s.addFreeJewel(StatusManager::TOTAL_JEWEL_MAX);  // no overflow on the way
  EXPECT_EQ(s.freeJewel(), 647);
}

TEST_F(CurrencyTest, CountTextsCapAtTheirLongForms) {
  struct Case {
    std::int32_t count;
    const char* disp;
    const char* disp999;
  };
  const Case cases[] = {{0, "0", "0"},
                        {999, "999", "999"},
                        {1000, "1,000", "999+"},
                        {99999, "99,999", "999+"},
                        {100000, "99,999+", "999+"},
                        {999999999, "99,999+", "999+"}};
  for (const auto& c : cases) {
    auto& s = reboot();
    s.addCapsuleTicket(c.count);
    s.addDuplicateTicket(c.count);
    EXPECT_EQ(s.getCapsuleTicketlDisp(), c.disp);
    EXPECT_EQ(s.getDuplicateTicketlDisp(), c.disp);
    EXPECT_EQ(s.getCapsuleTicketlDispMax999(), c.disp999);
    EXPECT_EQ(s.getDuplicateTicketlDispMax999(), c.disp999);
  }
  // The jewel text is the server's total, never the local mirror.
  auto& s = sm();
  s.addFreeJewel(5);
  setUserInfo({60000, 40000});
  EXPECT_EQ(s.totalServerDia(), 100000);
  EXPECT_EQ(s.getTotalServerDiaDisp(), "99,999+");
  setUserInfo({1234, 0});
  EXPECT_EQ(s.getTotalServerDiaDisp(), "1,234");
}

TEST_F(CurrencyTest, TicketsCapAndSpendingFloors) {
  auto& s = sm();
  s.addCapsuleTicket(999999990);
  s.addCapsuleTicket(100);
  EXPECT_EQ(s.capsuleTicket(), 999999999);
  EXPECT_EQ(s.soFlushFlg, 0);
  s.useCapsuleTicket(0);
  EXPECT_EQ(s.soFlushFlg, 0);
  s.useCapsuleTicket(1000000000);
  EXPECT_EQ(s.capsuleTicket(), 0);
  EXPECT_EQ(s.soFlushFlg, 1);

  s.addDuplicateTicket(30);
  s.useDuplicateTicket(50);
  EXPECT_EQ(s.duplicateTicket(), 0);
}

TEST_F(CurrencyTest, AdSkipTicketsSpendFreeFirstAndPaidStockStaysWithinItsAllowance) {
  auto& s = sm();
  s.addPaidAdSkipTicketStock(5);  // allowance 0: nothing fits
  EXPECT_EQ(s.paidAdSkipTicketStock(), 0);
  s.addPaidAdSkipTicketMax(10);
  s.addPaidAdSkipTicketMax(10);
  EXPECT_EQ(s.paidAdSkipTicketMax(), 15);
  s.addPaidAdSkipTicketStock(4);
  s.initialize();  // first run: 3 free tickets
  s.useAdSkipTicket();
  s.useAdSkipTicket();
  EXPECT_EQ(s.freeAdSkipTicket(), 1);
  EXPECT_EQ(s.totalAdSkipTicket(), 5);
  s.useAdSkipTicket();
  EXPECT_EQ(s.freeAdSkipTicket(), 0);
  EXPECT_EQ(s.paidAdSkipTicketStock(), 4);
  s.useAdSkipTicket();
  EXPECT_EQ(s.paidAdSkipTicketStock(), 3);
  for (int i = 0; i < 5; ++i) s.useAdSkipTicket();
  EXPECT_EQ(s.totalAdSkipTicket(), 0);
}

// The refill is due when a local 06:00 lies after the last one and not after now.
TEST_F(CurrencyTest, PaidRefillIsDueAtSixInTheMorning) {
  struct Case {
    const char* what;
    rt::Date last;
    rt::Date now;
    bool due;
  };
  const Case cases[] = {
      {"yesterday 07:00, now 05:59", local(2025, 3, 9, 7), local(2025, 3, 10, 5, 59, 59), false},
      {"yesterday 07:00, now 06:00", local(2025, 3, 9, 7), local(2025, 3, 10, 6), true},
      {"today 05:30, now 06:00", local(2025, 3, 10, 5, 30), local(2025, 3, 10, 6), true},
      {"today 06:00, now 23:59", local(2025, 3, 10, 6), local(2025, 3, 10, 23, 59), false},
      {"today 06:00, tomorrow 05:59", local(2025, 3, 10, 6), local(2025, 3, 11, 5, 59), false},
      {"today 06:00, tomorrow 06:00", local(2025, 3, 10, 6), local(2025, 3, 11, 6), true},
      {"25 hours ago at night", local(2025, 3, 9, 2), local(2025, 3, 10, 3), true},
      {"server clock behind the stamp", local(2025, 3, 10, 8), local(2025, 3, 10, 7), false},
      {"month end", local(2025, 1, 31, 22), local(2025, 2, 1, 6), true},
  };
  for (const auto& c : cases) {
    auto& s = reboot();
    s.addPaidAdSkipTicketMax(5);
    s.lastPaidAdSkipTicketGetAt = c.last;
    setNow(c.now);
    EXPECT_EQ(s.isAvailablePaidAdSkipTicket(), c.due) << c.what;
  }
}

TEST_F(CurrencyTest, PaidRefillFillsToTheAllowanceAndStampsNow) {
  auto& s = sm();
  s.initialize();  // every stamp at the never instant
  // No allowance: nothing due, the never stamp stays, nothing to save.
  s.updatePaidAdSkipTicket();
  EXPECT_EQ(s.lastPaidAdSkipTicketGetAt->getTime(), s.initDate.getTime());
  EXPECT_EQ(s.soFlushFlg, 0);

  s.addPaidAdSkipTicketMax(5);
  s.soFlushFlg = 0;
  s.updatePaidAdSkipTicket();  // the never stamp counts as the release date
  EXPECT_EQ(s.paidAdSkipTicketStock(), 5);
  EXPECT_EQ(s.lastPaidAdSkipTicketGetAt->getTime(), now->getTime());
  EXPECT_EQ(s.soFlushFlg, 1);

  for (int i = 0; i < 5; ++i) s.useAdSkipTicket();  // the 3 free ones first, then 2 paid
  EXPECT_EQ(s.paidAdSkipTicketStock(), 3);
  s.updatePaidAdSkipTicket();  // same morning: not again
  EXPECT_EQ(s.paidAdSkipTicketStock(), 3);
  setNow(local(2025, 3, 11, 6));
  s.updatePaidAdSkipTicket();
  EXPECT_EQ(s.paidAdSkipTicketStock(), 5);  // unspent tickets do not add up
}

TEST_F(CurrencyTest, ANewsIdIsRecordedOnce) {
  auto& s = sm();
  EXPECT_FALSE(s.isViewedNews(7));
  s.recordViewdNews(7);
  EXPECT_EQ(s.soFlushFlg, 1);
  s.soFlushFlg = 0;
  s.recordViewdNews(7);
  EXPECT_EQ(s.soFlushFlg, 0);
  EXPECT_EQ(s.newsDiaReceivedIds, (std::vector<std::int32_t>{7}));
  EXPECT_TRUE(s.isViewedNews(7));
}

}  // namespace
}  // namespace statetest
