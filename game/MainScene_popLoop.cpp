// The popup loop: every dialog slot in the table's fixed order, one per-slot procedure, one
// opener, and the rows of the notice and system dialogs. A later feature adds its dialog by
// filling its row (the per-frame step and the buttonNo clearing need the dialog's class, the
// action its own bit table).
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/lib/SoundMaster.h"
#include "game/pop/BasePop.h"
#include "game/pop/CameraPop.h"
#include "game/pop/ChallengePop.h"
#include "game/pop/DateChangeGotoTitlePop.h"
#include "game/pop/EndingPop.h"
#include "game/pop/GachaDetailPop.h"
#include "game/pop/GachaSelectPop.h"
#include "game/pop/GachaTicketUseKakuninPop.h"
#include "game/pop/GachaTrialPop.h"
#include "game/pop/HouchiBonusPop.h"
#include "game/pop/HowToPlayPop.h"
#include "game/pop/ItemGetPop.h"
#include "game/pop/JewelUseKakuninPop.h"
#include "game/pop/KisekaeBenefitsPop.h"
#include "game/pop/KisekaeCafePop.h"
#include "game/pop/KisekaeCloseKakuninPop.h"
#include "game/pop/KisekaeModeSelectPop.h"
#include "game/pop/KisekaeSkinPop.h"
#include "game/pop/KujiPlayKakuninPop.h"
#include "game/pop/KujiPop.h"
#include "game/pop/KujiResultPop.h"
#include "game/pop/LogInBonusPop.h"
#include "game/pop/LogInNextBonusPop.h"
#include "game/pop/MealNoticePop.h"
#include "game/pop/NoAdPop.h"
#include "game/pop/RegalPop.h"
#include "game/pop/ReviewPop.h"
#include "game/pop/RewardPop.h"
#include "game/pop/SharePop.h"
#include "game/pop/ShopPop.h"
#include "game/pop/account/HikitugiGotoTitleConfirmPop.h"
#include "game/pop/common/GameEndConfirmPop.h"
#include "game/pop/common/MaintenanceErrorPop.h"
#include "game/pop/common/NetworkErrorGotoTitlePop.h"
#include "game/pop/common/NetworkErrorPop.h"
#include "game/system/MainShori.h"
#include "game/system/SysUtil.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/app/NavigateToURL.h"
#include "runtime/net/URLRequest.h"

namespace game {

namespace {

using S = MainScene;
// After the action popLoop also resets the dialog's buttonNo, through the row's clearNo. The mark
// and the function belong together: either one alone clears nothing.
constexpr std::uint8_t B = MainScene::MARK_B;
// popLoop makes the dialog invisible before deleting it.
constexpr std::uint8_t H = MainScene::MARK_H;
// The slot is polled even while its dialog is not open, so popLoop does not remove it.
constexpr std::uint8_t KEEP = MainScene::MARK_KEEP;
// The action runs in each polled frame, also with no button raised, so it has to cope with bits of
// 0. The marks are single bits joined with |, as in the list's row.
constexpr std::uint8_t ALWAYS = MainScene::MARK_ALWAYS;

// One instance per dialog class fills the step column, which spares the scene a separate method
// for each of them.
template <class P>
void stepOf(BasePop& pop) {
  // A slot holds its own class; anything else placed there is not stepped.
  if (auto* p = dynamic_cast<P*>(&pop)) p->play_loop();
}

// The counterpart for the clearNo column. A pop of another class keeps its buttonNo.
template <class P>
void clearNoOf(BasePop& pop) {
  if (auto* p = dynamic_cast<P*>(&pop)) p->buttonNo = 0;
}

}  // namespace

// clang-format off
const std::array<MainScene::PopSlot, MainScene::SLOT_COUNT> MainScene::POP_SLOTS = {{
    {SLOT_STORY, "storyPop", ALWAYS, &S::stepStoryPop, nullptr, &S::onStoryPop},
    {SLOT_ENDING, "endingPop", 0, &stepOf<EndingPop>, nullptr, &S::onEndingPop},
    {SLOT_MENU, "menuPop", 0, nullptr, nullptr, &S::onMenuPop},
    {SLOT_SETTING, "settingPop", 0, nullptr, nullptr, &S::onSettingPop},
    {SLOT_EPISODE, "episodePop", B, &S::stepEpisodePop, &S::clearEpisodePopNo, &S::onEpisodePop},
    {SLOT_JEWEL_AMOUNT, "jewelAmountPop", 0, nullptr, nullptr, &S::onCloseOnly},
    {SLOT_HOW_TO_PLAY_LIST, "howToPlayListPop", 0, nullptr, nullptr, &S::onHowToPlayListPop},
    {SLOT_HIKITUGI_GOTO_TITLE_CONFIRM, "hikitugiGotoTitleConfirmPop", 0, &stepOf<HikitugiGotoTitleConfirmPop>, nullptr, &S::onHikitugiGotoTitleConfirmPop},
    {SLOT_INQUIRY, "inquiryPop", 0, &S::stepInquiryPop, nullptr, &S::onInquiryPop},
    {SLOT_INQUIRY_REFERENCE, "inquiryReferencePop", B, &S::stepInquiryReferencePop, &S::clearInquiryReferencePopNo, &S::onInquiryReferencePop},
    {SLOT_INQUIRY_REFERENCE_VIEW, "inquiryReferenceViewPop", 0, &S::stepInquiryReferenceViewPop, nullptr, &S::onCloseOnly},
    {SLOT_MAIL_SEND_ALERT, "mailSendAlertPop", 0, nullptr, nullptr, &S::onMailSendAlertPop},
    {SLOT_MAIL_SEND, "mailSendPop", 0, nullptr, nullptr, &S::onMailSendPop},
    {SLOT_MAIL_SEND_CONFIRM, "mailSendConfirmPop", 0, &S::stepMailSendConfirmPop, nullptr, &S::onMailSendConfirmPop},
    {SLOT_MAIL_SEND_COMPLETE, "mailSendCompletePop", 0, nullptr, nullptr, &S::onCloseOnly},
    {SLOT_ANNOUNCE, "announcePop", B, &S::stepAnnouncePop, &S::clearAnnouncePopNo, &S::onAnnouncePop},
    {SLOT_MAIL_VIEW, "mailViewPop", B, &S::stepMailViewPop, &S::clearMailViewPopNo, &S::onMailViewPop},
    {SLOT_MINI_GAME_START, "miniGameStartPop", 0, &S::stepMiniGameStartPop, nullptr, &S::onMiniGameStartPop},
    {SLOT_MINI_GAME_RELEASE, "miniGameReleasePop", 0, nullptr, nullptr, &S::onMiniGameReleasePop},
    {SLOT_LIST, "listPop", B | KEEP, &S::stepListPop, &S::clearListPopNo, &S::onListPop},
    {SLOT_MEAL_DETAIL, "mealDetailPop", B, &S::stepMealDetailPop, &S::clearMealDetailPopNo, &S::onMealDetailPop},
    {SLOT_FACILITY_BUY_KAKUNIN, "facilityBuyKakuninPop", 0, nullptr, nullptr, &S::onFacilityBuyKakuninPop},
    {SLOT_FACILITY_BUY_ENSHUTSU, "facilityBuyEnshutsuPop", 0, &S::stepFacilityBuyEnshutsuPop, nullptr, &S::onFacilityBuyEnshutsuPop},
    {SLOT_SENDEN_AREA_EXPAND_KAKUNIN, "sendenAreaExpandKakuninPop", 0, &S::stepSendenAreaExpandKakuninPop, nullptr, &S::onSendenAreaExpandKakuninPop},
    {SLOT_UNIFORM_GET_KAKUNIN, "uniformGetKakuninPop", 0, nullptr, nullptr, &S::onUniformGetKakuninPop},
    {SLOT_UNIFORM_CHANGE_CONFIRM, "uniformChangeConfirmPop", 0, nullptr, nullptr, &S::onUniformChangeConfirmPop},
    {SLOT_UNIFORM_DETAIL, "uniformDetailPop", 0, nullptr, nullptr, &S::onUniformDetailPop},
    {SLOT_KISEKAE_MODE_SELECT, "kisekaeModeSelectPop", 0, &stepOf<KisekaeModeSelectPop>, nullptr, &S::onKisekaeModeSelectPop},
    {SLOT_KISEKAE_SKIN, "kisekaeSkinPop", B, &stepOf<KisekaeSkinPop>, &clearNoOf<KisekaeSkinPop>, &S::onKisekaeSkinPop},
    {SLOT_KISEKAE_CAFE, "kisekaeCafePop", B, &stepOf<KisekaeCafePop>, &clearNoOf<KisekaeCafePop>, &S::onKisekaeCafePop},
    {SLOT_KISEKAE_CLOSE_KAKUNIN, "kisekaeCloseKakuninPop", 0, &stepOf<KisekaeCloseKakuninPop>, nullptr, &S::onKisekaeCloseKakuninPop},
    {SLOT_KUJI, "kujiPop", 0, &stepOf<KujiPop>, nullptr, &S::onKujiPop},
    {SLOT_KUJI_PLAY_KAKUNIN, "kujiPlayKakuninPop", 0, &stepOf<KujiPlayKakuninPop>, nullptr, &S::onKujiPlayKakuninPop},
    {SLOT_KUJI_RESULT, "kujiResultPop", 0, &stepOf<KujiResultPop>, nullptr, &S::onKujiResultPop},
    {SLOT_CAMERA, "cameraPop", 0, &stepOf<CameraPop>, nullptr, &S::onCameraPop},
    {SLOT_CAMERA_SHARE, "cameraSharePop", H, nullptr, nullptr, &S::onCameraSharePop},
    {SLOT_MEAL_NOTICE, "mealNoticePop", 0, &stepOf<MealNoticePop>, nullptr, &S::onMealNoticePop},
    {SLOT_HOW_TO_PLAY, "howToPlayPop", 0, &stepOf<HowToPlayPop>, nullptr, &S::onHowToPlayPop},
    {SLOT_CHALLENGE, "challengePop", B, &stepOf<ChallengePop>, &S::clearChallengePopNo, &S::onChallengePop},
    {SLOT_GACHA_SELECT, "gachaSelectPop", H, &stepOf<GachaSelectPop>, nullptr, &S::onGachaSelectPop},
    {SLOT_GACHA_DETAIL, "gachaDetailPop", B | H, &stepOf<GachaDetailPop>, &clearNoOf<GachaDetailPop>, &S::onGachaDetailPop},
    {SLOT_GACHA_TRIAL, "gachaTrialPop", 0, &stepOf<GachaTrialPop>, nullptr, &S::onGachaTrialPop},
    {SLOT_JEWEL_USE_KAKUNIN, "jewelUseKakuninPop", H, &stepOf<JewelUseKakuninPop>, nullptr, &S::onJewelUseKakuninPop},
    {SLOT_GACHA_TICKET_USE_KAKUNIN, "gachaTicketUseKakuninPop", 0, &stepOf<GachaTicketUseKakuninPop>, nullptr, &S::onGachaTicketUseKakuninPop},
    {SLOT_SHARE, "sharePop", 0, &stepOf<SharePop>, nullptr, &S::onSharePop},
    {SLOT_UI_HIDDEN, "uiHiddenPop", H, nullptr, nullptr, &S::onUiHiddenPop},
    {SLOT_LOG_IN_BONUS, "logInBonusPop", 0, &stepOf<LogInBonusPop>, nullptr, &S::onLogInBonusPop},
    {SLOT_LOG_IN_NEXT_BONUS, "logInNextBonusPop", 0, &stepOf<LogInNextBonusPop>, nullptr, &S::onLogInNextBonusPop},
    {SLOT_HOUCHI_BONUS, "houchiBonusPop", 0, &stepOf<HouchiBonusPop>, nullptr, &S::onHouchiBonusPop},
    {SLOT_REVIEW, "reviewPop", 0, &stepOf<ReviewPop>, nullptr, &S::onReviewPop},
    {SLOT_KISEKAE_BENEFITS, "kisekaeBenefitsPop", 0, &stepOf<KisekaeBenefitsPop>, nullptr, &S::onKisekaeBenefitsPop},
    {SLOT_REWARD, "rewardPop", H, &stepOf<RewardPop>, nullptr, &S::onRewardPop},
    {SLOT_ITEM_GET, "itemGetPop", H, &stepOf<ItemGetPop>, nullptr, &S::onItemGetPop},
    {SLOT_REGAL, "regalPop", B, &stepOf<RegalPop>, &clearNoOf<RegalPop>, &S::onRegalPop},
    {SLOT_DATE_CHANGE_GOTO_TITLE, "dateChangeGotoTitlePop", 0, &stepOf<DateChangeGotoTitlePop>, nullptr, &S::onDateChangeGotoTitlePop},
    {SLOT_GAME_END_CONFIRM, "gameEndConfirmPop", 0, &stepOf<GameEndConfirmPop>, nullptr, &S::onGameEndConfirmPop},
    {SLOT_NETWORK_ERROR, "networkErrorPop", 0, &stepOf<NetworkErrorPop>, nullptr, &S::onNetworkErrorPop},
    {SLOT_NETWORK_ERROR_GOTO_TITLE, "networkErrorGotoTitlePop", 0, &stepOf<NetworkErrorGotoTitlePop>, nullptr, &S::onNetworkErrorGotoTitlePop},
    {SLOT_MAINTENANCE_ERROR, "maintenanceErrorPop", 0, &stepOf<MaintenanceErrorPop>, nullptr, &S::onMaintenanceErrorPop},
    {SLOT_NO_AD, "noAdPop", 0, &stepOf<NoAdPop>, nullptr, &S::onNoAdPop},
}};
// clang-format on

bool MainScene::openPop(Slot no, const std::function<std::shared_ptr<BasePop>()>& create,
                        const std::function<void(BasePop&)>& start, bool onTop) {
  // A slot counts as held until popLoop has removed its dialog, so one that is closing still
  // refuses a new one. Callers that change something else for the dialog have to look at this
  // result or test the slot first.
  if (pops[no]) return false;
  auto pop = create();
  if (!pop) return false;
  // A pop normally goes in just below the dummy layer. With the layer at index 7 the pop takes 7
  // and the layer moves to 8; the next pop takes 8, so later dialogs lie above earlier ones and
  // the layer stays over both. With onTop, or when the layer is not a child of this scene, the pop
  // is added at the very top.
  if (onTop || !popDummyLayer || popDummyLayer->parent() != this)
    addChild(pop);
  else
    addChildAt(pop, getChildIndex(popDummyLayer));
  // The slot is filled before start runs, so code called from start already finds the dialog there
  // and cannot open a second one in the same slot.
  pops[no] = pop;
  if (start) start(*pop);
  return true;
}

void MainScene::popLoop() {
  // The shop polls its own dialogs by the same procedure, just before the reward offer's slot;
  // it joins with the shop.
  for (const auto& row : POP_SLOTS) {
    // The shop is polled just before the reward offer that its get-chances open.
    if (row.no == SLOT_REWARD) shopLoop();
    // Read afresh for each row, so a dialog opened by an earlier row's action is polled in the
    // same pass: the share dialog, opened from the camera's row, comes later in the table. One
    // opened into an earlier slot waits for the next pass.
    auto& slot = pops[row.no];
    if (!slot) continue;
    if (slot->isOpen() || (row.marks & KEEP)) {
      // Held by value: an action may empty the slot.
      auto pop = slot;
      // step and clearNo are called without the scene and receive just the dialog. The action is a
      // member pointer and is called on this scene.
      if (row.step) row.step(*pop);
      // Read after the step, so a button that play_loop raises is answered in the same frame.
      const std::int32_t bits = pop->buttonFlg;
      // True means that the action has left the scene. The loop then stops at once, without
      // touching this dialog's buttons or the rows after it.
      if (row.action && (bits != 0 || (row.marks & ALWAYS)) && (this->*row.action)(*pop, bits))
        return;
      // Cleared after the action, so a press is answered once. Bits the action did not choose are
      // dropped as well and are not kept for the next frame.
      pop->buttonFlg = 0;
      // Has to come after the action, which still reads buttonNo to learn the tapped row.
      if ((row.marks & B) && row.clearNo) row.clearNo(*pop);
      continue;
    }
    // The dialog has closed. It leaves its slot before _delete runs, so code reached from there
    // finds the slot empty and may open a new dialog in it; the local pointer keeps the old one
    // alive until the end of the block.
    auto pop = std::move(slot);
    slot.reset();
    // Hidden first, so it is not seen while it is being taken apart.
    if (row.marks & H) pop->setVisible(false);
    pop->_delete();
    // The parent is asked for after _delete, which may already have detached the dialog.
    if (pop->parent()) pop->parent()->removeChild(pop.get());
  }
}

// Clears all slots at once, open or not, including the kept list that popLoop leaves in place.
// Unlike popLoop it neither hides the dialogs nor takes them off their parent.
void MainScene::deletePops() {
  // A failure deleting one dialog leaves the later ones as they are; the caller reports it.
  if (auto shop = std::move(shopPop)) shop->_delete();
  for (const auto& row : POP_SLOTS) {
    auto& slot = pops[row.no];
    if (!slot) continue;
    // Emptied before the deletion, so a dialog whose _delete fails is no longer in its slot and a
    // repeated call does not delete it twice.
    auto pop = std::move(slot);
    slot.reset();
    pop->_delete();
  }
}

bool MainScene::onDateChangeGotoTitlePop(BasePop&, std::int32_t bits) {
  if (!(bits & 1)) return false;
  // The title's class name comes from main, with a fixed name as the fallback when there is no
  // main.
  saveAndGo(main ? main->titleSceneClass : "TitleScene");
  // The scene is being left, so popLoop must not go on to the remaining rows.
  return true;
}

bool MainScene::onGameEndConfirmPop(BasePop& pop, std::int32_t bits) {
  if (bits & 1) {
    pop.closeCommon();
  } else if (bits & 2) {
    // Saved before the application ends.
    _chudan();
    // The exit goes through mainShori where there is one; otherwise the application is ended
    // directly with code 0.
    if (main && main->mainShori)
      main->mainShori->exit();
    else
      rt::NativeApplication::nativeApplication().exit(0);
  }
  return false;
}

bool MainScene::onNetworkErrorPop(BasePop& pop, std::int32_t bits) {
  if (bits & 1) pop.closeCommon();
  return false;
}

bool MainScene::onHikitugiGotoTitleConfirmPop(BasePop& pop, std::int32_t bits) {
  if (bits & 1) {
    pop.closeCommon();
    return false;
  }
  // Any other bit leaves the dialog open. Only bit 2 goes on to the title, and only that path
  // returns true.
  if (!(bits & 2)) return false;
  // The transfer lives on the title.
  saveAndGo(main ? main->titleSceneClass : "TitleScene");
  return true;
}

bool MainScene::onReviewPop(BasePop& pop, std::int32_t bits) {
  auto* review = dynamic_cast<ReviewPop*>(&pop);
  if (bits & 1) {
    pop.closeCommon();
  } else if (review && (bits & (2 | 4 | 8))) {
    if (main && main->soundMaster) main->soundMaster->playSE("se_button");
    // Tested in the order 2, 4, 8, so the first raised one wins: bits 12 show page 3 without
    // opening the review page. Bit 8 ends on page 3 too, after opening it.
    if (bits & 2) {
      review->changePage(2);
    } else if (bits & 4) {
      review->changePage(3);
    } else {
      SysUtil::openReview();
      review->changePage(3);
    }
  }
  return false;
}

bool MainScene::onRegalPop(BasePop& pop, std::int32_t bits) {
  if (bits & 1) {
    pop.closeCommon();
  } else if (bits & 2) {
    if (main && main->soundMaster) main->soundMaster->playSE("se_button");
    // buttonNo holds the chosen tab. It is still set here because the row is marked B and is
    // cleared only after this action.
    if (auto* regal = dynamic_cast<RegalPop*>(&pop)) regal->changeTab(regal->buttonNo);
  }
  return false;
}

bool MainScene::onNetworkErrorGotoTitlePop(BasePop&, std::int32_t bits) {
  if (!(bits & 1)) return false;
  saveAndGo(main ? main->titleSceneClass : "TitleScene");
  return true;
}

bool MainScene::onMaintenanceErrorPop(BasePop& pop, std::int32_t bits) {
  if (bits & 1) {
    pop.closeCommon();
  } else if (bits & 2) {
    if (main && main->soundMaster) main->soundMaster->playSE("se_button");
    // The dialog stays open behind the page, and it takes bit 1 to close it. The address is
    // main's, so without main nothing opens.
    if (main) rt::navigateToURL(rt::URLRequest(main->officialPageUrl));
  }
  return false;
}

}  // namespace game
