/*
 * Ties the C++ classes of the gacha, lottery and dress-up screens to named symbols of the asset
 * library, in a single call that keeps no state of its own.
 */
#include "game/clips/kisekae/registerGachaClips.h"

#include "game/clips/gacha/GachaBanner.h"
#include "game/clips/gacha/GachaItem.h"
#include "game/clips/gacha/GachaPage.h"
#include "game/clips/gacha/GachaPerformance.h"
#include "game/clips/gacha/GachaResult.h"
#include "game/clips/kisekae/KisekaeCafeContainersMC.h"
#include "game/clips/kisekae/KisekaeContainerElementMC.h"
#include "game/clips/kisekae/KisekaeContainersMC.h"
#include "game/pop/GachaDetailPop.h"
#include "game/pop/GachaSelectPop.h"
#include "game/pop/GachaTicketUseKakuninPop.h"
#include "game/pop/GachaTrialPop.h"
#include "game/pop/JewelUseKakuninPop.h"
#include "game/pop/KisekaeBenefitsPop.h"
#include "game/pop/KisekaeCafePop.h"
#include "game/pop/KisekaeCloseKakuninPop.h"
#include "game/pop/KisekaeModeSelectPop.h"
#include "game/pop/KisekaeSkinPop.h"
#include "game/pop/KujiPlayKakuninPop.h"
#include "game/pop/KujiPop.h"
#include "game/pop/KujiResultPop.h"
#include "game/pop/NoAdPop.h"
#include "runtime/assets/Library.h"

namespace game {

// The template argument picks the class and the string picks the symbol. The two are spelt alike
// throughout, but the compiler does not compare them: after a class is renamed, the string must
// still carry the name the library uses.
void registerGachaClips(rt::Library& library) {
  library.bind<KisekaeContainerElementMC>("KisekaeContainerElementMC");
  library.bind<NoAdPop>("NoAdPop");
  library.bind<GachaResult>("GachaResult");
  library.bind<GachaPerformance>("GachaPerformance");
  library.bind<GachaBanner>("GachaBanner");
  library.bind<GachaPage>("GachaPage");
  library.bind<GachaSelectPop>("GachaSelectPop");
  library.bind<GachaTicketUseKakuninPop>("GachaTicketUseKakuninPop");
  library.bind<JewelUseKakuninPop>("JewelUseKakuninPop");
  library.bind<GachaItem>("GachaItem");
  library.bind<GachaDetailPop>("GachaDetailPop");
  library.bind<GachaTrialPop>("GachaTrialPop");
  library.bind<KujiPop>("KujiPop");
  library.bind<KisekaeModeSelectPop>("KisekaeModeSelectPop");
  library.bind<KisekaeCloseKakuninPop>("KisekaeCloseKakuninPop");
  // The dress-up screens.
  library.bind<KisekaeContainersMC>("KisekaeContainersMC");
  // The popup and its grid have separate bindings, as do the grid and its cells:
  // KisekaeContainersMC looks up its children by the type KisekaeContainerElementMC and passes
  // over those it does not get, so a cell binding lost here would show as an empty grid and not as
  // an error.
  library.bind<KisekaeSkinPop>("KisekaeSkinPop");
  library.bind<KisekaeCafeContainersMC>("KisekaeCafeContainersMC");
  library.bind<KisekaeCafePop>("KisekaeCafePop");
  library.bind<KisekaeBenefitsPop>("KisekaeBenefitsPop");
  library.bind<KujiPlayKakuninPop>("KujiPlayKakuninPop");
  library.bind<KujiResultPop>("KujiResultPop");
}

}  // namespace game
