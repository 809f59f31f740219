#pragma once
// Moves system values that earlier versions kept under older key names to the current
// "System." keys, in numbered batches; "System.MigrationNo" records how far a save has got, so
// each batch runs once per save. Runs on the store's whole map at every start and on an
// imported map before it replaces the store's.
#include <functional>
#include <memory>
#include <vector>

#include "game/corvalt/core/BaseClass.h"
#include "runtime/value/Value.h"

namespace game {

class Migration : public corvalt::BaseClass {
 public:
  explicit Migration(bool enableDebugLog = false,
                     std::shared_ptr<corvalt::IFLogger> logger = nullptr);

  // Runs the due batches on `data` in place and hands the same map back.
  rt::Object& migrate(rt::Object& data);

  void doBatch000();

 private:
  rt::Object* data = nullptr;
  int batchNo = 0;
  std::vector<std::function<void()>> batchList;
};

}  // namespace game
