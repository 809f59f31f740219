#pragma once
// The main cafe screen, the hub of the game (library symbol "MainScene"). Everything happens in
// its frame callback, in one fixed order: the game second, the scene's step, the banner
// carousel, the button consumer (uiLoop), the popup loop (popLoop) and the save check. Its own
// controls never act directly: a tap latches one button id, which the consumer acts on in the
// next frame; a later tap between two frames overwrites an earlier one.
//
// Every dialog the screen can open has one slot in the popup table (POP_SLOTS), polled in the
// table's order by one per-slot procedure and opened by one opener; a feature adds its dialog by
// filling its row, in its own topic file:
//   MainScene.cpp          construction, start, frame loop, latches, removal, suspend, resume
//   MainScene_ui.cpp       the button consumer
//   MainScene_header.cpp   header and footer, badges, tutorial gates, timer callbacks, Back key
//   MainScene_list.cpp     the management list: its opener, closer and popup-loop row
//   MainScene_popLoop.cpp  the popup table, the per-slot procedure, the opener and the rows of
//                          the notice and system dialogs
//   MainScene_floor.cpp    the cafe floor: its start, scroll, step and removal
//   MainScene_gacha.cpp    the capsule gacha's dialogs and draws, the no-video notice
//   MainScene_kuji.cpp     the prize-drum lottery's three dialogs and its turns
//   MainScene_kisekae.cpp  the dress-up chooser, the discard confirmation, the benefits notice
//   MainScene_menu.cpp     the menu and its dialogs, news and support mail
//   MainScene_story.cpp    the story player and the ending card: openers, slots and the end
//                          of each story
//   MainScene_bonus.cpp    login and idle bonuses, challenges, get-chances, reward notices
//   MainScene_photo.cpp    photo mode, its share dialog and the hidden interface
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/BaseScene.h"
#include "game/master/GachaItemData.h"
#include "game/pop/StoryPop.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/value/Value.h"

namespace rt {
class BitmapData;
class MouseEvent;
}  // namespace rt

namespace game {

class AnimHelperManager;
class AreaMC;
class BasePop;
class CameraPop;
struct ApiRequestInfo;
class GroupMCScroll;
class PointButton;
class PointSymbol;
class ListPop;
class TestParmPop;
struct ApiRequestInfo;
struct MessageInfo;
class GachaResult;
class HouchiBonusPop;
class ShopPop;
class MainBanner;
class TutorialFukidashi;

class MainScene : public BaseScene, public StoryPopCaller {
 public:
  // Button ids latched by the controls and the carousel.
  static constexpr std::int32_t BUTTON_MENU = 1;
  static constexpr std::int32_t BUTTON_JEWEL_PLUS = 2;
  static constexpr std::int32_t BUTTON_PULL = 3;
  static constexpr std::int32_t BUTTON_CAMERA = 4;
  static constexpr std::int32_t BUTTON_UI_OFF = 5;
  static constexpr std::int32_t BUTTON_BANNER_JISHA = 6;
  static constexpr std::int32_t BUTTON_BANNER_X = 7;
  static constexpr std::int32_t BUTTON_BANNER_GAHCA = 8;
  static constexpr std::int32_t BUTTON_CHALLENGE = 11;
  static constexpr std::int32_t BUTTON_SHOP = 12;
  static constexpr std::int32_t BUTTON_GACHA = 13;
  static constexpr std::int32_t BUTTON_SOCIAL = 14;
  static constexpr std::int32_t BUTTON_KUJI = 100;
  static constexpr std::int32_t BUTTON_KISEKAE_MODE_SELECT = 101;
  static constexpr std::int32_t BUTTON_LIST = 102;
  static constexpr std::int32_t BUTTON_COOKING = 103;
  static constexpr std::int32_t BUTTON_MIINI_GAME = 104;
  static constexpr std::int32_t BUTTON_HOUCHI_BONUS = 105;
  static constexpr std::int32_t BUTTON_LIST_TAP_FACILITY = 106;
  static constexpr std::int32_t BUTTON_TEST_PRM = 900;

  // The scene's steps.
  static constexpr std::int32_t STEP_OP = 1;
  static constexpr std::int32_t STEP_TAIKI = 2;
  static constexpr std::int32_t STEP_TUTORIAL = 100;

  // The dialog slots, in polling order.
  enum Slot : std::int32_t {
    SLOT_STORY = 1,
    SLOT_ENDING,
    SLOT_MENU,
    SLOT_SETTING,
    SLOT_EPISODE,
    SLOT_JEWEL_AMOUNT,
    SLOT_HOW_TO_PLAY_LIST,
    SLOT_HIKITUGI_GOTO_TITLE_CONFIRM,
    SLOT_INQUIRY,
    SLOT_INQUIRY_REFERENCE,
    SLOT_INQUIRY_REFERENCE_VIEW,
    SLOT_MAIL_SEND_ALERT,
    SLOT_MAIL_SEND,
    SLOT_MAIL_SEND_CONFIRM,
    SLOT_MAIL_SEND_COMPLETE,
    SLOT_ANNOUNCE,
    SLOT_MAIL_VIEW,
    SLOT_MINI_GAME_START,
    SLOT_MINI_GAME_RELEASE,
    SLOT_LIST,
    SLOT_MEAL_DETAIL,
    SLOT_FACILITY_BUY_KAKUNIN,
    SLOT_FACILITY_BUY_ENSHUTSU,
    SLOT_SENDEN_AREA_EXPAND_KAKUNIN,
    SLOT_UNIFORM_GET_KAKUNIN,
    SLOT_UNIFORM_CHANGE_CONFIRM,
    SLOT_UNIFORM_DETAIL,
    SLOT_KISEKAE_MODE_SELECT,
    SLOT_KISEKAE_SKIN,
    SLOT_KISEKAE_CAFE,
    // The dress-ups' discard confirmation, polled right after them.
    SLOT_KISEKAE_CLOSE_KAKUNIN,
    SLOT_KUJI,
    SLOT_KUJI_PLAY_KAKUNIN,
    SLOT_KUJI_RESULT,
    SLOT_CAMERA,
    SLOT_CAMERA_SHARE,
    SLOT_MEAL_NOTICE,
    SLOT_HOW_TO_PLAY,
    SLOT_CHALLENGE,
    SLOT_GACHA_SELECT,
    SLOT_GACHA_DETAIL,
    SLOT_GACHA_TRIAL,
    SLOT_JEWEL_USE_KAKUNIN,
    SLOT_GACHA_TICKET_USE_KAKUNIN,
    SLOT_SHARE,
    SLOT_UI_HIDDEN,
    SLOT_LOG_IN_BONUS,
    SLOT_LOG_IN_NEXT_BONUS,
    SLOT_HOUCHI_BONUS,
    SLOT_REVIEW,
    SLOT_KISEKAE_BENEFITS,
    SLOT_REWARD,
    SLOT_ITEM_GET,
    SLOT_REGAL,
    SLOT_DATE_CHANGE_GOTO_TITLE,
    SLOT_GAME_END_CONFIRM,
    SLOT_NETWORK_ERROR,
    SLOT_NETWORK_ERROR_GOTO_TITLE,
    SLOT_MAINTENANCE_ERROR,
    SLOT_NO_AD,
    SLOT_COUNT = SLOT_NO_AD
  };
  // Marks of a slot: B clears the dialog's buttonNo with its bits, H makes it invisible before
  // disposal, KEEP is never disposed (the management list lives as long as the scene).
  static constexpr std::uint8_t MARK_B = 1;
  static constexpr std::uint8_t MARK_H = 2;
  static constexpr std::uint8_t MARK_KEEP = 4;
  // The slot's action runs every frame, bits or not (the story's end is no bit).
  static constexpr std::uint8_t MARK_ALWAYS = 8;

  // One row of the popup table. `step` is the dialog's per-frame step and `clearNo` clears its
  // buttonNo (mark B); both need the dialog's class and stay empty until it exists. `action`
  // carries out the first raised bit of the slot's own order (bits it does not list are
  // ignored) and answers true when it switched scenes, which ends the loop for this frame.
  struct PopSlot {
    Slot no;
    const char* field;
    std::uint8_t marks;
    void (*step)(BasePop&);
    void (*clearNo)(BasePop&);
    bool (MainScene::*action)(BasePop&, std::int32_t bits);
  };
  static const std::array<PopSlot, SLOT_COUNT> POP_SLOTS;

  MainScene();
  static std::shared_ptr<MainScene> create();

  // --- scene contract (MainScene.cpp) ---
  void _start() override;
  void play_loop() override;
  void _remove() override;
  void _delete() override;
  void _chudan() override;
  void _active() override;
  void onBackKey() override;

  // The next step of the entry chain; also the close callback of every entry popup.
  void checkOpeningPop();

  // Latching tap handlers of the controls.
  void onMemuButton(rt::MouseEvent&) { buttonFlg = BUTTON_MENU; }
  void onJewelPlusButton(rt::MouseEvent&) { buttonFlg = BUTTON_JEWEL_PLUS; }
  void onPullButton(rt::MouseEvent&) { buttonFlg = BUTTON_PULL; }
  void onCameraButton(rt::MouseEvent&) { buttonFlg = BUTTON_CAMERA; }
  void onUiOffButton(rt::MouseEvent&) { buttonFlg = BUTTON_UI_OFF; }
  void onChallengeButton(rt::MouseEvent&) { buttonFlg = BUTTON_CHALLENGE; }
  void onShopButton(rt::MouseEvent&) { buttonFlg = BUTTON_SHOP; }
  void onGachaButton(rt::MouseEvent&) { buttonFlg = BUTTON_GACHA; }
  void onSocialButton(rt::MouseEvent&) { buttonFlg = BUTTON_SOCIAL; }
  void onKujiButton(rt::MouseEvent&) { buttonFlg = BUTTON_KUJI; }
  void onKisekaeModeSelectButton(rt::MouseEvent&) { buttonFlg = BUTTON_KISEKAE_MODE_SELECT; }
  void onListButton(rt::MouseEvent&) { buttonFlg = BUTTON_LIST; }
  void onCookingButton(rt::MouseEvent&) { buttonFlg = BUTTON_COOKING; }
  void onMiniGameButton(rt::MouseEvent&) { buttonFlg = BUTTON_MIINI_GAME; }
  void onHouchiBonusButton(rt::MouseEvent&) { buttonFlg = BUTTON_HOUCHI_BONUS; }
  void onListTapFacilityButton() { buttonFlg = BUTTON_LIST_TAP_FACILITY; }
  void onTestPrmButton(rt::MouseEvent&) { buttonFlg = BUTTON_TEST_PRM; }
  // Debug builds: act at once instead of latching.
  void onTestSceneChangeButton(rt::MouseEvent&);
  void onTestBalanceSkipButton(rt::MouseEvent&);

  // --- debug builds' test panel (MainScene_debug.cpp) ---
  // Makes the panel below popDummyLayer unless it exists, and shows it.
  void openTestParmPop();
  // Hides the three test buttons until the scene starts again.
  void hideTestButtons();
  std::shared_ptr<TestParmPop> testParmPop;

  // --- header and footer (MainScene_header.cpp) ---
  void headerAllUpdate();
  void headerCoinUpdate();
  void headerPointUpdate();
  void diaUpdate();
  void footerUpdate();
  void checkShopButtonNotice();
  void checkCookingButtonNotice();
  void checkCookingButtonNewMark();
  void checkChallengeButtonNotice();
  void tutorialHeader();
  void tutorialFooter();
  void adjustUI();
  // Whether the floor and its actors may play their sounds.
  bool mainSeFlg() const;
  void timeUpdateCallBackFromTimer();
  void getChanceChargeFinishCallbackFromTimer();
  void miniGameChanceChargeFinishCallbackFromTimer();
  // The coin amount as rich text: integer part, ".", two decimals and the unit in pink.
  static std::string moneyHtml(double value);

  // --- dialog openers (MainScene_dialogs.cpp); each opens only while its slot is empty ---
  void showDateChangeGotoTitlePop();
  // The HTTP status (or a code of the reply) and the message; the template when empty.
  void showNetworkErrorPop(std::int32_t responseCode, const std::string& message = "",
                           const std::string& errorCode = "");
  void showNetworkErrorGotoTitlePop(std::int32_t responseCode);
  void showMaintenanceErrorPop();
  // The menu's transfer entry: "se_button", then the question whether to go to the title.
  void showHikitugiGotoTitleConfirmPop();
  // The review prompt; the review counts as done from this call on, answered or not.
  void showReviewPop();
  // The legal texts on the tab (1 the terms, 2 the trading notice), above every other dialog.
  void showRegalPop(std::int32_t tab = 1);
  // The common rule for a failed server call: maintenance, else the network error dialog with
  // the HTTP status and the template text.
  void diaFailed(const std::string& apiResult, const ApiRequestInfo& info);
  // Debug builds only: a jewel change by code; success refreshes the jewel display.
  void testDia(const std::string& code);
  // --- the management list (MainScene_list.cpp) ---
  // Opens the list (a facility number forces its facility tab), moves the header displays into
  // its header slot and freezes the cafe floor.
  void showListPop(std::int32_t facility = 0, bool isSE = true);
  // Closes the list; the floor runs again only when floorLoop is true.
  void closeListPop(bool floorLoop = true);
  // The advertising-area confirmation for an area and its price.
  void showSendenAreaExpandKakuninPop(std::int32_t level, double price);
  // The facility purchase confirmation and, after the purchase, its presentation.
  void showFacilityBuyKakuninPop(std::int32_t facility, double price);
  void showFacilityBuyEnshutsuPop(std::int32_t facility);
  // The meals of a facility and what each earns.
  void showMealDetailPop(std::int32_t facility);
  // The uniform unlock confirmation for a uniform and its happy-coin price, and the choice of
  // who wears a uniform.
  void showUniformGetKakuninPop(std::int32_t uniform, std::int32_t price);
  void showUniformChangeConfirmPop(std::int32_t uniform);
  void showUniformDetailPop(std::int32_t uniform);
  // The share dialog for a share tag and its number.
  void showSharePop(std::int32_t shareTag, std::int32_t no);
  std::shared_ptr<ListPop> listPop;

  // --- popup table (MainScene_popLoop.cpp) ---
  std::shared_ptr<BasePop>& pop(Slot no) { return pops[no]; }
  // Creates the slot's dialog only when the slot is empty, inserts it directly below
  // popDummyLayer (or on top of the whole scene), stores it and starts it. False, with nothing
  // made, when the slot already holds one.
  bool openPop(Slot no, const std::function<std::shared_ptr<BasePop>()>& create,
               const std::function<void(BasePop&)>& start, bool onTop = false);

  // --- gacha, lottery and dress-up dialogs (MainScene_gacha.cpp) ---
  // Opens the no-video notice unless one is up.
  void showNoAdPop();
  // Opens the capsule gacha screen unless it is open; not with an empty series list.
  void showGachaSelectPop();
  // The prizes of the current capsule draw, slots 1 to 10 (slot 0 stays empty); emptied and
  // refilled before a gacha dialog shows its result.
  std::array<std::shared_ptr<const GachaItemData>, 11> gachaPrizeIds;
  // Fills the prize slots with a single draw or a ten-draw of the series the gacha screen shows
  // (or seriesId when above 0). False, with the slots empty and the refusal logged, when the
  // series has no item of a rank the draw reaches.
  bool createGachaPrize(bool isJuren, std::int32_t seriesId = 0);
  // Debug builds only: 10,000 draws of the series (one or ten prizes each) counted by rank, N, R
  // and SR of slots 1..9 and R and SR of slot 10, to check the odds; the prize slots are kept.
  // All zero outside debug builds and for a series that cannot be drawn.
  struct GachaRankCounts {
    std::int32_t n = 0, r = 0, sr = 0, lastR = 0, lastSr = 0;
  };
  GachaRankCounts debugGachaLog(std::int32_t seriesId, bool isJuren);
  void showGachaTicketUseKakuninPop();
  // What the series the gacha screen shows holds.
  void showGachaDetailPop();
  // The first, free capsule draw: opened when the gacha tutorial's story ends; once its open
  // animation is over the list and the story close at once. The floor is frozen meanwhile.
  void showGachaTrialPop();
  // The ten fixed prizes of the first draw into the prize slots.
  void createTrialGachaPrize();
  // The dress-up chooser (footer button id 101).
  void showKisekaeModeSelectPop();
  // The discard confirmation over the dress-up in that slot (character or cafe).
  void showKisekaeCloseKakuninPop(Slot dressUp);
  // The character dress-up, from the chooser or from a draw's result (which closes the gacha
  // screen and brings the main music back).
  void showKisekaeSkinPop(bool fromGacha = false);
  // The cafe dress-up, from the chooser or from a draw's result (which closes the gacha screen
  // and brings the main music back); the footer banner waits for its decision.
  void showKisekaeCafePop(bool fromGacha = false);
  // What dressing up brings, once, when the opening tutorial's story ends; its close saves and
  // enters the main screen again.
  void showKisekaeBenefitsPop();
  // The dress-up the open discard confirmation stands over.
  Slot kisekaeCloseTarget = SLOT_KISEKAE_SKIN;
  // tag 10 a single draw, 20 a ten-draw of the series the gacha screen shows.
  void showJewelUseKakuninPop(std::int32_t tag);
  // The result grid of the open tutorial draw (trial) or gacha screen; null when none is open.
  GachaResult* gachaResultOf(bool trial);
  // The jewel draw on the server: the price code, the series, the kind and the prize slots,
  // behind the connecting overlay. Nothing is spent or granted before the server's success.
  void gacha(const std::string& code, std::int32_t seriesId, bool isJuren,
             const std::array<std::shared_ptr<const GachaItemData>, 11>& prizes);
  void gachaSuccess();
  void gachaFailed(const std::string& result, std::int32_t responseCode);
  // The prize slots as the server reads them: eleven entries, null for an empty slot.
  static rt::Value gachaPrizeList(
      const std::array<std::shared_ptr<const GachaItemData>, 11>& prizes);
  // What the jewel draw on its way was asked with, for its answer.
  struct JewelDraw {
    std::int32_t cost = 0;
    std::int32_t seriesId = 0;
    std::int32_t seriesIndex = -1;
    bool isJuren = false;
  };
  JewelDraw jewelDraw;

  // --- the prize-drum lottery (MainScene_kuji.cpp) ---
  void showKujiPop();
  // The board closes with its animation; the cooking and challenge badges are recomputed.
  void closeKujiPop();
  // One turn of three balls of the kind (1 normal, 2 lucky): granted at once, the turn
  // stamped, the result opened, the board closed and the state marked dirty.
  void createKujiPrize(std::int32_t kind);
  // The lucky turn after a finished video, or paid by one ad-skip ticket.
  void setRewardKuji(bool isUseAdSkipTicket = false);
  // The rank of a ball of that kind for a roll r of 1..1000.
  static std::int32_t kujiRank(std::int32_t kind, std::int32_t r);
  // The balls of the last turn, slots 1..3 (slot 0 stays 0).
  std::array<std::int32_t, 4> kujiPrizeVec{};

  // --- the menu and its dialogs (MainScene_menu.cpp) ---
  void showMenuPop();
  // Closes the footer banner while the support menu is open; nothing while one is held.
  void showInquiryPop();
  void showHowToPlayPop(const std::string& tag, bool isTutorial = false);
  void showMailSendAlertPop(std::int32_t category);
  void showMailSendPop(std::int32_t category);
  void showMailSendConfirmPop(std::int32_t category, const std::string& text);
  // The news list from the server; on success the list opens (the banner closed meanwhile).
  void news();
  // Asks the server for the present of a news item; amount is the jewels the notice shows.
  void diaNews(const std::string& code, std::int32_t newsId, std::int32_t amount);
  // Sends a support mail.
  void inquiry(std::int32_t category, const std::string& text);
  // Item index of the server's news list, or null outside it.
  const MessageInfo* newsItem(std::int32_t index) const;

  // --- bonuses, challenges and get-chances (MainScene_bonus.cpp) ---
  // The item-get notice; ignored while the slot still holds one.
  void showItemGetPop(std::int32_t rewardTag, std::int32_t itemTag, std::int32_t valueInt = 0,
                      double valueNumber = 0, bool isSE = true);
  // The idle bonus; ignored while one is held.
  void showHouchiBonusPop();
  // The doubled idle bonus: twice the dialog's offer, for a finished video or a ticket.
  void houchiBonusPopAdCallback(bool isUseAdSkipTicket = false);
  // The challenge list (or the day-change notice after a server midnight), with the header's
  // top part moved into it.
  void showChallengePop();
  void closeChallengePop();
  // The shop on a tab, only when none is open; withBanner hides the footer banner while it is
  // open.
  void showShopPop(std::int32_t tab = 1, bool withBanner = true);
  std::shared_ptr<ShopPop> shopPop;
  // The day's login bonus: the server's grant first, the stamp card on its success.
  void showLogInBonusPop();
  void showLogInNextBonusPop(std::int32_t day);
  bool isReadyLogInBonusPop = false;
  bool isReadyHouchiBonusPop = false;
  // The rewarded-video offer of a get-chance (tags 4 to 7); jewelBoxNo is the jewel slot 1..3
  // of tag 7, kept from this moment until the server answers.
  void showRewardPop(std::int32_t tag, std::int32_t jewelBoxNo = 0);
  // The grant of a get-chance offer after its video or with a ticket.
  void rewardPopDone(std::int32_t tag, bool isUseAdSkipTicket = false);
  static const char* rewardPlacement(std::int32_t tag);
  // Whether the get-chance reward in flight was taken with an ad-skip ticket.
  bool isRewardPopUseTicket = false;
  // The jewel-change code of the grant in flight.
  std::string currentDiaMaster;
  // The jewel slot of the jewel get-chance in flight (0 none).
  std::int32_t rewardJewelBoxNo = 0;

  // --- delivery (MainScene_minigame.cpp) ---
  // The delivery start dialog, and the notice that a delivery level has opened (1..4).
  void showMiniGameStartPop();
  void showMiniGameReleasePop(std::int32_t level);
  void showMiniGameStory();
  bool isReadyMiniGameTutorialStory = false;

  // --- cooking (MainScene_cooking.cpp) ---
  // The new-menu notice for a stage; its close continues the entry chain.
  void showMealNoticePop(std::int32_t stage);
  bool isReadyMealNoticePop = false;

  // The latched button id; 0 when none.
  std::int32_t buttonFlg = 0;
  bool isFinishedOpTutorial = false;
  bool isFinishedCookingTutorial = false;
  bool isReadyReviewPop = false;
  bool isReadyTutorialFukidashi = false;
  std::int32_t animStat = STEP_OP;
  std::int32_t delayCnt = 0;
  bool _isAreaPlayLoop = true;
  std::int32_t _buttonNo = 0;

  std::shared_ptr<rt::MovieClip> headerTop;
  std::shared_ptr<rt::MovieClip> headerUI;
  std::shared_ptr<rt::MovieClip> footerMC;
  std::shared_ptr<rt::DisplayObjectContainer> footerBase;
  std::shared_ptr<rt::DisplayObjectContainer> popDummyLayer;
  std::shared_ptr<rt::MovieClip> coinDisp;
  std::shared_ptr<rt::MovieClip> pointDisp;
  std::shared_ptr<rt::MovieClip> jewelDisp;
  std::shared_ptr<MainBanner> banner;
  std::shared_ptr<TutorialFukidashi> tutorialFukidashi;
  // The cafe floor and its drag scroll.
  std::shared_ptr<AreaMC> areaMC;
  std::shared_ptr<GroupMCScroll> groupMCScroll;
  // The first run's opening: the floor glides in from above.
  std::shared_ptr<AnimHelperManager> groupAnimHelpher;
  static constexpr std::int32_t OPENING_WAIT_FRAMES = 40;
  static constexpr std::int32_t OPENING_GLIDE_FRAMES = 120;
  static constexpr double OPENING_START_Y = -1000;
  static constexpr double OPENING_END_Y = -40;
  // 0 waiting, 1 gliding, 2 waiting after the glide, 3 done.
  std::int32_t openingPhase = 0;
  std::int32_t openingCount = 0;
  // The pending press on the floor: its run time (-1 none) and stage position.
  double lastTapTime = -1;
  double lastTapX = 0;
  double lastTapY = 0;
  // The rising "+" labels of collected bubbles, slots 1..8.
  std::array<std::shared_ptr<PointSymbol>, 9> pointSymbols;

  // --- floor taps (MainScene_floor.cpp) ---
  void tapDownArea(rt::MouseEvent& e);
  void tapUpArea(rt::MouseEvent& e);
  void tapPoints(PointButton& bubble);
  // The first run's guest has finished its thanks.
  void tutorialRaitenEndCallBack();
  // The opening story has closed: the first run's guest walks in.
  void storyFirstCustomer() override;
  std::shared_ptr<rt::DisplayObjectContainer> testSceneChangeButton;
  std::shared_ptr<rt::DisplayObjectContainer> testBalanceSkipButton;

 private:
  void uiLoop();
  void areaLoop();
  void popLoop();
  // --- the cafe floor (MainScene_floor.cpp) ---
  void buildFloor();
  void startFloor();
  void scrollFloor();
  void stepFloor();
  void stopFloorScroll();
  void deleteFloor();
  void stepPointSymbols();
  void floorOpening();
  // The list's side (MainScene_list.cpp).
  void setupListPop();
  void openPendingList();
  void returnHeaderFromList();
  // Puts the header's top part back on the scene above headerUI; false when it is there.
  bool putHeaderTopBack();
  bool onListPop(BasePop& pop, std::int32_t bits);
  static void stepListPop(BasePop& pop);
  static void clearListPopNo(BasePop& pop);
  bool onSendenAreaExpandKakuninPop(BasePop& pop, std::int32_t bits);
  static void stepSendenAreaExpandKakuninPop(BasePop& pop);
  bool onFacilityBuyKakuninPop(BasePop& pop, std::int32_t bits);
  bool onFacilityBuyEnshutsuPop(BasePop& pop, std::int32_t bits);
  static void stepFacilityBuyEnshutsuPop(BasePop& pop);
  bool onMealDetailPop(BasePop& pop, std::int32_t bits);
  static void stepMealDetailPop(BasePop& pop);
  static void clearMealDetailPopNo(BasePop& pop);
  bool onUniformGetKakuninPop(BasePop& pop, std::int32_t bits);
  bool onUniformChangeConfirmPop(BasePop& pop, std::int32_t bits);
  bool onUniformDetailPop(BasePop& pop, std::int32_t bits);
  // The worn uniform becomes this one; with everyone, the main character wears it too.
  void wearUniform(std::int32_t uniform, bool everyone);
  bool onSharePop(BasePop& pop, std::int32_t bits);
  // The four operations of the contract that catch their own errors and report them.
  void guarded(const char* name, const std::function<void()>& body);
  void deletePops();
  // Child of a header or footer part; null when the layout lacks it.
  template <class T = rt::MovieClip>
  std::shared_ptr<T> part(const std::shared_ptr<rt::MovieClip>& from, const char* path) const {
    return from ? from->find<T>(path) : nullptr;
  }
  void registerTap(const std::shared_ptr<rt::MovieClip>& from, const char* path,
                   void (MainScene::*handler)(rt::MouseEvent&), bool tint = true);
  void saveAndGo(const std::string& sceneClass);
  void showFinger(const std::shared_ptr<rt::MovieClip>& finger, double x, double y);
  void slidePhotoUI();

  // Rows of the notice and system dialogs.
  bool onDateChangeGotoTitlePop(BasePop& pop, std::int32_t bits);
  bool onGameEndConfirmPop(BasePop& pop, std::int32_t bits);
  bool onNetworkErrorPop(BasePop& pop, std::int32_t bits);
  bool onNetworkErrorGotoTitlePop(BasePop& pop, std::int32_t bits);
  bool onMaintenanceErrorPop(BasePop& pop, std::int32_t bits);
  bool onHikitugiGotoTitleConfirmPop(BasePop& pop, std::int32_t bits);
  bool onReviewPop(BasePop& pop, std::int32_t bits);
  bool onRegalPop(BasePop& pop, std::int32_t bits);
  bool onNoAdPop(BasePop& pop, std::int32_t bits);
  bool onGachaSelectPop(BasePop& pop, std::int32_t bits);
  bool onGachaTicketUseKakuninPop(BasePop& pop, std::int32_t bits);
  bool onJewelUseKakuninPop(BasePop& pop, std::int32_t bits);
  bool onGachaDetailPop(BasePop& pop, std::int32_t bits);
  bool onGachaTrialPop(BasePop& pop, std::int32_t bits);
  bool onKisekaeModeSelectPop(BasePop& pop, std::int32_t bits);
  bool onKisekaeCloseKakuninPop(BasePop& pop, std::int32_t bits);
  bool onKisekaeSkinPop(BasePop& pop, std::int32_t bits);
  bool onKisekaeCafePop(BasePop& pop, std::int32_t bits);
  bool onKisekaeBenefitsPop(BasePop& pop, std::int32_t bits);
  bool onKujiPop(BasePop& pop, std::int32_t bits);
  bool onKujiPlayKakuninPop(BasePop& pop, std::int32_t bits);
  bool onKujiResultPop(BasePop& pop, std::int32_t bits);
  // Bonus rows and helpers (MainScene_bonus.cpp).
  bool onItemGetPop(BasePop& pop, std::int32_t bits);
  bool onHouchiBonusPop(BasePop& pop, std::int32_t bits);
  bool onRewardPop(BasePop& pop, std::int32_t bits);
  void hideHouchiBonus(HouchiBonusPop& houchi);
  void finishRewardPop(bool isUseAdSkipTicket);
  void diaGetChanceSuccess(std::int32_t jewelBoxNo);
  void diaGetChanceFailed(const std::string& result, std::int32_t responseCode);
  bool onChallengePop(BasePop& pop, std::int32_t bits);
  static void clearChallengePopNo(BasePop& pop);
  // The prize of a challenge row, kept from the moment it is asked for.
  struct ChallengePrize {
    std::int32_t type = 0, id = 0, item = 0, valueInt = 0;
    double valueNumber = 0;
    std::string prizeType, category;
    std::int32_t prizeValue = 0;
  };
  void clearedChallenge(const ChallengePrize& prize);
  void afterGetChallengePrize(const ChallengePrize& prize);
  // The shop's step, just before the reward offer's slot.
  void shopLoop();
  void moveHeaderInto(const std::shared_ptr<rt::DisplayObjectContainer>& holder);
  // Redraws an open shop's get-chance blocks (resetIcons: hides the recommend icons first).
  void refreshShopGetChances(bool resetIcons);
  // The footer's idle-bonus button: only while it stands still and the bonus is due.
  void onHouchiBonusButtonLatched();
  // The entry chain's bonus steps: readied after the title, then one step each; true when a
  // step was taken.
  void readyBonusEntries();
  bool checkBonusEntries();
  void diaLogInBonusSuccess(std::int32_t day);
  bool onLogInBonusPop(BasePop& pop, std::int32_t bits);
  bool onLogInNextBonusPop(BasePop& pop, std::int32_t bits);
  void playBonusSE(const char* name);
  // The maintenance dialog for a maintenance answer, else the network error dialog.
  void serverFailed(const std::string& result, std::int32_t responseCode);
  // Asks the game server for a jewel change; the handlers run only while the scene lives.
  void requestDia(const std::string& code, std::function<void(MainScene&)> success,
                  std::function<void(MainScene&, const std::string&, std::int32_t)> failed);
  std::function<void()> whileAlive(std::function<void(MainScene&)> fn);
  // Cooking and delivery rows (MainScene_cooking.cpp, MainScene_minigame.cpp).
  bool onMealNoticePop(BasePop& pop, std::int32_t bits);
  bool onMiniGameStartPop(BasePop& pop, std::int32_t bits);
  bool onMiniGameReleasePop(BasePop& pop, std::int32_t bits);
  static void stepMiniGameStartPop(BasePop& pop);
  bool storyEndMiniGame(StoryPop& story);

  // Rows of the menu and its dialogs (MainScene_menu.cpp).
  void newsSuccess();
  void diaNewsSuccess(std::int32_t newsId, std::int32_t amount);
  void inquirySuccess();
  bool onMenuPop(BasePop& pop, std::int32_t bits);
  bool onSettingPop(BasePop& pop, std::int32_t bits);
  bool onEpisodePop(BasePop& pop, std::int32_t bits);
  bool onCloseOnly(BasePop& pop, std::int32_t bits);
  bool onHowToPlayListPop(BasePop& pop, std::int32_t bits);
  bool onHowToPlayPop(BasePop& pop, std::int32_t bits);
  bool onInquiryPop(BasePop& pop, std::int32_t bits);
  bool onInquiryReferencePop(BasePop& pop, std::int32_t bits);
  bool onMailSendAlertPop(BasePop& pop, std::int32_t bits);
  bool onMailSendPop(BasePop& pop, std::int32_t bits);
  bool onMailSendConfirmPop(BasePop& pop, std::int32_t bits);
  bool onAnnouncePop(BasePop& pop, std::int32_t bits);
  bool onMailViewPop(BasePop& pop, std::int32_t bits);
  static void stepEpisodePop(BasePop& pop);
  static void clearEpisodePopNo(BasePop& pop);
  static void stepInquiryPop(BasePop& pop);
  static void stepInquiryReferencePop(BasePop& pop);
  static void clearInquiryReferencePopNo(BasePop& pop);
  static void stepInquiryReferenceViewPop(BasePop& pop);
  static void stepMailSendConfirmPop(BasePop& pop);
  static void stepAnnouncePop(BasePop& pop);
  static void clearAnnouncePopNo(BasePop& pop);
  static void stepMailViewPop(BasePop& pop);
  static void clearMailViewPopNo(BasePop& pop);

  std::array<std::shared_ptr<BasePop>, SLOT_COUNT + 1> pops;

 public:
  // --- the story player and the ending card (MainScene_story.cpp) ---
  // Opens a story unless one is open; closeCallBack runs when it has closed.
  void showStory(const std::string& tag, bool isBackNumber = false, std::int32_t facility = 0,
                 std::function<void()> closeCallBack = nullptr);
  // Story n of the facilities ("story_start" + n).
  void showFacilityStoryPop(std::int32_t facility, bool isBackNumber = false);
  // The ending and the capsule story, played for the first time.
  void showEndingStory();
  void showGachaStory();
  // Marks the ending seen and opens its card unless one is open; the floor stands still until
  // the card closes. closeCallBack runs when the card has closed.
  void showEndingPop(std::function<void()> closeCallBack = nullptr);
  bool storyShowHowToPlay(const std::string& tag) override;
  void storyHeaderStart() override;
  void storyHeaderEnd() override;
  std::shared_ptr<rt::DisplayObject> storyPointerTarget() override { return coinDisp; }
  // What the end of a story leads to, by tag, in the order tested after the replay case.
  struct StoryEnd {
    const char* tag;
    // The tag is a prefix of the played one.
    bool prefix;
    bool (MainScene::*action)(StoryPop& story);
  };
  static const std::vector<StoryEnd> STORY_ENDS;

 private:
  static void stepStoryPop(BasePop& pop);
  bool onStoryPop(BasePop& pop, std::int32_t bits);
  bool onEndingPop(BasePop& pop, std::int32_t bits);
  bool storyEndDispatch(StoryPop& story);
  bool storyEndClose(StoryPop& story);
  bool storyEndMainTutorial(StoryPop& story);
  bool storyEndUniform(StoryPop& story);
  bool storyEndAdvertize(StoryPop& story);
  bool storyEndEnding(StoryPop& story);
  bool storyEndGacha(StoryPop& story);
  bool storyEndReload(StoryPop& story);
  // The stories of the entry chain: ready at the start, opened in turn by checkOpeningPop.
  void readyOpeningStory();
  // When the list closes while the capsule story is due, the story follows its close.
  void setListCloseStory();
  // True when it opened one.
  bool checkOpeningStory();
  bool isReadyUniformTutorialStory = false;
  bool isReadyAdvertizeTutorialStory = false;
  bool isReadyGachaTutorialStory = false;
  bool isReadyEndingPop = false;

 public:
  // --- photo mode and the hidden interface (MainScene_photo.cpp) ---
  // Photo mode, unless it is open (the header's camera button).
  void showCameraPop();
  // The UI-off button: the header and the footer go away behind a tap-anywhere overlay, and
  // the footer banner with them.
  void showUiHiddenPop();
  // The picture of photo mode's view: the strip from y PHOTO_TOP, PHOTO_WIDTH x PHOTO_HEIGHT
  // on opaque white, whatever the screen size.
  static constexpr int PHOTO_WIDTH = 640;
  static constexpr int PHOTO_HEIGHT = 420;
  static constexpr int PHOTO_TOP = 100;
  static std::shared_ptr<rt::BitmapData> drawPhoto(const rt::DisplayObject& view);

 private:
  bool onCameraPop(BasePop& pop, std::int32_t bits);
  bool onCameraSharePop(BasePop& pop, std::int32_t bits);
  bool onUiHiddenPop(BasePop& pop, std::int32_t bits);
  void takePicture(CameraPop& camera);
  // The header's top bar and controls, the footer and its base.
  void setInterfaceVisible(bool on);
};

}  // namespace game
