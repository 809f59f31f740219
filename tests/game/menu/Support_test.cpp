// The support menu against toffil-server: the eleven questions from the data file with the
// drag test, the five categories' prepared texts and the character counter, and the mail
// chain with its confirmation, sent notice and failures, and an emoji typed into the mail.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/pop/menu/InquiryPop.h"
#include "game/pop/menu/InquiryReferencePop.h"
#include "game/pop/menu/InquiryReferenceViewPop.h"
#include "game/pop/menu/MailSendConfirmPop.h"
#include "game/pop/menu/MailSendPop.h"
#include "game/system/Ad/AdManager.h"
#include "runtime/display/Stage.h"
#include "runtime/render/BitmapData.h"
#include "runtime/text/TextLayout.h"
#include "runtime/value/Json.h"
#include "runtime/value/Language.h"
#include "server/Switches.h"
#include "tests/game/menu/MenuEnv.h"

namespace {

using game::MainScene;

// The same path arms the fault switch and filters the request log, so a fault and a count concern
// one endpoint.
constexpr const char* kInquiry = "/api/v1/message/inquiry";

// A text field keeps each line break as '\r'.
std::string shown(std::string s) {
  // Expected texts pass through here before they are compared with a field: "a\nb" becomes "a\rb".
  // Changing bytes in place is sound in UTF-8, since no multi-byte character contains the byte of
  // '\n'.
  for (auto& c : s)
    if (c == '\n') c = '\r';
  return s;
}

// The rows a field draws in colour (its own text is one colour), as [top, bottom]; none when
// nothing is.
std::optional<std::pair<int, int>> colouredRows(const rt::TextField& field) {
  // The field is drawn into a bitmap of its own box, on opaque white. White, black and greys have
  // equal channels, so neither the ground nor grey text edges count as colour.
  const int w = int(field.boxWidth()), h = int(field.boxHeight());
  rt::BitmapData bmp(w, h, false, 0xFFFFFFFF);
  bmp.draw(field);
  // Both start outside the bitmap, so the first coloured pixel sets them; a bottom still at -1
  // means that none was found.
  int top = h, bottom = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto p = bmp.getPixel32(x, y);
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // The gap between the strongest and weakest channel measures the colour: 0x808080 gives 0
      // and is skipped, 0xFFCC33 gives 255 - 51 = 204 and counts. A field whose own text has a gap
      // of 64 or more would be counted too.
      if (std::max({r, g, b}) - std::min({r, g, b}) < 64) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  if (bottom < 0) return std::nullopt;
  // Both rows are inclusive, so the height is bottom - top + 1.
  return std::pair{top, bottom};
}

// Walks the support screens for the tests; each helper starts from the one before and hands back a
// reference to the popup it ends on. That reference serves only while the popup is open, so a test
// copies what it needs before it moves on.
class SupportTest : public menutest::MenuEnv {
 protected:
  void openSupport() {
    openMenu();
    tapIn(MainScene::SLOT_MENU, "inquiryButton");
    untilStill();
  }
  game::InquiryReferencePop& openQuestions() {
    openSupport();
    tapIn(MainScene::SLOT_INQUIRY, "listContainer.referenceButton");
    untilStill();
    return popAs<game::InquiryReferencePop>(MainScene::SLOT_INQUIRY_REFERENCE);
  }
  // Support menu → notice → compose for a category.
  game::MailSendPop& compose(int category) {
    // The menu is opened only when it is absent, so a test can compose again after closing a form
    // or a confirmation, both of which leave the support menu up.
    if (!pop(MainScene::SLOT_INQUIRY)) openSupport();
    // The categories take consecutive bits from 4 upwards: category 1 raises 4, category 3 raises
    // 16 and category 5 raises 64.
    popAs<game::InquiryPop>(MainScene::SLOT_INQUIRY).buttonFlg = 0;
    // The lower buttons of the list may lie below its window: raise the bit as the tap would.
    popAs<game::InquiryPop>(MainScene::SLOT_INQUIRY).buttonFlg = 4 << (category - 1);
    // Setting the bit opens nothing by itself; the popup's owner has to run a frame to read it,
    // and the notice with okButton follows.
    e.frames(2);
    untilStill();
    tapIn(MainScene::SLOT_MAIL_SEND_ALERT, "okButton");
    untilStill();
    return popAs<game::MailSendPop>(MainScene::SLOT_MAIL_SEND);
  }
};

// Compares the list with the table row by row, then follows question 3 into its answer and back
// out through both close buttons. Buttons and table rows both count from 1.
TEST_F(SupportTest, TheQuestionsComeFromTheDataFileInRowOrder) {
  auto& list = openQuestions();
  auto& tables = *e.env.main->dataTables;
  for (int n = 1; n <= 11; ++n) {
    SCOPED_TRACE(n);
    const std::string heading = tables.getInquiryReferenceTitle(n);
    // Without this check a missing row would pass, as an empty heading equals an empty button
    // text.
    EXPECT_FALSE(heading.empty());
    EXPECT_EQ(list.questionButtons[n]->get<rt::TextField>("titleText")->text(), heading);
  }
  e.shot("inquiryReferencePop");
  tapIn(MainScene::SLOT_INQUIRY_REFERENCE, "listContainer.inquiryReferenceButton3");
  untilStill();
  auto& view = popAs<game::InquiryReferenceViewPop>(MainScene::SLOT_INQUIRY_REFERENCE_VIEW);
  EXPECT_EQ(text(MainScene::SLOT_INQUIRY_REFERENCE_VIEW, "titleText"),
            tables.getInquiryReferenceTitle(3));
  // The table marks line breaks with '@'. Each hit is overwritten in place, so the next search can
  // resume at the same index: "a@@b" becomes "a\n\nb".
  std::string body = tables.getInquiryReferenceMessage(3);
  for (auto p = body.find('@'); p != std::string::npos; p = body.find('@', p)) body[p] = '\n';
  // The answer starts on the second line; "@@" gives an empty line.
  EXPECT_EQ(view.text.messageText->text(), shown("\n" + body));
  EXPECT_EQ(body.find('@'), std::string::npos);
  e.shot("inquiryReferenceViewPop");
  tapIn(MainScene::SLOT_INQUIRY_REFERENCE_VIEW, "closeButton");
  untilStill();
  EXPECT_EQ(pop(MainScene::SLOT_INQUIRY_REFERENCE_VIEW), nullptr);
  // Back to the support menu.
  tapIn(MainScene::SLOT_INQUIRY_REFERENCE, "closeButton");
  untilStill();
  EXPECT_EQ(pop(MainScene::SLOT_INQUIRY_REFERENCE), nullptr);
  EXPECT_TRUE(pop(MainScene::SLOT_INQUIRY)->isOpen());
}

// Presses that are moved, held too long, or both must not count as taps, and must leave the list
// able to take the next proper one.
TEST_F(SupportTest, AQuestionReleasedAfterADragOrALongPressOpensNothing) {
  auto& list = openQuestions();
  auto& d = e.env.driver;
  // The pointer works in stage coordinates, so the bounds are taken against the stage. They are
  // measured anew for each press, as a drag may have shifted the list.
  auto centre = [&](int n) {
    auto b = list.questionButtons[n]->getBounds(e.env.main->stage());
    return std::pair{b.x + b.width / 2, b.y + b.height / 2};
  };
  struct Case {
    const char* what;
    double dy;
    double holdMs;
  };
  // Distance alone, time alone, then a short move together with a long hold.
  for (const Case& c : {Case{"moved 30 px", 30, 40}, Case{"held 500 ms", 0, 500},
                        Case{"moved 12 px and held 520 ms", 12, 520}}) {
    SCOPED_TRACE(c.what);
    auto [x, y] = centre(2);
    d.pointerDown(x, y);
    // The hold comes before the move, so its time passes at the point of the press.
    d.advanceMs(c.holdMs);
    // The move goes in two steps, as a finger's would: 30 px passes through y + 15 and ends at y +
    // 30.
    if (c.dy != 0) {
      d.pointerMove(x, y + c.dy / 2);
      d.pointerMove(x, y + c.dy);
    }
    d.pointerUp(x, y + c.dy);
    // Thirty frames give a wrongly accepted release time to open its view.
    e.frames(30);
    EXPECT_EQ(pop(MainScene::SLOT_INQUIRY_REFERENCE_VIEW), nullptr);
    EXPECT_EQ(list.buttonNo, 0);
  }
  // The next short tap opens its question.
  auto [x, y] = centre(4);
  // Question 4 is used, not the 2 of the refused presses, so a late reaction to one of those would
  // show the wrong heading.
  d.tap(x, y);
  e.frames(3);
  ASSERT_NE(pop(MainScene::SLOT_INQUIRY_REFERENCE_VIEW), nullptr);
  EXPECT_EQ(text(MainScene::SLOT_INQUIRY_REFERENCE_VIEW, "titleText"),
            e.env.main->dataTables->getInquiryReferenceTitle(4));
}

// Opens the five forms in turn, closing each before the next, and checks the prepared text and the
// counter that starts from it.
TEST_F(SupportTest, EachCategoryStartsFromItsTextAndTheCounterFollowsTheField) {
  // A remaining of -1 means that no number is written down for the category; the counter is then
  // checked against the computed value alone.
  struct Case {
    int category;
    const char* first;
    int remaining;
  };
  for (const Case& c :
       {Case{1, "○購入・決済に関する問い合わせ\n\n購入日時:", 329},
        Case{2, "○データ復元・引継ぎに関する問い合わせ\n\n", -1},
        Case{3, "○アプリの不具合に関する問い合わせ\n\n不具合の発生日時:", -1},
        Case{4, "○ご意見・ご要望\n", 391}, Case{5, "○その他のお問い合わせ\n", 388}}) {
    SCOPED_TRACE(c.category);
    auto& form = compose(c.category);
    EXPECT_EQ(form.mailType, c.category);
    // rfind with position 0 looks at the start only, so a result of 0 means that the message
    // begins with the text.
    EXPECT_EQ(form.message().rfind(shown(c.first), 0), 0u) << form.message();
    // Length is counted in UTF-16 units, not bytes, and the line break counts. Category 4 has
    // eight characters and a break, so 400 - 9 = 391.
    const int expected =
        400 - static_cast<int>(rt::u16len(game::MailSendPop::templateText(c.category)));
    if (c.remaining >= 0) {
      EXPECT_EQ(expected, c.remaining);
    }
    EXPECT_EQ(form.remainingWordText->text(), std::to_string(expected));
    // Typing goes to the focused field, so focus comes first. Ten kana take the counter from 391
    // to 381.
    if (c.category == 4) {
      e.env.main->stage()->setFocus(form.messageText);
      e.env.driver.typeText("あいうえおかきくけこ");
      e.frames(1);
      EXPECT_EQ(form.remainingWordText->text(), "381");
      e.shot("mailSendPop");
    }
    tapIn(MainScene::SLOT_MAIL_SEND, "closeButton");
    untilStill();
    EXPECT_EQ(pop(MainScene::SLOT_MAIL_SEND), nullptr);
  }
  // Numbers just outside 1 to 5 have no text and give an empty string.
  EXPECT_EQ(game::MailSendPop::templateText(0), "");
  EXPECT_EQ(game::MailSendPop::templateText(6), "");
}

// Follows one mail from the form through two failed sends to the sent notice. The text has to
// survive both failures, and it is compared at the end with what the server received.
TEST_F(SupportTest, TheMailIsConfirmedSentAndKeptAfterAFailedSend) {
  auto& form = compose(3);
  // A copy, because sending closes the form and the text is needed until the end of the test.
  const std::string mail = form.message();
  tapIn(MainScene::SLOT_MAIL_SEND, "sendButton");
  untilStill();
  EXPECT_EQ(pop(MainScene::SLOT_MAIL_SEND), nullptr);
  auto& confirm = popAs<game::MailSendConfirmPop>(MainScene::SLOT_MAIL_SEND_CONFIRM);
  EXPECT_EQ(confirm.mailType, 3);
  EXPECT_EQ(confirm.text.messageText->text(), mail);
  e.shot("mailSendConfirmPop");

  // Maintenance, then a broken network: the confirmation stays, with the text.
  struct Case {
    server::Fault fault;
    MainScene::Slot dialog;
  };
  for (const Case& c : {Case{server::Fault::maintenance(), MainScene::SLOT_MAINTENANCE_ERROR},
                        Case{server::Fault::httpStatus(500), MainScene::SLOT_NETWORK_ERROR}}) {
    SCOPED_TRACE(c.dialog);
    // The fault is armed with a count of 1, and the send after the loop goes through with no reset
    // in between.
    srv->switches().set(kInquiry, c.fault, 1);
    tapIn(MainScene::SLOT_MAIL_SEND_CONFIRM, "sendButton");
    settle();
    // ASSERT, since the dialog is dereferenced below to close it.
    ASSERT_NE(pop(c.dialog), nullptr);
    EXPECT_EQ(pop(MainScene::SLOT_MAIL_SEND_COMPLETE), nullptr);
    ASSERT_NE(pop(MainScene::SLOT_MAIL_SEND_CONFIRM), nullptr);
    EXPECT_TRUE(pop(MainScene::SLOT_MAIL_SEND_CONFIRM)->isOpen());
    untilStill();
    // The error dialog is closed directly, which leaves the confirmation free for the next tap on
    // its sendButton.
    pop(c.dialog)->closeCommon();
    untilStill();
  }
  tapIn(MainScene::SLOT_MAIL_SEND_CONFIRM, "sendButton");
  settle();
  untilStill();
  ASSERT_NE(pop(MainScene::SLOT_MAIL_SEND_COMPLETE), nullptr);
  EXPECT_EQ(pop(MainScene::SLOT_MAIL_SEND_CONFIRM), nullptr);
  e.shot("mailSendCompletePop");
  const auto sent = srv->requests();
  std::vector<server::LoggedRequest> mails;
  for (const auto& r : sent)
    if (r.path == kInquiry) mails.push_back(r);
  // Two refused sends and one accepted: the log holds the failed ones too, so the last entry is
  // the mail that got through.
  ASSERT_EQ(mails.size(), 3u);
  // The category travels in the query and the text in the JSON body.
  EXPECT_NE(mails.back().rawQuery.find("category=3"), std::string::npos);
  EXPECT_EQ(rt::json::parse(mails.back().body).object().get("message")->asString(), mail);
  tapIn(MainScene::SLOT_MAIL_SEND_COMPLETE, "closeButton");
  untilStill();
  EXPECT_EQ(pop(MainScene::SLOT_MAIL_SEND_COMPLETE), nullptr);
  EXPECT_TRUE(pop(MainScene::SLOT_INQUIRY)->isOpen());
}

// An emoji typed into the mail shows as the player typed it, in the form and in its
// confirmation, in colour and at the text's size, and is sent as it was typed.
TEST_F(SupportTest, AnEmojiTypedIntoTheMailShowsInTheFormAndItsConfirmation) {
  auto& form = compose(4);
  e.env.main->stage()->setFocus(form.messageText);
  const std::string typed = "おいしい😀";
  e.env.driver.typeText(typed);
  e.frames(1);
  const std::string mail = form.message();
  // The comparison is in bytes: four kana of 3 bytes and an emoji of 4 make 16. It is an ASSERT
  // because the swap below cuts the last 4 bytes as the emoji.
  ASSERT_EQ(mail.substr(mail.size() - typed.size()), typed);
  // The emoji's line is as high as it is with a character of the text in its place.
  const double size = form.messageText->defaultTextFormat().size.value_or(12);
  const auto shownRows = colouredRows(*form.messageText);
  ASSERT_TRUE(shownRows) << "the emoji is not drawn in colour";
  // At a size of 12 the coloured rows must span at least 9, so an emoji drawn far too small fails.
  EXPECT_GE(shownRows->second - shownRows->first + 1, 0.75 * size);
  // Measured before the swap: the emoji's 4 bytes then give way to one kana, and the text must
  // keep this height.
  const double withEmoji = form.messageText->layout().textHeight();
  form.messageText->setText(mail.substr(0, mail.size() - 4) + "あ");
  EXPECT_NEAR(form.messageText->layout().textHeight(), withEmoji, 0.01);
  // The swap changed the field, so the typed mail is put back before it is sent.
  form.messageText->setText(mail);
  e.frames(1);
  e.shot("mailSendPop-emoji");

  tapIn(MainScene::SLOT_MAIL_SEND, "sendButton");
  untilStill();
  auto& confirm = popAs<game::MailSendConfirmPop>(MainScene::SLOT_MAIL_SEND_CONFIRM);
  EXPECT_EQ(confirm.text.messageText->text(), mail);
  EXPECT_TRUE(colouredRows(*confirm.text.messageText)) << "the confirmation shows no emoji";
  e.shot("mailSendConfirmPop-emoji");
  tapIn(MainScene::SLOT_MAIL_SEND_CONFIRM, "sendButton");
  settle();
  untilStill();
  ASSERT_NE(pop(MainScene::SLOT_MAIL_SEND_COMPLETE), nullptr);
  std::string sent;
  for (const auto& r : srv->requests())
    if (r.path == kInquiry) sent = rt::json::parse(r.body).object().get("message")->asString();
  EXPECT_EQ(sent, mail);
}

// An empty mail is no error: it reaches the confirmation, and closing that sends nothing and keeps
// nothing for the next form.
TEST_F(SupportTest, ClosingTheConfirmationDropsTheMailAndAnEmptyTextGoesOn) {
  auto& form = compose(5);
  form.messageText->setText("");
  // The test sets the text directly rather than typing it, so it refreshes the counter itself.
  form.updateCounter();
  EXPECT_EQ(form.remainingWordText->text(), "400");
  tapIn(MainScene::SLOT_MAIL_SEND, "sendButton");
  untilStill();
  ASSERT_NE(pop(MainScene::SLOT_MAIL_SEND_CONFIRM), nullptr);
  EXPECT_EQ(popAs<game::MailSendConfirmPop>(MainScene::SLOT_MAIL_SEND_CONFIRM).message, "");
  tapIn(MainScene::SLOT_MAIL_SEND_CONFIRM, "closeButton");
  untilStill();
  EXPECT_EQ(pop(MainScene::SLOT_MAIL_SEND_CONFIRM), nullptr);
  EXPECT_EQ(requests(kInquiry), 0u);
  // Writing again starts from the prepared text.
  auto& again = compose(5);
  EXPECT_EQ(again.message(), shown(game::MailSendPop::templateText(5)));
}

// Tries 459, 401 and 400 characters. The first two keep the form open with a note of the length,
// the last goes on.
TEST_F(SupportTest, AMailPastTheLimitIsRefusedWithItsLengthUntilItFits) {
  auto& form = compose(4);
  const std::string start = form.message();
  const int prepared = static_cast<int>(rt::u16len(start));
  // 59 characters too many, typed as the player types them.
  e.env.main->stage()->setFocus(form.messageText);
  // With the 9 prepared characters this types 400 - 9 + 59 = 450 letters, 459 in all, and the
  // counter goes below zero instead of stopping typing.
  e.env.driver.typeText(std::string(std::size_t(400 - prepared + 59), 'a'));
  e.frames(1);
  EXPECT_EQ(form.remainingWordText->text(), "-59");
  EXPECT_EQ(form.limitText->text(), "") << "no note before the player asks to go on";
  tapIn(MainScene::SLOT_MAIL_SEND, "sendButton");
  untilStill();
  EXPECT_EQ(pop(MainScene::SLOT_MAIL_SEND_CONFIRM), nullptr);
  // The same form object must still be in the slot, not a fresh one that has lost the text.
  ASSERT_EQ(pop(MainScene::SLOT_MAIL_SEND), &form);
  EXPECT_TRUE(form.isOpen());
  EXPECT_EQ(form.limitText->text(), "400文字以内で入力してください（いま459文字）");
  e.shot("mailSendPop-over");
  // One character off is still too long; at 400 the note goes and the mail goes on.
  form.messageText->setText(start + std::string(std::size_t(400 - prepared + 1), 'a'));
  form.updateCounter();
  tapIn(MainScene::SLOT_MAIL_SEND, "sendButton");
  untilStill();
  EXPECT_EQ(pop(MainScene::SLOT_MAIL_SEND_CONFIRM), nullptr);
  EXPECT_EQ(form.limitText->text(), "400文字以内で入力してください（いま401文字）");
  // Here 391 letters and the 9 prepared ones make exactly 400, so the limit itself is allowed.
  form.messageText->setText(start + std::string(std::size_t(400 - prepared), 'a'));
  form.updateCounter();
  EXPECT_EQ(form.remainingWordText->text(), "0");
  // The note goes with the counter's update, before sendButton is tapped again.
  EXPECT_EQ(form.limitText->text(), "");
  tapIn(MainScene::SLOT_MAIL_SEND, "sendButton");
  untilStill();
  ASSERT_NE(pop(MainScene::SLOT_MAIL_SEND_CONFIRM), nullptr);
  EXPECT_EQ(rt::u16len(popAs<game::MailSendConfirmPop>(MainScene::SLOT_MAIL_SEND_CONFIRM).message),
            400u);
  EXPECT_EQ(requests(kInquiry), 0u);
}

// The second press, after the form has closed, shows that the key does work and that the open form
// was what held it back.
TEST_F(SupportTest, TheBackKeyRestsWhileTheMailIsWritten) {
  compose(2);
  e.env.driver.pressKey(27);
  e.frames(2);
  EXPECT_EQ(pop(MainScene::SLOT_GAME_END_CONFIRM), nullptr);
  tapIn(MainScene::SLOT_MAIL_SEND, "closeButton");
  untilStill();
  e.env.driver.pressKey(27);
  e.frames(2);
  EXPECT_NE(pop(MainScene::SLOT_GAME_END_CONFIRM), nullptr);
}

TEST_F(SupportTest, TheSupportMenuOpensOnceAndTheBannerReturnsWithItsClose) {
  ASSERT_TRUE(e.ads().isShownFooter());
  openSupport();
  EXPECT_FALSE(e.ads().isShownFooter());
  // Kept to compare identity: the slot must hold this very popup after the second request.
  auto* first = pop(MainScene::SLOT_INQUIRY);
  // The bit is raised by hand on the menu underneath, which is still there while the support menu
  // is open.
  pop(MainScene::SLOT_MENU)->buttonFlg = 32;
  e.frames(1);
  EXPECT_EQ(pop(MainScene::SLOT_INQUIRY), first);
  e.shot("inquiryPop");
  EXPECT_FALSE(e.ads().isShownFooter());
  tapIn(MainScene::SLOT_INQUIRY, "closeButton");
  untilStill();
  EXPECT_EQ(pop(MainScene::SLOT_INQUIRY), nullptr);
  EXPECT_TRUE(e.ads().isShownFooter());
}

}  // namespace
