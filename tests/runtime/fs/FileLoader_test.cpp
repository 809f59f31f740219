/*
 * Checks that a file load reports its result through events sent in a later run loop tick, either
 * COMPLETE or an IO error. Each test starts its loads, ticks the virtual loop once and compares
 * the event list kept by the fixture. Loads that were closed, replaced or orphaned before that
 * tick must add nothing to the list.
 */
#include "runtime/fs/FileLoader.h"

#include <gtest/gtest.h>

#include "runtime/fs/IOError.h"
#include "runtime/stage/RunLoop.h"
#include "tests/support/TempDir.h"

namespace {

using rt::File;
using rt::FileLoader;

struct Loads : ::testing::Test {
  testsupport::TempDir dir;
  rt::RunLoop loop{std::make_shared<rt::VirtualClock>(), 0};
  std::vector<std::string> events;

  void listen(FileLoader& loader) {
    // The loader is captured by reference and read when the event arrives, so the entry shows the
    // text available at that moment.
    loader.addEventListener(rt::Event::COMPLETE, [this, &loader](rt::Event&) {
      events.push_back("complete:" + loader.text());
    });
    loader.addEventListener(FileLoader::IO_ERROR, [this](rt::Event& e) {
      // A cast to a reference throws if the event is of another type, so a wrong event cannot pass
      // unnoticed.
      auto& error = dynamic_cast<rt::IOErrorEvent&>(e);
      events.push_back("ioError:" + std::to_string(error.errorID));
    });
  }
};

TEST_F(Loads, ALoadCompletesInALaterTickWithTheTextAsStored) {
  // The CRLF line ends and the tab must come back unchanged.
  dir.write("textfile/item.txt", "id\tname\r\n1\tコーヒー\r\n");
  FileLoader loader;
  listen(loader);
  loader.load(File(dir.path()).resolvePath("textfile/item.txt"));
  EXPECT_TRUE(loader.loading());
  EXPECT_TRUE(events.empty());
  loop.tick();
  EXPECT_EQ(events, (std::vector<std::string>{"complete:id\tname\r\n1\tコーヒー\r\n"}));
  EXPECT_FALSE(loader.loading());
}

TEST_F(Loads, AMissingFileReportsAnIoErrorInsteadOfHanging) {
  FileLoader loader;
  listen(loader);
  loader.load(File(dir.file("textfile/missing.txt")));
  loop.tick();
  EXPECT_EQ(events,
            (std::vector<std::string>{"ioError:" + std::to_string(rt::IOError::NOT_FOUND)}));
  EXPECT_FALSE(loader.loading());
}

TEST_F(Loads, AClosedReloadedOrDestroyedLoaderSendsNothingForTheDroppedLoad) {
  dir.write("a.txt", "A");
  dir.write("b.bin", "B");
  FileLoader closed;
  listen(closed);
  closed.load(File(dir.file("a.txt")));
  closed.close();

  FileLoader reloaded;
  listen(reloaded);
  reloaded.load(File(dir.file("a.txt")));
  // Starting a second load drops the first. In binary format text() stays empty, which is why the
  // expected entry is "complete:" with nothing after it.
  reloaded.load(File(dir.file("b.bin")), FileLoader::DataFormat::Binary);

  {
    FileLoader gone;
    gone.addEventListener(rt::Event::COMPLETE, [this](rt::Event&) { events.push_back("gone"); });
    // The loader is destroyed at the end of this block, with its load still waiting for the tick.
    gone.load(File(dir.file("a.txt")));
  }
  loop.tick();
  EXPECT_EQ(events, (std::vector<std::string>{"complete:"}));
  EXPECT_EQ(reloaded.bytes(), (rt::Bytes{'B'}));
}

}  // namespace
