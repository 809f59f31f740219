#include "game/system/MyFile.h"

namespace game {

MyFile::MyFile(const std::string& fileName)
    : file(rt::File::applicationStorageDirectory().resolvePath(fileName)) {}

// The stream publishes its bytes at close() with an atomic write, so a failed or interrupted
// write leaves the old content whole.
void MyFile::write_new(const rt::Value& obj) {
  fileStream.open(file, rt::FileMode::Write);
  fileStream.writeObject(obj);
  fileStream.close();
}

void MyFile::write_append(const rt::Value& obj) {
  fileStream.open(file, rt::FileMode::Append);
  fileStream.writeObject(obj);
  fileStream.close();
}

rt::Value MyFile::read() {
  if (!file.exists()) return rt::Value::null();
  fileStream.open(file, rt::FileMode::Read);
  rt::Value obj;
  try {
    obj = fileStream.readObject();
  } catch (...) {
    fileStream.close();
    throw;
  }
  fileStream.close();
  return obj;
}

void MyFile::_delete() {
  if (file.exists()) file.deleteFile();
}

bool MyFile::exists() const { return file.exists(); }

}  // namespace game
