// Dialog states that only code reaches.
#include "tools/gallery/Gallery.h"

#include <iostream>
#include <string>

#include "game/pop/RegalPop.h"
#include "game/pop/ReviewPop.h"
#include "game/pop/account/HikitugiLoadIdPwInputPop.h"
#include "game/pop/account/HikitugiPop.h"
#include "game/pop/account/HikitugiPwInputPop.h"

namespace gallery {

// Dialog states that only code reaches: the transfer menu before and after the opening
// tutorial, the typing dialogs empty and filled, the review prompt's three pages and the legal
// texts on each tab.
void renderDialogStates(Gallery& g) {
  auto show = [&](game::BasePop& pop, const std::string& name, const std::string& what) {
    // No driver frames are advanced in this pass, so each dialog is put on frame 7 by hand before
    // it is drawn.
    pop.gotoAndStop(7);
    // With a start position of 0, rfind can match only at the beginning of the name:
    // HikitugiPop@issue goes to account.json, ReviewPop@page1 to prompts.json.
    g.shoot(pop, {"dialog", name.rfind("Hikitugi", 0) == 0 ? "account.json" : "prompts.json",
                  "dialog states", name, what});
  };
  try {
    for (bool done : {false, true}) {
      auto menu = game::HikitugiPop::create();
      menu->_start(done);
      show(*menu, done ? "HikitugiPop@issue" : "HikitugiPop@guarded",
           done ? "the transfer menu after the tutorial" : "issuing guarded before the tutorial");
    }
    auto pw = game::HikitugiPwInputPop::create();
    pw->_start();
    show(*pw, "HikitugiPwInputPop@placeholder", "the password field's placeholder, OK dark");
    // The text is set between the two keyboard calls, in the order of real typing, so the closing
    // call already finds the eight characters. Without it the picture would not show the dialog's
    // answer to finished input.
    pw->keyboardActivated();
    pw->pwText->setText("abcd1234");
    pw->keyboardDeactivated();
    show(*pw, "HikitugiPwInputPop@typed", "eight characters typed, OK lit");
    auto load = game::HikitugiLoadIdPwInputPop::create();
    load->_start();
    show(*load, "HikitugiLoadIdPwInputPop@placeholder", "both placeholders, OK dark");
    // One pair of keyboard calls covers both fields, so both are filled before the closing call.
    load->keyboardActivated();
    load->idText->setText("ABCDEFGHJKLM");
    load->pwText->setText("abcd1234");
    load->keyboardDeactivated();
    show(*load, "HikitugiLoadIdPwInputPop@typed", "an ID and a password typed, OK lit");
    for (int page : {1, 2, 3}) {
      auto review = game::ReviewPop::create();
      review->_start();
      review->changePage(page);
      // The thanks are an animation that nothing plays here, so page 3 picks its frame itself.
      if (page == 3) review->thanksAnim->gotoAndStop(12);
      show(*review, "ReviewPop@page" + std::to_string(page),
           page == 1   ? "is it fun?"
           : page == 2 ? "a review, please"
                       : "the thanks");
    }
    for (int tab : {1, 2}) {
      auto legal = game::RegalPop::create();
      legal->_start(tab);
      show(*legal, "RegalPop@tab" + std::to_string(tab),
           tab == 1 ? "the terms of use" : "the commercial-transactions notice");
    }
  } catch (const std::exception& e) {
    std::cerr << "toffil-gallery: dialog states: " << e.what() << "\n";
    // Counts once for the whole pass, however many dialogs were still to be drawn.
    ++g.failed;
  }
}

}  // namespace gallery
