/*
 * Pairs C++ clip classes with the names of their library symbols, so that a symbol placed or
 * created by name gets the class with its behaviour. It is one flat list of bind calls on the
 * library passed in, followed by a call that lets the menu add its own bindings to the same
 * library.
 */
#include "game/clips/registerMainSceneClips.h"

#include "game/MainScene.h"
#include "game/clips/AdSkipTicketCounterMC.h"
#include "game/clips/AreaMC.h"
#include "game/clips/Dot.h"
#include "game/clips/MainBanner.h"
#include "game/clips/MealMC.h"
#include "game/clips/PointButton.h"
#include "game/clips/TutorialFukidashi.h"
#include "game/clips/character/CharacterBase.h"
#include "game/clips/character/CharacterFukidashi.h"
#include "game/clips/character/Customer.h"
#include "game/clips/furniture/FurniturePiece.h"
#include "game/clips/kitchen/Carry.h"
#include "game/clips/kitchen/FacilityBase.h"
#include "game/clips/kitchen/KitchenMealMC.h"
#include "game/clips/list/AdvertiseSelect.h"
#include "game/clips/list/FacilitySelect.h"
#include "game/clips/list/MealSelect.h"
#include "game/clips/list/UniformMC.h"
#include "game/clips/list/UniformSelect.h"
#include "game/pop/list/FacilityBuyKakuninPop.h"
#include "game/pop/list/ListPop.h"
#include "game/pop/list/MealDetailPop.h"
#include "game/pop/list/SendenAreaExpandKakuninPop.h"
#include "game/pop/list/UniformChangeConfirmPop.h"
#include "game/pop/list/UniformDetailPop.h"
#include "game/pop/list/UniformGetKakuninPop.h"
#include "game/pop/CameraPop.h"
#include "game/pop/CameraSharePop.h"
#include "game/pop/TestParmPop.h"
#include "game/pop/UiHiddenPop.h"
#include "game/pop/menu/registerMenuClips.h"
#include "runtime/assets/Library.h"

namespace game {

// The compiler checks the type but not the string: a misspelled symbol name still builds. A new
// clip needs both its header above, so the type is known here, and a line in this list.
void registerMainSceneClips(rt::Library& library) {
  library.bind<MainScene>("MainScene");
  library.bind<MainBanner>("MainBanner");
  library.bind<Dot>("Dot");
  library.bind<MealMC>("MealMC");
  library.bind<AdSkipTicketCounterMC>("AdSkipTicketCounterMC");
  library.bind<TutorialFukidashi>("TutorialFukidashi");
  library.bind<TestParmPop>("TestParmPop");
  // UniformSelect looks up its nested picture with find<UniformMC>, so this class must be bound as
  // well as the row that contains it.
  library.bind<UniformMC>("UniformMC");
  // The string has to stay equal to the one UniformSelect::create passes to the library.
  library.bind<UniformSelect>("UniformSelect");
  library.bind<UniformGetKakuninPop>("UniformGetKakuninPop");
  library.bind<UniformChangeConfirmPop>("UniformChangeConfirmPop");
  library.bind<UniformDetailPop>("UniformDetailPop");
  library.bind<AreaMC>("AreaMC");
  library.bind<PointButton>("PointButton");
  library.bind<FacilityBase>("FacilityBase");
  library.bind<Carry>("Carry");
  library.bind<KitchenMealMC>("KitchenMealMC");
  // PointSymbol has no include under its own name; it is declared through one of the other
  // headers. The same holds for CharacterHitArea, the counter, wall, window, desk, chair, floor
  // and fence clips, and FacilityBuyEnshutsuPop, so removing a header that looks unused can break
  // these lines.
  library.bind<PointSymbol>("PointSymbol");
  library.bind<CharacterBase>("CharacterBase");
  library.bind<CharacterHitArea>("CharacterHitArea");
  library.bind<CharacterFukidashi>("CharacterFukidashi");
  library.bind<Customer>("Customer");
  library.bind<CounterMainMC>("CounterMainMC");
  library.bind<CounterBesideMC>("CounterBesideMC");
  library.bind<WallPanelMC>("WallPanelMC");
  library.bind<WindowMC>("WindowMC");
  library.bind<DeskMC>("DeskMC");
  library.bind<ChairMC>("ChairMC");
  library.bind<FloorPanelMC>("FloorPanelMC");
  library.bind<FenceMC>("FenceMC");
  library.bind<ListPop>("ListPop");
  library.bind<FacilitySelect>("FacilitySelect");
  library.bind<AdvertiseSelect>("AdvertiseSelect");
  library.bind<MealSelect>("MealSelect");
  library.bind<MealDetailPop>("MealDetailPop");
  library.bind<FacilityBuyKakuninPop>("FacilityBuyKakuninPop");
  library.bind<FacilityBuyEnshutsuPop>("FacilityBuyEnshutsuPop");
  library.bind<SendenAreaExpandKakuninPop>("SendenAreaExpandKakuninPop");
  // Photo mode, its share dialog and the hidden interface.
  library.bind<CameraPop>("CameraPop");
  library.bind<CameraSharePop>("CameraSharePop");
  library.bind<UiHiddenPop>("UiHiddenPop");
  // The menu and the dialogs it opens.
  registerMenuClips(library);
}

}  // namespace game
