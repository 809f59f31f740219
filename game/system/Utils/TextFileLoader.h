#pragma once
// Reads one data file of the application's read-only folder (dir + fileName) as UTF-8 text,
// asynchronously: the request starts at construction and arrives in a later tick of the run
// loop. On arrival the completion callback is called once with (file name, text) and cleared.
//
// A file that cannot be read (missing, a folder, no permission) arrives too, as a failure: an
// error line naming the file is logged, `isFailed` is set, `text` stays none, and the callback
// is called once with (file name, none). So an owner waiting for every file always hears back.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/system/SystemBaseClass.h"
#include "runtime/events/Event.h"
#include "runtime/fs/FileLoader.h"

namespace game {

class TextFileLoader : public SystemBaseClass {
 public:
  // (file name, text); the text is none when the file could not be read.
  using CompletionHandler =
      std::function<void(const std::string& fileName, const std::optional<std::string>& text)>;

  TextFileLoader(std::string fileName, CompletionHandler completionCallback = nullptr,
                 std::string dir = "textfile/", bool convertLineBreaks = false,
                 bool enableDebugLog = false);
  ~TextFileLoader() override;

  // Drops the name, the text, the request and the callback; nothing arrives afterwards.
  void dispose() override;

  std::string fileName;
  // The whole file once loaded; none before, and for ever when the read failed.
  std::optional<std::string> text;
  bool isLoaded = false;
  bool isFailed = false;
  CompletionHandler additionalCompletionHandler;
  // The read in flight; none once it has arrived.
  std::shared_ptr<rt::FileLoader> request;
  // Normalise the text's line breaks to LF and trim its ends on arrival (off in the game).
  bool convertLineBreaks;

 private:
  void completeListener();
  void ioErrorListener(const rt::ErrorEvent& event);
  // Stops listening and gives up the request, then calls the callback once. Nothing of this
  // object is touched after the call: the callback may dispose of the loader's owner.
  void finish();

  std::string dir;
  rt::ListenerId completeId = 0;
  rt::ListenerId errorId = 0;
};

}  // namespace game
