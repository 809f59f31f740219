#pragma once

namespace corvalt {

// Something that holds listeners, children, lists or callbacks and lets go of them on request.
// A second dispose() does no harm on any of the framework's own objects.
class IFDisposable {
 public:
  virtual ~IFDisposable() = default;
  virtual void dispose() = 0;
};

}  // namespace corvalt
