// Whole objects in one file of application storage.
#include "game/system/MyFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/game/system/StoreFixture.h"

namespace storetest {
namespace {

using rt::Value;

using MyFileTest = StoreFixture;

// Byte 0, byte 255 and a nested array must all come back equal from the file.
TEST_F(MyFileTest, KeepsTheFirstObjectOfTheFile) {
  game::MyFile never("toffil_1.png");
  EXPECT_FALSE(never.exists());
  EXPECT_TRUE(never.read().isNull());
  never._delete();  // nothing to delete

  const Value a(rt::Bytes{0x89, 'P', 'N', 'G', 0, 255});
  const Value b(rt::Object{{"k", Value(rt::Array{1, "x"})}});
  game::MyFile f("toffil_2.png");
  f.write_new(a);
  // The append leaves a in front: the read below returns the file's first object, so b goes
  // unseen.
  f.write_append(b);
  EXPECT_EQ(f.read(), a);
  // write_new discards what the file held, which makes b the first object.
  f.write_new(b);
  EXPECT_EQ(f.read(), b);
  EXPECT_TRUE(std::filesystem::exists(saveDir / "toffil_2.png"));
  f._delete();
  EXPECT_FALSE(f.exists());
}

TEST_F(MyFileTest, AppendCreatesAMissingFile) {
  game::MyFile f("toffil_3.png");
  f.write_append(Value(3));
  EXPECT_EQ(f.read(), Value(3));
}

}  // namespace
}  // namespace storetest
