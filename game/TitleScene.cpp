/*
 * Runs the title screen: button taps and dialog answers become bits, and play_loop() turns them
 * into actions once a frame. Button bits collect in the scene's buttonFlg and open a dialog, a web
 * page or the login; each open dialog is then run by poll(), which hands its answer to a small
 * lambda. Server requests answer through callbacks that hold the scene weakly, and their replies
 * open further dialogs or start the game. The normal path is start button, agreement to the terms
 * if none is stored, login(), loginSuccess() and gameStart(). The save transfer is a second chain
 * of dialogs that share _backup_id and _password; loading a backup imports and stores it first,
 * then locks it on the server, then reboots. A dialog's field doubles as its "already open" mark,
 * so it has to be emptied through discard() before that dialog can be opened again.
 */
#include "game/TitleScene.h"

#include <limits>
#include <utility>

#include "game/Main.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/ServerAccess/MyApiResult.h"
#include "game/lib/ServerAccess/MyServerAccessManager.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/pop/LineAtPop.h"
#include "game/pop/RegalAgreePop.h"
#include "game/pop/RegalPop.h"
#include "game/pop/SharePop.h"
#include "game/pop/UpdateOptionalPop.h"
#include "game/pop/UpdateRequiredPop.h"
#include "game/pop/account/HikitugiDataSaveCompletePop.h"
#include "game/pop/account/HikitugiIdPwConfirmPop.h"
#include "game/pop/account/HikitugiIdPwCopyCompletePop.h"
#include "game/pop/account/HikitugiLoadCompletePop.h"
#include "game/pop/account/HikitugiLoadFailedPop.h"
#include "game/pop/account/HikitugiLoadIdPwInputPop.h"
#include "game/pop/account/HikitugiPop.h"
#include "game/pop/account/HikitugiPublishPop.h"
#include "game/pop/account/HikitugiPwInputPop.h"
#include "game/pop/account/HikitugiPwUpdateConfirmPop.h"
#include "game/pop/common/GameEndConfirmPop.h"
#include "game/pop/common/MaintenanceErrorPop.h"
#include "game/pop/common/NetworkErrorPop.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/BaseSharedObject.h"
#include "game/system/MainShori.h"
#include "game/system/MyClickManager.h"
#include "game/system/SaveData/DataBackup.h"
#include "game/system/SceneController.h"
#include "game/system/ServerAccess/ApiRequestInfo.h"
#include "game/system/ServerAccess/ApiResult.h"
#include "game/system/SysUtil.h"
#include "runtime/app/Clipboard.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/value/Json.h"

namespace game {
namespace {

// Takes a closed dialog off the scene and empties its field.
template <class Pop>
void discard(std::shared_ptr<Pop>& field) {
  // The field is emptied before _delete() runs, so code reached from there already sees the dialog
  // as gone. The local pointer keeps the object alive until it has been taken off its parent.
  if (!field) return;
  auto pop = std::move(field);
  field.reset();
  pop->_delete();
  if (pop->parent()) pop->parent()->removeChild(pop.get());
}

// Runs an open dialog's frame and hands its first bit to answer; a closed one is discarded.
// The answer may discard the dialog itself.
template <class Pop, class Answer>
void poll(std::shared_ptr<Pop>& field, Answer answer) {
  // A dialog that was told to close is still run each frame while isOpen() holds, and is discarded
  // at the first poll after that. Until then its field stays set and blocks a second copy.
  if (!field) return;
  if (!field->isOpen()) {
    discard(field);
    return;
  }
  field->play_loop();
  // The flags are copied and cleared before the answer runs, because the answer may destroy the
  // dialog; nothing after the answer touches the field.
  const std::int32_t flg = field->buttonFlg;
  field->buttonFlg = 0;
  // Only the lowest set bit is answered and the rest are dropped. With flg 6 (bits 2 and 4) the
  // loop skips 1, calls answer(2) and stops; 4 is lost because buttonFlg is already 0.
  for (std::int32_t bit = 1; bit <= 64; bit <<= 1)
    if (flg & bit) {
      answer(bit);
      break;
    }
}

}  // namespace

// The two text fields are looked up once and kept; the code that writes to them checks for null
// first.
TitleScene::TitleScene() {
  versionText = find<rt::TextField>("versionText");
  userIdText = find<rt::TextField>("userIdText");
}

std::shared_ptr<TitleScene> TitleScene::create() {
  return rt::Library::instance().create<TitleScene>("TitleScene");
}

// The listener only records the tap. The work is done in answerButtons() on the next play_loop(),
// so no dialog or login starts inside the mouse event. Without the part or the click manager
// nothing is registered and the button stays dead.
void TitleScene::registerBit(const std::string& part, std::int32_t bit) {
  auto target = find<rt::DisplayObject>(part);
  if (!target || !main || !main->myClickManager) return;
  main->myClickManager->addEventListener(target,
                                         [this, bit = bit](rt::MouseEvent&) { buttonFlg |= bit; });
}

// The base class starts first. The bits given here are the ones answerButtons() tests, so a change
// to one needs the same change in the other.
void TitleScene::_start() {
  BaseScene::_start();
  registerBit("startButton", 1);
  registerBit("privacyPolicyButton", 2);
  registerBit("lineButton", 4);
  registerBit("shareButton", 8);
  registerBit("dataIkouButton", 16);
  startDebugTools();
  adjustUI();
  if (versionText) versionText->setText("Ver:" + MainShori::vNo);
  updateUserIdDisp();
  // No idle or resume interstitial on the title; the house full-screen ad shows at the first
  // title after start and after each reboot.
  AdManager* ads = main ? main->adManager.get() : nullptr;
  if (ads) {
    ads->setHouchiOn(false);
    ads->setChudanFukkiOn(false);
    if (ads->zengamenCnt == 0) ads->showJishaZengamen();
  }
  if (sm) {
    if (sm->isDougaMaking && ads) ads->enableVideoAdSkipMode();
    if (sm->KKFlg && ads) ads->enableVideoAdSkipMode();
    sm->bgmUpdate();
  }
  // Test buttons exist only in debug builds.
  if (auto cm = find<rt::DisplayObjectContainer>("cmButton")) {
    // The button is hidden outside debug builds and its listener is not registered there either.
    const bool debug = main && main->DEBUG_MODE;
    cm->setVisible(debug);
    if (debug && main->myClickManager)
      main->myClickManager->addEventListener(cm, [this](rt::MouseEvent&) { onCmButton(); });
  }
  // With the mouse switched off, these two parts are no longer targets for taps themselves.
  for (const char* part : {"fuwan", "background"})
    if (auto o = find<rt::InteractiveObject>(part)) o->setMouseEnabled(false);
}

void TitleScene::onCmButton() {
  // Debug builds start with video ads skipped; this brings them back, once.
  if (main && main->adManager) main->adManager->enableVideoAdSkipMode(false);
  // The button is dimmed and its taps disabled so that it shows as used.
  if (auto cm = find<rt::DisplayObjectContainer>("cmButton")) {
    cm->setAlpha(0.5);
    corvalt::McUtil::disableTap(cm.get());
  }
}

// The four buttons and the two texts move in opposite directions by the same adjY: with adjY 40, a
// button at y 700 goes to 660 and a text at y 20 goes to 60. The shift is relative to the current
// position, so a second call would move everything again; _start() makes the one call.
void TitleScene::adjustUI() {
  if (!main) return;
  const auto adj = static_cast<double>(main->adjY);
  for (const char* part : {"privacyPolicyButton", "dataIkouButton", "lineButton", "shareButton"})
    if (auto o = find<rt::DisplayObject>(part)) o->setY(o->y() - adj);
  for (const char* part : {"versionText", "userIdText"})
    if (auto o = find<rt::DisplayObject>(part)) o->setY(o->y() + adj);
}

// Without a user ID the text is emptied rather than showing a bare "ID:". It is called again after
// a login and after a completed load, since both can change the ID.
void TitleScene::updateUserIdDisp() {
  if (!userIdText) return;
  std::optional<std::string> id;
  if (main && main->serverAccess) id = main->serverAccess->userId();
  userIdText->setText(id ? "ID:" + *id : std::string());
}

// The order matters: the scene's buttons are answered first, their flags are cleared, and the
// dialogs are polled last. A dialog opened by a button therefore gets its first poll in the same
// frame.
void TitleScene::play_loop() {
  if (auto cloud = find<rt::DisplayObject>("background.sky.loopCloud")) {
    cloud->setX(cloud->x() - 1);
    // The cloud moves one unit a frame and jumps back by 592. Adding the width instead of setting
    // 0 keeps a fractional position: -592.5 becomes -0.5.
    if (cloud->x() <= -592) cloud->setX(cloud->x() + 592);
  }
  updateDebugTools();
  answerButtons();
  // Everything left is dropped, so a tap that lost to a lower bit in the same frame is not
  // answered later.
  buttonFlg = 0;
  pollDialogs();
}

// One action per frame, lowest bit first: flags 3 (start and privacy policy) only start. Each
// dialog is created only while its field is empty, so tapping again while it is open or still
// closing does nothing.
void TitleScene::answerButtons() {
  if (buttonFlg & 1) {
    // A stored value of 0 means the terms have not been agreed to, so the prompt comes before the
    // login. Agreeing there calls login() directly, without a second tap on start.
    if (sm && sm->kiyakuDoui == 0) {
      if (!regalAgreePop) {
        regalAgreePop = RegalAgreePop::create();
        addChild(regalAgreePop);
        regalAgreePop->_start();
      }
    } else {
      login();
    }
  } else if (buttonFlg & 2) {
    SysUtil::openPrivacyPolicy();
  } else if (buttonFlg & 4) {
    if (!lineAtPop) {
      lineAtPop = LineAtPop::create();
      addChild(lineAtPop);
      lineAtPop->openCommon();
    }
  } else if (buttonFlg & 8) {
    if (!sharePop) {
      sharePop = SharePop::create();
      addChild(sharePop);
      sharePop->_start(ConstantTag::SHARE_TAG_TITLE);
    }
  } else if (buttonFlg & 16) {
    if (!hikitugiPop) {
      hikitugiPop = HikitugiPop::create();
      addChild(hikitugiPop);
      // The menu is told whether the opening tutorial is finished; without a status manager it is
      // told false.
      hikitugiPop->_start(sm && sm->isFinishedOpTutorial);
    }
  }
}

// Runs once a frame and covers the dialogs that can be open on the title. A new dialog needs a
// poll here or in pollTransferDialogs() to run and be discarded, and a line in deleteAllDialogs().
void TitleScene::pollDialogs() {
  poll(lineAtPop, [this](std::int32_t bit) {
    if (bit == 1) lineAtPop->closeCommon();
    if (bit == 2) SysUtil::openLineFriend();
  });
  poll(sharePop, [this](std::int32_t bit) {
    if (bit == 1) {
      sharePop->closeCommon();
    } else if (bit == 2) {
      // The dialog stays open: the player may share again or close.
      SysUtil::showSavedPicture(
          *sharePop, SysUtil::openShare(sharePop->shareTextValue(), sharePop->shareBitmapData));
    }
  });
  poll(regalAgreePop, [this](std::int32_t bit) {
    if (bit == 1) {
      regalAgreePop->closeCommon();
    } else if (bit == 2) {
      // Stored and flushed at once, so an app kill during the login keeps the agreement.
      if (sm) sm->checkKiyakuDoui();
      login();
    } else if (bit == 4 && !regalPop) {
      // Over the prompt, always on the terms.
      regalPop = RegalPop::create();
      addChild(regalPop);
      regalPop->_start(ConstantTag::REGAL_AGREEMENT);
    }
  });
  if (regalPop && regalPop->isOpen()) {
    // The tab number is taken and zeroed before poll() runs the dialog's own frame, and passed by
    // value. Bit 2 thus uses the number set before this frame, and an old number cannot be used
    // twice.
    const std::int32_t no = regalPop->buttonNo;
    regalPop->buttonNo = 0;
    poll(regalPop, [this, no](std::int32_t bit) {
      if (bit == 1) {
        regalPop->closeCommon();
      } else if (bit == 2) {
        if (main && main->soundMaster) main->soundMaster->playSE("se_button");
        regalPop->changeTab(no);
      }
    });
  } else {
    // Reached when the field is empty or the dialog has closed; poll() then does nothing or
    // discards it, so the answer can be empty.
    poll(regalPop, [](std::int32_t) {});
  }
  pollTransferDialogs();
  // Bit 1 goes on with the game that loginSuccess() held back. Bit 2 opens the store page and
  // closes the dialog, which leaves the player on the title; the next start tap logs in again.
  poll(updateOptionalPop, [this](std::int32_t bit) {
    if (bit == 1) {
      gameStart();
    } else if (bit == 2) {
      SysUtil::openReview();
      updateOptionalPop->closeCommon();
    }
  });
  // There is no closing answer: the dialog stays over the title after the store page was opened,
  // so the game cannot be started from here.
  poll(updateRequiredPop, [](std::int32_t bit) {
    if (bit == 1) SysUtil::openReview();
  });
  poll(networkErrorPop, [this](std::int32_t bit) {
    if (bit == 1) networkErrorPop->closeCommon();
  });
  poll(maintenanceErrorPop, [this](std::int32_t bit) {
    if (bit == 1) {
      maintenanceErrorPop->closeCommon();
    } else if (bit == 2) {
      if (main && main->soundMaster) main->soundMaster->playSE("se_button");
      if (main) SysUtil::openUrl(main->officialPageUrl);
    }
  });
  poll(gameEndConfirmPop, [this](std::int32_t bit) {
    if (bit == 1) {
      gameEndConfirmPop->closeCommon();
    } else if (bit == 2) {
      // Nothing is saved on the title; the exit path suspends the system layer first.
      _chudan();
      if (main && main->mainShori)
        main->mainShori->exit();
      else
        rt::NativeApplication::nativeApplication().exit(0);
    }
  });
}

// Both callbacks lock the weak pointer, which keeps the scene alive while the reply is handled,
// and check main before calling on.
void TitleScene::login() {
  if (!main || !main->serverAccess) return;
  // A reply that arrives after the title was left does nothing.
  std::weak_ptr<TitleScene> weak = std::static_pointer_cast<TitleScene>(self());
  main->serverAccess->login(
      [weak](const std::string&) {
        if (auto s = weak.lock(); s && s->main) s->loginSuccess();
      },
      [weak](const std::string& result, const ApiRequestInfo& info) {
        if (auto s = weak.lock(); s && s->main) s->loginFailed(result, info);
      });
}

// Relies on main and serverAccess being set: login() checks both before the request, and the reply
// checks main again. The update status is settled before any balance is touched.
void TitleScene::loginSuccess() {
  auto& server = *main->serverAccess;
  if (main->so) {
    // A trace stored by an earlier run is sent once: the entry is then emptied and flushed, so the
    // next login finds nothing to send.
    if (const rt::Value* trace = main->so->data.get("stack_trace"); trace && !trace->isNullish()) {
      rt::Object data;
      data["trace"] = *trace;
      SysUtil::sendDebugData("Main", "StackTrace", data);
      main->so->data.set("stack_trace", rt::Value());
      main->so->flush();
    }
  }
  // A missing status counts as "none". "required" leaves the method here, so neither the login
  // time nor the balances are taken over and the game does not start.
  const std::string status = server.appUpdateStatus().value_or("none");
  if (status == "required") {
    if (!updateRequiredPop) {
      updateRequiredPop = UpdateRequiredPop::create();
      addChild(updateRequiredPop);
      updateRequiredPop->openCommon();
    }
    return;
  }
  if (status == "optional" && !updateOptionalPop) {
    updateOptionalPop = UpdateOptionalPop::create();
    addChild(updateOptionalPop);
    updateOptionalPop->openCommon();
  }
  if (main->pro) main->pro->loginAt = server.serverTime();
  if (sm) {
    const UserInfo& info = server.userInfo();
    // Local balances are only ever raised to the server's; the adders cap the sum.
    const std::int64_t freeDiff = static_cast<std::int64_t>(info.diaFree) - sm->freeJewel();
    if (freeDiff > 0)
      sm->addFreeJewel(static_cast<std::int32_t>(
          std::min<std::int64_t>(freeDiff, std::numeric_limits<std::int32_t>::max())));
    const std::int64_t paidDiff = static_cast<std::int64_t>(info.dia) - sm->paidJewel();
    if (paidDiff > 0)
      sm->addPaidJewel(static_cast<std::int32_t>(
          std::min<std::int64_t>(paidDiff, std::numeric_limits<std::int32_t>::max())));
    sm->gachaList = server.gachaInfoList();
    // Comes after the balances and gachaList are in place, so initialize() runs on the server's
    // values.
    sm->initialize();
  }
  updateUserIdDisp();
  // While the optional update question is open the start waits for its bit 1 in pollDialogs().
  if (!updateOptionalPop) gameStart();
}

// Maintenance has its own dialog and is tested first. For other failures one network error dialog
// is shown at a time; a further failure while it is up is dropped.
void TitleScene::loginFailed(const std::string& apiResult, const ApiRequestInfo& info) {
  if (apiResult == ApiResult::MAINTENANCE) {
    showMaintenanceErrorPop();
    return;
  }
  if (networkErrorPop) return;
  // No answer at all (no status) shows as status 0.
  std::int32_t code = info.responseCode > 0 ? info.responseCode : 0;
  std::string message;
  if (info.responseData && !info.responseData->empty()) {
    // A body that is not JSON counts as no body.
    try {
      const rt::Value reply = rt::json::parse(*info.responseData);
      // A code in the body takes precedence over the HTTP status. Status 400 with a body code of
      // 5000 shows 5000 and the withdrawal text; status 400 without a body code shows 400 and an
      // empty message.
      if (const rt::Value* c = reply.find("code"); c && !c->isNullish()) code = c->toInt32();
      if (code == 5000) message = ConstantTag::NETWORK_ERROR_WITHDRAWAL;
    } catch (const std::exception&) {
    }
  }
  networkErrorPop = NetworkErrorPop::create();
  addChild(networkErrorPop);
  networkErrorPop->_start(code, message);
}

// The values in pro are set before the scene change is asked for, so that the next scene finds
// them.
void TitleScene::gameStart() {
  if (main->pro) {
    main->pro->listOpenNo = 0;
    main->pro->titleSceneToMainScene = 1;
  }
  if (main->sceneController) main->sceneController->toScene("MainScene");
}

// --- Save transfer ---------------------------------------------------------------------------

namespace {
// For dialogs opened through _start(); the arguments are handed on to it. While the field is set
// the call does nothing, so new arguments do not reach a dialog that is already up.
template <class Pop, class... Args>
void openOnce(TitleScene& scene, std::shared_ptr<Pop>& field, Args&&... args) {
  if (field) return;
  field = Pop::create();
  scene.addChild(field);
  field->_start(std::forward<Args>(args)...);
}

// The "code" and the "message" of a JSON reply body, when they are there and of their kinds.
struct ReplyWords {
  // Empty when the reply carries no code, which lets the caller tell that apart from a code of 0.
  std::optional<std::int32_t> code;
  std::string message;
};
// An absent or unparsable body gives no code and an empty message, so callers need no error
// handling of their own.
ReplyWords replyWords(const ApiRequestInfo& info) {
  ReplyWords words;
  if (!info.responseData || info.responseData->empty()) return words;
  try {
    const rt::Value reply = rt::json::parse(*info.responseData);
    if (const rt::Value* c = reply.find("code"); c && !c->isNullish()) words.code = c->toInt32();
    if (const rt::Value* m = reply.find("message"); m && m->isString())
      words.message = m->asString();
  } catch (const std::exception&) {
  }
  return words;
}
}  // namespace

// The publishing chain runs from the menu to the publish dialog, the password input, the ID and
// password display and the copy notice. The loading chain runs from the menu to the ID and
// password input, then download(), lock() and the completion dialog.
void TitleScene::pollTransferDialogs() {
  poll(hikitugiPop, [this](std::int32_t bit) {
    // The menu stays open beneath what it opens.
    if (bit == 1) {
      hikitugiPop->closeCommon();
    } else if (bit == 2) {
      if (!hikitugiPublishPop) {
        hikitugiPublishPop = HikitugiPublishPop::create();
        addChild(hikitugiPublishPop);
        hikitugiPublishPop->openCommon();
      }
    } else if (bit == 4) {
      openOnce(*this, hikitugiLoadIdPwInputPop);
    }
  });
  poll(hikitugiPublishPop, [this](std::int32_t bit) {
    if (bit == 1) {
      hikitugiPublishPop->closeCommon();
    } else if (bit == 2) {
      // A password issued before is replaced only after a question.
      const rt::Value* issued = main && main->so ? main->so->data.get("password") : nullptr;
      if (issued && !issued->isNullish() && !issued->toString().empty()) {
        if (!hikitugiPwUpdateConfirmPop) {
          hikitugiPwUpdateConfirmPop = HikitugiPwUpdateConfirmPop::create();
          addChild(hikitugiPwUpdateConfirmPop);
          hikitugiPwUpdateConfirmPop->openCommon();
        }
      } else {
        openOnce(*this, hikitugiPwInputPop);
      }
    } else if (bit == 4) {
      upload();
    }
  });
  poll(hikitugiPwUpdateConfirmPop, [this](std::int32_t bit) {
    if (bit == 1) {
      hikitugiPwUpdateConfirmPop->closeCommon();
    } else if (bit == 2 && !hikitugiPwInputPop) {
      hikitugiPwUpdateConfirmPop->closeCommon();
      openOnce(*this, hikitugiPwInputPop);
    }
  });
  poll(hikitugiPwInputPop, [this](std::int32_t bit) {
    if (bit == 1) {
      hikitugiPwInputPop->closeCommon();
    } else if (bit == 2 && !hikitugiIdPwConfirmPop) {
      password(hikitugiPwInputPop->password);
    }
  });
  poll(hikitugiIdPwConfirmPop, [this](std::int32_t bit) {
    if (bit == 1) {
      hikitugiIdPwConfirmPop->closeCommon();
    } else if (bit == 2 && !hikitugiIdPwCopyCompletePop) {
      rt::Clipboard::generalClipboard().setData(
          rt::ClipboardFormats::TEXT_FORMAT,
          "引き継ぎID: " + _backup_id + "\n" + "パスワード: " + _password);
      hikitugiIdPwCopyCompletePop = HikitugiIdPwCopyCompletePop::create();
      addChild(hikitugiIdPwCopyCompletePop);
      hikitugiIdPwCopyCompletePop->_start(_backup_id, _password);
    }
  });
  poll(hikitugiIdPwCopyCompletePop, [this](std::int32_t bit) {
    if (bit == 1) hikitugiIdPwCopyCompletePop->closeCommon();
  });
  poll(hikitugiDataSaveCompletePop, [this](std::int32_t bit) {
    if (bit == 1) hikitugiDataSaveCompletePop->closeCommon();
  });
  poll(hikitugiLoadIdPwInputPop, [this](std::int32_t bit) {
    if (bit == 1) {
      hikitugiLoadIdPwInputPop->closeCommon();
    } else if (bit == 2) {
      // The input stays open during the request, so after a failure the player can correct the
      // entries and try again.
      download(hikitugiLoadIdPwInputPop->password, hikitugiLoadIdPwInputPop->backup_id);
    }
  });
  poll(hikitugiLoadFailedPop, [this](std::int32_t bit) {
    if (bit == 1) hikitugiLoadFailedPop->closeCommon();
  });
  poll(hikitugiLoadCompletePop, [this](std::int32_t bit) {
    // Back to a new title, which logs in with the imported save.
    if (bit == 1 && main && main->mainShori) main->mainShori->reboot(main);
  });
}

// Shared by upload() and lock(). Only the HTTP status is shown, with 0 for no answer; unlike in
// password(), the reply's body is not read.
void TitleScene::transferFailed(const std::string& apiResult, const ApiRequestInfo& info) {
  if (apiResult == ApiResult::MAINTENANCE) {
    showMaintenanceErrorPop();
    return;
  }
  if (networkErrorPop) return;
  networkErrorPop = NetworkErrorPop::create();
  addChild(networkErrorPop);
  networkErrorPop->_start(info.responseCode > 0 ? info.responseCode : 0);
}

// The typed password is copied into the success callback because the reply comes after this call
// has returned and the dialog may be gone by then.
void TitleScene::password(const std::string& typedPassword) {
  if (!main || !main->serverAccess) return;
  std::weak_ptr<TitleScene> weak = std::static_pointer_cast<TitleScene>(self());
  main->serverAccess->passwordApiRequest(
      typedPassword, true,
      [weak, typedPassword](const std::string&) {
        auto s = weak.lock();
        if (!s || !s->main) return;
        if (s->main->so) {
          s->main->so->data.set("password", rt::Value(1));
          s->main->so->flush();
        }
        // Both values are kept in the scene because the later copy step needs them. They are set
        // only on success, so a refused password does not replace the pair shown before.
        s->_backup_id = s->main->serverAccess->backupId().value_or("");
        s->_password = typedPassword;
        if (s->hikitugiPwInputPop) s->hikitugiPwInputPop->closeCommon();
        if (!s->hikitugiIdPwConfirmPop) {
          s->hikitugiIdPwConfirmPop = HikitugiIdPwConfirmPop::create();
          s->addChild(s->hikitugiIdPwConfirmPop);
          s->hikitugiIdPwConfirmPop->_start(s->_backup_id, s->_password);
        }
      },
      [weak](const std::string& result, const ApiRequestInfo& info) {
        auto s = weak.lock();
        if (!s || !s->main) return;
        if (result == ApiResult::MAINTENANCE) {
          s->showMaintenanceErrorPop();
          return;
        }
        const ReplyWords words = replyWords(info);
        // The code is picked in the order body, HTTP status, 0. Only code 1400 brings the server's
        // own message along: body code 1400 shows its text, while status 500 without a body shows
        // 500 and an empty message.
        const std::int32_t code = words.code              ? *words.code
                                  : info.responseCode > 0 ? info.responseCode
                                                          : 0;
        // The server's message is shown as plain text.
        s->showNetworkErrorPop(code, code == 1400 ? words.message : std::string());
      });
}

// The save is exported at the moment of the tap, and without an export no request is made.
void TitleScene::upload() {
  if (!main || !main->serverAccess) return;
  const auto save = DataBackup::exportToJson();
  if (!save) return;
  std::weak_ptr<TitleScene> weak = std::static_pointer_cast<TitleScene>(self());
  main->serverAccess->uploadApiRequest(
      *save, true,
      [weak](const std::string&) {
        if (auto s = weak.lock(); s && s->main) openOnce(*s, s->hikitugiDataSaveCompletePop);
      },
      [weak](const std::string& result, const ApiRequestInfo& info) {
        if (auto s = weak.lock(); s && s->main) s->transferFailed(result, info);
      });
}

// The backup ID is copied into the success callback because downloadSuccess() hands it on to
// lock(), long after the input's reference may have ended.
void TitleScene::download(const std::string& typedPassword, const std::string& backupId) {
  if (!main || !main->serverAccess) return;
  std::weak_ptr<TitleScene> weak = std::static_pointer_cast<TitleScene>(self());
  main->serverAccess->downloadApiRequest(
      typedPassword, backupId, true,
      [weak, backupId](const std::string&) {
        if (auto s = weak.lock(); s && s->main) s->downloadSuccess(backupId);
      },
      [weak](const std::string& result, const ApiRequestInfo& info) {
        auto s = weak.lock();
        if (!s || !s->main) return;
        if (result == ApiResult::MAINTENANCE) {
          s->showMaintenanceErrorPop();
        } else {
          // A backup already loaded is locked: the server says so, and the player is told
          // that rather than to check an ID and password that were right.
          openOnce(*s, s->hikitugiLoadFailedPop,
                   result == MyApiResult::LOCK_ERROR ? replyWords(info).message : std::string());
        }
      });
}

// Order is the point here: import, account and no-ads entries, flush, reload into the status
// manager, and the lock last. Each step relies on the one before it.
void TitleScene::downloadSuccess(const std::string& backupId) {
  auto& server = *main->serverAccess;
  const std::string save = server.saveData().value_or("");
  // A save that cannot be imported leaves this one as it was: nothing is loaded and the
  // backup is not locked, so the only copy stays loadable.
  if (!main->so || !DataBackup::importFromJson(save, false)) {
    openOnce(*this, hikitugiLoadFailedPop);
    return;
  }
  // The account and the no-ads purchase travel with the save, so a quit before the next
  // login cannot tie the imported save to this device's old account.
  auto& data = main->so->data;
  // Without an ID from the server the stored one is left alone.
  if (auto id = server.userId()) data.set("System.ZQUserId", rt::Value(*id));
  const auto check = DataBackup::dataCheck(save, {"System.NoAds"});
  const rt::Value* noAds = check ? check->get("System.NoAds") : nullptr;
  // When the imported save has no such entry an empty value is written, so this device's earlier
  // entry does not mix with the imported save.
  data.set("System.NoAds", noAds && !noAds->isUndefined() ? *noAds : rt::Value());
  main->so->flush();
  if (sm) {
    // The agreement is read again from the imported data. If it is missing the value becomes 0,
    // and the start button asks for it again.
    const rt::Value* agreed = data.get("kiyakuDoui");
    sm->kiyakuDoui = agreed ? agreed->toInt32() : 0;
    sm->dataLoad();
  }
  lock(backupId);
}

// Called only after the import has been flushed, because a locked backup cannot be loaded a second
// time. Success opens the completion dialog, whose button reboots, and shows the imported
// account's ID.
void TitleScene::lock(const std::string& backupId) {
  std::weak_ptr<TitleScene> weak = std::static_pointer_cast<TitleScene>(self());
  main->serverAccess->lockApiRequest(
      backupId, true,
      [weak](const std::string&) {
        auto s = weak.lock();
        if (!s || !s->main) return;
        openOnce(*s, s->hikitugiLoadCompletePop);
        s->updateUserIdDisp();
      },
      [weak](const std::string& result, const ApiRequestInfo& info) {
        if (auto s = weak.lock(); s && s->main) s->transferFailed(result, info);
      });
}

// Several requests can fail during the same maintenance; the first one opens the dialog and the
// others find it already there.
void TitleScene::showMaintenanceErrorPop() {
  if (maintenanceErrorPop) return;
  maintenanceErrorPop = MaintenanceErrorPop::create();
  addChild(maintenanceErrorPop);
  maintenanceErrorPop->_start();
}

// The first error stays on screen until it is closed and discarded; errors arriving meanwhile are
// dropped rather than replacing it.
void TitleScene::showNetworkErrorPop(std::int32_t responseCode, const std::string& message,
                                     const std::string& errorCode) {
  if (networkErrorPop) return;
  networkErrorPop = NetworkErrorPop::create();
  addChild(networkErrorPop);
  networkErrorPop->_start(responseCode, message, errorCode);
}

// The ads are closed too, so one shown by _start() does not stay over the next scene.
void TitleScene::_remove() {
  leaveQuietly();
  if (main && main->adManager) main->adManager->closeAllAdsAndJisha();
}

// Dialogs go at once here, open or not, without waiting for the closing that poll() looks for.
// Empty fields are skipped by discard(), so repeated calls do no harm.
void TitleScene::deleteAllDialogs() {
  discard(sharePop);
  discard(lineAtPop);
  discard(regalAgreePop);
  discard(regalPop);
  discard(updateOptionalPop);
  discard(updateRequiredPop);
  discard(networkErrorPop);
  discard(maintenanceErrorPop);
  discard(gameEndConfirmPop);
  discard(hikitugiPop);
  discard(hikitugiPublishPop);
  discard(hikitugiPwUpdateConfirmPop);
  discard(hikitugiPwInputPop);
  discard(hikitugiIdPwConfirmPop);
  discard(hikitugiLoadIdPwInputPop);
  discard(hikitugiIdPwCopyCompletePop);
  discard(hikitugiDataSaveCompletePop);
  discard(hikitugiLoadFailedPop);
  discard(hikitugiLoadCompletePop);
}

// The base class comes last, so the debug tools and dialogs are taken down while the scene itself
// is still intact.
void TitleScene::_delete() {
  deleteDebugTools();
  deleteAllDialogs();
  BaseScene::_delete();
}

// A second press while the question is up, or still closing, does nothing. The answer is handled
// in pollDialogs().
void TitleScene::onBackKey() {
  if (gameEndConfirmPop) return;
  gameEndConfirmPop = GameEndConfirmPop::create();
  addChild(gameEndConfirmPop);
  gameEndConfirmPop->_start();
}

}  // namespace game
