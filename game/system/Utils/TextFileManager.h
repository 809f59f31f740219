#pragma once
// Loads a list of data files at once, one TextFileLoader per file, reports each arrival to the
// progress callback and, when the last one has arrived, hands every (name, text) pair over in
// one call, in the order of the list.
//
// A file that could not be read still arrives (as a failure, logged by its loader) and is
// counted, so the completion always comes: its pair carries no text (std::nullopt), and
// `failedFileNames()` lists those files. The owner hands the texts that arrived to the data
// tables, which report the missing ones as fatal with the error screen's message.
//
// An empty list makes no loader and never completes (the manager stays loading).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/system/SystemBaseClass.h"
#include "game/system/Utils/TextFileLoader.h"

namespace game {

class TextFileManager : public SystemBaseClass {
 public:
  // (file name, text); the text is none for a file that could not be read.
  using TextFilePair = std::pair<std::string, std::optional<std::string>>;
  using ProgressHandler = std::function<void(std::int32_t total, std::int32_t loaded)>;
  using CompletionHandler = std::function<void(const std::vector<TextFilePair>& files)>;

  explicit TextFileManager(std::string dir = "textfile/", bool convertLineBreaks = false,
                           bool enableDebugLog = false);
  ~TextFileManager() override;

  void setProgressCallback(ProgressHandler callback);
  void setCompletionCallback(CompletionHandler callback);

  // Requests every file at once. Refused with a warning while a list is loading.
  void load(const std::vector<std::string>& fileNames);

  // The files of the current list whose read failed, in request order.
  std::vector<std::string> failedFileNames() const;

  // Disposes every loader and drops the list and both callbacks.
  void dispose() override;

  std::string dir;
  bool convertLineBreaks;
  ProgressHandler progressHandler;
  CompletionHandler completionHandler;
  bool isLoading = false;
  // For each requested file, in request order: its name and its loader.
  std::vector<std::pair<std::string, std::shared_ptr<TextFileLoader>>> files;

 private:
  // The arrival step every loader calls once.
  void fileLoadedCallback(const std::string& fileName, const std::optional<std::string>& text);
};

}  // namespace game
