#pragma once
// The player's whole game state and every rule that changes it: currencies, tickets, recharge
// stamps and countdowns, stages and facilities, meals, uniforms, advertising areas, dress-up
// items and furniture, mini-game levels, challenge counters, login bonus, tutorial progress,
// settings, and the values derived from them (income per game second, bonus rate, cost hints).
// Scenes keep it as `sm`; `Pro` builds it during start-up, before the data files are loaded.
//
// Conventions:
//   - Per-item vectors have N + 1 slots; slot 0 holds nothing and items count from 1. Every
//     operation that takes an item number checks it: an unknown number reads as nothing (0 or
//     false) and changes nothing.
//   - Mutators clamp instead of refusing (additions cap at the maximum, spending floors at 0);
//     callers test prices first. Each says whether it marks the state dirty (`soFlushFlg`).
//   - Every stamp is an instant on the server's clock; the never instant `initDate`
//     (2000-01-01 00:00 local time) marks one that was never set. A stamp that is absent
//     (`std::nullopt`) exists only on a new state before `initialize` runs.
//
// Sections of this header, and the source file that holds each:
//   1. Constants and reference instants ........................ StatusManager.cpp
//   2. Construction, defaults, login initialisation ............ StatusManager.cpp
//   3. Saving and loading ...................................... StatusManager_save.cpp
//   4. Currencies, jewels, tickets, paid ad-skip refill, news .. StatusManager_currency.cpp
//   5. Income, bonus rate, seats; meals and dress-up items ..... StatusManager_items.cpp
//   6. Uniforms, advertising areas, cooking tickets ............ StatusManager_items.cpp
//   7. Recharge timers, the game second, timer rebuild, guard .. StatusManager_timers.cpp
//   8. Stages, facilities, mini-game levels, challenges ........ StatusManager_progress.cpp
//   9. Day change, login bonus, daily challenges ............... StatusManager_progress.cpp
//  10. Tutorial gates, analytics events, cost hints ............ StatusManager_progress.cpp
//  11. Debug presets and balance tests (debug switch only) ..... StatusManager_debug.cpp
//  12. Fields
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "game/lib/ServerAccess/GachaInfo.h"
#include "runtime/app/Date.h"
#include "runtime/value/Value.h"

namespace game {

class Main;

class StatusManager {
 public:
  // --- 1. Constants and reference instants ----------------------------------------------------
  static constexpr double COIN_MAX = 9.99999e+155;
  static constexpr std::int32_t POINT_MAX = 99999;
  static constexpr std::int32_t DUPLICATE_TICKET_MAX = 999999999;
  static constexpr std::int32_t CAPSULE_TICKET_MAX = 999999999;
  static constexpr std::int32_t CHALLENGE_COUNT_MAX = 99999;
  static constexpr std::int32_t TOTAL_JEWEL_MAX = 2147483647;
  static constexpr std::int32_t FREE_AD_SKIP_TICKET_MAX = 3;
  static constexpr std::int32_t PAID_AD_SKIP_TICKET_MAX = 15;
  static constexpr std::int32_t COOKING_ITEM_MAX = 99;
  static constexpr std::int32_t NORMAL_COOKING_TICKET_STOCK_MAX = 5;
  static constexpr double PLAY_TIME_MAX = 99999999;
  static constexpr std::int32_t MINIGAME_SCORE_MAX = 599;
  static constexpr std::int32_t MINIGAME_STOCK_POINT_MAX = 299;
  // Capsule ranks 0..3 as the analytics events name them.
  static const std::vector<std::string> RANK_NAME_VEC;

  // Recharge intervals in seconds.
  const std::int32_t NORMAL_COOKING_TICKETI_CHARGE_INTERVAL_SEC = 900;
  const std::int32_t COIN_CHANCE_CHARGE_INTERVAL_SEC = 3600;
  const std::int32_t COIN_TRIPLE_CHANCE_CHARGE_INTERVAL_SEC = 64800;
  const std::int32_t POINT_CHANCE_CHARGE_INTERVAL_SEC = 3600;
  const std::int32_t JEWEL_CHANCE_CHARGE_INTERVAL_SEC = 28800;
  const std::int32_t KUJI_INTERVAL_SEC = 300;
  const std::int32_t PLAY_TIME_BONUS_MAX_SEC = 7200;
  const std::int32_t PLAY_TIME_BONUS_DISP_SEC = 300;
  const std::int32_t MINIGAME_CHARGE_INTERVAL_SEC = 3600;

  // All at 00:00 local time: the never instant, the first refill point of the paid ad-skip
  // tickets, and the stamp the balance skip leaves on long-finished timers.
  const rt::Date initDate{2000, 0, 1};
  const rt::Date releaseDate{2024, 6, 19};
  const rt::Date testDate{2020, 0, 1};

  // Build switches, fixed as shipped.
  std::int32_t testFlg = 0;
  std::int32_t jizenYoyakuFlg = 0;
  bool KKFlg = false;
  bool isDougaMaking = false;

  // --- 2. Construction, defaults, login initialisation ----------------------------------------
  // Reads "loadOK" and "kiyakuDoui" from the store, then loads the saved state or takes the
  // defaults of a new game. Touches no master table and no clock.
  explicit StatusManager(Main* main);
  StatusManager(const StatusManager&) = delete;
  StatusManager& operator=(const StatusManager&) = delete;

  void dataInit();
  // After a login: the first-run grants while nothing was saved, then everything that depends
  // on the masters or the clock. Needs the server clock and the data tables.
  void initialize();
  // True for a present, non-null value that reads as a decimal number.
  static bool isNumber(const rt::Value* value);
  bool needsShowLogInBonusPop();

  // --- 3. Saving and loading -------------------------------------------------------------------
  void readyDataSave() { soFlushFlg = 1; }
  void saveCheck();
  // Writes every key and flushes; writes nothing before the opening tutorial is done.
  void dataSave();
  // Reads every key present in the store; lists come back at their fixed lengths and values
  // within their bounds, and a missing stamp becomes the never instant.
  void dataLoad();

  // --- 4. Currencies, jewels, tickets, paid ad-skip refill, news --------------------------------
  double money() const { return _money; }
  void addCoin(double amount);
  void subMoney(double amount);
  std::int32_t point() const { return _point; }
  void addPoint(std::int32_t amount);
  void usePoint(std::int32_t amount);

  std::int32_t paidJewel() const { return _paidJewel; }
  std::int32_t freeJewel() const { return _freeJewel; }
  // The server's total, which every jewel price and count shown is based on.
  std::int32_t totalServerDia() const;
  std::string getTotalServerDiaDisp() const;
  void addFreeJewel(std::int32_t amount);
  void addPaidJewel(std::int32_t amount);
  void useFreeJewel(std::int32_t amount);
  void usePaidJewel(std::int32_t amount);
  // Paid jewels first.
  void useJewel(std::int32_t amount);

  std::int32_t totalAdSkipTicket() const { return _paidAdSkipTicketStock + _freeAdSkipTicket; }
  std::int32_t freeAdSkipTicket() const { return _freeAdSkipTicket; }
  std::int32_t paidAdSkipTicketStock() const { return _paidAdSkipTicketStock; }
  std::int32_t paidAdSkipTicketMax() const { return _paidAdSkipTicketMax; }
  // A free ticket first.
  void useAdSkipTicket();
  void addPaidAdSkipTicketMax(std::int32_t amount);
  void addPaidAdSkipTicketStock(std::int32_t amount);
  void updateLastPaidAdSkipTicketGetAt();
  // Whether the daily top-up (at 06:00 local time) is due; may move a never stamp to
  // `releaseDate`.
  bool isAvailablePaidAdSkipTicket();
  void updatePaidAdSkipTicket();

  std::int32_t duplicateTicket() const { return _duplicateTicket; }
  std::int32_t capsuleTicket() const { return _capsuleTicket; }
  void addDuplicateTicket(std::int32_t amount);
  void useDuplicateTicket(std::int32_t amount);
  void addCapsuleTicket(std::int32_t amount);
  void useCapsuleTicket(std::int32_t amount);
  std::string getDuplicateTicketlDisp() const;
  std::string getCapsuleTicketlDisp() const;
  std::string getDuplicateTicketlDispMax999() const;
  std::string getCapsuleTicketlDispMax999() const;

  void recordViewdNews(std::int32_t id);
  bool isViewedNews(std::int32_t id) const;

  // --- 5. Income, bonus rate, seats; meals and dress-up items -----------------------------------
  double spec() const { return _spec; }
  double totoalBonusRate() const { return _totoalBonusRate; }
  void calculateTotalBonus();
  void calculateSpec();
  double stageTotalMealSpecs(std::int32_t stage) const;
  std::int32_t stageTotalMealStocks(std::int32_t stage) const;
  void setPointCafeTrue(std::int32_t seat);
  void setPointCafeFalse(std::int32_t seat);
  bool isPointCafeSeated(std::int32_t seat) const;
  void resetAllPointCafeStats();

  void addKisekaeSkinHead(std::int32_t index);
  void addKisekaeSkinBody(std::int32_t index);
  bool hasKisekaeSkin(std::int32_t category, std::int32_t index) const;
  void setSkinHeadSelectedId(std::int32_t id1, std::int32_t id2, std::int32_t id3);
  void setSkinBodySelectedId(std::int32_t id1, std::int32_t id2, std::int32_t id3);
  void setKisekaeSkinHeadNoticed(std::int32_t index);
  void setKisekaeSkinBodyNoticed(std::int32_t index);
  void addKisekaeCafeItem(std::int32_t id);
  bool hasKisekaeCafeItem(std::int32_t id) const;
  // Repairs a missing or unknown selection to the category's starter piece first.
  std::int32_t getCafeSelectedId(std::int32_t category);
  void setKisekaeCafeSelectedId(std::int32_t id);
  void setKisekaeCafeNoticed(std::int32_t id);
  void resetKisekaeCafeSelectedId(std::int32_t category);

  bool isUnlockedMeal(std::int32_t meal) const;
  void changeMealUnlock(std::int32_t meal);
  bool isNecessaryNoticeMeal(std::int32_t meal) const;
  void changeMealChecked(std::int32_t meal);
  bool isNoticedMeal(std::int32_t meal) const;
  std::int32_t checkMealStat(std::int32_t meal) const;
  bool isCookedMeal(std::int32_t meal) const;
  std::int32_t getMealStock(std::int32_t meal) const;
  void addMealStock(std::int32_t meal);

  // --- 6. Uniforms, advertising areas, cooking tickets -------------------------------------------
  std::int32_t checkUniformStat(std::int32_t uniform) const;
  bool isBoughtEpron(std::int32_t uniform) const;
  void changeUniformUnlocked(std::int32_t uniform);
  bool checkUniformDispCondition(std::int32_t uniform) const;
  bool isBilledUniform(std::int32_t paidUniform) const;
  void changeBillingUniformUnlocked(std::int32_t paidUniform);
  std::int32_t uniformSelectedId() const { return _uniformSelectedId; }
  void setUniformSelectedId(std::int32_t id) { _uniformSelectedId = id; }

  bool isUnlockedAdvertizeArea(std::int32_t area) const;
  void changeAdvertizeAreaUnlocked(std::int32_t area);
  bool checkAdvertizeAreaDispCondition(std::int32_t area) const;

  std::int32_t normalCookingTicketStock() const { return _normalCookingTicketStock; }
  std::int32_t goldCookingTicketStock() const { return _goldCookingTicketStock; }
  std::int32_t rainbowCookingTicketStock() const { return _rainbowCookingTicketStock; }
  void goldHeartUsed();
  void rainbowHeartUsed();
  void addGoldTicketStock(std::int32_t count);
  void addRainbowTicketStock(std::int32_t count);

  // --- 7. Recharge timers, the game second, timer rebuild, guard -------------------------------
  void coinChanceUsed();
  void coinTripleChanceUsed();
  void pointChanceUsed();
  void jewelChance1Used();
  void jewelChance2Used();
  void jewelChance3Used();
  void miniGamePlayed();
  void kujiPlayed();
  void playTimeBonusGet();
  void normalCookingTicketUsed();
  void amiChargeBoost(std::int32_t milliseconds);
  void normalTicketChargeNow();

  bool isChargedCoinChance() const { return coinChanceChargeRemainingSec <= 0; }
  bool isChargedCoinTripleChance() const { return coinTripleChanceChargeRemainingSec <= 0; }
  bool isChargedPointChance() const { return pointChanceChargeRemainingSec <= 0; }
  bool isChargedJewelChance1() const { return jewelChanceChargeRemainingSec1 <= 0; }
  bool isChargedJewelChance2() const { return jewelChanceChargeRemainingSec2 <= 0; }
  bool isChargedJewelChance3() const { return jewelChanceChargeRemainingSec3 <= 0; }
  bool isChargedMiniGame() const { return miniGameChargeRemainingSec <= 0; }
  std::int32_t kujiRemainingSec() const { return _kujiRemainingSec; }
  double kujiRemainingPercentage() const;
  // The countdown less the tap boost, in whole seconds; 0 while not recharging.
  std::int32_t normalCookingTicketChargeRemainingSec() const;
  double playTimeRemainingPercentage() const;
  std::int32_t playTimeBonusAtMinute() const;
  bool needsShowPlayTimeBonusPop() const;

  void updateCoinChanceCharge();
  void updateCoinTripleChanceCharge();
  void updatePointChanceCharge();
  void updateJewelChanceCharge1();
  void updateJewelChanceCharge2();
  void updateJewelChanceCharge3();
  void updateMiniGameCharge();
  void updateKujiCharge();
  void updateAmiChargeRemainingSec();

  // The game second, called by the scene base every `fps` frames.
  void timeUpdate();
  double calcuratePlayTimeBonusValue() const;
  void bgmUpdate();

  // Rebuilds every countdown and the idle clock from the stamps (after login and on resume)
  // and announces the ready timers. Throws rt::Error while no server time has arrived.
  void refreshTimers();
  // True when this scene change may show no interstitial; consumes the one-shot guard.
  bool isGuardInterStatial();

  // --- 8. Stages, facilities, mini-game levels, challenges ----------------------------------
  std::int32_t getFacilityLevel(std::int32_t facility) const;
  void addFacilityLevel(std::int32_t facility);
  bool isUnlockedStage(std::int32_t stage) const;
  bool isBuyableStage(std::int32_t stage) const;
  std::int32_t checkStageStat(std::int32_t stage) const;
  bool checkStageComplete(std::int32_t stage) const;
  void changeStageStat(std::int32_t stage, std::int32_t newStat);
  bool checkStageNew(std::int32_t stage) const;
  void changeStageNoticeFlag(std::int32_t stage, bool isNew);
  std::int32_t lastStageNo() const { return _lastStageNo <= 0 ? 1 : _lastStageNo; }
  void setSelectStageNo(std::int32_t stage);
  void updateStageSearchMaxId();
  std::int32_t stageSearchMaxId() const { return _stageSearchMaxId <= 0 ? 1 : _stageSearchMaxId; }
  void updateAdvertizeSearchMaxLevel();
  std::int32_t advetizeSearchMaxLevel() const {
    return _advetizeSearchMaxLevel < 0 ? 0 : _advetizeSearchMaxLevel;
  }

  bool isUnlockedMiniGameLevel(std::int32_t level) const;
  void changeMiniGameLevelUnlock(std::int32_t level);
  std::int32_t getMiniGameHeighScore(std::int32_t level) const;
  std::int32_t setMiniGameHeighScore(std::int32_t level, std::int32_t score);
  // Repairs a stored level outside 1..4 to 1 (and marks the state dirty) first.
  std::int32_t miniGameSelectLevel();
  void setMiniGameSelectLevel(std::int32_t level);

  void addChallenge(const std::string& tag, std::int32_t value = 0);
  std::int32_t todayDailyClearedCount() const;
  void recordReceivedChallengePrize(std::int32_t type, std::int32_t id);
  void updateExistsCanReceiveChallengePrize();
  void updateExistsCanReceiveDailyPrize();
  void updateExistsCanReceiveAchievementPrize();

  // --- 9. Day change, login bonus, daily challenges -----------------------------------------
  void initDates();
  void updateNormalTicketCharge();
  void updateLogInBonus();
  void getLogInBonus();
  void updateDaily();

  // --- 10. Tutorial gates, analytics events, cost hints -------------------------------------
  bool needsShowReview() const;
  bool needsShowMealNoticePop() const;
  bool needsShowUniformTutorialStory() const;
  bool needsShowMiniGameStory() const;
  bool needsShowAdvertizeTutorialStory() const;
  bool needsShowGachaTutorial() const;
  bool needsShowEnding() const;
  bool needsShowTutorialFukidashi() const;
  void setFinishedOpTutorial();
  void setFinishedCookingTutorial();
  void setFinishedUniformStory();
  void setFinishedMinigameStory();
  void setFinishedMiniGameFirstPlay();
  void setFinishedAdvertizeStory();
  void setFinishedGachaTutorial();
  void setIsFinishedEndingPop();
  void setFinishedReview();
  void checkKiyakuDoui();

  void sendEventCapsule(std::int32_t gachaCode, std::int32_t rank, bool isJuren,
                        bool isLast = false);
  void updateNextFacilityLevelUpMinCoin();
  void updateNextFacilityUnlodkMinCoin();
  void updateNextAdverTiseCoin();
  void updateNextUniformPoint();
  bool existsCanFacilityLevelUp() const;
  bool existsCanFacilityUnlock() const;
  bool existsCanAdvertiseAreaUnlock() const;
  bool existsCanUniformUnlock() const;

  // --- 11. Debug presets and balance tests (do nothing unless the debug switch is on) ---------
  void testInitData();
  void testCookingTutorial();
  void testUniformTutorial();
  void testAdverTizeTutorial();
  void testTutorialEnd();
  void testStageUnlocked(std::int32_t maxStage);
  void testStage8Unlocked(std::int32_t maxStage);
  void testAllComplete(bool isEnding = false);
  // The instant's milliseconds less the hours; 0 for a missing instant.
  static double minusDataTime(const std::optional<rt::Date>& date, std::int32_t hours);

  void balanceTestHouchiBonus();
  void balanceTestCooking();
  void balanceTestCheckUnlock();
  void balanceTestMiniGamePlay();
  void balanceTestGetChanceCoin();
  void balanceTestGetChancePoint();
  void balanceTestGetPointAtCafe();
  void balanceTestDataSave();
  void balanceSkip();
  void balanceMiniGameSkip(std::int32_t levelTemp);

  // --- 12. Fields ---------------------------------------------------------------------------
  Main* main;
  // Terms agreed (the store key "kiyakuDoui"); 0 or 1.
  std::int32_t kiyakuDoui = 0;
  // Copy of the store key "loadOK": 0 until the first save.
  std::int32_t loadOK = 0;
  // The dirty flag: the state changed and must be written.
  std::int32_t soFlushFlg = 0;

  double totalElapsedSec = 0;
  std::int32_t soundNgBGM = 0;
  std::int32_t soundNgSE = 0;
  std::int32_t bgmNo = 1;
  bool isFinishedReview = false;
  std::int32_t miniGameNextBonusType = 1;
  std::int32_t miniGameStockPoint = 0;
  std::int32_t logInBonusGetNo = 0;
  std::int32_t todayTargetLoginBonusNo = 0;
  std::int32_t totalFacilityUnlockedCount = 1;
  std::int32_t todayCookingCount = 0;
  std::int32_t todayMiniGameCount = 0;
  std::int32_t todayGetChanceCount = 0;
  std::int32_t todayKujiPlayCount = 0;
  std::int32_t todayComboCount = 0;
  std::int32_t todayCameraCount = 0;
  std::int32_t todayPointTapCount = 0;
  std::int32_t totalCookingCount = 0;
  std::int32_t totalMiniGameCount = 0;
  std::int32_t totalGetChanceCount = 0;
  std::int32_t totalKujiPlayCount = 0;
  std::int32_t totalSkipCount = 0;
  std::int32_t goldGachaNoHitCount = 5;

  // Rewards taken by watching a video (not with an ad-skip ticket).
  std::int32_t totalHouchiRewardCount = 0;
  std::int32_t totalNormalTicketChargeRewardCount = 0;
  std::int32_t totalGoldTicketChargeRewardCount = 0;
  std::int32_t totalRainbowTicketChargeRewardCount = 0;
  std::int32_t totalMiniGameResultRewardCount = 0;
  std::int32_t totalCookingPointDoubleRewardCount = 0;
  std::int32_t totalCoinChanceRewardCount = 0;
  std::int32_t totalCoinTripleChanceRewardCount = 0;
  std::int32_t totalPointChanceRewardCount = 0;
  std::int32_t totalJewelChanceRewardCount = 0;
  std::int32_t totalLuckeyKujiRewardCount = 0;

  // Stamps.
  std::optional<rt::Date> lastNormalCookingTicketUsedAt;
  std::optional<rt::Date> lastNormalCookingLoginChargeAt;
  std::optional<rt::Date> lastCoinChanceUsedAt;
  std::optional<rt::Date> lastCoinTripleChanceUsedAt;
  std::optional<rt::Date> lasPointChanceUsedAt;
  std::optional<rt::Date> lasJewelChance1UsedAt;
  std::optional<rt::Date> lasJewelChance2UsedAt;
  std::optional<rt::Date> lasJewelChance3UsedAt;
  std::optional<rt::Date> lastKujiPlayAt;
  std::optional<rt::Date> lastMiniGamePlayAt;
  std::optional<rt::Date> lastPlayTimeBonusGetAt;
  std::optional<rt::Date> lastPaidAdSkipTicketGetAt;
  std::optional<rt::Date> logInBonusGetAt;
  std::optional<rt::Date> dailyAt;

  // Countdowns in whole seconds (0 = ready) and the idle clock (counts up to 7200).
  std::int32_t coinChanceChargeRemainingSec = 0;
  std::int32_t coinTripleChanceChargeRemainingSec = 0;
  std::int32_t pointChanceChargeRemainingSec = 0;
  std::int32_t jewelChanceChargeRemainingSec1 = 0;
  std::int32_t jewelChanceChargeRemainingSec2 = 0;
  std::int32_t jewelChanceChargeRemainingSec3 = 0;
  std::int32_t miniGameChargeRemainingSec = 0;
  std::int32_t playTimeBonusElapsedSec = 0;

  // Tutorial and progress flags.
  bool isFinishedOpTutorial = false;
  bool isFinishedCookingTutorial = false;
  bool isFinishedUniformStory = false;
  bool isFinishedMinigameStory = false;
  bool isFinishedMiniGameFirstPlay = false;
  bool isFinishedAdvertizeStory = false;
  bool isFinishedFirstGachaTutorial = false;
  bool isFinishedEndingPop = false;

  // Per-item vectors (slot 0 empty).
  std::vector<std::int32_t> pointCafeStats;
  std::vector<std::int32_t> stageStats;
  std::vector<std::int32_t> stageNoticeFlgs;
  std::vector<std::int32_t> facilityLevels;
  std::vector<std::int32_t> mealStats;
  std::vector<std::int32_t> mealStocks;
  std::vector<std::int32_t> uniformStats;
  std::vector<std::int32_t> uniformBillingStats;
  std::vector<std::int32_t> advertizeStats;
  std::vector<std::int32_t> kisekaeSkinHeadStat;
  std::vector<std::int32_t> kisekaeSkinBodyStat;
  std::vector<std::int32_t> kisekaeCafeStat;
  std::vector<std::int32_t> kisekaeSkinHeadSelectedList;
  std::vector<std::int32_t> kisekaeSkinBodySelectedList;
  std::vector<std::int32_t> cafeInteriorSelectedList;
  std::vector<std::int32_t> miniGameLevelStats;
  std::vector<std::int32_t> miniGameHighScores;

  // Open lists.
  std::vector<std::int32_t> todayDailyNos;
  std::vector<std::int32_t> todayDailyReceivedNos;
  std::vector<std::int32_t> achievementReceivedNos;
  std::vector<std::int32_t> newsDiaReceivedIds;

  // Derived values, recomputed by their operations; not saved.
  std::int32_t totalBonusPercentageDisp = 0;
  double nextFacilityLevelUpCoin = -1;
  double nextFacilityUnlockCoin = -1;
  double nextAdvertiseUnlockCoin = -1;
  std::int32_t nextUniformUnlockPoint = -1;
  bool existsCanReceiveRewardDaily = false;
  bool existsCanReceiveRewardAchievement = false;
  // Capsule series received at login (the title scene sets it).
  std::vector<GachaInfo> gachaList;

  // Change callbacks, set by the active scene and cleared when it is removed.
  std::function<void()> timeUpdateCallBack;
  std::function<void()> coinChangedCallback;
  std::function<void()> pointChangedCallback;
  std::function<void()> diaChangedCallback;
  std::function<void()> normalCookingTicketChargeCallback;
  std::function<void()> getChanceChargedCallback;
  std::function<void()> kujiChargeCallback;
  std::function<void()> miniGameChargedCallback;

 private:
  // Server now; throws rt::Error while no server time has arrived.
  rt::Date serverNow() const;
  bool isNever(const std::optional<rt::Date>& d) const;
  // Remaining whole seconds of an interval since a stamp (the countdown rule).
  std::int32_t remainingSec(const rt::Date& stamp, std::int32_t intervalSec) const;
  void rederive(const std::optional<rt::Date>& stamp, std::int32_t intervalSec,
                std::int32_t& countdown) const;
  void rederivePlayTime();
  void readyCheck(std::int32_t countdown, const std::function<void()>& callback) const;
  // The fixed lengths of the vectors and the bounds of every value (after a load).
  void normalize();
  void sendNumberedEvent(const std::string& name, std::int32_t number) const;
  void sendStageStartEvents(std::int32_t stage) const;
  void sendStageClearEvents(std::int32_t stage) const;
  bool debugOn() const;
  // Shared steps of the debug presets.
  void startSteps(std::initializer_list<bool StatusManager::*> flags);
  void finishSteps();
  void startPlayTimeClock();

  // Master data, each lookup checked: an unknown number gives 0 (or -1 where the master says
  // so). Throw std::logic_error while the data tables are not built.
  double mealBaseSpec(std::int32_t meal) const;
  std::int32_t mealStage(std::int32_t meal) const;
  double facilityEffect(std::int32_t facility, std::int32_t level) const;
  double facilityCost(std::int32_t facility, std::int32_t level) const;
  double facilityUnlockPrice(std::int32_t facility) const;
  std::int32_t uniformType(std::int32_t uniform) const;
  double uniformBonusRate(std::int32_t uniform) const;
  std::int32_t uniformPointCost(std::int32_t uniform) const;
  std::int32_t uniformDispStage(std::int32_t uniform) const;
  std::int32_t uniformKisekaeId(std::int32_t uniform, std::int32_t charType,
                                std::int32_t part) const;
  double areaBonusRate(std::int32_t area) const;
  double areaUnlockPrice(std::int32_t area) const;
  std::int32_t areaDispStage(std::int32_t area) const;
  // The category code and target of a challenge; empty and 0 for an unknown one.
  std::string challengeCategory(std::int32_t type, std::int32_t id) const;
  std::int32_t challengeTarget(std::int32_t type, std::int32_t id) const;
  std::int32_t cafeCategory(std::int32_t furniture) const;

  double _money = 0;
  std::int32_t _point = 0;
  std::int32_t _paidJewel = 0;
  std::int32_t _freeJewel = 0;
  std::int32_t _freeAdSkipTicket = 0;
  std::int32_t _paidAdSkipTicketStock = 0;
  std::int32_t _paidAdSkipTicketMax = 0;
  std::int32_t _duplicateTicket = 0;
  std::int32_t _capsuleTicket = 0;
  std::int32_t _normalCookingTicketStock = 5;
  std::int32_t _goldCookingTicketStock = 0;
  std::int32_t _rainbowCookingTicketStock = 0;
  std::int32_t _normalCookingTicketChargeRemainingSec = 0;
  // Milliseconds (the name says seconds).
  std::int32_t _normalCookingTicketChargeBoostSec = 0;
  std::int32_t _uniformSelectedId = 0;
  std::int32_t _lastStageNo = 1;
  std::int32_t _miniGameSelectLevel = 1;
  std::int32_t _kujiRemainingSec = 0;

  double _spec = 0;
  double _totoalBonusRate = 1;
  std::vector<double> _stageTotalMealSpecs;
  std::vector<std::int32_t> _stageTotalMealStocks;
  std::int32_t _stageSearchMaxId = 0;
  std::int32_t _advetizeSearchMaxLevel = 0;
};

}  // namespace game
