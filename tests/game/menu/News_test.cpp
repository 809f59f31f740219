// The news list and its mail view against toffil-server: rows in the server's order, a present
// received once, a failed claim that stays receivable, the list when the server answers 503 or
// garbage, and taps that end a drag or a long hold.
#include <gtest/gtest.h>

#include "game/Main.h"
#include "game/clips/menus/AnnounceSelect.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/ServerAccess/DiaMaster.h"
#include "game/manager/StatusManager.h"
#include "game/pop/ItemGetPop.h"
#include "game/pop/common/NetworkErrorPop.h"
#include "game/pop/menu/AnnouncePop.h"
#include "game/pop/menu/MailViewPop.h"
#include "game/system/Ad/AdManager.h"
#include "runtime/display/TextField.h"
#include "server/Switches.h"
#include "tests/game/menu/MenuEnv.h"

namespace {

using game::AnnouncePop;
using game::MailViewPop;
using game::MainScene;

constexpr const char* kList = "/api/v1/message/list";
constexpr const char* kDia = "/api/v1/user/dia";

// A text field keeps each line break as '\r'.
std::string shown(std::string s) {
  for (auto& c : s)
    if (c == '\n') c = '\r';
  return s;
}

class NewsTest : public menutest::MenuEnv {
 protected:
  // The list request goes out with the tap and the dialog opens when the reply is in, so settle()
  // has to come before popAs(), which throws on an empty slot.
  AnnouncePop& openNews() {
    openMenu();
    tapIn(MainScene::SLOT_MENU, "announceButton");
    settle();
    untilStill();
    return popAs<AnnouncePop>(MainScene::SLOT_ANNOUNCE);
  }
  void tapRow(int row) {
    e.tapOn(popAs<AnnouncePop>(MainScene::SLOT_ANNOUNCE).rows[row]);
    e.frames(2);
    untilStill();
  }
  // Gives null when no mail is open, since a dynamic_cast of null is null; popAs() would throw,
  // and several tests need to check that nothing opened.
  MailViewPop* view() { return dynamic_cast<MailViewPop*>(pop(MainScene::SLOT_MAIL_VIEW)); }
  // The balance as the client last got it from the server, kept apart from the local freeJewel().
  std::int32_t serverFree() { return e.env.main->serverAccess->userInfo().diaFree; }
};

TEST_F(NewsTest, RowsFollowTheServerAndAPresentIsReceivedOnce) {
  auto& list = openNews();
  const auto& items = e.env.main->serverAccess->messageInfoList();
  ASSERT_EQ(items.size(), 3u);
  // Index 0 stands for no item, so three items make four entries and row i shows items[i - 1].
  ASSERT_EQ(list.rows.size(), 4u);
  int presentRow = 0;
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list.rows[i]->newsId, items[i - 1].news_id);
    EXPECT_EQ(list.rows[i]->find<rt::TextField>("titleText")->text(), items[i - 1].news_title);
    EXPECT_EQ(list.rows[i]->find<rt::TextField>("dateText")->text(), items[i - 1].opne_at);
    EXPECT_EQ(list.rows[i]->prezent->visible(), items[i - 1].add_dia > 0);
    EXPECT_EQ(list.rows[i]->base->currentFrame(), 1);
    if (items[i - 1].add_dia > 0) presentRow = i;
  }
  // The row is still 0 if no item has a present, and items[presentRow - 1] below would then read
  // before the first element.
  ASSERT_GT(presentRow, 0);
  EXPECT_FALSE(list.find<rt::DisplayObject>("mc_dialog.listContainer.noAnnounceDisp")->visible());
  e.shot("announcePop");

  // A copy, so that the values stay as they were even if the client's list is refreshed later in
  // the test.
  const auto item = items[presentRow - 1];
  tapRow(presentRow);
  ASSERT_NE(view(), nullptr);
  // An unclaimed present shows the receive button in place of the close button; the two change
  // places once the claim has gone through.
  EXPECT_TRUE(view()->receiveButton->visible());
  EXPECT_FALSE(view()->closeButton->visible());
  EXPECT_FALSE(view()->receivedDisp->visible());
  EXPECT_EQ(view()->find<rt::TextField>("mc_dialog.presentDisp.valueText")->text(),
            std::to_string(item.add_dia));
  e.shot("mailViewPop_present");

  const std::int32_t before = serverFree();
  const std::int32_t localBefore = e.sm().freeJewel();
  tapIn(MainScene::SLOT_MAIL_VIEW, "receiveButton");
  settle();
  ASSERT_EQ(requests(kDia), 1u);
  EXPECT_EQ(serverFree(), before + item.add_dia);
  EXPECT_EQ(e.sm().freeJewel(), localBefore);  // raised at the next login
  EXPECT_TRUE(e.sm().isViewedNews(item.news_id));
  auto& notice = popAs<game::ItemGetPop>(MainScene::SLOT_ITEM_GET);
  EXPECT_EQ(notice.rewardTag(), game::ConstantTag::REWARD_JEWEL_NEWS);
  EXPECT_EQ(notice.itemTag(), game::ConstantTag::ITEM_A_LOT_JEWEL_NO);
  untilStill();
  e.shot("itemGetPop_news");
  notice.closeCommon();
  untilStill();
  EXPECT_FALSE(view()->receiveButton->visible());
  EXPECT_TRUE(view()->receivedDisp->visible());
  EXPECT_TRUE(view()->closeButton->visible());
  // The header shows the server's total straight away, although the local count checked above has
  // not moved.
  EXPECT_EQ(scene().jewelDisp->get<rt::TextField>("jewelText")->text(),
            e.sm().getTotalServerDiaDisp());
  e.shot("mailViewPop_received");

  tapIn(MainScene::SLOT_MAIL_VIEW, "closeButton");
  untilStill();
  EXPECT_EQ(view(), nullptr);
  // Frame 2 is the look of a read row; the unread rows were on frame 1 above.
  EXPECT_EQ(list.rows[presentRow]->base->currentFrame(), 2);
  EXPECT_FALSE(list.rows[presentRow]->prezent->visible());

  // Reopened, it shows the received mark and the close button at once.
  tapRow(presentRow);
  ASSERT_NE(view(), nullptr);
  EXPECT_FALSE(view()->receiveButton->visible());
  EXPECT_TRUE(view()->closeButton->visible());
  EXPECT_TRUE(view()->receivedDisp->visible());

  // A replayed claim grants nothing more: the server answers success with the balances as
  // they stand, so a client that lost the first reply is not stuck.
  std::string answered;
  // Called past the view, which no longer offers the button. No failure handler is given, so a
  // refused claim would leave the string empty and the check for "success" would catch it.
  e.env.main->serverAccess->diaApiRequest(
      game::DiaMaster::NEWS, false, [&](const std::string& r) { answered = r; }, nullptr,
      item.news_id);
  settle();
  EXPECT_EQ(answered, "success");
  EXPECT_EQ(serverFree(), before + item.add_dia);
}

TEST_F(NewsTest, AnItemWithoutPresentIsReadOnClose) {
  // The footer banner is on before the list opens, off while it is open and on again after it
  // closes.
  ASSERT_TRUE(e.ads().isShownFooter());
  auto& list = openNews();
  EXPECT_FALSE(e.ads().isShownFooter());
  const auto item = e.env.main->serverAccess->messageInfoList()[0];
  // The rest assumes that the first item has no present, so the test stops here if the server's
  // list starts with one.
  ASSERT_LE(item.add_dia, 0);
  tapRow(1);
  ASSERT_NE(view(), nullptr);
  EXPECT_TRUE(view()->closeButton->visible());
  EXPECT_FALSE(view()->receiveButton->visible());
  EXPECT_FALSE(view()->presentDisp->visible());
  // The server's text is plain: its line breaks are breaks, nothing is markup.
  EXPECT_NE(item.news_message.find('\n'), std::string::npos);
  EXPECT_EQ(view()->text.messageText->text(), shown(item.news_message));
  e.shot("mailViewPop_plain");
  tapIn(MainScene::SLOT_MAIL_VIEW, "closeButton");
  untilStill();
  EXPECT_TRUE(e.sm().isViewedNews(item.news_id));
  EXPECT_EQ(list.rows[1]->base->currentFrame(), 2);
  // An item without a present is marked as read locally; no claim goes to the server.
  EXPECT_EQ(requests(kDia), 0u);
  // The banner returns with the list's close.
  tapIn(MainScene::SLOT_ANNOUNCE, "closeButton");
  untilStill();
  EXPECT_EQ(pop(MainScene::SLOT_ANNOUNCE), nullptr);
  EXPECT_TRUE(e.ads().isShownFooter());
}

TEST_F(NewsTest, AFailedClaimClosesTheViewAndKeepsThePresent) {
  struct Case {
    server::Fault fault;
    MainScene::Slot dialog;
  };
  auto& list = openNews();
  int presentRow = 0;
  for (int i = 1; i <= 3; ++i)
    if (list.rows[i]->prezent->visible()) presentRow = i;
  ASSERT_GT(presentRow, 0);
  const std::int32_t before = serverFree();
  for (const Case& c : {Case{server::Fault::maintenance(), MainScene::SLOT_MAINTENANCE_ERROR},
                        Case{server::Fault::httpStatus(500), MainScene::SLOT_NETWORK_ERROR}}) {
    SCOPED_TRACE(c.dialog);
    // The last argument limits the fault to one request, so the claim after the loop meets a
    // working server without a reset.
    srv->switches().set(kDia, c.fault, 1);
    tapRow(presentRow);
    tapIn(MainScene::SLOT_MAIL_VIEW, "receiveButton");
    settle();
    e.frames(2);
    EXPECT_EQ(view(), nullptr);
    ASSERT_NE(pop(c.dialog), nullptr);
    // The read mark comes with a successful claim, not with opening the view. Marked here, the row
    // would lose its present although the balance never rose.
    EXPECT_FALSE(e.sm().isViewedNews(list.rows[presentRow]->newsId));
    EXPECT_TRUE(list.rows[presentRow]->prezent->visible());
    untilStill();
    pop(c.dialog)->closeCommon();
    untilStill();
  }
  EXPECT_EQ(serverFree(), before);
  // Receivable again once the server answers.
  tapRow(presentRow);
  tapIn(MainScene::SLOT_MAIL_VIEW, "receiveButton");
  settle();
  EXPECT_GT(serverFree(), before);
  EXPECT_TRUE(view()->closeButton->visible());
}

TEST_F(NewsTest, TheListDoesNotOpenWhenTheServerFails) {
  struct Case {
    server::Fault fault;
    MainScene::Slot dialog;
    // Compared for the network dialog alone, so the maintenance case leaves it empty.
    const char* code;
  };
  // The second case answers with status 200 and a body that is not JSON: a reply that cannot be
  // read counts as a network error, and the dialog shows the 200.
  for (const Case& c :
       {Case{server::Fault::maintenance(), MainScene::SLOT_MAINTENANCE_ERROR, ""},
        Case{server::Fault::replaceBody("<html>busy</html>"), MainScene::SLOT_NETWORK_ERROR, "200"},
        Case{server::Fault::httpStatus(502), MainScene::SLOT_NETWORK_ERROR, "502"}}) {
    SCOPED_TRACE(c.code);
    srv->switches().set(kList, c.fault, 1);
    openMenu();
    tapIn(MainScene::SLOT_MENU, "announceButton");
    settle();
    EXPECT_EQ(pop(MainScene::SLOT_ANNOUNCE), nullptr);
    ASSERT_NE(pop(c.dialog), nullptr);
    // Both sides are bools, so this demands the maintenance dialog in its own case and its absence
    // in the others.
    EXPECT_EQ(pop(MainScene::SLOT_MAINTENANCE_ERROR) != nullptr,
              c.dialog == MainScene::SLOT_MAINTENANCE_ERROR);
    if (c.dialog == MainScene::SLOT_NETWORK_ERROR) {
      auto& dialog = popAs<game::NetworkErrorPop>(MainScene::SLOT_NETWORK_ERROR);
      EXPECT_NE(dialog.erroeCodeText->text().find(c.code), std::string::npos)
          << dialog.erroeCodeText->text();
    }
    untilStill();
    pop(c.dialog)->closeCommon();
    untilStill();
  }
  // An empty list still opens, with its mark.
  srv->switches().set(kList,
                      server::Fault::replaceBody(R"({"code":200,"data":{"message_info":[]}})"), 1);
  // The menu is still open from the loop, so its button can be tapped without openMenu().
  tapIn(MainScene::SLOT_MENU, "announceButton");
  settle();
  untilStill();
  auto& list = popAs<AnnouncePop>(MainScene::SLOT_ANNOUNCE);
  EXPECT_EQ(list.rows.size(), 1u);
  EXPECT_TRUE(list.find<rt::DisplayObject>("mc_dialog.listContainer.noAnnounceDisp")->visible());
  e.shot("announcePop_empty");
}

TEST_F(NewsTest, ADragOrALongHoldOnARowOpensNothing) {
  auto& list = openNews();
  auto centre = [&](int row) {
    // Bounds are taken in stage coordinates, the space in which the pointer calls below are given.
    auto b = list.rows[row]->getBounds(e.env.main->stage());
    return std::pair{b.x + b.width / 2, b.y + b.height / 2};
  };
  auto& d = e.env.driver;
  // Moved 40 px and released on the row.
  auto [x, y] = centre(1);
  d.pointerDown(x, y);
  // 30 ms is far below the 600 ms hold of the second case, so here it is the distance that turns
  // the tap away.
  d.advanceMs(30);
  d.pointerMove(x, y + 20);
  d.pointerMove(x, y + 40);
  d.pointerUp(x, y + 40);
  e.frames(20);
  EXPECT_EQ(view(), nullptr);
  // Held 600 ms without moving.
  auto [x2, y2] = centre(2);
  d.pointerDown(x2, y2);
  d.advanceMs(600);
  d.pointerUp(x2, y2);
  e.frames(3);
  EXPECT_EQ(view(), nullptr);
  // A short tap on another row opens that row.
  tapRow(3);
  ASSERT_NE(view(), nullptr);
  EXPECT_EQ(view()->newsId, list.rows[3]->newsId);
}

TEST_F(NewsTest, ARowNumberOutsideTheServersListIsIgnored) {
  auto& list = openNews();
  // Three items make rows 1 to 3 valid; 4 is one past the end, and 0 is an index that exists in
  // rows but has no item. The numbers are written in directly, as no tap on a shown row yields
  // them.
  for (int bad : {0, 4, 99, -1}) {
    SCOPED_TRACE(bad);
    list.buttonFlg = 2;
    list.buttonNo = bad;
    e.frames(1);
    EXPECT_EQ(view(), nullptr);
    // The refused choice is cleared as well, so it does not come back on the next frame.
    EXPECT_EQ(list.buttonFlg, 0);
  }
  list.closeMail(99);  // ignored, no row
}

}  // namespace
