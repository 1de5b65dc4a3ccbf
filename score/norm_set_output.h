#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cli/person_loop.h"
#include "groups/norm_set_making.h"
#include "groups/person_scoring.h"
#include "inputs/input_persons.h"
#include "score/options.h"
#include "system/atomic_file_writer.h"

// The norm set of --make-norm-set, made beside whatever else the run writes: from every person
// who counts, by their norm group when --norm-group-column names one; described by lines that
// say what it is, when and from what it was made, and how many persons it holds.
class NormSetOutput {
 public:
  // The file is opened now, so that one that cannot be written stops the run at once.
  explicit NormSetOutput(const ScoreOptions& options);

  void Take(const PersonRead& person, const ScoredPerson& scored, PersonLoop& loop);

  // Whether the set can be written: two sums at least of every scale of every group; says why
  // not.
  bool Writable() const;
  // Writes the set and says what it holds; returns the exit status (persons left out: 1).
  int Write();

 private:
  std::string Counts() const;
  std::vector<std::string> Description(const NormSet& made) const;

  const ScoreOptions& options_;
  std::string path_;
  std::unique_ptr<AtomicFileWriter> file_;  // goes without a trace unless written whole
  NormSetMaking making_;
  std::uint64_t leftOut_ = 0;  // of the persons read
  std::uint64_t unreadRatings_ = 0;
};
