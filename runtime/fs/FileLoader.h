#pragma once
// FileLoader: loads a local file asynchronously. The completion is posted to the run loop, so
// it arrives in a later tick, never inside load(): COMPLETE when the file was read, IO_ERROR
// (an rt::IOErrorEvent with the reason and the rt::IOError id) when it could not be. A loader that
// is closed, reloaded or destroyed before its completion sends nothing for that load.
#include <memory>
#include <string>

#include "runtime/events/Event.h"
#include "runtime/fs/File.h"
#include "runtime/net/NetEvents.h"
#include "runtime/value/Value.h"

namespace rt {

class FileLoader : public EventDispatcher {
 public:
  static constexpr const char* IO_ERROR = IOErrorEvent::IO_ERROR;
  enum class DataFormat { Text, Binary };

  FileLoader() = default;
  ~FileLoader() override;

  // Starts a load; a load still running is dropped.
  void load(const File& file, DataFormat format = DataFormat::Text);
  // Drops the running load; no event follows.
  void close();

  bool loading() const { return pending_ != nullptr; }
  // The loaded content: text (DataFormat::Text) or bytes (Binary).
  const std::string& text() const { return text_; }
  const Bytes& bytes() const { return bytes_; }
  const File& file() const { return file_; }

 private:
  struct Pending {
    FileLoader* owner;
  };
  void finish(const std::string& path, DataFormat format);

  std::shared_ptr<Pending> pending_;
  File file_;
  std::string text_;
  Bytes bytes_;
};

}  // namespace rt
