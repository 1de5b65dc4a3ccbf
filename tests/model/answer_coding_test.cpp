/*
 * Pins the conversions between an answer's value, its mark and its grid column. Every row of the
 * table runs through all four functions, so a change to one of them that forgets its inverse
 * fails.
 */
#include "model/answer_coding.h"

#include <gtest/gtest.h>

// The coding table of the answer sheets, written out as the people who use the tool know it.
namespace {

struct CodingCase {
  const char* caption;
  int mark;
  int column;
  int value;
};

class AnswerCodingTest : public testing::TestWithParam<CodingCase> {};

TEST_P(AnswerCodingTest, ValueMarkAndColumnBelongTogether) {
  const CodingCase& row = GetParam();
  EXPECT_EQ(MarkOfValue(row.value), row.mark);
  EXPECT_EQ(ValueOfMark(row.mark), row.value);
  EXPECT_EQ(ColumnOfMark(row.mark), row.column);
  EXPECT_EQ(MarkOfColumn(row.column), row.mark);
}

// Mark and value add up to 5, and the column is the mark plus 1: mark 2 sits in column 3 and is
// worth 3.
INSTANTIATE_TEST_SUITE_P(Sheet, AnswerCodingTest,
                         testing::Values(CodingCase{"TrifftVollZu", 1, 2, 4},
                                         CodingCase{"TrifftZu", 2, 3, 3},
                                         CodingCase{"TrifftTeilweiseZu", 3, 4, 2},
                                         CodingCase{"TrifftNichtZu", 4, 5, 1}),
                         [](const auto& info) { return std::string(info.param.caption); });

}  // namespace
