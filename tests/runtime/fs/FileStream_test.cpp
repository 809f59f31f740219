/*
 * Runs FileStream against real files in a temporary folder, writing with one stream and reading
 * back with another, so what is compared has been through the disk. The fixture's helpers each
 * open, use and close a stream of their own on one shared path. The tests pin how Write and Append
 * treat old content, what an unclosed stream leaves behind, and which errors a wrong mode, a
 * closed stream, a missing file or bad content gives.
 */
#include "runtime/fs/FileStream.h"

#include <gtest/gtest.h>

#include "runtime/fs/IOError.h"
#include "tests/support/TempDir.h"

namespace {

using rt::File;
using rt::FileMode;
using rt::FileStream;
using rt::Value;

struct Streams : ::testing::Test {
  // dir must stay ahead of file: members are initialised in declaration order, and file's
  // initialiser asks dir for its path.
  testsupport::TempDir dir;
  File file{dir.file("toffil_1.png")};

  void writeObject(FileMode mode, const Value& v) {
    FileStream s;
    s.open(file, mode);
    s.writeObject(v);
    s.close();
  }
  Value readFirst() {
    FileStream s;
    s.open(file, FileMode::Read);
    Value v = s.readObject();
    s.close();
    return v;
  }
};

TEST_F(Streams, WriteReplacesAndAppendAddsAfterTheOldContent) {
  const Value a(rt::Bytes{0x89, 'P', 'N', 'G'});
  const Value b("second");
  writeObject(FileMode::Write, a);
  writeObject(FileMode::Append, b);
  EXPECT_EQ(readFirst(), a);
  {
    FileStream s;
    s.open(file, FileMode::Read);
    // Read and dropped, so that the next read starts at the appended value.
    s.readObject();
    EXPECT_EQ(s.readObject(), b);
    EXPECT_EQ(s.bytesAvailable(), 0u);
    EXPECT_THROW(s.readObject(), rt::EOFError);
  }
  writeObject(FileMode::Write, b);
  EXPECT_EQ(readFirst(), b);
  EXPECT_FALSE(dir.exists("toffil_1.png.toffil-tmp"));

  File fresh(dir.file("new.bin"));
  FileStream s;
  s.open(fresh, FileMode::Append);  // creates the file
  s.writeUTFBytes("x");
  s.close();
  EXPECT_EQ(dir.read("new.bin"), "x");
}

TEST_F(Streams, AStreamDroppedBeforeCloseLeavesTheFileAsItWas) {
  dir.write("toffil_1.png", "old");
  {
    // The block ends without close(), so the destructor has run before the checks below look at
    // the folder.
    FileStream s;
    s.open(file, FileMode::Write);
    s.writeUTFBytes("half");
  }
  EXPECT_EQ(dir.read("toffil_1.png"), "old");
  EXPECT_FALSE(dir.exists("toffil_1.png.toffil-tmp"));
}

TEST_F(Streams, TextsAndBytesAndWrongModes) {
  {
    FileStream s;
    s.open(file, FileMode::Write);
    s.writeUTF("名前");
    rt::ByteArray bytes(rt::Bytes{1, 2, 3});
    // Offset 1 skips the first byte, so 2 and 3 are written.
    s.writeBytes(bytes, 1);
    s.writeUTFBytes("end");
    EXPECT_THROW(s.readUTFBytes(1), rt::IOError);
    s.close();
  }
  FileStream s;
  s.open(file, FileMode::Read);
  EXPECT_EQ(s.readUTF(), "名前");
  rt::ByteArray out;
  s.readBytes(out, 0, 2);
  EXPECT_EQ(out.data(), (rt::Bytes{2, 3}));
  // readUTFBytes needs a length from its caller; by now the 3 bytes of "end" are all that is left.
  EXPECT_EQ(s.readUTFBytes(s.bytesAvailable()), "end");
  EXPECT_THROW(s.writeUTFBytes("x"), rt::IOError);
  s.close();
  EXPECT_THROW(s.readUTF(), rt::IOError);

  try {
    FileStream missing;
    missing.open(File(dir.file("none")), FileMode::Read);
    FAIL();
  } catch (const rt::IOError& e) {
    EXPECT_EQ(e.errorID(), rt::IOError::NOT_FOUND);
  }
  // Content that is not a serialised value is an error for the caller, not a crash.
  dir.write("junk", "\x01\x02garbage");
  FileStream junk;
  junk.open(File(dir.file("junk")), FileMode::Read);
  EXPECT_THROW(junk.readObject(), rt::IOError);
}

}  // namespace
