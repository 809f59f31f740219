#include "game/system/registerShellClips.h"

#include "game/TitleScene.h"
#include "game/clips/MealMC.h"
#include "game/pop/DateChangeGotoTitlePop.h"
#include "game/pop/LineAtPop.h"
#include "game/pop/RegalAgreePop.h"
#include "game/pop/SharePop.h"
#include "game/pop/TestTitleParmPop.h"
#include "game/pop/UpdateOptionalPop.h"
#include "game/pop/UpdateRequiredPop.h"
#include "game/pop/account/HikitugiDataSaveCompletePop.h"
#include "game/pop/account/HikitugiIdPwConfirmPop.h"
#include "game/pop/account/HikitugiIdPwCopyCompletePop.h"
#include "game/pop/account/HikitugiLoadCompletePop.h"
#include "game/pop/account/HikitugiLoadFailedPop.h"
#include "game/pop/common/GameEndConfirmPop.h"
#include "game/pop/common/MaintenanceErrorPop.h"
#include "game/pop/common/NetworkErrorGotoTitlePop.h"
#include "game/pop/common/NetworkErrorPop.h"
#include "game/system/Loading.h"
#include "runtime/assets/Library.h"

namespace game {

void registerShellClips(rt::Library& library) {
  library.bind<Loading>("Loading");
  library.bind<TitleScene>("TitleScene");
  library.bind<TestTitleParmPop>("TestTitleParmPop");
  library.bind<GameEndConfirmPop>("GameEndConfirmPop");
  library.bind<MaintenanceErrorPop>("MaintenanceErrorPop");
  library.bind<NetworkErrorPop>("NetworkErrorPop");
  library.bind<NetworkErrorGotoTitlePop>("NetworkErrorGotoTitlePop");
  library.bind<RegalAgreePop>("RegalAgreePop");
  library.bind<UpdateOptionalPop>("UpdateOptionalPop");
  library.bind<UpdateRequiredPop>("UpdateRequiredPop");
  library.bind<DateChangeGotoTitlePop>("DateChangeGotoTitlePop");
  library.bind<LineAtPop>("LineAtPop");
  library.bind<HikitugiDataSaveCompletePop>("HikitugiDataSaveCompletePop");
  library.bind<HikitugiLoadFailedPop>("HikitugiLoadFailedPop");
  library.bind<HikitugiIdPwConfirmPop>("HikitugiIdPwConfirmPop");
  library.bind<HikitugiIdPwCopyCompletePop>("HikitugiIdPwCopyCompletePop");
  library.bind<HikitugiLoadCompletePop>("HikitugiLoadCompletePop");
  library.bind<SharePop>("SharePop");
  library.bind<MealMC>("MealMC");
}

}  // namespace game
