/*
 * Finds an extension's directory, reads its descriptor as one text and cuts the version out by
 * plain string search, without an XML parser. Two try blocks keep the outcomes apart: an id
 * refused by the lookup is an ordinary answer, while a later failure is reported through the
 * callback.
 */
#include "game/jp/kestrova/ExtensionVersion.h"

#include <exception>

#include "runtime/ext/ExtensionContext.h"
#include "runtime/fs/File.h"
#include "runtime/fs/FileStream.h"
#include "runtime/fs/IOError.h"
#include "runtime/value/Errors.h"

namespace game {
namespace {

// The language's name of an error, as the facades' error lines show it.
std::string errorName(const std::exception& e) {
  // The first matching type wins; an exception of none of these types reads "Error".
  if (dynamic_cast<const rt::IOError*>(&e)) return "IOError";
  if (dynamic_cast<const rt::ArgumentError*>(&e)) return "ArgumentError";
  if (dynamic_cast<const rt::TypeError*>(&e)) return "TypeError";
  if (dynamic_cast<const rt::RangeError*>(&e)) return "RangeError";
  if (dynamic_cast<const rt::SyntaxError*>(&e)) return "SyntaxError";
  return "Error";
}

}  // namespace

std::string readExtensionVersion(const std::string& extensionId,
                                 const std::function<void(const std::string& error)>& failed) {
  std::string dir;
  try {
    dir = rt::ExtensionContext::getExtensionDirectory(extensionId);
  } catch (const rt::ArgumentError&) {
    return "none";
  }
  try {
    rt::FileStream in;
    in.open(rt::File(dir).resolvePath("META-INF/ANE/extension.xml"), rt::FileMode::Read);
    const std::string text = in.readUTFBytes(in.bytesAvailable());
    in.close();
    const std::string open = "<versionNumber>", close = "</versionNumber>";
    const auto from = text.find(open);
    // A missing opening tag passes npos on, so the one test below covers both tags.
    const auto to = from == std::string::npos ? from : text.find(close, from);
    if (to == std::string::npos)
      throw rt::TypeError("The package descriptor holds no versionNumber.");
    // With the opening tag at 0 and "1.2.3" inside, the text starts at 15, the closing tag is at
    // 20, and 20 - 0 - 15 leaves 5 characters.
    return text.substr(from + open.size(), to - from - open.size());
  } catch (const std::exception& e) {
    if (failed) failed(errorName(e) + ": " + e.what());
    return "ERROR";
  }
}

}  // namespace game
