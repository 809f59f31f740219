/*
 * Loading runs from load(), which creates one loader per name, to fileLoadedCallback(), which each
 * loader reports to. That step keeps no counter: it recounts the list from the loaders' own flags
 * at each arrival. Until the count reaches the list size only progress goes out; the last arrival
 * gathers the texts and calls progress, then completion. Both handlers are read at the moment of
 * an arrival, so one set late misses the earlier reports.
 */
#include "game/system/Utils/TextFileManager.h"

namespace game {

TextFileManager::TextFileManager(std::string dir_, bool convertLineBreaks_, bool enableDebugLog)
    : SystemBaseClass("TextFileManager", enableDebugLog),
      dir(std::move(dir_)),
      convertLineBreaks(convertLineBreaks_) {}

TextFileManager::~TextFileManager() { dispose(); }

void TextFileManager::setProgressCallback(ProgressHandler callback) {
  progressHandler = std::move(callback);
}

void TextFileManager::setCompletionCallback(CompletionHandler callback) {
  completionHandler = std::move(callback);
}

void TextFileManager::load(const std::vector<std::string>& fileNames) {
  logDebug("startLoadingFiles() @ ファイルの読み込みを開始。");
  if (isLoading) {
    logWarning("startLoadingFiles() @ 既に読み込み処理が実行中です。");
    return;
  }
  isLoading = true;
  // The previous list stays readable through failedFileNames() up to this point.
  files.clear();
  for (const auto& name : fileNames) {
    files.emplace_back(
        name, std::make_shared<TextFileLoader>(
                  name,
                  [this](const std::string& fileName, const std::optional<std::string>& text) {
                    fileLoadedCallback(fileName, text);
                  },
                  dir, convertLineBreaks, isEnabledDebugLog));
  }
}

std::vector<std::string> TextFileManager::failedFileNames() const {
  std::vector<std::string> failed;
  for (const auto& [name, loader] : files) {
    if (loader->isFailed) failed.push_back(name);
  }
  return failed;
}

void TextFileManager::fileLoadedCallback(const std::string& fileName,
                                         const std::optional<std::string>& /*text*/) {
  // A failed read counts as arrived: it will never bring its text, and the owner must hear back.
  std::int32_t loaded = 0;
  for (const auto& [name, loader] : files) {
    if (loader->isLoaded || loader->isFailed) ++loaded;
  }
  const auto total = static_cast<std::int32_t>(files.size());
  logDebug("fileLoadedCallback() @ 読み込み完了。fileName: " + fileName +
           ", loaded: " + std::to_string(loaded) + "/" + std::to_string(total));
  if (loaded < total) {
    if (const ProgressHandler progress = progressHandler) progress(total, loaded);
    return;
  }
  // Cleared before the handlers run, so either may call load() for a next list; pairs is filled by
  // then and keeps this list's texts.
  isLoading = false;
  std::vector<TextFilePair> pairs;
  pairs.reserve(files.size());
  for (const auto& [name, loader] : files) pairs.emplace_back(name, loader->text);
  // Called through copies: the owner typically disposes of the manager from inside them.
  if (const ProgressHandler progress = progressHandler) progress(total, total);
  // The progress handler may have disposed of the manager; completion is then not reported.
  if (isDisposed) return;
  if (const CompletionHandler completion = completionHandler) completion(pairs);
}

void TextFileManager::dispose() {
  if (isDisposed) return;
  // Each loader holds a callback into this manager, so it is disposed before the list lets go of
  // it.
  for (auto& [name, loader] : files) loader->dispose();
  files.clear();
  progressHandler = nullptr;
  completionHandler = nullptr;
  SystemBaseClass::dispose();
}

}  // namespace game
