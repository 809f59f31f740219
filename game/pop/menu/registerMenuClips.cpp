/*
 * Ties the menu symbols in the library to the C++ classes that drive them, so that creating a
 * symbol by name yields an object of the right class.
 */
#include "game/pop/menu/registerMenuClips.h"

#include "game/clips/menus/AnnounceSelect.h"
#include "game/clips/story/StorySelect.h"
#include "game/pop/JewelAmountPop.h"
#include "game/pop/MenuPop.h"
#include "game/pop/SettingPop.h"
#include "game/pop/menu/AnnouncePop.h"
#include "game/pop/menu/EpisodePop.h"
#include "game/pop/menu/HowToPlayListPop.h"
#include "game/pop/menu/InquiryPop.h"
#include "game/pop/menu/InquiryReferencePop.h"
#include "game/pop/menu/InquiryReferenceViewPop.h"
#include "game/pop/menu/MailSendAlertPop.h"
#include "game/pop/menu/MailSendCompletePop.h"
#include "game/pop/menu/MailSendConfirmPop.h"
#include "game/pop/menu/MailSendPop.h"
#include "game/pop/menu/MailViewPop.h"
#include "runtime/assets/Library.h"

namespace game {

// Each string has to match the symbol name used at creation: MailViewPop::create, for example,
// asks the library for "MailViewPop" and expects a MailViewPop back. A new dialog or row for the
// menu needs its own line here, with its header included above, and the binding has to be made
// before the first create that relies on it.
void registerMenuClips(rt::Library& library) {
  library.bind<MenuPop>("MenuPop");
  library.bind<SettingPop>("SettingPop");
  library.bind<JewelAmountPop>("JewelAmountPop");
  library.bind<EpisodePop>("EpisodePop");
  library.bind<StorySelect>("StorySelect");
  library.bind<HowToPlayListPop>("HowToPlayListPop");
  library.bind<InquiryPop>("InquiryPop");
  library.bind<InquiryReferencePop>("InquiryReferencePop");
  library.bind<InquiryReferenceViewPop>("InquiryReferenceViewPop");
  library.bind<MailSendAlertPop>("MailSendAlertPop");
  library.bind<MailSendPop>("MailSendPop");
  library.bind<MailSendConfirmPop>("MailSendConfirmPop");
  library.bind<MailSendCompletePop>("MailSendCompletePop");
  library.bind<AnnouncePop>("AnnouncePop");
  library.bind<AnnounceSelect>("AnnounceSelect");
  library.bind<MailViewPop>("MailViewPop");
}

}  // namespace game
