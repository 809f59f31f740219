/*
 * Each load shares a small token with the step it posts to the run loop, and that step reaches the
 * loader only through the token's owner pointer, which close() nulls.
 */
#include "runtime/fs/FileLoader.h"

#include "runtime/fs/AtomicFile.h"
#include "runtime/fs/IOError.h"
#include "runtime/stage/RunLoop.h"

namespace rt {

FileLoader::~FileLoader() { close(); }

void FileLoader::close() {
  if (pending_) pending_->owner = nullptr;
  pending_.reset();
}

void FileLoader::load(const File& file, DataFormat format) {
  close();
  file_ = file;
  text_.clear();
  bytes_.clear();
  auto pending = std::make_shared<Pending>(Pending{this});
  pending_ = pending;
  const std::string path = file.nativePath();
  // The read happens in the completion step too, so the caller's tick is never held up by it.
  RunLoop::current().post([pending, path, format] {
    if (FileLoader* owner = pending->owner) owner->finish(path, format);
  });
}

void FileLoader::finish(const std::string& path, DataFormat format) {
  // Cleared before any event goes out, so a listener sees loading() as false and may start another
  // load.
  pending_.reset();
  std::string error;
  int errorID = 0;
  try {
    Bytes content = fs::readFileBytes(path);
    if (format == DataFormat::Text) {
      text_.assign(content.begin(), content.end());
    } else {
      bytes_ = std::move(content);
    }
  } catch (const IOError& e) {
    error = e.what();
    errorID = e.errorID();
  }
  // Dispatching after the try block keeps an IOError thrown by a listener from being reported as a
  // failed read.
  if (errorID != 0) {
    dispatchEvent(std::make_shared<IOErrorEvent>(error, errorID));
  } else {
    dispatchEvent(Event::COMPLETE);
  }
}

}  // namespace rt
