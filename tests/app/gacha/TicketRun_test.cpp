// The toffil binary, headless, against toffil-server in process: a player past the tutorials
// with no tickets opens the ticket draw of the capsule gacha screen, where both choices are
// grey and say how many tickets each lacks; a tap on either draws nothing.
#include <gtest/gtest.h>

#include <string>

#include "game/manager/StatusManager.h"
#include "tests/app/AppRun.h"

namespace {

struct TicketRun : toffil_test::AppRun {
  TicketRun() : AppRun("toffil_ticket_", "ticket-run-key") {}
};

TEST_F(TicketRun, WithNoTicketsTheDialogSaysWhatIsMissingAndDrawsNothing) {
  ASSERT_NO_FATAL_FAILURE(firstLogin("--seed 3 "));
  editSave([](game::StatusManager& sm) { pastTutorials(sm); });
  // The title and the day's login bonus as in the jewel draw's run, the gacha button at 24 s,
  // the ticket draw at 27 s, both grey choices at 29 s and 30 s.
  std::string events =
      R"([
      {"atMs": 3000, "type": "tap", "x": 550, "y": 310},
      {"atMs": 3500, "type": "tap", "x": 320, "y": 820},
      {"atMs": 11000, "type": "tap", "x": 260, "y": 810},
      {"atMs": 14000, "type": "tap", "x": 320, "y": 700},
      {"atMs": 17000, "type": "tap", "x": 260, "y": 810},
      {"atMs": 21000, "type": "tap", "x": 320, "y": 700},)" +
      tapHeader(24000, "headerUI.gachaButton") +
      tapOn(27000, "GachaSelectPop", "mc_dialog.gachaFooter.ticketGachaOnceButton") +
      tapOn(29000, "GachaTicketUseKakuninPop", "mc_dialog.duplicateTicketButton") +
      tapOn(30000, "GachaTicketUseKakuninPop", "mc_dialog.capsuleTicketButton");
  events.back() = ']';
  const auto run = script("ticket.json", events);
  const auto shot = dir / "ticket.png";
  ASSERT_EQ(
      toffil("--seed 3 --frames 960 --input " + run.string() + " --screenshot " + shot.string()), 0)
      << log();
  keep(shot, "TicketRun-short");
  EXPECT_EQ(srv->requests("/api/v1/user/gacha").size(), 0u) << log();
  editSave([](game::StatusManager& sm) {
    EXPECT_EQ(sm.duplicateTicket(), 0);
    EXPECT_EQ(sm.capsuleTicket(), 0);
  });
}

}  // namespace
