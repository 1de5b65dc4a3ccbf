/*
 * Writes byte sequences to a temporary file and checks whether ReadsAsUtf8 accepts it. The table
 * of cases feeds one parameterised test; a separate test checks that an unreadable path throws
 * instead of answering false.
 */
#include "files/utf8_file.h"

#include <gtest/gtest.h>

#include <string>

#include "model/tiral_error.h"
#include "temp_folder.h"

namespace {

struct Utf8FileCase {
  std::string name;
  std::string bytes;
  bool utf8 = false;
};

void PrintTo(const Utf8FileCase& file, std::ostream* out) {
  *out << file.name;
}

class Utf8FileTest : public TempFolderTest, public testing::WithParamInterface<Utf8FileCase> {};

TEST_P(Utf8FileTest, TellsWhetherTheTableReadsAsUtf8) {
  EXPECT_EQ(ReadsAsUtf8(folder.Write("t.csv", GetParam().bytes)), GetParam().utf8);
}

// A byte that is no UTF-8 after the first piece the file is read in.
std::string LateWindowsByte() {
  // The plain run is 307200 bytes and valid on its own, so a check that stopped early would answer
  // true and fail the case.
  std::string bytes(300 * 1024, 'a');
  return bytes +
         "M\xFC"
         "ller\n";
}

// The UTF-16 case passes its length, 6, because the text holds zero bytes that would end a C
// string after the "i".
INSTANTIATE_TEST_SUITE_P(
    Tables, Utf8FileTest,
    testing::Values(Utf8FileCase{"Empty", "", true}, Utf8FileCase{"Ascii", "id;SE1\nT01;4\n", true},
                    Utf8FileCase{"Umlaut", "id\nM\xC3\xBCller\n", true},
                    Utf8FileCase{"MarkedUtf8", "\xEF\xBB\xBFid\n", true},
                    Utf8FileCase{"Utf16WithMark", std::string("\xFF\xFEi\0d\0", 6), true},
                    Utf8FileCase{"Windows1252Umlaut", "id\nM\xFCller\n", false},
                    Utf8FileCase{"Windows1252Late", LateWindowsByte(), false},
                    Utf8FileCase{"CutOffAtTheEnd", "id\nM\xC3", false}),
    [](const testing::TestParamInfo<Utf8FileCase>& info) { return info.param.name; });

using Utf8FileErrorTest = TempFolderTest;

TEST_F(Utf8FileErrorTest, AFileThatCannotBeReadRaisesItsError) {
  EXPECT_THROW(ReadsAsUtf8(folder.PathOf("fehlt.csv")), TiralError);
}

}  // namespace
