#pragma once
// A save store on real SQLite files in a temporary folder: the save folder and the application
// folder (with a master database) are pointed there, the device is the desktop build unless a
// test says otherwise, and the error screen is recorded instead of drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/system/MySqlLite.h"
#include "game/system/OneSQL.h"
#include "game/system/SaveErrorView.h"

namespace storetest {

struct Shown {
  std::string message;
  std::string button;
  std::function<void()> action;
};

class RecordingView : public game::SaveErrorView {
 public:
  void show(const std::string& errMSG, const std::string& btnMsg,
            std::function<void()> action) override {
    shown.push_back({errMSG, btnMsg, std::move(action)});
  }
  std::vector<Shown> shown;
};

// Installs a device identity for corvalt::Device ("Linux ..." is the desktop build).
void useDevice(const std::string& osText);

// One row of the save table as it lies in the file.
struct Row {
  std::string value;
  std::string type;
  bool operator==(const Row& o) const { return value == o.value && type == o.type; }
};
using Rows = std::map<std::string, Row>;

class StoreFixture : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // A new layer and store on the folder, as a new run of the app would make them.
  game::MySqlLite& open();
  // Ends the "run": drops the store and the layer, closing every connection.
  void close();
  game::MySqlLite& reopen() {
    close();
    return open();
  }

  // The save table read straight from a file (the save file unless named).
  Rows rowsOf(const std::string& path) const;
  Rows rows() const { return rowsOf(savePath()); }
  // PRAGMA quick_check of a file on a connection of its own.
  std::string quickCheckOf(const std::string& path) const;
  // Changes made by the write connection so far (sqlite3_total_changes).
  int totalChanges() const;

  std::string savePath() const { return (saveDir / "toffilDB.db").string(); }
  std::string backupPath() const { return (saveDir / "toffilDB_BACKUP.db").string(); }
  std::string masterPath() const { return (appDir / "toffilDB_Master.db").string(); }
  // Sets a file's modification time, in seconds relative to now.
  static void setAge(const std::string& path, int secondsAgo);

  std::filesystem::path root;
  std::filesystem::path saveDir;
  std::filesystem::path appDir;
  std::shared_ptr<RecordingView> view;
  std::shared_ptr<game::OneSQL> layer;
  std::shared_ptr<game::MySqlLite> store;
};

}  // namespace storetest
