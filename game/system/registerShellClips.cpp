/*
 * Connects library symbol names to the C++ classes that stand behind them, with one bind call per
 * symbol. The function holds no state of its own: what it registers goes into the library passed
 * in, and no binding here uses the result of another. Each name in the list is spelt exactly like
 * its class, without the namespace.
 */
#include "game/system/registerShellClips.h"

#include "game/TitleScene.h"
#include "game/clips/MealMC.h"
#include "game/pop/DateChangeGotoTitlePop.h"
#include "game/pop/LineAtPop.h"
#include "game/pop/RegalAgreePop.h"
#include "game/pop/RegalPop.h"
#include "game/pop/ReviewPop.h"
#include "game/pop/SharePop.h"
#include "game/pop/TestTitleParmPop.h"
#include "game/pop/UpdateOptionalPop.h"
#include "game/pop/UpdateRequiredPop.h"
#include "game/pop/account/HikitugiDataSaveCompletePop.h"
#include "game/pop/account/HikitugiGotoTitleConfirmPop.h"
#include "game/pop/account/HikitugiIdPwConfirmPop.h"
#include "game/pop/account/HikitugiIdPwCopyCompletePop.h"
#include "game/pop/account/HikitugiLoadCompletePop.h"
#include "game/pop/account/HikitugiLoadFailedPop.h"
#include "game/pop/account/HikitugiLoadIdPwInputPop.h"
#include "game/pop/account/HikitugiPop.h"
#include "game/pop/account/HikitugiPublishPop.h"
#include "game/pop/account/HikitugiPwInputPop.h"
#include "game/pop/account/HikitugiPwUpdateConfirmPop.h"
#include "game/pop/common/DialogPop.h"
#include "game/pop/common/GameEndConfirmPop.h"
#include "game/pop/common/MaintenanceErrorPop.h"
#include "game/pop/common/NetworkErrorGotoTitlePop.h"
#include "game/pop/common/NetworkErrorPop.h"
#include "game/system/Loading.h"
#include "runtime/assets/Library.h"

namespace game {

// The symbol name is a plain string, so the compiler cannot notice when it stops agreeing with the
// class beside it: renaming a class leaves the string as it was, and a misspelt name still
// compiles. A new entry also needs its class's header among the includes above, since the template
// argument must name a declared type.
void registerShellClips(rt::Library& library) {
  library.bind<Loading>("Loading");
  library.bind<TitleScene>("TitleScene");
  library.bind<TestTitleParmPop>("TestTitleParmPop");
  library.bind<GameEndConfirmPop>("GameEndConfirmPop");
  library.bind<MaintenanceErrorPop>("MaintenanceErrorPop");
  // Related dialogs need an entry each: NetworkErrorPop and NetworkErrorGotoTitlePop are separate
  // symbols with separate classes, and neither call covers the other.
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
  // The transfer's menu and typing dialogs, and the main screen's way to them.
  library.bind<HikitugiPop>("HikitugiPop");
  library.bind<HikitugiPublishPop>("HikitugiPublishPop");
  library.bind<HikitugiPwUpdateConfirmPop>("HikitugiPwUpdateConfirmPop");
  library.bind<HikitugiPwInputPop>("HikitugiPwInputPop");
  library.bind<HikitugiLoadIdPwInputPop>("HikitugiLoadIdPwInputPop");
  library.bind<HikitugiGotoTitleConfirmPop>("HikitugiGotoTitleConfirmPop");
  library.bind<SharePop>("SharePop");
  // The legal texts, the review prompt and the banner test dialog.
  library.bind<RegalPop>("RegalPop");
  library.bind<ReviewPop>("ReviewPop");
  library.bind<DialogPop>("DialogPop");
  library.bind<MealMC>("MealMC");
}

}  // namespace game
