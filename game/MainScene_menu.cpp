// The menu's side of the main screen: the menu and every dialog reached from it (settings,
// episodes, balances, how-to-play topics and pages, the support menu with its questions and
// mail chain, the news list with its mail view), their openers and the three server calls
// (news list, news present, support mail).
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/ServerAccess/DiaMaster.h"
#include "game/lib/ServerAccess/MyServerAccessManager.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/pop/HowToPlayPop.h"
#include "game/pop/JewelAmountPop.h"
#include "game/pop/MenuPop.h"
#include "game/pop/SettingPop.h"
#include "game/pop/StoryPop.h"
#include "game/pop/menu/AnnouncePop.h"
#include "game/pop/menu/EpisodePop.h"
#include "game/pop/menu/HowToPlayListPop.h"
#include "game/pop/menu/InquiryPop.h"
#include "game/pop/menu/InquiryReferencePop.h"
#include "game/pop/menu/InquiryReferenceViewPop.h"
#include "game/pop/menu/MailSendAlertPop.h"
#include "game/pop/menu/MailSendCompletePop.h"
#include "game/pop/menu/MailSendConfirmPop.h"
#include "game/pop/menu/MailSendPop.h"
#include "game/pop/menu/MailViewPop.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/ServerAccess/ApiResult.h"
#include "game/system/SysUtil.h"

namespace game {

namespace {

// The cast is unchecked, so the pop handed in has to be a P. It holds here because the openers of
// this file create exactly the class that the step, the clearing and the answer of the same slot
// cast to. A slot given another class needs all of them changed together.
template <class P>
P& as(BasePop& pop) {
  return static_cast<P&>(pop);
}

// The lowest raised bit of a dialog's own order; 0 when none of them is raised.
std::int32_t firstBit(std::int32_t bits, std::initializer_list<std::int32_t> order) {
  // The place in the order list decides, so one call answers one button. With bits 6 and the order
  // 1, 2, 4 the loop passes over 1 and returns 2; bit 4 is then lost, because popLoop zeroes
  // buttonFlg after the action.
  for (std::int32_t b : order)
    if (bits & b) return b;
  // Bits outside the order end here too: bits 8 with the order 1, 2, 4 gives 0, and the callers
  // then do nothing.
  return 0;
}

}  // namespace

// --- steps and buttonNo clearing of the slots ----------------------------------------------

void MainScene::stepEpisodePop(BasePop& pop) { as<EpisodePop>(pop).play_loop(); }
// Called by popLoop after the slot's action, through the rows marked B, so that a row number
// tapped in one frame is not read again in the next.
void MainScene::clearEpisodePopNo(BasePop& pop) { as<EpisodePop>(pop).buttonNo = 0; }
void MainScene::stepInquiryPop(BasePop& pop) { as<InquiryPop>(pop).play_loop(); }
void MainScene::stepInquiryReferencePop(BasePop& pop) { as<InquiryReferencePop>(pop).play_loop(); }
void MainScene::clearInquiryReferencePopNo(BasePop& pop) {
  as<InquiryReferencePop>(pop).buttonNo = 0;
}
void MainScene::stepInquiryReferenceViewPop(BasePop& pop) {
  as<InquiryReferenceViewPop>(pop).play_loop();
}
void MainScene::stepMailSendConfirmPop(BasePop& pop) { as<MailSendConfirmPop>(pop).play_loop(); }
void MainScene::stepAnnouncePop(BasePop& pop) { as<AnnouncePop>(pop).play_loop(); }
void MainScene::clearAnnouncePopNo(BasePop& pop) { as<AnnouncePop>(pop).buttonNo = 0; }
void MainScene::stepMailViewPop(BasePop& pop) { as<MailViewPop>(pop).play_loop(); }
void MainScene::clearMailViewPopNo(BasePop& pop) { as<MailViewPop>(pop).buttonNo = 0; }

// --- openers --------------------------------------------------------------------------------

void MainScene::showMenuPop() {
  // openPop refuses while the slot is held, so a second tap does not restart a menu that is
  // already up.
  openPop(
      SLOT_MENU, [] { return MenuPop::create(); }, [](BasePop& pop) { as<MenuPop>(pop)._start(); });
}

void MainScene::showInquiryPop() {
  // While one is held (closing too) a second tap neither opens another nor closes the banner
  // twice.
  if (pops[SLOT_INQUIRY]) return;
  // The banner closed here comes back through the callback set below. The test above keeps the two
  // paired: one close for one dialog.
  if (main && main->adManager) main->adManager->closeFooter();
  openPop(
      SLOT_INQUIRY, [] { return InquiryPop::create(); },
      [this](BasePop& pop) {
        as<InquiryPop>(pop)._start();
        // The callback carries its own copy of main and does not capture the scene, so it needs no
        // test that the scene still exists.
        pop.setCallBackFunction([m = main] {
          if (m && m->adManager) m->adManager->showFooter();
        });
      });
}

// Opens the pages for one topic. If the pages are already up, openPop refuses and _start is not
// called, so the topic on show stays; the tutorial callback below is attached all the same.
void MainScene::showHowToPlayPop(const std::string& tag, bool isTutorial) {
  openPop(
      SLOT_HOW_TO_PLAY, [] { return HowToPlayPop::create(); },
      [&](BasePop& pop) { as<HowToPlayPop>(pop)._start(tag, isTutorial); });
  // A story waits for the pages it asked for, also when they were already open.
  if (!isTutorial || !pops[SLOT_HOW_TO_PLAY]) return;
  // The scene holds the dialog and the dialog holds the callback, so a shared pointer to the scene
  // in it would close a ring and keep all of them alive. The weak pointer avoids that.
  std::weak_ptr<MainScene> weak = std::static_pointer_cast<MainScene>(self());
  pops[SLOT_HOW_TO_PLAY]->setCallBackFunction([weak] {
    auto s = weak.lock();
    if (!s) return;
    // The cast gives null when the story slot is empty, and then there is no conversation to
    // continue.
    if (auto* story = dynamic_cast<StoryPop*>(s->pops[SLOT_STORY].get()))
      story->continueConversation();
  });
}

// First step of the mail chain: alert, form, confirmation, completion. The category travels along
// as the argument of each opener up to the confirmation, whose answer passes it to inquiry.
void MainScene::showMailSendAlertPop(std::int32_t category) {
  openPop(
      SLOT_MAIL_SEND_ALERT, [] { return MailSendAlertPop::create(); },
      [=](BasePop& pop) { as<MailSendAlertPop>(pop)._start(category); });
}

void MainScene::showMailSendPop(std::int32_t category) {
  openPop(
      SLOT_MAIL_SEND, [] { return MailSendPop::create(); },
      [=](BasePop& pop) { as<MailSendPop>(pop)._start(category); });
}

// text is read inside openPop, before this method returns, so the caller may close the form it
// came from straight afterwards.
void MainScene::showMailSendConfirmPop(std::int32_t category, const std::string& text) {
  openPop(
      SLOT_MAIL_SEND_CONFIRM, [] { return MailSendConfirmPop::create(); },
      [&](BasePop& pop) { as<MailSendConfirmPop>(pop)._start(category, text); });
}

// --- server calls ---------------------------------------------------------------------------

void MainScene::news() {
  if (!main || !main->serverAccess) return;
  // The answer arrives later, perhaps after the scene has gone. Both callbacks lock this pointer
  // first and drop the answer if the scene or its main is no longer there.
  std::weak_ptr<MainScene> weak = std::static_pointer_cast<MainScene>(self());
  main->serverAccess->newsApiRequest(
      true,
      [weak](const std::string&) {
        if (auto s = weak.lock(); s && s->main) s->newsSuccess();
      },
      [weak](const std::string& result, const ApiRequestInfo& info) {
        if (auto s = weak.lock(); s && s->main) s->diaFailed(result, info);
      });
}

void MainScene::newsSuccess() {
  // A list still held, even one that is closing, makes a second answer end here, before the banner
  // would be closed again for a dialog that openPop refuses.
  if (pops[SLOT_ANNOUNCE] || !main || !main->serverAccess) return;
  // Taken as a copy, so the row count given to create and the rows given to _start come from the
  // same state of the list.
  const auto list = main->serverAccess->messageInfoList();
  if (main->adManager) main->adManager->closeFooter();
  openPop(
      SLOT_ANNOUNCE, [&] { return AnnouncePop::create(static_cast<std::int32_t>(list.size())); },
      [&](BasePop& pop) {
        as<AnnouncePop>(pop)._start(list);
        pop.setCallBackFunction([m = main] {
          if (m && m->adManager) m->adManager->showFooter();
        });
      });
}

// The index counts from 0, while the rows of the news dialog count from 1; its answer subtracts 1
// before asking. A null result means that no such item exists or that there is no server access.
const MessageInfo* MainScene::newsItem(std::int32_t index) const {
  if (!main || !main->serverAccess) return nullptr;
  const auto& list = main->serverAccess->messageInfoList();
  // With three items the indexes 0 to 2 pass. A buttonNo of 0 arrives as -1 and stops at the first
  // test, before the cast to an unsigned type.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

// Asks the server for the present of one news item. The amount is not part of the request: it
// waits in the success callback and is used for the dialog that shows what was received.
void MainScene::diaNews(const std::string& code, std::int32_t newsId, std::int32_t amount) {
  if (!main || !main->serverAccess) return;
  std::weak_ptr<MainScene> weak = std::static_pointer_cast<MainScene>(self());
  main->serverAccess->diaApiRequest(
      code, true,
      [weak, newsId, amount](const std::string&) {
        if (auto s = weak.lock(); s && s->main) s->diaNewsSuccess(newsId, amount);
      },
      [weak](const std::string& result, const ApiRequestInfo& info) {
        // Locked once for the whole callback, so the scene stays alive through both the closing of
        // the mail view and the failure handling.
        auto s = weak.lock();
        if (!s || !s->main) return;
        // The present stays receivable: nothing is recorded.
        if (auto& view = s->pops[SLOT_MAIL_VIEW]; view && view->isOpen()) view->quickClose();
        s->diaFailed(result, info);
      },
      newsId);
}

// Reached only after the server has granted the present, which is why the item is recorded here
// and not when the button is pressed.
void MainScene::diaNewsSuccess(std::int32_t newsId, std::int32_t amount) {
  diaUpdate();
  showItemGetPop(ConstantTag::REWARD_JEWEL_NEWS, ConstantTag::ITEM_A_LOT_JEWEL_NO, amount);
  if (main && main->pro && main->pro->statusManager)
    main->pro->statusManager->recordViewdNews(newsId);
  // The player may have closed the mail view while the request was under way. The slot can then be
  // empty, and the present is still shown and recorded without it.
  if (auto& view = pops[SLOT_MAIL_VIEW]) as<MailViewPop>(*view).receivedDia();
}

// Sends the confirmed mail. The confirmation is not closed by the press that leads here:
// inquirySuccess closes it, and the failure callback leaves that dialog to diaFailed.
void MainScene::inquiry(std::int32_t category, const std::string& text) {
  if (!main || !main->serverAccess) return;
  std::weak_ptr<MainScene> weak = std::static_pointer_cast<MainScene>(self());
  main->serverAccess->inquiryApiRequest(
      category, text, true,
      [weak](const std::string&) {
        if (auto s = weak.lock(); s && s->main) s->inquirySuccess();
      },
      [weak](const std::string& result, const ApiRequestInfo& info) {
        if (auto s = weak.lock(); s && s->main) s->diaFailed(result, info);
      });
}

void MainScene::inquirySuccess() {
  openPop(
      SLOT_MAIL_SEND_COMPLETE, [] { return MailSendCompletePop::create(); },
      [](BasePop& pop) { as<MailSendCompletePop>(pop)._start(); });
  // The slot may be empty by now, since the confirmation can be closed with its own bit 1 before
  // the answer comes.
  if (auto& confirm = pops[SLOT_MAIL_SEND_CONFIRM]) confirm->quickClose();
}

// --- the slots' answers ---------------------------------------------------------------------

bool MainScene::onMenuPop(BasePop& pop, std::int32_t bits) {
  // Of the branches below only 128 plays this sound from here.
  auto se = [this] {
    if (main && main->soundMaster) main->soundMaster->playSE("se_button");
  };
  // Only bit 1 closes the menu; the other branches leave it open beneath whatever they open. Bits
  // 6, for instance, open the settings and drop the episodes.
  switch (firstBit(bits, {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024})) {
    case 1:
      pop.closeCommon();
      break;
    case 2:
      openPop(
          SLOT_SETTING, [] { return SettingPop::create(); },
          [](BasePop& p) { as<SettingPop>(p)._start(); });
      break;
    case 4:
      openPop(
          SLOT_EPISODE, [] { return EpisodePop::create(); },
          [](BasePop& p) { as<EpisodePop>(p)._start(); });
      break;
    case 8:
      openPop(
          SLOT_JEWEL_AMOUNT, [] { return JewelAmountPop::create(); },
          [](BasePop& p) { as<JewelAmountPop>(p)._start(); });
      break;
    case 16:
      showHikitugiGotoTitleConfirmPop();
      break;
    case 32:
      showInquiryPop();
      break;
    case 64:
      // Nothing opens at this point. The list appears from newsSuccess once the server has
      // answered.
      news();
      break;
    case 128:
      se();
      showRegalPop(1);
      break;
    case 256:
      if (main) SysUtil::openUrl(main->officialPageUrl);
      break;
    case 512:
      openPop(
          SLOT_HOW_TO_PLAY_LIST, [] { return HowToPlayListPop::create(); },
          [](BasePop& p) { as<HowToPlayListPop>(p)._start(); });
      break;
    case 1024:
      SysUtil::openReview();
      break;
    default:
      break;
  }
  // False lets popLoop clear the buttons and go on to the next rows. True is for answers that
  // leave the scene, and no branch here does so itself.
  return false;
}

bool MainScene::onSettingPop(BasePop& pop, std::int32_t bits) {
  auto& setting = as<SettingPop>(pop);
  // Null when main or its pro is missing; the branches below then skip the state and still refresh
  // the dialog.
  StatusManager* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  const std::int32_t bit = firstBit(bits, {1, 2, 4, 8, 16, 32, 64});
  if (bit == 1) {
    pop.closeCommon();
    // The switched sound flags are handed over for saving once, when the dialog closes, and not at
    // each toggle.
    if (sm) sm->readyDataSave();
    return false;
  }
  // Leaves before the sound, so a bit outside the list does not click.
  if (bit == 0) return false;
  if (main && main->soundMaster) main->soundMaster->playSE("se_button");
  switch (bit) {
    case 2:
      setting.nextBGM();
      break;
    case 4:
      setting.prevBGM();
      break;
    case 8:
      // Toggles between two values: 0 or less becomes 1, anything above becomes 0. soundUpdate has
      // to follow the write, as it is what brings the change to the dialog.
      if (sm) sm->soundNgBGM = sm->soundNgBGM <= 0 ? 1 : 0;
      setting.soundUpdate();
      break;
    case 16:
      if (sm) sm->soundNgSE = sm->soundNgSE <= 0 ? 1 : 0;
      setting.soundUpdate();
      break;
    case 32:
      if (main && main->adManager) main->adManager->showJishaWall();
      break;
    case 64:
      SysUtil::openLineFriend();
      break;
    default:
      break;
  }
  return false;
}

bool MainScene::onEpisodePop(BasePop& pop, std::int32_t bits) {
  const std::int32_t bit = firstBit(bits, {1, 2});
  if (bit == 1) {
    pop.closeCommon();
  } else if (bit == 2) {
    // Replays; the list stays open under the player, which opens only when none is.
    const std::int32_t n = as<EpisodePop>(pop).buttonNo;
    // Rows 1 up to and including FACILITY_MAX replay a facility's story, and the first row above
    // it replays the ending. 0 or less means that no row was picked, and nothing opens.
    if (n > ConstantTag::FACILITY_MAX)
      showStory(ConstantTag::SCENARIO_ENDING, true);
    else if (n > 0)
      showFacilityStoryPop(n, true);
  }
  return false;
}

// Shared by the rows of the balance, the mail-chain completion and the support answer view, whose
// only button to answer is the closing one.
bool MainScene::onCloseOnly(BasePop& pop, std::int32_t bits) {
  if (bits & 1) pop.closeCommon();
  return false;
}

bool MainScene::onHowToPlayListPop(BasePop& pop, std::int32_t bits) {
  // The topic list stays open under the pages, so closing them leads back to it.
  switch (firstBit(bits, {1, 2, 4, 8, 16})) {
    case 1:
      pop.closeCommon();
      break;
    case 2:
      showHowToPlayPop(ConstantTag::BMP_HOW_TO_PLAY_MAIN);
      break;
    case 4:
      showHowToPlayPop(ConstantTag::BMP_HOW_TO_PLAY_COOKING);
      break;
    case 8:
      showHowToPlayPop(ConstantTag::BMP_HOW_TO_PLAY_MINIGAME);
      break;
    case 16:
      showHowToPlayPop(ConstantTag::BMP_HOW_TO_PLAY_UNIT);
      break;
    default:
      break;
  }
  return false;
}

bool MainScene::onHowToPlayPop(BasePop& pop, std::int32_t bits) {
  auto& view = as<HowToPlayPop>(pop);
  const std::int32_t bit = firstBit(bits, {1, 2, 4});
  if (bit == 1) {
    view.closeCommon();
  } else if (bit != 0) {
    if (main && main->soundMaster) main->soundMaster->playSE("se_button");
    // Only 2 or 4 can reach this point, so the else branch stands for bit 4.
    if (bit == 2)
      view.nextPage();
    else
      view.prevPage();
  }
  return false;
}

bool MainScene::onInquiryPop(BasePop& pop, std::int32_t bits) {
  const std::int32_t bit = firstBit(bits, {1, 2, 4, 8, 16, 32, 64});
  if (bit == 1) {
    pop.closeCommon();
  } else if (bit == 2) {
    openPop(
        SLOT_INQUIRY_REFERENCE, [] { return InquiryReferencePop::create(); },
        [](BasePop& p) { as<InquiryReferencePop>(p)._start(); });
  } else if (bit != 0) {
    // Bits 4 to 64 are the categories 1 to 5.
    std::int32_t category = 1;
    // Counts the doublings from 4 up to the bit. Bit 4 skips the loop and gives 1; bit 16 passes 4
    // and 8 and gives 3; bit 64 passes 4, 8, 16 and 32 and gives 5.
    for (std::int32_t b = 4; b < bit; b <<= 1) ++category;
    showMailSendAlertPop(category);
  }
  return false;
}

bool MainScene::onInquiryReferencePop(BasePop& pop, std::int32_t bits) {
  auto& list = as<InquiryReferencePop>(pop);
  switch (firstBit(bits, {1, 2, 4})) {
    case 1:
      pop.closeCommon();
      break;
    case 2:
      // The support menu lies beneath this list and is used again once the list is gone. One that
      // is itself closing is left alone.
      if (auto& menu = pops[SLOT_INQUIRY]; menu && menu->isOpen())
        as<InquiryPop>(*menu).resetMove();
      pop.closeCommon();
      break;
    case 4:
      // A tap at the end of a drag, after a long hold or while the list coasts is dropped.
      if (list.buttonNo > 0 && !list.isMoving()) {
        list.resetMove();
        // Copied, so that the start function carries the number itself and does not depend on the
        // list, whose buttonNo popLoop clears after this action.
        const std::int32_t n = list.buttonNo;
        openPop(
            SLOT_INQUIRY_REFERENCE_VIEW, [] { return InquiryReferenceViewPop::create(); },
            [n](BasePop& p) { as<InquiryReferenceViewPop>(p)._start(n); });
      }
      break;
    default:
      break;
  }
  return false;
}

bool MainScene::onMailSendAlertPop(BasePop& pop, std::int32_t bits) {
  const std::int32_t bit = firstBit(bits, {1, 2});
  if (bit == 1) {
    pop.closeCommon();
  } else if (bit == 2) {
    // The category is read from the alert before it closes. popLoop takes the closed alert out of
    // its slot later.
    showMailSendPop(as<MailSendAlertPop>(pop).mailType);
    pop.quickClose();
  }
  return false;
}

bool MainScene::onMailSendPop(BasePop& pop, std::int32_t bits) {
  auto& form = as<MailSendPop>(pop);
  // Bit 4 (the input area) needs no answer.
  const std::int32_t bit = firstBit(bits, {1, 2, 4});
  if (bit == 1) {
    pop.closeCommon();
  } else if (bit == 2 && form.overLimit()) {
    // The form's limit holds: a longer mail goes nowhere, and the form says why.
    form.refuseOverLimit();
    if (main && main->soundMaster) main->soundMaster->playSE("se_cancel");
  } else if (bit == 2) {
    // The text is taken from the form before the form closes; from here on the confirmation
    // carries category and text.
    showMailSendConfirmPop(form.mailType, form.message());
    pop.quickClose();
  }
  return false;
}

bool MainScene::onMailSendConfirmPop(BasePop& pop, std::int32_t bits) {
  auto& confirm = as<MailSendConfirmPop>(pop);
  const std::int32_t bit = firstBit(bits, {1, 2});
  if (bit == 1)
    pop.closeCommon();
  else if (bit == 2)
    inquiry(confirm.mailType, confirm.message);
  return false;
}

bool MainScene::onAnnouncePop(BasePop& pop, std::int32_t bits) {
  auto& list = as<AnnouncePop>(pop);
  const std::int32_t bit = firstBit(bits, {1, 2});
  if (bit == 1) {
    pop.closeCommon();
  } else if (bit == 2 && !pops[SLOT_MAIL_VIEW]) {
    // A row number that names no item of the server's list is ignored.
    const MessageInfo* item = newsItem(list.buttonNo - 1);
    if (!item) return false;
    // Remembered until the mail view closes, when onMailViewPop tells the list which row it was.
    // The test for an empty mail slot above keeps it from being overwritten while a mail is open.
    _buttonNo = list.buttonNo - 1;
    const MessageInfo m = *item;
    openPop(
        SLOT_MAIL_VIEW, [] { return MailViewPop::create(); },
        [&m](BasePop& p) {
          as<MailViewPop>(p)._start(m.news_id, m.opne_at, m.news_title, m.news_message, m.add_dia);
        });
  }
  return false;
}

bool MainScene::onMailViewPop(BasePop& pop, std::int32_t bits) {
  auto& view = as<MailViewPop>(pop);
  const std::int32_t bit = firstBit(bits, {1, 2});
  if (bit == 1) {
    // Turns the stored index back into a row number: row 3 was kept as 2 and is given back as 3.
    // The list may be gone already, so its slot is tested.
    if (auto& list = pops[SLOT_ANNOUNCE]) as<AnnouncePop>(*list).closeMail(_buttonNo + 1);
    pop.closeCommon();
    if (main && main->pro && main->pro->statusManager)
      main->pro->statusManager->recordViewdNews(view.newsId);
  } else if (bit == 2) {
    // The view stays open during the request; diaNewsSuccess tells it that the present has been
    // received, and a failure closes it.
    diaNews(DiaMaster::NEWS, view.newsId, view.present);
  }
  return false;
}

}  // namespace game
