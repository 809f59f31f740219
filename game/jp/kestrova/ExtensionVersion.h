#pragma once
// The version of a native extension, read from the package descriptor installed with it
// (META-INF/ANE/extension.xml, its first versionNumber element), for the facades' start-up lines.
#include <functional>
#include <string>

namespace game {

// The version text; "none" when no extension is installed for the id (always so on the
// desktop, where the facades' stand-ins serve by design: nothing is logged); "ERROR" when an
// installed extension's descriptor cannot be read, after `failed` got the error as the
// language names it ("TypeError: The package descriptor holds no versionNumber.").
std::string readExtensionVersion(const std::string& extensionId,
                                 const std::function<void(const std::string& error)>& failed);

}  // namespace game
