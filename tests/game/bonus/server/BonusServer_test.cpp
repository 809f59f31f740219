// The main screen's jewel grants against toffil-server: the server pays from its own table and
// limits, the client grants only on its success.
#include <gtest/gtest.h>

#include <ostream>

#include "game/MainScene.h"
#include "game/clips/challenge/ChallengeSelect.h"
#include "game/lib/Debug/BalanceDebugger.h"
#include "game/lib/Debug/Debug.h"
#include "game/lib/Pro.h"
#include "game/lib/ServerAccess/MyServerAccessManager.h"
#include "game/manager/StatusManager.h"
#include "game/pop/ChallengePop.h"
#include "game/pop/ItemGetPop.h"
#include "game/pop/LogInBonusPop.h"
#include "game/pop/RewardPop.h"
#include "game/pop/ShopPop.h"
#include "server/Server.h"
#include "server/Switches.h"
#include "tests/game/bonus/BonusEnv.h"

namespace {

using game::MainScene;

// The same value goes into the server's config and into main, so that both sides agree on it.
constexpr const char* kKey = "bonus-server-key";
// 2026-12-26 23:58:00 in Japan: two minutes before the server's midnight.
constexpr long long kLateEvening = 1798297080;

struct BonusServer : ::testing::Test {
  std::unique_ptr<server::Server> srv;
  std::unique_ptr<bonustest::BonusEnv> b;

  // The order matters. The server must be running before its address is read, its clock is set
  // before the login so that the login falls on the chosen day, and the access manager is created
  // once main holds the address and the key.
  void SetUp() override {
    server::Config config;
    config.apiKey = kKey;
    srv = std::make_unique<server::Server>(config);
    srv->start();
    srv->clock().set(kLateEvening);
    b = std::make_unique<bonustest::BonusEnv>();
    auto& m = *b->e.env.main;
    m.apiServer = srv->baseUrl();
    m.domain = srv->baseUrl();
    m.apiKey = kKey;
    m.serverAccess = std::make_shared<game::MyServerAccessManager>(false);
    // The answer arrives while frames run, so the loop below steps until one of the callbacks sets
    // this. The error callback sets it too, so a refused login ends the wait at once and is
    // reported by its own failure.
    bool done = false;
    m.serverAccess->login([&](const std::string&) { done = true; },
                          [&](const std::string& r, const game::ApiRequestInfo&) {
                            ADD_FAILURE() << "login: " << r;
                            done = true;
                          });
    for (int i = 0; i < 40 && !done; ++i) b->e.frames(1);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
    // login.
    ASSERT_TRUE(done);
  }
  // The client goes first, so that nothing on its side is still talking to the server when it
  // stops.
  void TearDown() override {
    b.reset();
    srv->stop();
  }
  // Reads the balance the client holds from the server and sends no request itself, so a change
  // shows only after the answer has been handled. The tests call settle first for this reason.
  std::int32_t serverFree() { return b->e.env.main->serverAccess->userInfo().diaFree; }
  // Requests are answered over several frames, and pops need frames to open and close. The default
  // covers one grant together with the pop it leads to.
  void settle(int frames = 12) { b->e.frames(frames); }
  MainScene& scene() { return *b->e.scene; }
  game::ItemGetPop* notice() {
    return dynamic_cast<game::ItemGetPop*>(scene().pop(MainScene::SLOT_ITEM_GET).get());
  }
  // Through the title again, as a new entry from the title scene.
  MainScene& reenter() {
    auto& env = b->e.env;
    // Set anew for each entry, as the test does before its first start, so that the main scene
    // treats this as coming from the title.
    b->e.env.main->pro->titleSceneToMainScene = 1;
    env.sc->toScene("TitleScene");
    // The title must really be the current scene before the next change is asked for, or the wait
    // for MainScene could end at once on the old one.
    env.framesUntil([&] { return env.sc->getStartClass() == "TitleScene"; });
    env.sc->toScene("MainScene");
    env.framesUntil([&] { return env.sc->getStartClass() == "MainScene"; });
    // The environment's scene is replaced, so that scene() and notice() look at the new one.
    // References to the earlier scene should not be used after this.
    b->e.scene = std::dynamic_pointer_cast<MainScene>(env.sc->getStartScene());
    b->e.pastOpening();
    return *b->e.scene;
  }
};

TEST_F(BonusServer, TheLoginBonusAcrossTheServersMidnightAndAFailedGrantBackToTheTitle) {
  auto& s = b->sm();
  b->e.preset(mainscenetest::Preset::AllOpen);
  // The test picks the stamp day itself, here and before each later entry. The server's clock is
  // moved separately.
  s.todayTargetLoginBonusNo = 1;
  b->e.env.main->pro->titleSceneToMainScene = 1;
  // Taken before day 1 and still valid as the base for day 2, because day 1 pays a gold ticket and
  // no jewels.
  const std::int32_t before = serverFree();
  const std::int32_t gold = s.goldCookingTicketStock();
  auto& first = b->e.start();
  b->e.pastOpening();
  settle();
  auto* card = dynamic_cast<game::LogInBonusPop*>(first.pop(MainScene::SLOT_LOG_IN_BONUS).get());
  ASSERT_TRUE(card) << "day 1 granted by the server";
  EXPECT_EQ(card->targetDay, 1);
  EXPECT_EQ(serverFree(), before);
  EXPECT_EQ(s.goldCookingTicketStock(), gold + 1);
  b->e.shot("logInBonusPop");
  // The card's OK, the notice, the preview, and the chain moves on.
  for (int i = 0; i < 120 && !card->closeButton->visible(); ++i) settle(1);
  b->e.tapOn(card->closeButton);
  settle(10);
  ASSERT_TRUE(notice());
  EXPECT_EQ(notice()->itemTag(), 10007);
  b->e.tapOn(notice()->closeButton);
  settle(14);
  auto next = first.pop(MainScene::SLOT_LOG_IN_NEXT_BONUS);
  ASSERT_TRUE(next);
  b->e.shot("logInNextBonusPop");
  // Closing the preview ends the chain, and after it neither the card nor the preview may be left
  // in its slot.
  next->buttonFlg = 1;
  settle(16);
  EXPECT_FALSE(first.pop(MainScene::SLOT_LOG_IN_BONUS));
  EXPECT_FALSE(first.pop(MainScene::SLOT_LOG_IN_NEXT_BONUS));

  // Past the server's midnight the next entry from the title pays day 2, 150 jewels.
  srv->clock().set(kLateEvening + 180);
  // The server's clock now reads 00:01:00 of the next day: 23:58:00 plus 180 seconds.
  s.todayTargetLoginBonusNo = 2;
  const std::int32_t local = s.freeJewel();
  auto& second = reenter();
  settle();
  // The server's balance and the local one must rise by the same 150. A difference would mean that
  // the client granted something the server did not pay.
  EXPECT_EQ(serverFree(), before + 150);
  EXPECT_EQ(s.freeJewel(), local + 150);
  ASSERT_TRUE(second.pop(MainScene::SLOT_LOG_IN_BONUS));

  // A failed grant opens the way back to the title and no card.
  srv->switches().set("/api/v1/user/dia", server::Fault::maintenance(), 1);
  // Day 3's prize is a capsule ticket, which is kept locally, yet its grant passes through the
  // same request as jewels. The failed request must therefore hold back the ticket too, which the
  // unchanged capsules count shows. The fault is set for one request only.
  s.todayTargetLoginBonusNo = 3;
  const std::int32_t capsules = s.capsuleTicket();
  auto& third = reenter();
  settle();
  EXPECT_FALSE(third.pop(MainScene::SLOT_LOG_IN_BONUS));
  EXPECT_FALSE(third.pop(MainScene::SLOT_MAINTENANCE_ERROR)) << "not the maintenance dialog";
  auto back = third.pop(MainScene::SLOT_NETWORK_ERROR_GOTO_TITLE);
  ASSERT_TRUE(back);
  EXPECT_EQ(s.capsuleTicket(), capsules);
  back->buttonFlg = 1;
  // Waits for the scene change that the dialog's button starts. The check after it gives a clear
  // failure should the wait run out.
  b->e.env.framesUntil([&] { return b->e.env.sc->getStartClass() == "TitleScene"; });
  EXPECT_EQ(b->e.env.sc->getStartClass(), "TitleScene");
}

TEST_F(BonusServer, AChallengeJewelPrizeIsPaidByTheServerOnceAnd503PaysNothing) {
  auto& s = b->sm();
  // Chosen before the scene starts, so that the day's list has a cooking challenge in it whatever
  // the day would have drawn.
  s.todayDailyNos = {1, 2, 3, 4, 5, 7};
  auto& sc = b->startEarning();
  // Enough cooking for the challenge to be finished, set before the list is opened so that its row
  // is built as ready to receive.
  s.todayCookingCount = 18;
  sc.buttonFlg = MainScene::BUTTON_CHALLENGE;
  settle(10);
  auto* list = dynamic_cast<game::ChallengePop*>(sc.pop(MainScene::SLOT_CHALLENGE).get());
  ASSERT_TRUE(list);
  std::shared_ptr<game::ChallengeSelect> cooking;
  // Found by category and not by position, so the test does not depend on the order of the rows.
  for (auto& row : list->listDailys)
    if (row->categoryCode == "cooking") cooking = row;
  // isTap marks a row whose prize can be received. Without it the taps below would do nothing and
  // the checks for "no grant" would pass for the wrong reason.
  ASSERT_TRUE(cooking && cooking->isTap);
  const std::int32_t server = serverFree();
  const std::int32_t local = s.freeJewel();

  // 503: the maintenance dialog, the row still waits.
  srv->switches().set("/api/v1/user/dia", server::Fault::maintenance(), 1);
  b->e.tapOn(cooking->receiveButton);
  settle();
  EXPECT_TRUE(sc.pop(MainScene::SLOT_MAINTENANCE_ERROR));
  EXPECT_FALSE(notice());
  EXPECT_TRUE(cooking->isTap);
  EXPECT_EQ(s.freeJewel(), local);
  // The dialog is removed so that the second tap reaches the row's button. The fault was for one
  // request, so that tap meets a working server.
  sc.pop(MainScene::SLOT_MAINTENANCE_ERROR)->quickClose();
  settle(2);

  // Granted: 100 jewels from the server's table.
  b->e.tapOn(cooking->receiveButton);
  settle();
  // Both balances rise by the same 100, and the row stops being receivable only now, after the
  // success.
  EXPECT_EQ(serverFree(), server + 100);
  EXPECT_EQ(s.freeJewel(), local + 100);
  ASSERT_TRUE(notice());
  EXPECT_EQ(notice()->itemTag(), 10011);
  EXPECT_FALSE(cooking->isTap);
  notice()->quickClose();
  settle(2);

  // A restored save asks again the same server day: the server pays nothing and answers
  // success with its balances as they stand, so no error dialog stops the player.
  s.todayDailyReceivedNos.clear();
  // Clearing the received numbers changes the client's memory alone. After the refresh the row is
  // ready again, while the server still knows that it has paid today, so its balance must stay at
  // the first 100.
  list->refreshDailyContents();
  ASSERT_TRUE(cooking->isTap);
  b->e.tapOn(cooking->receiveButton);
  settle();
  EXPECT_EQ(serverFree(), server + 100);
  EXPECT_FALSE(sc.pop(MainScene::SLOT_NETWORK_ERROR));
}

TEST_F(BonusServer, TheJewelGetChancesByTicketAndVideoKeepTheirSlot) {
  auto& sc = b->startEarning();
  auto& s = b->sm();
  // Exactly one ticket, so that slot 2 is taken by ticket and slot 3, with none left, is offered
  // as a video.
  s.addPaidAdSkipTicketMax(1);
  s.addPaidAdSkipTicketStock(1);
  sc.buttonFlg = MainScene::BUTTON_SHOP;
  settle(8);
  ASSERT_TRUE(sc.shopPop);
  b->e.shot("shopPop");
  // The base for the whole test. The checks below add up: 50 after slot 2, 100 after slot 3, and
  // still 100 after the refusal.
  const std::int32_t server = serverFree();
  // Slot 2 by ticket.
  b->e.tapOn(sc.shopPop->blocks[game::ShopPop::JEWEL2].adButton);
  settle(10);
  auto* offer = dynamic_cast<game::RewardPop*>(sc.pop(MainScene::SLOT_REWARD).get());
  ASSERT_TRUE(offer);
  // The three jewel slots share tag 7, so the tag cannot say which one was tapped. The checks of
  // each slot's charge below are what tell them apart.
  EXPECT_EQ(offer->rewardTag(), 7);
  b->e.tapOn(offer->adSkipButton);
  settle();
  EXPECT_EQ(serverFree(), server + 50);
  // Only the tapped slot may lose its charge. A grant booked on the wrong slot would show in one
  // of these three lines.
  EXPECT_FALSE(s.isChargedJewelChance2());
  EXPECT_TRUE(s.isChargedJewelChance1());
  EXPECT_TRUE(s.isChargedJewelChance3());
  EXPECT_EQ(s.totalAdSkipTicket(), 0);
  ASSERT_TRUE(notice());
  EXPECT_EQ(notice()->rewardTag(), 7);
  notice()->quickClose();
  settle(10);
  EXPECT_FALSE(sc.pop(MainScene::SLOT_REWARD));
  // The shop stayed open behind the offer and must show the new state without being opened again.
  EXPECT_FALSE(sc.shopPop->blocks[game::ShopPop::JEWEL2].adButton->visible());

  // Slot 3 by video; the shop's jewelBoxNo is overwritten meanwhile, the grant keeps slot 3.
  b->videoReady();
  b->e.tapOn(sc.shopPop->blocks[game::ShopPop::JEWEL3].adButton);
  settle(10);
  offer = dynamic_cast<game::RewardPop*>(sc.pop(MainScene::SLOT_REWARD).get());
  ASSERT_TRUE(offer);
  b->e.tapOn(offer->adButton);
  b->e.frames(1);
  ASSERT_TRUE(b->e.ads().isPlayingVideoAd());
  // Changed while the video plays, after the offer has opened. A grant that read the number only
  // at the end of the video would use up slot 1 instead.
  sc.shopPop->jewelBoxNo = 1;
  b->endVideo("rewardButton");
  settle();
  EXPECT_EQ(serverFree(), server + 100);
  EXPECT_FALSE(s.isChargedJewelChance3());
  EXPECT_TRUE(s.isChargedJewelChance1());

  // A refusal (three rewards in eight hours) grants nothing and leaves the slot charged.
  if (auto* n = notice()) n->quickClose();
  settle(10);
  // The refusal comes as a code inside an answered request, not as the 503 used elsewhere, and
  // holds for one request.
  srv->switches().set("/api/v1/user/dia", server::Fault::jsonCode(rt::Value(409)), 1);
  // The earlier ticket is spent, so another is added to make this offer a ticket one.
  s.addPaidAdSkipTicketMax(1);
  s.addPaidAdSkipTicketStock(1);
  b->e.tapOn(sc.shopPop->blocks[game::ShopPop::JEWEL1].adButton);
  settle(10);
  offer = dynamic_cast<game::RewardPop*>(sc.pop(MainScene::SLOT_REWARD).get());
  ASSERT_TRUE(offer);
  // Read after the offer is open and before the tap, to show that a refused grant does not cost
  // the ticket.
  const auto tickets = s.totalAdSkipTicket();
  b->e.tapOn(offer->adSkipButton);
  settle();
  EXPECT_EQ(serverFree(), server + 100);
  EXPECT_TRUE(s.isChargedJewelChance1());
  EXPECT_EQ(s.totalAdSkipTicket(), tickets);
  EXPECT_FALSE(sc.pop(MainScene::SLOT_REWARD)) << "the offer closes at once";
  // The refusal opens the ordinary network error dialog. The player stays in the main scene and
  // can try the slot again.
  EXPECT_TRUE(sc.pop(MainScene::SLOT_NETWORK_ERROR));
}

// Each of the six get-chances, taken by video and by ticket, from the shop's button to the
// closed offer: the reward lands (jewels through the server), only that chance starts
// recharging, the ticket or the video is counted, and a video's reward writes one row of the
// debug builds' play log.
struct GetChanceCase {
  // Becomes the last part of the test's name, so it must be unique in the list and made only of
  // letters, digits and underscores.
  const char* name;
  // Serves both as the button to tap and as the index into the tables ready and videos in the
  // test.
  game::ShopPop::Block block;
  std::int32_t tag;
  bool byVideo;
};

// GoogleTest finds this through the type's namespace and prints the case by its name instead of by
// its bytes.
void PrintTo(const GetChanceCase& c, std::ostream* os) { *os << c.name; }

// BonusServer already derives from Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
struct GetChanceRun : BonusServer, ::testing::WithParamInterface<GetChanceCase> {};

TEST_P(GetChanceRun, TakesItsRewardAndStartsOnlyItsOwnRecharge) {
  using game::ShopPop;
  using game::StatusManager;
  const auto& c = GetParam();
  auto& m = *b->e.env.main;
  // Debug mode is switched on and the balance debugger requested before the scene starts, so that
  // the play log exists for the whole run.
  m.DEBUG_MODE = true;
  game::Debug::useBalanceDebugger();
  auto* log = game::Debug::balanceDebugger();
  ASSERT_TRUE(log);
  auto& sc = b->startEarning();
  auto& s = b->sm();
  // The state's login step on the server's clock, as the title runs it after the login: a play
  // logged later starts with it again and must find the same day.
  s.initialize();
  // Holding a ticket decides which button the offer shows, so video runs must start without one.
  if (!c.byVideo) {
    s.addPaidAdSkipTicketMax(1);
    s.addPaidAdSkipTicketStock(1);
  }
  sc.buttonFlg = MainScene::BUTTON_SHOP;
  settle(8);
  ASSERT_TRUE(sc.shopPop);
  auto& shop = *sc.shopPop;

  using Ready = bool (StatusManager::*)() const;
  // The order of both tables must follow ShopPop::Block, because they are indexed by block number.
  // A new block needs an entry in each.
  const Ready ready[] = {
      &StatusManager::isChargedCoinChance,   &StatusManager::isChargedCoinTripleChance,
      &StatusManager::isChargedPointChance,  &StatusManager::isChargedJewelChance1,
      &StatusManager::isChargedJewelChance2, &StatusManager::isChargedJewelChance3};
  // The three jewel slots count into one shared total, so that member stands in the table three
  // times.
  std::int32_t StatusManager::*videos[] = {
      &StatusManager::totalCoinChanceRewardCount,  &StatusManager::totalCoinTripleChanceRewardCount,
      &StatusManager::totalPointChanceRewardCount, &StatusManager::totalJewelChanceRewardCount,
      &StatusManager::totalJewelChanceRewardCount, &StatusManager::totalJewelChanceRewardCount};
  // All six must start charged. Otherwise the later check that five are still charged could fail
  // for a reason unrelated to the grant.
  for (auto r : ready) ASSERT_TRUE((s.*r)());
  const double coins = s.money();
  const double spec = s.spec();
  const std::int32_t points = s.point();
  const std::int32_t jewels = s.freeJewel();
  const std::int32_t server = serverFree();
  // The index binds before the member access, so this reads the counter that belongs to the tapped
  // block.
  const std::int32_t watched = s.*videos[c.block];
  const std::int32_t tickets = s.totalAdSkipTicket();
  const std::int32_t challenges = s.todayGetChanceCount;
  const std::size_t rows = log->logs().size();

  b->e.tapOn(shop.blocks[c.block].adButton);
  settle(10);
  auto* offer = dynamic_cast<game::RewardPop*>(sc.pop(MainScene::SLOT_REWARD).get());
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->rewardTag(), c.tag);
  EXPECT_EQ(offer->adButton->visible(), c.byVideo) << "one button: the video or the ticket";
  EXPECT_EQ(offer->adSkipButton->visible(), !c.byVideo);
  if (c.byVideo) {
    b->videoReady();
    b->e.tapOn(offer->adButton);
    b->e.frames(1);
    ASSERT_TRUE(b->e.ads().isPlayingVideoAd());
    b->endVideo("rewardButton");
  } else {
    b->e.tapOn(offer->adSkipButton);
  }
  settle();

  // The reward, by kind; income keeps arriving meanwhile, a few seconds' worth at most.
  const double hour = spec * 3600;
  switch (c.tag) {
    case 4:
      // The tolerance is a minute of income against a grant of one hour. At 1.5 a second that is
      // 5400 plus or minus 90.
      EXPECT_NEAR(s.money(), coins + hour, spec * 60);
      break;
    case 5:
      // At the same income this is 16200 plus or minus 90, so a plain one-hour grant would be
      // noticed.
      EXPECT_NEAR(s.money(), coins + 3 * hour, spec * 60);
      break;
    case 6:
      EXPECT_EQ(s.point(), points + s.stageSearchMaxId() * 25);
      break;
    // The remaining tag is 7. The jewels must arrive on both sides, in the server's balance and in
    // the local one.
    default:
      EXPECT_EQ(serverFree(), server + 50);
      EXPECT_EQ(s.freeJewel(), jewels + 50);
  }
  if (c.tag != 7) {
    EXPECT_EQ(serverFree(), server) << "only jewels go through the server";
  }
  // For JEWEL2, say, that one must read false and the other five true, the neighbouring jewel
  // slots included.
  for (int i = 0; i < ShopPop::BLOCK_COUNT; ++i)
    EXPECT_EQ((s.*ready[i])(), i != c.block) << "block " << i;
  // Counted for videos and tickets alike, unlike the video total below, which a ticket leaves
  // unchanged.
  EXPECT_EQ(s.todayGetChanceCount, challenges + 1);
  EXPECT_EQ(s.*videos[c.block], watched + (c.byVideo ? 1 : 0));
  EXPECT_EQ(s.totalAdSkipTicket(), tickets - (c.byVideo ? 0 : 1));
  EXPECT_EQ(log->logs().size(), rows + (c.byVideo ? 1 : 0)) << "a play-log row per video reward";

  auto* got = notice();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->rewardTag(), c.tag);
  // Coins come as 10009 for both the single and the triple chance, happy coins as 10010 and jewels
  // as 10011.
  EXPECT_EQ(got->itemTag(), c.tag == 6 ? 10010 : c.tag == 7 ? 10011 : 10009);
  auto& block = shop.blocks[c.block];
  EXPECT_FALSE(block.adButton->visible()) << "the block is recharging";
  EXPECT_TRUE(block.timer->visible());
  // The notice is closed before the offer is checked, and the frames after it give the offer time
  // to finish closing.
  got->quickClose();
  settle(10);
  EXPECT_FALSE(sc.pop(MainScene::SLOT_REWARD)) << "the offer has closed";
}

// Six blocks, each once by video and once by ticket, make twelve runs. The lambda names them after
// the case, so a failure reads as, for example, Jewel2ByTicket instead of a bare index.
INSTANTIATE_TEST_SUITE_P(
    SixChances, GetChanceRun,
    ::testing::Values(GetChanceCase{"CoinByVideo", game::ShopPop::COIN, 4, true},
                      GetChanceCase{"CoinByTicket", game::ShopPop::COIN, 4, false},
                      GetChanceCase{"TripleCoinByVideo", game::ShopPop::COIN_TRIPLE, 5, true},
                      GetChanceCase{"TripleCoinByTicket", game::ShopPop::COIN_TRIPLE, 5, false},
                      GetChanceCase{"PointByVideo", game::ShopPop::POINT, 6, true},
                      GetChanceCase{"PointByTicket", game::ShopPop::POINT, 6, false},
                      GetChanceCase{"Jewel1ByVideo", game::ShopPop::JEWEL1, 7, true},
                      GetChanceCase{"Jewel1ByTicket", game::ShopPop::JEWEL1, 7, false},
                      GetChanceCase{"Jewel2ByVideo", game::ShopPop::JEWEL2, 7, true},
                      GetChanceCase{"Jewel2ByTicket", game::ShopPop::JEWEL2, 7, false},
                      GetChanceCase{"Jewel3ByVideo", game::ShopPop::JEWEL3, 7, true},
                      GetChanceCase{"Jewel3ByTicket", game::ShopPop::JEWEL3, 7, false}),
    [](const ::testing::TestParamInfo<GetChanceCase>& info) { return info.param.name; });

}  // namespace
