/*
 * Swaps a recording queue into Main's system layer, creating that layer only when Main has none.
 */
#include "tests/support/TestAnalytics.h"

#include "game/Main.h"
#include "game/system/MainShori.h"

namespace testsupport {

std::shared_ptr<TestAnalytics> TestAnalytics::install(game::Main& main,
                                                      std::vector<std::string>* events,
                                                      std::vector<std::string>* stageEvents) {
  if (!main.mainShori) main.mainShori = std::make_shared<game::MainShori>();
  auto queue = std::make_shared<TestAnalytics>();
  // Without a given list the sink keeps pointing at the queue's own. A given list must outlive the
  // queue's use.
  if (events) queue->eventSink = events;
  if (stageEvents) queue->stageSink = stageEvents;
  main.mainShori->analytics = queue;
  return queue;
}

}  // namespace testsupport
