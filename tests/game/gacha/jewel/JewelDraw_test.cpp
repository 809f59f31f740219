// Jewel capsule draws from the main screen against toffil-server in process: what the server
// charged and answered becomes the balances, the series record and the next price; a failed or
// refused draw opens the right dialog and spends and grants nothing.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/Tables.h"
#include "game/clips/gacha/GachaPerformance.h"
#include "game/clips/gacha/GachaResult.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/ServerAccess/MyServerAccessManager.h"
#include "game/master/KisekaeDataMaster.h"
#include "game/pop/GachaSelectPop.h"
#include "game/pop/JewelUseKakuninPop.h"
#include "game/pop/common/NetworkErrorPop.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/net/HttpTransfers.h"
#include "runtime/stage/Random.h"
#include "server/Server.h"
#include "server/Storage.h"
#include "tests/game/mainscene/MainSceneEnv.h"
#include "tests/support/TestAnalytics.h"

namespace {

using game::GachaSelectPop;
using game::JewelUseKakuninPop;
using game::MainScene;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

constexpr const char* kKey = "jewel-draw-key";
constexpr const char* kGacha = "/api/v1/user/gacha";

server::Config serverConfig() {
  server::Config c;
  c.apiKey = kKey;
  return c;
}

// What the player owns of the dress-up items, to see that nothing was granted.
struct Owned {
  std::vector<std::int32_t> head, body, cafe;
  bool operator==(const Owned&) const = default;
};

struct JewelDrawRun : ::testing::Test {
  server::Server srv{serverConfig()};
  MainSceneEnv e;
  MainScene* scene = nullptr;
  std::shared_ptr<GachaSelectPop> screen;
  std::vector<std::string> events;

  JewelDrawRun() {
    game::registerGachaClips(rt::Library::instance());
    rt::seedRandom(7);
    srv.start();
    auto& m = *e.env.main;
    m.domain = m.apiServer = srv.baseUrl();
    m.apiKey = kKey;
    m.serverAccess = std::make_shared<game::MyServerAccessManager>(false);
    testsupport::TestAnalytics::install(m, &events);
    bool done = false, ok = false;
    m.serverAccess->login([&](const std::string&) { done = ok = true; },
                          [&](const std::string&, const game::ApiRequestInfo&) { done = true; });
    e.env.framesUntil([&] { return done; }, 200);
    EXPECT_TRUE(ok) << "login";
    e.preset(Preset::AllOpen);
    e.sm().gachaList = m.serverAccess->gachaInfoList();
    // The local mirror of the server's first-run jewels.
    e.sm().addFreeJewel(3000);
    scene = &e.start();
    e.pastOpening();
    scene->showGachaSelectPop();
    screen = std::static_pointer_cast<GachaSelectPop>(scene->pop(MainScene::SLOT_GACHA_SELECT));
    e.frames(12);
  }
  ~JewelDrawRun() override {
    srv.switches().releaseHeld();
    rt::net::pumpUntilIdle(3000);
    srv.stop();
  }

  game::MyServerAccessManager& client() { return *e.env.main->serverAccess; }
  std::pair<long long, long long> serverBalances() {
    std::pair<long long, long long> b;
    const std::string id = client().userId().value_or("");
    srv.storage().transact([&](server::Transaction& tx) {
      auto a = tx.account(id);
      if (a) b = {a->dia, a->diaFree};
    });
    return b;
  }
  void setServerBalances(long long paid, long long free) {
    const std::string id = client().userId().value_or("");
    srv.storage().transact([&](server::Transaction& tx) {
      auto a = tx.account(id);
      a->dia = paid;
      a->diaFree = free;
      tx.putAccount(*a);
    });
  }
  Owned owned() {
    auto& s = e.sm();
    return {s.kisekaeSkinHeadStat, s.kisekaeSkinBodyStat, s.kisekaeCafeStat};
  }
  // Opens the confirmation by the screen's draw bit (64 single, 128 ten) and waits it open.
  std::shared_ptr<JewelUseKakuninPop> openConfirm(bool juren) {
    screen->buttonFlg = juren ? 128 : 64;
    e.frames(1);
    auto pop =
        std::static_pointer_cast<JewelUseKakuninPop>(scene->pop(MainScene::SLOT_JEWEL_USE_KAKUNIN));
    e.frames(8);
    return pop;
  }
  // Taps the use button and runs frames until the draw is answered one way or the other.
  void use(const std::shared_ptr<JewelUseKakuninPop>& pop) {
    e.tapOn(pop->useButton);
    e.env.framesUntil(
        [&] {
          return !scene->pop(MainScene::SLOT_JEWEL_USE_KAKUNIN) ||
                 scene->pop(MainScene::SLOT_NETWORK_ERROR) ||
                 scene->pop(MainScene::SLOT_MAINTENANCE_ERROR);
        },
        400);
  }
  // The duplicate tickets a draw earns: each prize already owned (an earlier copy of the same
  // draw counts) pays 1, 5 or 25 by rank.
  int expectedTickets(const Owned& before) {
    std::set<std::pair<std::string, int>> have;
    for (std::size_t i = 0; i < before.head.size(); ++i)
      if (before.head[i] > 0) have.insert({"head", int(i)});
    for (std::size_t i = 0; i < before.body.size(); ++i)
      if (before.body[i] > 0) have.insert({"body", int(i)});
    for (std::size_t i = 0; i < before.cafe.size(); ++i)
      if (before.cafe[i] > 0) have.insert({"cafe", int(i)});
    int total = 0;
    for (std::size_t i = 1; i <= 10; ++i) {
      const auto& p = scene->gachaPrizeIds[i];
      if (!p) continue;
      if (!have.insert({p->category(), p->id()}).second)
        total += p->rank() == 1 ? 1 : p->rank() == 2 ? 5 : 25;
    }
    return total;
  }
};

TEST_F(JewelDrawRun, ASingleDrawTakesTheServersChargeAndShowsTheResult) {
  ASSERT_TRUE(screen);
  ASSERT_FALSE(e.sm().gachaList.empty());
  const auto series = e.sm().gachaList[std::size_t(screen->currentSeriesIndex())];
  setServerBalances(150, 2000);
  e.frames(1);
  auto pop = openConfirm(false);
  ASSERT_TRUE(pop);
  const Owned before = owned();
  e.shot("jewelUseKakuninPop-single");
  use(pop);

  // Paid jewels first, on the server and in the local mirror; the header shows the server's.
  EXPECT_EQ(serverBalances(), (std::pair<long long, long long>{0, 1950}));
  EXPECT_EQ(e.sm().totalServerDia(), 1950);
  EXPECT_EQ(e.sm().paidJewel() + e.sm().freeJewel(), 3000 - 200);
  const auto sent = srv.requests(kGacha);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(
      sent[0].rawQuery.find("dia_id=1&gacha_count_type=once&gacha_id=" + std::to_string(series.id)),
      std::string::npos)
      << sent[0].rawQuery;
  EXPECT_EQ(e.sm().gachaList[std::size_t(screen->currentSeriesIndex())].oneCount, 1);

  // One prize, granted, shown and reported once; the confirmation closed at once.
  e.frames(1);
  EXPECT_FALSE(scene->pop(MainScene::SLOT_JEWEL_USE_KAKUNIN));
  ASSERT_TRUE(scene->gachaPrizeIds[1]);
  EXPECT_FALSE(scene->gachaPrizeIds[2]);
  EXPECT_NE(owned(), before);
  EXPECT_TRUE(screen->gachaResult->visible());
  EXPECT_TRUE(screen->gachaPerformance->visible());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].rfind("Capsule-" + std::to_string(series.id) + "-1-", 0), 0u) << events[0];
  EXPECT_EQ(e.sm().duplicateTicket(), 0);
  e.shot("gachaPerformance-single");

  // The presentation waits for a tap on the machine, then reveals the one prize per tap.
  for (int i = 0; i < 40 && screen->gachaPerformance->visible(); ++i) {
    screen->buttonFlg = 4096;
    e.frames(10);
  }
  EXPECT_FALSE(screen->gachaPerformance->visible());
  EXPECT_TRUE(screen->gachaResult->visible());
}

TEST_F(JewelDrawRun, ATenDrawCountsDuplicatesAndPricesTheNextFromTheServersRecord) {
  const std::size_t index = std::size_t(screen->currentSeriesIndex());
  const auto series = e.sm().gachaList[index];
  ASSERT_EQ(series.multiCount, 0);
  // Own every N item of the series, so that each N drawn is a duplicate.
  auto& master = *e.env.main->dataTables->kisekaeMaster;
  master.createGachaData(series.id);
  for (const auto& item : master.gachaData_N) {
    if (item->category() == "head") e.sm().addKisekaeSkinHead(item->id());
    if (item->category() == "body") e.sm().addKisekaeSkinBody(item->id());
    if (item->category() == "cafe") e.sm().addKisekaeCafeItem(item->id());
  }
  auto pop = openConfirm(true);
  ASSERT_TRUE(pop);
  EXPECT_EQ(pop->targetJewelCost, 1000);
  const Owned before = owned();
  use(pop);
  EXPECT_EQ(serverBalances(), (std::pair<long long, long long>{0, 2000}));
  EXPECT_EQ(e.sm().totalServerDia(), 2000);
  for (std::size_t i = 1; i <= 10; ++i) ASSERT_TRUE(scene->gachaPrizeIds[i]) << i;
  EXPECT_NE(scene->gachaPrizeIds[10]->rank(), 1);
  const int tickets = expectedTickets(before);
  EXPECT_GT(tickets, 0);
  EXPECT_EQ(e.sm().duplicateTicket(), tickets);
  EXPECT_EQ(screen->totalGachaTicket(), tickets);
  ASSERT_EQ(events.size(), 10u);
  for (std::size_t i = 0; i < 10; ++i)
    EXPECT_NE(events[i].find(i == 9 ? "-10L-" : "-10-"), std::string::npos) << events[i];
  EXPECT_NE(srv.requests(kGacha)[0].rawQuery.find("dia_id=2&gacha_count_type=multi"),
            std::string::npos);

  // The first skip leaves the machine for the reveals, the second ends them over the grid.
  e.frames(1);
  screen->buttonFlg = 2048;
  e.frames(20);
  EXPECT_TRUE(screen->gachaPerformance->visible());
  screen->buttonFlg = 2048;
  e.frames(2);
  EXPECT_FALSE(screen->gachaPerformance->visible());
  e.shot("gachaResult-ten");

  // The server's record now prices the next ten-draw at 1500.
  EXPECT_EQ(e.sm().gachaList[index].multiCount, 1);
  screen->buttonFlg = 256;
  e.frames(2);
  auto next = openConfirm(true);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->targetJewelCost, 1500);
  EXPECT_EQ(next->mc->find<rt::TextField>("jewelCostText")->text(), "1500個");
  use(next);
  EXPECT_EQ(serverBalances(), (std::pair<long long, long long>{0, 500}));
  EXPECT_NE(srv.requests(kGacha)[1].rawQuery.find("dia_id=3"), std::string::npos);
}

// A draw that fails: the dialog, and nothing spent or granted; the confirmation and the screen
// stay for another try.
struct FailureCase {
  const char* name;
  std::function<server::Fault()> fault;
  bool maintenance;
  bool timeout;
  // A status in place of the answer stops the request before the server acts on it; a
  // damaged body or a held answer comes after the server charged.
  bool serverActs;
};

TEST_F(JewelDrawRun, AFailedDrawOpensTheRightDialogAndChangesNothing) {
  const FailureCase cases[] = {
      {"maintenance", [] { return server::Fault::maintenance(); }, true, false, false},
      {"another status", [] { return server::Fault::httpStatus(500, "oops"); }, false, false,
       false},
      {"not JSON", [] { return server::Fault::replaceBody("<html>draw</html>"); }, false, false,
       true},
      {"the API's refusal", [] { return server::Fault::jsonCode(rt::Value(409)); }, false, false,
       true},
      {"no answer", [] { return server::Fault::held(); }, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    srv.switches().set(kGacha, c.fault(), 1);
    auto pop = openConfirm(false);
    ASSERT_TRUE(pop);
    const Owned before = owned();
    const auto local = e.sm().paidJewel() + e.sm().freeJewel();
    const auto shown = e.sm().totalServerDia();
    const auto serverBefore = serverBalances();
    const auto record = e.sm().gachaList[0];
    e.tapOn(pop->useButton);
    if (c.timeout) {
      // The server holds the answer; the client gives up on its own clock.
      e.frames(2);
      e.env.driver.advanceMs(11000);
    }
    e.env.framesUntil(
        [&] {
          return scene->pop(MainScene::SLOT_NETWORK_ERROR) ||
                 scene->pop(MainScene::SLOT_MAINTENANCE_ERROR);
        },
        400);
    EXPECT_EQ(bool(scene->pop(MainScene::SLOT_MAINTENANCE_ERROR)), c.maintenance);
    EXPECT_EQ(bool(scene->pop(MainScene::SLOT_NETWORK_ERROR)), !c.maintenance);
    EXPECT_EQ(pop, scene->pop(MainScene::SLOT_JEWEL_USE_KAKUNIN));
    EXPECT_TRUE(screen->isOpen());
    EXPECT_FALSE(screen->gachaResult->visible());
    EXPECT_EQ(owned(), before);
    EXPECT_EQ(e.sm().paidJewel() + e.sm().freeJewel(), local);
    EXPECT_EQ(e.sm().totalServerDia(), shown);
    EXPECT_EQ(e.sm().duplicateTicket(), 0);
    EXPECT_EQ(e.sm().gachaList[0].oneCount, record.oneCount);
    EXPECT_TRUE(events.empty());
    if (!c.serverActs) {
      EXPECT_EQ(serverBalances(), serverBefore);
    }
    if (c.name == std::string("another status")) {
      e.frames(8);
      e.shot("networkErrorPop-gacha");
    }
    // Both dialogs close with bit 1 once open; the confirmation closes with its own.
    e.frames(8);
    for (auto slot : {MainScene::SLOT_NETWORK_ERROR, MainScene::SLOT_MAINTENANCE_ERROR})
      if (auto d = scene->pop(slot)) d->buttonFlg = 1;
    pop->buttonFlg = 1;
    e.env.framesUntil(
        [&] {
          return !scene->pop(MainScene::SLOT_JEWEL_USE_KAKUNIN) &&
                 !scene->pop(MainScene::SLOT_NETWORK_ERROR) &&
                 !scene->pop(MainScene::SLOT_MAINTENANCE_ERROR);
        },
        100);
    ASSERT_FALSE(scene->pop(MainScene::SLOT_JEWEL_USE_KAKUNIN));
    srv.switches().releaseHeld();
    rt::net::pumpUntilIdle(3000);
    srv.switches().clearAll();
    // A held answer may land after its time-out: it must change nothing either.
    e.frames(5);
    EXPECT_EQ(owned(), before);
    EXPECT_TRUE(events.empty());
  }
}

TEST_F(JewelDrawRun, TheServerRefusesAForgedPriceOrPrizeList) {
  const auto series = e.sm().gachaList[0];
  const Owned before = owned();
  auto& master = *e.env.main->dataTables->kisekaeMaster;
  master.createGachaData(series.id);
  ASSERT_FALSE(master.gachaData_N.empty());
  auto fill = [&](int n) {
    std::array<std::shared_ptr<const game::GachaItemData>, 11> prizes{};
    for (int i = 1; i <= n; ++i) prizes[std::size_t(i)] = master.gachaData_N[0];
    return prizes;
  };
  const auto ten = fill(10);
  const auto one = fill(1);
  auto forgedRank = std::make_shared<const game::GachaItemData>(
      master.gachaData_N[0]->id(), master.gachaData_N[0]->category(), 3);
  auto wrongRank = one;
  wrongRank[1] = forgedRank;
  const struct {
    const char* what;
    const char* code;
    bool juren;
    std::array<std::shared_ptr<const game::GachaItemData>, 11> prizes;
  } cases[] = {
      {"the single price for ten", "gacha_1", true, ten},
      {"a later ten-draw price", "gacha_10_3", true, ten},
      {"an N in slot 10", "gacha_10", true, ten},
      {"an N named SR", "gacha_1", false, wrongRank},
      {"ten prizes for one", "gacha_1", false, ten},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto serverBefore = serverBalances();
    scene->gachaPrizeIds = c.prizes;
    scene->jewelDraw = {200, series.id, 0, c.juren};
    scene->gacha(c.code, series.id, c.juren, c.prizes);
    e.env.framesUntil([&] { return bool(scene->pop(MainScene::SLOT_NETWORK_ERROR)); }, 400);
    EXPECT_TRUE(scene->pop(MainScene::SLOT_NETWORK_ERROR));
    EXPECT_EQ(serverBalances(), serverBefore);
    EXPECT_EQ(owned(), before);
    EXPECT_TRUE(events.empty());
    e.frames(8);
    scene->pop(MainScene::SLOT_NETWORK_ERROR)->buttonFlg = 1;
    e.env.framesUntil([&] { return !scene->pop(MainScene::SLOT_NETWORK_ERROR); }, 100);
  }
  // The same player's honest draw still goes through.
  auto pop = openConfirm(false);
  use(pop);
  EXPECT_EQ(serverBalances().second, 3000 - 200);
}

}  // namespace

namespace {

TEST_F(JewelDrawRun, AnAnswerWithoutSeriesKeepsTheRecordAndASeriesWithoutItemsIsNotSent) {
  // A success without series records: the draw the server charged is still applied.
  srv.switches().set(kGacha, server::Fault::withoutMember("data.gacha_info"), 1);
  const auto record = e.sm().gachaList[0];
  auto pop = openConfirm(false);
  use(pop);
  EXPECT_EQ(serverBalances().second, 3000 - 200);
  EXPECT_EQ(e.sm().totalServerDia(), 2800);
  ASSERT_TRUE(scene->gachaPrizeIds[1]);
  EXPECT_TRUE(screen->gachaResult->visible());
  EXPECT_EQ(e.sm().gachaList[0].id, record.id);
  EXPECT_EQ(e.sm().gachaList[0].oneCount, record.oneCount);
  EXPECT_TRUE(e.env.traced("gachaSuccess(): the answer holds no series record."));
  screen->buttonFlg = 256;
  e.frames(2);

  // A series the data files hold no prize for is refused before any request or spend.
  e.sm().gachaList[0].id = 9999;
  const std::size_t sent = srv.requests(kGacha).size();
  auto again = openConfirm(false);
  ASSERT_TRUE(again);
  e.tapOn(again->useButton);
  e.frames(20);
  EXPECT_FALSE(scene->pop(MainScene::SLOT_JEWEL_USE_KAKUNIN));
  EXPECT_EQ(srv.requests(kGacha).size(), sent);
  EXPECT_EQ(serverBalances().second, 2800);
  EXPECT_FALSE(scene->pop(MainScene::SLOT_NETWORK_ERROR));
}

}  // namespace
