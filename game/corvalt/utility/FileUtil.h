#pragma once
// Files and folders under the application's private storage folder. Every path is relative to
// that folder and must stay inside it: absolute paths and ".." segments are refused (logged
// and answered as a failure).
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/render/BitmapData.h"
#include "runtime/value/Value.h"

namespace corvalt {

class FileUtil {
 public:
  static constexpr const char* VERSION = "0.1.0";

  static std::string applicationDirectoryPath();
  static std::string storageDirectoryPath();

  static bool exists(const std::string& filepath);
  static bool isDirectory(const std::string& filepath);
  // Native paths of the entries directly inside the folder ("" is the storage folder itself),
  // in the file system's order; empty when nothing exists there.
  static std::vector<std::string> fileList(const std::string& path = "");
  // True when the file is gone afterwards, also when it never existed.
  static bool deleteFile(const std::string& filepath);
  // True when nothing is left at the path; false for something that is not a folder or a failed
  // deletion. Without force only an empty folder goes.
  static bool deleteDirectory(const std::string& path, bool force = true);
  // Writes the bytes in mode "write" (create or replace) or "append"; missing folders are made.
  static bool writeFile(const rt::Bytes& target, const std::string& filepath,
                        const std::string& mode = "write");
  // Captures the object (BitmapUtil::clipToBitmapData at its defaults) and writes it as a PNG.
  // The runtime's PNG encoder has one compression setting, so fastCompression changes nothing.
  static bool writePNG(const rt::DisplayObject& target, const std::string& filepath,
                       bool fastCompression = false);
  // The same as a JPEG at the given quality (1 to 100).
  static bool writeJPG(const rt::DisplayObject& target, const std::string& filepath,
                       int quality = 80);
  // The picture stored in the file (PNG or JPEG), or null when it is missing or unreadable.
  static std::shared_ptr<rt::BitmapData> readBitmapDataFile(const std::string& filepath);
  static std::shared_ptr<rt::BitmapData> readPNG(const std::string& filepath) {
    return readBitmapDataFile(filepath);
  }
  static std::shared_ptr<rt::BitmapData> readJPG(const std::string& filepath) {
    return readBitmapDataFile(filepath);
  }
  static std::shared_ptr<rt::Bitmap> readPNGtoBitmap(const std::string& filepath);
  static std::shared_ptr<rt::Bitmap> readJPGtoBitmap(const std::string& filepath) {
    return readPNGtoBitmap(filepath);
  }
};

}  // namespace corvalt
