#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tables/result_table.h"

// Which of the two tables a figure or a message is about.
enum class Wave { Earlier, Later };

// "earlier", "later".
std::string_view WaveName(Wave wave);

// The persons of two result tables of tiral-score joined on their source (compared in NFC, as ids
// are), in the byte order of the sources: the same persons in the same order whatever the order
// of either table's rows. Tables whose rows come sorted by source are read side by side, a row of
// each at a time, in constant memory; of a table in any other order the figures of its rows (not
// their text) are held and sorted before the first person is handed out.
class ResultJoin {
 public:
  struct Person {
    std::string_view source;             // as the later table names it where it has the person
    const ResultRow* earlier = nullptr;  // nothing when the table has no row of the person
    const ResultRow* later = nullptr;
  };

  // Raised by Next, when the sources were not read first, at the first row out of order: the
  // join is to be made again with them read first.
  class OutOfOrder : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // Opens both tables and, when `sourcesFirst`, reads their sources once: so a source named twice
  // and a table out of order are known before the first person. Without, the tables are taken
  // as sorted, and Next tells otherwise when it meets it. Raises TiralError naming the table: one
  // that cannot be read or is no result table, two tables of different kinds of run, a source
  // named twice in one table.
  ResultJoin(std::string earlierPath, std::string laterPath, bool sourcesFirst = true);
  ResultJoin(const ResultJoin&) = delete;
  ResultJoin& operator=(const ResultJoin&) = delete;
  ResultJoin(ResultJoin&&) = delete;
  ResultJoin& operator=(ResultJoin&&) = delete;
  ~ResultJoin();

  ResultKind Kind() const { return kind_; }
  bool LaterHasNormGroup() const { return laterHasNormGroup_; }
  // Whether both tables are read side by side, their rows sorted by source.
  bool Streams() const { return streams_; }
  const std::string& PathOf(Wave wave) const {
    return wave == Wave::Earlier ? earlierPath_ : laterPath_;
  }

  // Whether the figures of that table's rows are held (it is out of order).
  bool Holds(Wave wave) const;

  // The rows of a table without a source (error rows of persons whose id was empty), which are
  // no persons and are passed.
  std::uint64_t RowsWithoutSource(Wave wave) const;

  // The next person; false after the last. Raises TiralError naming the table for a row that
  // cannot be read or a source named twice, OutOfOrder as above.
  bool Next(Person& person);

  // One table's rows, read one at a time or held; defined with the join.
  class Side;

 private:
  std::string earlierPath_;
  std::string laterPath_;
  ResultKind kind_ = ResultKind::Profiles;
  bool laterHasNormGroup_ = false;
  bool streams_ = true;
  bool moveEarlier_ = false;  // the row handed out last is to be passed
  bool moveLater_ = false;
  std::unique_ptr<Side> earlier_;
  std::unique_ptr<Side> later_;
};
