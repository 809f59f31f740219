/*
 * Ties names in the asset library to the C++ classes of the cooking and meal selection screens,
 * their popups and their smaller parts. It holds no state and only fills the library it is given.
 */
#include "game/clips/develop/registerCookingClips.h"

#include "game/CookingScene.h"
#include "game/SelectScene.h"
#include "game/clips/MealNoticeElement.h"
#include "game/clips/develop/LaneFrame.h"
#include "game/clips/develop/Lanes.h"
#include "game/clips/select/ExistMealElement.h"
#include "game/clips/select/ResultMealElement.h"
#include "game/clips/select/SelectFrame.h"
#include "game/clips/select/SelectPage.h"
#include "game/clips/stage/StageCombpFukidashiMC.h"
#include "game/clips/stage/StageOrderFukidashiMC.h"
#include "game/pop/CookingConfirmGoToMainPop.h"
#include "game/pop/CookingExistMealPop.h"
#include "game/pop/CookingNewEnshutsuPop.h"
#include "game/pop/CookingResultDetailPop.h"
#include "game/pop/CookingResultPop.h"
#include "game/pop/CookingStartPop.h"
#include "game/pop/MealNoticePop.h"
#include "game/pop/TicketChargePop.h"
#include "game/stages/STAGE_BASE.h"
#include "runtime/assets/Library.h"

namespace game {

// Each name is a plain string equal to the class name, so the compiler does not notice when one is
// mistyped or left behind after a class is renamed. A new clip class for these screens needs its
// header above and a line here.
void registerCookingClips(rt::Library& library) {
  library.bind<CookingScene>("CookingScene");
  library.bind<SelectScene>("SelectScene");
  library.bind<SelectPage>("SelectPage");
  library.bind<SelectFrame>("SelectFrame");
  library.bind<Lanes>("Lanes");
  library.bind<MealNoticePop>("MealNoticePop");
  library.bind<MealNoticeElement>("MealNoticeElement");
  // Lanes looks up frame1 to frame8 as LaneFrame objects, so this name belongs together with the
  // Lanes binding.
  library.bind<LaneFrame>("LaneFrame");
  library.bind<STAGE_BASE>("STAGE_BASE");
  library.bind<StageOrderFukidashiMC>("StageOrderFukidashiMC");
  // The spelling is the same in the header, the class and the string; the string has to keep
  // matching the library's name.
  library.bind<StageCombpFukidashiMC>("StageCombpFukidashiMC");
  library.bind<CookingStartPop>("CookingStartPop");
  library.bind<TicketChargePop>("TicketChargePop");
  library.bind<CookingNewEnshutsuPop>("CookingNewEnshutsuPop");
  library.bind<CookingExistMealPop>("CookingExistMealPop");
  library.bind<ExistMealElement>("ExistMealElement");
  library.bind<CookingConfirmGoToMainPop>("CookingConfirmGoToMainPop");
  library.bind<CookingResultPop>("CookingResultPop");
  library.bind<CookingResultDetailPop>("CookingResultDetailPop");
  library.bind<ResultMealElement>("ResultMealElement");
}

}  // namespace game
