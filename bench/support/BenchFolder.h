#pragma once
// A temporary folder for a benchmark's save store: a save folder and an application folder
// holding a master database, set as the application's own, and removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "runtime/fs/File.h"
#include "runtime/sql/Connection.h"

namespace bench {

struct BenchFolder {
  BenchFolder() {
    char tmpl[] = "/tmp/toffil-bench-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp");
    root = tmpl;
    std::filesystem::create_directories(root / "save");
    std::filesystem::create_directories(root / "app");
    rt::File::setApplicationStorageDirectory((root / "save").string());
    rt::File::setApplicationDirectory((root / "app").string());
    rt::sql::Connection master;
    master.open((root / "app" / "toffilDB_Master.db").string(), rt::sql::OpenMode::Create);
    master.execute("CREATE TABLE IF NOT EXISTS master (id INTEGER)");
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  std::filesystem::path root;
};

}  // namespace bench
