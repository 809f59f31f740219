#include "game/corvalt/utility/FileUtil.h"

#include <exception>
#include <optional>

#include "game/corvalt/core/Log.h"
#include "game/corvalt/utility/BitmapUtil.h"
#include "runtime/fs/File.h"
#include "runtime/fs/FileStream.h"
#include "runtime/fs/Path.h"

namespace corvalt {
namespace {

constexpr const char* kName = "FileUtil";

// The file a relative path names inside the storage folder, or none (logged) when the path
// would leave it.
std::optional<rt::File> inside(const char* op, const std::string& path) {
  const rt::File storage = rt::File::applicationStorageDirectory();
  if (!rt::fs::isSafeRelativeName(path)) {
    Log::logError(
        kName, std::string(op) + "() @ A path must stay inside the storage folder. path: " + path);
    return std::nullopt;
  }
  return rt::File(rt::fs::resolveInside(storage.nativePath(), path));
}

}  // namespace

std::string FileUtil::applicationDirectoryPath() {
  return rt::File::applicationDirectory().nativePath();
}

std::string FileUtil::storageDirectoryPath() {
  return rt::File::applicationStorageDirectory().nativePath();
}

bool FileUtil::exists(const std::string& filepath) {
  const auto f = inside("exists", filepath);
  return f && f->exists();
}

bool FileUtil::isDirectory(const std::string& filepath) {
  const auto f = inside("isDirectory", filepath);
  return f && f->isDirectory();
}

std::vector<std::string> FileUtil::fileList(const std::string& path) {
  const auto dir = path.empty() ? std::optional(rt::File::applicationStorageDirectory())
                                : inside("fileList", path);
  std::vector<std::string> out;
  if (!dir || !dir->exists()) return out;
  for (const auto& f : dir->getDirectoryListing()) out.push_back(f.nativePath());
  return out;
}

bool FileUtil::deleteFile(const std::string& filepath) {
  const auto f = inside("deleteFile", filepath);
  if (!f) return false;
  if (!f->exists()) return true;
  try {
    f->deleteFile();
    return true;
  } catch (const std::exception& e) {
    Log::logError(kName, "deleteFile() @ Failed to delete file. filepath: " + filepath);
    Log::logError(kName, e.what());
    return false;
  }
}

bool FileUtil::deleteDirectory(const std::string& path, bool force) {
  const auto f = inside("deleteDirectory", path);
  if (!f) return false;
  if (!f->exists()) return true;
  if (!f->isDirectory()) {
    Log::logError(kName, "deleteDirectory() @ A path is not a directory. path: " + path);
    return false;
  }
  try {
    f->deleteDirectory(force);
    return true;
  } catch (const std::exception& e) {
    Log::logError(kName, "deleteDirectory() @ Failed to delete directory. path: " + path);
    Log::logError(kName, e.what());
    return false;
  }
}

bool FileUtil::writeFile(const rt::Bytes& target, const std::string& filepath,
                         const std::string& mode) {
  const auto f = inside("writeFile", filepath);
  if (!f) return false;
  rt::FileMode m;
  if (mode == "write") {
    m = rt::FileMode::Write;
  } else if (mode == "append") {
    m = rt::FileMode::Append;
  } else {
    return false;
  }
  try {
    f->parent().createDirectory();
    rt::FileStream stream;
    stream.open(*f, m);
    stream.writeBytes(rt::ByteArray(target));
    stream.close();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool FileUtil::writePNG(const rt::DisplayObject& target, const std::string& filepath,
                        bool /*fastCompression*/) {
  return writeFile(BitmapUtil::clipToBitmapData(target)->encodePng(), filepath, "write");
}

bool FileUtil::writeJPG(const rt::DisplayObject& target, const std::string& filepath,
                        int quality) {
  return writeFile(BitmapUtil::clipToBitmapData(target)->encodeJpeg(quality), filepath, "write");
}

std::shared_ptr<rt::BitmapData> FileUtil::readBitmapDataFile(const std::string& filepath) {
  const auto f = inside("readBitmapDataFile", filepath);
  if (!f || !f->exists() || f->isDirectory()) return nullptr;
  return rt::BitmapData::loadImage(f->nativePath());
}

std::shared_ptr<rt::Bitmap> FileUtil::readPNGtoBitmap(const std::string& filepath) {
  return rt::make<rt::Bitmap>(readBitmapDataFile(filepath));
}

}  // namespace corvalt
