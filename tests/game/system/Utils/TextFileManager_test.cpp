// The data-file loader on a run loop with a virtual clock, reading from a temporary application
// folder: hand-over order, progress counts, the empty list, line breaks, the refused second
// load, and files that cannot be read (which must complete, never hang start-up).
#include "game/system/Utils/TextFileManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/Tables.h"
#include "runtime/app/Trace.h"
#include "runtime/fs/File.h"
#include "runtime/stage/RunLoop.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

using Pair = TextFileManager::TextFilePair;

class TextFileManagerTest : public ::testing::Test {
 protected:
  TextFileManagerTest() {
    rt::setTraceToStdout(false);
    rt::File::setApplicationDirectory(dir.path());
  }
  ~TextFileManagerTest() override {
    rt::File::setApplicationDirectory("");
    rt::setTraceToStdout(true);
  }

  void writeData(const std::string& name, const std::string& text) {
    dir.write("textfile/" + name, text);
  }
  // Enough ticks for every read in flight to arrive.
  void settle() {
    for (int i = 0; i < 3; ++i) loop.tick();
  }
  void listen(TextFileManager& manager) {
    manager.setProgressCallback(
        [this](std::int32_t total, std::int32_t loaded) { progress.emplace_back(total, loaded); });
    manager.setCompletionCallback(
        [this](const std::vector<Pair>& files) { completions.push_back(files); });
  }
  bool traced(const std::string& line) const {
    for (const auto& l : trace.lines()) {
      if (l == line) return true;
    }
    return false;
  }

  testsupport::TempDir dir;
  rt::RunLoop loop{std::make_shared<rt::VirtualClock>(), 0};
  rt::TraceCapture trace;
  std::vector<std::pair<std::int32_t, std::int32_t>> progress;
  std::vector<std::vector<Pair>> completions;
};

TEST_F(TextFileManagerTest, FilesArrivingInReverseOrderAreHandedOverInRequestOrder) {
  writeData("a.txt", "A");
  writeData("b.txt", "B");
  writeData("c.txt", "C");
  TextFileManager manager("textfile/", false, true);
  listen(manager);
  manager.load({"a.txt", "b.txt", "c.txt"});
  // Issue the reads again from the last to the first, so that they arrive in reverse.
  for (auto it = manager.files.rbegin(); it != manager.files.rend(); ++it) {
    const rt::File file = it->second->request->file();
    it->second->request->load(file);
  }
  EXPECT_TRUE(completions.empty());
  settle();

  std::vector<std::string> arrivals;
  for (const auto& line : trace.lines()) {
    const std::string mark = "[TextFileManager] fileLoadedCallback() @ 読み込み完了。fileName: ";
    if (line.rfind(mark, 0) == 0) arrivals.push_back(line.substr(mark.size()));
  }
  EXPECT_EQ(arrivals, (std::vector<std::string>{"c.txt, loaded: 1/3", "b.txt, loaded: 2/3",
                                                "a.txt, loaded: 3/3"}));
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0], (std::vector<Pair>{{"a.txt", "A"}, {"b.txt", "B"}, {"c.txt", "C"}}));
}

TEST_F(TextFileManagerTest, TwelveFilesGiveTwelveProgressCallsEndingAtTwelveAndOneCompletion) {
  std::vector<Pair> expected;
  for (const auto& name : Tables::DATA_FILE_NAMES) {
    writeData(name, "id\t" + name + "\r\n1\tx\r\n");
    expected.emplace_back(name, "id\t" + name + "\r\n1\tx\r\n");
  }
  TextFileManager manager;
  listen(manager);
  manager.load(Tables::DATA_FILE_NAMES);
  EXPECT_TRUE(manager.isLoading);
  EXPECT_TRUE(progress.empty());  // nothing arrives inside load()
  settle();
  settle();

  std::vector<std::pair<std::int32_t, std::int32_t>> counts;
  for (std::int32_t k = 1; k <= 12; ++k) counts.emplace_back(12, k);
  EXPECT_EQ(progress, counts);
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0], expected);
  EXPECT_FALSE(manager.isLoading);
  EXPECT_TRUE(manager.failedFileNames().empty());

  // Idle again: a new list is accepted and completes on its own.
  manager.load({"mealData.txt"});
  settle();
  ASSERT_EQ(completions.size(), 2u);
  EXPECT_EQ(completions[1], (std::vector<Pair>{expected[0]}));
}

TEST_F(TextFileManagerTest, AnEmptyListNeverCompletesAndKeepsTheManagerLoading) {
  TextFileManager manager;
  listen(manager);
  manager.load({});
  settle();
  EXPECT_TRUE(manager.files.empty());
  EXPECT_TRUE(progress.empty());
  EXPECT_TRUE(completions.empty());
  EXPECT_TRUE(manager.isLoading);

  writeData("a.txt", "A");
  manager.load({"a.txt"});
  settle();
  EXPECT_TRUE(
      traced("[TextFileManager] <WARNING> startLoadingFiles() @ 既に読み込み処理が実行中です。"));
  EXPECT_TRUE(manager.files.empty());
  EXPECT_TRUE(completions.empty());
}

TEST_F(TextFileManagerTest, ASecondLoadWhileLoadingIsRefusedAndChangesNothing) {
  writeData("a.txt", "A");
  writeData("b.txt", "B");
  TextFileManager manager("textfile/", false, true);
  listen(manager);
  manager.load({"a.txt"});
  manager.load({"b.txt"});
  EXPECT_TRUE(traced("[TextFileManager] startLoadingFiles() @ ファイルの読み込みを開始。"));
  EXPECT_TRUE(
      traced("[TextFileManager] <WARNING> startLoadingFiles() @ 既に読み込み処理が実行中です。"));
  ASSERT_EQ(manager.files.size(), 1u);
  EXPECT_EQ(manager.files[0].first, "a.txt");
  settle();
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0], (std::vector<Pair>{{"a.txt", "A"}}));
  EXPECT_EQ(progress, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 1}}));
}

TEST_F(TextFileManagerTest, LineBreaksAreKeptAsStoredUnlessConversionIsOn) {
  struct Case {
    bool convert;
    std::string stored;
    std::string delivered;
  };
  const Case cases[] = {
      {false, "\xEF\xBB\xBFid\tname\r\n1\tコーヒー\r\n", "\xEF\xBB\xBFid\tname\r\n1\tコーヒー\r\n"},
      {false, " \r\na\rb\n", " \r\na\rb\n"},
      {true, "id\tname\r\n1\tコーヒー\r\n", "id\tname\n1\tコーヒー"},
      {true, "　 \r\na\n\rb\rc\nd\r\n\r\n　", "a\nb\nc\nd"},
      {true, "\r\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    writeData("x.txt", c.stored);
    completions.clear();
    TextFileManager manager("textfile/", c.convert);
    listen(manager);
    manager.load({"x.txt"});
    settle();
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0], (std::vector<Pair>{{"x.txt", c.delivered}}));
  }
}

// A missing file or one that cannot be read (here a folder of that name) arrives as a failure:
// it is logged, counted, and the completion still comes with every pair in order.
TEST_F(TextFileManagerTest, AFileThatCannotBeReadCompletesWithTheFailureReported) {
  for (const bool asFolder : {false, true}) {
    SCOPED_TRACE(asFolder ? "a folder" : "missing");
    std::filesystem::remove_all(dir.file("textfile"));
    writeData("a.txt", "A");
    writeData("c.txt", "C");
    if (asFolder) std::filesystem::create_directories(dir.file("textfile/b.txt"));
    progress.clear();
    completions.clear();
    trace.clear();

    TextFileManager manager;
    listen(manager);
    std::vector<std::string> failedAtCompletion;
    manager.setCompletionCallback([&](const std::vector<Pair>& files) {
      completions.push_back(files);
      failedAtCompletion = manager.failedFileNames();
    });
    manager.load({"a.txt", "b.txt", "c.txt"});
    settle();

    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0],
              (std::vector<Pair>{{"a.txt", "A"}, {"b.txt", std::nullopt}, {"c.txt", "C"}}));
    EXPECT_EQ(failedAtCompletion, (std::vector<std::string>{"b.txt"}));
    EXPECT_EQ(progress,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 1}, {3, 2}, {3, 3}}));
    EXPECT_FALSE(manager.isLoading);
    EXPECT_TRUE(manager.files[1].second->isFailed);
    EXPECT_FALSE(manager.files[1].second->isLoaded);

    const std::string head =
        "[TextFileLoader] <ERROR> ioErrorListener() @ ファイルを読み込めませんでした。fileName: "
        "textfile/b.txt, error: ";
    int errors = 0;
    for (const auto& line : trace.lines()) {
      if (line.find("<ERROR>") == std::string::npos) continue;
      ++errors;
      EXPECT_EQ(line.rfind(head, 0), 0u) << line;
    }
    EXPECT_EQ(errors, 1);
  }
}

TEST_F(TextFileManagerTest, NothingArrivesAfterTheManagerIsDisposedOrDestroyed) {
  writeData("a.txt", "A");
  auto manager = std::make_unique<TextFileManager>();
  listen(*manager);
  manager->load({"a.txt"});
  auto loader = manager->files[0].second;
  manager->dispose();
  manager->dispose();  // harmless
  EXPECT_TRUE(manager->isDisposed);
  EXPECT_TRUE(manager->files.empty());
  EXPECT_TRUE(loader->isDisposed);
  EXPECT_EQ(loader->request, nullptr);

  auto other = std::make_unique<TextFileManager>();
  listen(*other);
  other->load({"a.txt"});
  other.reset();
  settle();
  EXPECT_TRUE(progress.empty());
  EXPECT_TRUE(completions.empty());
  EXPECT_FALSE(loader->isLoaded);
}

// The start-up path: the shipped files minus one are loaded, the owner stores what arrived in
// the data tables from the completion and disposes of the loader there, as the application does;
// the tables report the missing file as fatal and name it in the error screen's message.
TEST_F(TextFileManagerTest, ShippedFilesMinusOneGiveAFatalReportWithTheErrorScreenMessage) {
  const std::filesystem::path shipped = std::string(TOFFIL_SOURCE_DIR) + "/assets/textfile";
  for (const char* missing : {"", "talkData.txt"}) {
    SCOPED_TRACE(missing);
    std::filesystem::remove_all(dir.file("textfile"));
    std::filesystem::create_directories(dir.file("textfile"));
    for (const auto& name : Tables::DATA_FILE_NAMES) {
      if (name == missing) continue;
      std::filesystem::copy_file(shipped / name, dir.file("textfile/" + name));
    }

    Tables tables;
    int completed = 0;
    auto textFileManager = std::make_shared<TextFileManager>("textfile/");
    textFileManager->setCompletionCallback([&](const std::vector<Pair>& files) {
      ++completed;
      std::vector<std::pair<std::string, std::string>> texts;
      for (const auto& [name, text] : files) {
        if (text) texts.emplace_back(name, *text);
      }
      tables.feed(texts);
      textFileManager->dispose();
      textFileManager.reset();
    });
    textFileManager->load(Tables::DATA_FILE_NAMES);
    settle();
    settle();

    EXPECT_EQ(completed, 1);
    EXPECT_EQ(textFileManager, nullptr);
    if (std::string(missing).empty()) {
      EXPECT_FALSE(tables.report().hasFatal());
      continue;
    }
    EXPECT_TRUE(tables.report().hasFatal());
    std::vector<std::string> fatal;
    for (const auto& p : tables.report().problems()) {
      if (p.fatal) fatal.push_back(p.fileName + ": " + p.message);
    }
    EXPECT_EQ(fatal, (std::vector<std::string>{"talkData.txt: ファイルがありません"}));
    EXPECT_NE(tables.errorScreenMessage().find("<br>talkData.txt：ファイルがありません"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace game
