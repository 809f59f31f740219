/*
 * Reads one text file through an asynchronous request and hands the outcome to a callback. The
 * constructor hooks up both listeners before it starts the read; success and failure each record
 * their result and then meet in finish(), which makes the single call back.
 */
#include "game/system/Utils/TextFileLoader.h"

#include "game/corvalt/utility/Str.h"
#include "runtime/fs/File.h"
#include "runtime/net/NetEvents.h"
#include "runtime/stage/RunLoop.h"

namespace game {

TextFileLoader::TextFileLoader(std::string fileName_, CompletionHandler completionCallback,
                               std::string dir_, bool convertLineBreaks_, bool enableDebugLog)
    : SystemBaseClass("TextFileLoader", enableDebugLog),
      fileName(std::move(fileName_)),
      additionalCompletionHandler(std::move(completionCallback)),
      request(std::make_shared<rt::FileLoader>()),
      convertLineBreaks(convertLineBreaks_),
      dir(std::move(dir_)) {
  completeId =
      request->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) { completeListener(); });
  errorId = request->addEventListener(rt::FileLoader::IO_ERROR, [this](rt::Event& event) {
    ioErrorListener(static_cast<rt::ErrorEvent&>(event));
  });
  // The two parts are joined with no separator, so dir must bring its own slash: "textfile/" and
  // "a.txt" give "textfile/a.txt".
  request->load(rt::File::applicationDirectory().resolvePath(dir + fileName),
                rt::FileLoader::DataFormat::Text);
}

TextFileLoader::~TextFileLoader() { dispose(); }

void TextFileLoader::completeListener() {
  logDebug("completeListener()");
  std::string received = request->text();
  if (convertLineBreaks) {
    received = corvalt::Str::trimLineBreaks(corvalt::Str::normalizeCRLF(received));
  }
  text = std::move(received);
  // Set before finish(), since the callback may look at the loader or destroy it.
  isLoaded = true;
  finish();
}

void TextFileLoader::ioErrorListener(const rt::ErrorEvent& event) {
  logError("ioErrorListener() @ ファイルを読み込めませんでした。fileName: " + dir + fileName +
           ", error: " + event.text);
  text.reset();
  isFailed = true;
  finish();
}

void TextFileLoader::finish() {
  request->removeEventListener(rt::Event::COMPLETE, completeId);
  request->removeEventListener(rt::FileLoader::IO_ERROR, errorId);
  // We are inside the request's own event dispatch: let it go at the next tick, not under its
  // feet.
  rt::RunLoop::current().post([done = std::move(request)] {});
  // Moved to a local so that the running function outlives a loader destroyed inside it.
  CompletionHandler callback = std::move(additionalCompletionHandler);
  additionalCompletionHandler = nullptr;
  // Copies, because the callback takes references and dispose() clears both members.
  const std::string name = fileName;
  const std::optional<std::string> arrived = text;
  if (callback) callback(name, arrived);
}

void TextFileLoader::dispose() {
  // The destructor calls this again after an explicit dispose().
  if (isDisposed) return;
  fileName.clear();
  text.reset();
  request.reset();  // a read still in flight is dropped with it and sends nothing
  additionalCompletionHandler = nullptr;
  SystemBaseClass::dispose();
}

}  // namespace game
