/*
 * Routes clicks on a debug panel's named buttons into direct changes of the player state. The
 * constructor attaches one handler per button found, and each handler passes its button's name to
 * press, which compares it with the same literals. press works through the state manager and the
 * scene stored by _start, so before _start and after _delete a click only makes its sound. Where a
 * change has a display on the scene, the branch refreshes it right after the state call.
 */
#include "game/pop/TestParmPop.h"

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/clips/AreaMC.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/ServerAccess/DiaMaster.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/pop/list/ListPop.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"

namespace game {

using CT = ConstantTag;

// Indexed by rotation, so the order must follow the blocks of eight furniture ids that press
// selects.
const std::array<const char*, 17> TestParmPop::TEST_NAME = {
    "0000.初期家具",
    "1001：常設1-A",
    "1001：常設1-B",
    "1002：常設2-A",
    "1002：常設2-B",
    "2001：キラキラおやつタイムA",
    "2001：キラキラおやつタイムB",
    "2002：アイドルステージA",
    "2002：アイドルステージB",
    "2003：アウトドアA",
    "2003：アウトドアB",
    "2004：ウッドテイストA",
    "2004：ウッドテイストB",
    "2005：ロイヤルA",
    "2005：ロイヤルB",
    "2006：ストリートA",
    "2006：ストリートB",
};

// These strings are both the lookup names and the values press compares, so case matters, as in
// "finishedTutorialbutton". A name changed in one place only leaves its button without effect, and
// nothing reports it.
const std::array<const char*, 14> TestParmPop::BUTTONS = {
    "closeButton",
    "coinMaxButton",
    "pointMaxButton",
    "jewelMaxButton",
    "duplicateTicketMaxButton",
    "gachaTicketMaxButton",
    "allKisekaeFurnitureButton",
    "challengeCookingButton",
    "challengeMiniGameButton",
    "challengeGetChanceButton",
    "challengeKujiButton",
    "finishedTutorialbutton",
    "allUIAlphaZeroButton",
    "testButtonVisibleButton",
};

// The jewel chance's code: a grant the server pays on request (a few times in eight hours). The
// campaign's first-run jewels come with the account only, so asking for them is always refused.
const std::string TestParmPop::TEST_DIA_CODE = "dia_reward";

TestParmPop::TestParmPop() : main(Main::getInstance()) {
  kisekaeStatusText = find<rt::TextField>("kisekaeStatusText");
  if (kisekaeStatusText) kisekaeStatusText->setText("");
  for (const char* name : BUTTONS) {
    auto button = find<rt::DisplayObject>(name);
    // A button absent from the layout is skipped, and the rest still work.
    if (!button || !main || !main->myClickManager) continue;
    // The handler owns a std::string copy of the name, which press can compare by content.
    main->myClickManager->addEventListener(
        button, [this, n = std::string(name)](rt::MouseEvent&) { press(n); });
  }
}

std::shared_ptr<TestParmPop> TestParmPop::create() {
  return rt::Library::instance().create<TestParmPop>("TestParmPop");
}

StatusManager* TestParmPop::sm() const {
  return main && main->pro ? main->pro->statusManager.get() : nullptr;
}

void TestParmPop::_start(MainScene* scene) {
  owner = scene;
  if (main && main->soundMaster) main->soundMaster->playSE("se_button");
  setVisible(true);
}

void TestParmPop::_delete() {
  // The handlers hold a bare this, so they are dealt with first, while the buttons are still
  // children.
  if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
  if (kisekaeStatusText) kisekaeStatusText->setText("");
  removeChildren();
  kisekaeStatusText.reset();
  owner = nullptr;
}

void TestParmPop::press(const std::string& button) {
  if (main && main->soundMaster) main->soundMaster->playSE("se_button");
  StatusManager* s = sm();
  // The sound has already played by now; without a state manager or a scene nothing else happens.
  if (!s || !owner) return;
  if (button == "closeButton") {
    // This is the one branch that calls readyDataSave, so a session's changes are handed to saving
    // when the panel is closed.
    s->readyDataSave();
    setVisible(false);
  } else if (button == "coinMaxButton") {
    // The cap is passed as the amount to add, not as the new balance.
    s->addCoin(StatusManager::COIN_MAX);
    owner->headerCoinUpdate();
  } else if (button == "pointMaxButton") {
    s->addPoint(StatusManager::POINT_MAX);
    owner->headerPointUpdate();
  } else if (button == "jewelMaxButton") {
    // The code's jewels of both kinds here at once; the server grants the same.
    const std::int32_t amount = DiaMaster::diaNum(TEST_DIA_CODE);
    s->addFreeJewel(amount);
    s->addPaidJewel(amount);
    owner->diaUpdate();
    owner->testDia(TEST_DIA_CODE);
  } else if (button == "duplicateTicketMaxButton") {
    s->addDuplicateTicket(100);
  } else if (button == "gachaTicketMaxButton") {
    s->addCapsuleTicket(5);
  } else if (button == "allKisekaeFurnitureButton") {
    // Steps through 1 to 16 and then back to 1. As rotation starts at 0, the first press gives 1,
    // and series 0 is never selected here.
    rotation = rotation >= FURNITURE_SERIES_MAX ? 1 : rotation + 1;
    // Series r covers ids 8r + 1 to 8r + 8: rotation 1 gives 9 to 16, rotation 16 gives 129 to
    // 136.
    for (std::int32_t id = rotation * FURNITURE_PER_SERIES + 1;
         id <= rotation * FURNITURE_PER_SERIES + FURNITURE_PER_SERIES; ++id) {
      // The size test keeps the write inside the table; 1 marks the piece.
      if (id < std::int32_t(s->kisekaeCafeStat.size())) s->kisekaeCafeStat[std::size_t(id)] = 1;
      s->setKisekaeCafeSelectedId(id);
    }
    // Redrawn once after the loop, when all eight ids have been set.
    if (owner->areaMC) owner->areaMC->updateAllCafeInterior();
    if (kisekaeStatusText) kisekaeStatusText->setText(TEST_NAME[std::size_t(rotation)]);
  } else if (button == "challengeCookingButton") {
    // Ten counts per press, where the other challenge buttons add one.
    for (int k = 0; k < 10; ++k) s->addChallenge("cooking");
  } else if (button == "challengeMiniGameButton") {
    s->addChallenge("miniGame");
  } else if (button == "challengeGetChanceButton") {
    s->addChallenge("getChance");
  } else if (button == "challengeKujiButton") {
    s->addChallenge("kuji");
  } else if (button == "finishedTutorialbutton") {
    if (owner->listPop) owner->listPop->reloadUniformSelect();
  } else if (button == "allUIAlphaZeroButton") {
    // The casts give the four parts one common pointer type, which the braced list needs for its
    // element type to be deduced.
    for (const auto& part : {std::static_pointer_cast<rt::DisplayObject>(owner->headerTop),
                             std::static_pointer_cast<rt::DisplayObject>(owner->headerUI),
                             std::static_pointer_cast<rt::DisplayObject>(owner->footerMC),
                             std::static_pointer_cast<rt::DisplayObject>(owner->footerBase)})
      if (part) part->setAlpha(0);
  } else if (button == "testButtonVisibleButton") {
    owner->hideTestButtons();
  }
}

}  // namespace game
