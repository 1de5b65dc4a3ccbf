#include <gtest/gtest.h>

#include <string>

#include "support/error_message.h"
#include "support/temp_folder.h"
#include "tables/answer_table.h"

// A build without ReadStat refuses an SPSS data file with a message that says why and what to
// do, as a table that cannot be used (exit status 2 in both programs); a CSV is read as ever.
namespace {

TEST(AnswerTableWithoutSav, RefusesAnSpssDataFileSayingWhy) {
  const TempFolder folder;
  const std::string path = folder.Write("Umfrage.SAV", "$FL2@(#) IBM SPSS STATISTICS");
  EXPECT_FAILS_WITH(AnswerTable table(path),
                    "this build of TIRAL reads and writes no SPSS data files (.sav); use CSV "
                    "instead");
}

}  // namespace
