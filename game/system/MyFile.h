#pragma once
// Whole objects kept in one named file of application storage, for data that does not belong
// in the key-value table (picture bytes). Failures of the file system reach the caller.
#include <string>

#include "runtime/fs/File.h"
#include "runtime/fs/FileStream.h"
#include "runtime/value/Value.h"

namespace game {

class MyFile {
 public:
  // Names the file in application storage; nothing is opened or created yet.
  explicit MyFile(const std::string& fileName);

  // The file holds exactly `obj` afterwards.
  void write_new(const rt::Value& obj);
  // `obj` after whatever the file already holds (created when missing).
  void write_append(const rt::Value& obj);
  // The first object of the file; null when the file does not exist.
  rt::Value read();
  void _delete();
  bool exists() const;

 private:
  rt::File file;
  rt::FileStream fileStream;
};

}  // namespace game
