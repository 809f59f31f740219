// The menu's dialogs in filled states.
#include "tools/gallery/Gallery.h"

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "game/Main.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/ServerAccess/MessageInfo.h"
#include "game/lib/ServerAccess/MyServerAccessManager.h"
#include "game/manager/StatusManager.h"
#include "game/pop/HowToPlayPop.h"
#include "game/pop/JewelAmountPop.h"
#include "game/pop/SettingPop.h"
#include "game/pop/menu/AnnouncePop.h"
#include "game/pop/menu/EpisodePop.h"
#include "game/pop/menu/InquiryReferencePop.h"
#include "game/pop/menu/InquiryReferenceViewPop.h"
#include "game/pop/menu/MailSendPop.h"
#include "game/pop/menu/MailViewPop.h"
#include "runtime/display/TextField.h"

namespace gallery {
namespace {

// The server's balances as a login would have left them.
class AnsweredServer : public game::MyServerAccessManager {
 public:
  AnsweredServer(std::int32_t paid, std::int32_t free) : MyServerAccessManager(false) {
    _userInfo.dia = paid;
    _userInfo.diaFree = free;
  }
};

std::vector<game::MessageInfo> sampleNews() {
  std::vector<game::MessageInfo> list;
  const struct {
    int id;
    const char* title;
    const char* date;
    int dia;
  } items[] = {{4, "年末年始キャンペーンのお知らせ", "2026/12/26", 300},
               {3, "新しい家具シリーズが登場しました", "2026/12/20", 0},
               {2, "メンテナンス終了のお知らせ", "2026/12/15", 0},
               {1, "トフィルーへようこそ！", "2026/12/01", 0}};
  for (const auto& item : items) {
    game::MessageInfo m;
    m.news_id = item.id;
    m.news_type = "info";
    m.news_title = item.title;
    m.news_message = "本文";
    m.add_dia = item.dia;
    m.opne_at = item.date;
    list.push_back(m);
  }
  return list;
}

}  // namespace

// The balance sheet with amounts, the episode list with stories reached and not, the news list
// with a present and a read row, one item with its present before and after receiving and one
// without, the FAQ and an answer, the support mail typed and over its limit, and the sound
// settings on and off.
void renderMenuStates(Gallery& g) {
  // The stage's window only: a masked list's hidden rows would make the picture tall.
  auto show = [&](rt::DisplayObject& o, const std::string& name, const std::string& what) {
    g.shoot(o, {"menu", "menu.json", "menu dialog states", name, what}, Window{});
  };
  // A dialog put on the stage, started, and stepped as its owner steps it to the end of its
  // opening; `done` takes it away again.
  auto opened = [&](auto pop, auto&& start) {
    g.driver.stage().addChild(pop);
    start(*pop);
    for (int i = 0; i < 12; ++i) {
      g.driver.advanceFrames(1);
      pop->play_loop();
    }
    return pop;
  };
  auto done = [&](auto& pop) {
    g.driver.stage().removeChild(pop.get());
    pop->_delete();
  };
  // One state of a dialog that needs nothing after its start.
  auto shot = [&](auto pop, auto&& start, const std::string& name, const std::string& what) {
    auto shown = opened(pop, start);
    show(*shown, name, what);
    done(shown);
  };
  try {
    auto main = gameMain();
    auto& sm = *main->pro->statusManager;
    sm.isFinishedOpTutorial = sm.isFinishedCookingTutorial = true;
    main->serverAccess = std::make_shared<AnsweredServer>(1280, 23450);
    sm.addCapsuleTicket(12);
    sm.addDuplicateTicket(345);
    sm.addPaidAdSkipTicketMax(5);
    sm.addPaidAdSkipTicketStock(3);
    shot(
        game::JewelAmountPop::create(), [](auto& p) { p._start(); }, "JewelAmountPop@filled",
        "1,280 paid and 23,450 free jewels, 12 capsule and 345 duplicate tickets, 3 / 5 skips");

    for (int n = 1; n <= 4; ++n) {
      sm.changeStageStat(n, game::ConstantTag::STEP_STAGE_BUYABLE);
      sm.changeStageStat(n, game::ConstantTag::STEP_STAGE_KAIHO);
    }
    sm.updateStageSearchMaxId();
    shot(
        game::EpisodePop::create(), [](auto& p) { p._start(); }, "EpisodePop@stage4",
        "stories 1 to 4 reached, the rest not yet");

    const auto news = sampleNews();
    shot(
        game::AnnouncePop::create(static_cast<std::int32_t>(news.size())),
        [&](auto& p) {
          p._start(news);
          p.closeMail(4);
        },
        "AnnouncePop@list", "four items, the first with a present, the last read");
    shot(
        game::AnnouncePop::create(0), [](auto& p) { p._start({}); }, "AnnouncePop@empty",
        "no news");

    const std::string longText =
        "いつもトフィルーをお楽しみいただきありがとうございます。\n"
        "年末年始のキャンペーンとして、ダイヤ300個をプレゼントいたします。\n"
        "下の「受け取る」ボタンからお受け取りください。\n\n"
        "期間：12月26日〜1月5日\n"
        "期間中はクッキングで手に入るコインも増えています。\n"
        "新しい年もカフェをよろしくお願いいたします。";
    {
      auto pop = opened(game::MailViewPop::create(), [&](auto& p) {
        p._start(4, "2026/12/26", "年末年始キャンペーンのお知らせ", longText, 300);
      });
      show(*pop, "MailViewPop@present", "an item with 300 jewels, not yet received");
      pop->receivedDia();
      g.driver.advanceFrames(2);
      show(*pop, "MailViewPop@received", "the same item after its present was received");
      done(pop);
    }
    shot(
        game::MailViewPop::create(),
        [](auto& p) {
          p._start(3, "2026/12/20", "新しい家具シリーズが登場しました",
                   "ガチャに新しい家具シリーズ「ロイヤル」が登場しました。\n"
                   "お店をすてきに飾りましょう。",
                   0);
        },
        "MailViewPop@plain", "an item without a present");

    shot(
        game::InquiryReferencePop::create(), [](auto& p) { p._start(); },
        "InquiryReferencePop@list", "the questions of the FAQ file");
    for (int n : {1, game::ConstantTag::INQUIRY_REFERECE_MAX})
      shot(
          game::InquiryReferenceViewPop::create(), [n](auto& p) { p._start(n); },
          "InquiryReferenceViewPop@q" + std::to_string(n),
          "the answer to question " + std::to_string(n));

    {
      auto pop = opened(game::MailSendPop::create(), [](auto& p) { p._start(1); });
      if (pop->messageText) {
        pop->messageText->setText(pop->message() +
                                  "クッキングのあとにアプリが止まってしまいます。");
        pop->updateCounter();
      }
      show(*pop, "MailSendPop@typed", "category 1's start text with a line typed, the counter");
      if (pop->messageText) {
        std::string more = pop->message();
        while (pop->messageText->length() <= game::MailSendPop::TEXT_LIMIT + 20) {
          more += "とても長い文章です。";
          pop->messageText->setText(more);
        }
        pop->updateCounter();
        pop->refuseOverLimit();
      }
      show(*pop, "MailSendPop@over",
           "a text past 400 characters sent on: refused, the counter below 0");
      done(pop);
    }

    // Each set's first page, and a later one of the cooking set: what the pages teach.
    for (const auto& [tag, page] :
         std::vector<std::pair<std::string, int>>{{"how_to_play_cooking", 1},
                                                  {"how_to_play_cooking", 3},
                                                  {"how_to_play_miniGame", 1},
                                                  {"how_to_play_main", 1}}) {
      shot(
          game::HowToPlayPop::create(),
          [&](auto& p) {
            p._start(tag);
            while (p.page < page) p.nextPage();
          },
          "HowToPlayPop@" + tag.substr(std::string("how_to_play_").size()) + std::to_string(page),
          "page " + std::to_string(page) + " of the set " + tag);
    }

    for (bool on : {true, false}) {
      sm.soundNgBGM = sm.soundNgSE = on ? 0 : 1;
      sm.bgmNo = on ? 1 : 2;
      shot(
          game::SettingPop::create(), [](auto& p) { p._start(); },
          on ? "SettingPop@on" : "SettingPop@off",
          on ? "music and effects on, track 1" : "music and effects off, track 2");
    }
  } catch (const std::exception& e) {
    std::cerr << "toffil-gallery: menu states: " << e.what() << "\n";
    ++g.failed;
  }
}

}  // namespace gallery
