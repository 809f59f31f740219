#include "runtime/app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a command line makes of its arguments: the problem it reports, and the values it took.
TEST(CommandLine, TakesBothSpellingsAndSaysWhatEachRefusedArgumentIs) {
  const struct {
    std::vector<std::string> args;
    std::string error;
    std::string value;  // what --out took
  } cases[] = {
      {{"--out", "a"}, "", "a"},
      {{"--out=a", "--quiet"}, "", "a"},
      {{"--out", "--quiet"}, "", "--quiet"},  // a value may look like an option
      {{"--nope"}, "unknown option: --nope", ""},
      {{"-x"}, "unknown option: -x", ""},
      {{"--out"}, "--out needs a value", ""},
      {{"--quiet=1"}, "--quiet takes no value", ""},
      {{"--out", "bad"}, "bad value for --out: bad", "bad"},
      // A word without a dash is no option at all: a file name, a value without its option.
      {{"save"}, "unexpected argument 'save': only options are taken (--name value)", ""},
      {{"--out", "a", "b"}, "unexpected argument 'b': only options are taken (--name value)", "a"},
      {{""}, "unexpected argument '': only options are taken (--name value)", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    std::string out;
    bool quiet = false;
    const rt::CommandLine line{{{"--quiet", [&] { quiet = true; }}},
                               {{"--out", [&](const std::string& v) {
                                   out = v;
                                   return v != "bad";
                                 }}}};
    EXPECT_EQ(line.parse(c.args), c.error);
    EXPECT_EQ(out, c.value);
  }
}

}  // namespace
