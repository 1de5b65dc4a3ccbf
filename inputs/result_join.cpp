#include "inputs/result_join.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

#include "inputs/by_id.h"
#include "model/tiral_error.h"
#include "tables/in_table.h"

namespace {

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::string TwiceMessage(std::string_view source, long first, long second) {
  return "line " + std::to_string(second) + ": the source " + Quoted(source) +
         " is named twice (first on line " + std::to_string(first) +
         "); a person has one row in each table";
}

// The figures of a row as a held row keeps them: a missing one as NaN, no figure of a result
// table being one.
constexpr std::size_t kSheetFigures = kScaleCount;
constexpr std::size_t kRatersAt = 2 * kSheetFigures;
constexpr std::size_t kRAt = kRatersAt + 1;
constexpr std::size_t kAgreementAt = kRatersAt + 2;
constexpr std::size_t kFigures = kRatersAt + 3;
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

double Packed(const std::optional<double>& figure) {
  return figure ? *figure : kNone;
}

std::optional<double> Unpacked(double figure) {
  return std::isnan(figure) ? std::nullopt : std::optional<double>(figure);
}

}  // namespace

std::string_view WaveName(Wave wave) {
  return wave == Wave::Earlier ? "earlier" : "later";
}

class ResultJoin::Side {
 public:
  explicit Side(std::string path) : path_(std::move(path)) {
    table_ = InTable(path_, [this] { return std::make_unique<ResultTable>(path_); });
  }

  ResultKind Kind() const { return table_->Kind(); }
  bool HasNormGroup() const { return table_->HasNormGroup(); }

  // Reads the sources once: whether they come sorted, and a source named twice in a row.
  bool ReadSources() {
    sourcesRead_ = true;
    std::string_view source;
    long line = 0;
    std::string previous;
    long previousLine = 0;
    bool sorted = true;
    IdKey key;
    InTable(path_, [&] {
      while (table_->NextSource(source, line)) {
        if (source.empty()) {
          ++withoutSource_;
          continue;
        }
        ++withSource_;
        const std::string_view id = key.Of(source);
        if (previousLine != 0 && id == previous) {
          throw TiralError(TwiceMessage(source, previousLine, line));
        }
        if (previousLine != 0 && id < previous) {
          sorted = false;
        }
        previous.assign(id);
        previousLine = line;
      }
    });
    // Read again from the start for the rows.
    table_.reset();
    table_ = InTable(path_, [this] { return std::make_unique<ResultTable>(path_); });
    return sorted;
  }

  // Reads every row, keeps its figures and sorts them by source.
  void Hold() {
    IdKey key;
    ResultRow row;
    held_.reserve(withSource_);
    InTable(path_, [&] {
      while (table_->Next(row)) {
        if (row.source.empty()) {
          continue;
        }
        Held held;
        const std::string_view id = key.Of(row.source);
        held.texts.assign(id);
        if (id != row.source) {
          held.texts.append(row.source);
        }
        held.texts.append(row.error);
        held.keySize = static_cast<std::uint32_t>(id.size());
        held.sourceSize =
            static_cast<std::uint32_t>(held.texts.size() - id.size() - row.error.size());
        held.line = row.line;
        for (int scale = 1; scale <= kScaleCount; ++scale) {
          held.figures[static_cast<std::size_t>(scale - 1)] = Packed(row.se[scale]);
          held.figures[kSheetFigures + static_cast<std::size_t>(scale - 1)] = Packed(row.fe[scale]);
        }
        held.figures[kRatersAt] = Packed(row.raters);
        held.figures[kRAt] = Packed(row.r);
        held.figures[kAgreementAt] = Packed(row.agreement);
        held.group = GroupIndex(row.normGroup);
        held_.push_back(std::move(held));
      }
    });
    table_.reset();
    // Sorted in place (a stable sort would take half as much again for its buffer), in the order
    // of the file within a source, so that a source named twice is told of its first two rows.
    std::ranges::sort(held_, [](const Held& one, const Held& other) {
      const std::string_view oneKey = one.Key();
      const std::string_view otherKey = other.Key();
      return std::tie(oneKey, one.line) < std::tie(otherKey, other.line);
    });
    for (std::size_t at = 1; at < held_.size(); ++at) {
      if (held_[at].Key() == held_[at - 1].Key()) {
        const auto [first, second] = std::minmax(held_[at - 1].line, held_[at].line);
        throw TiralError(path_ + ": " + TwiceMessage(held_[at].Key(), first, second));
      }
    }
    holding_ = true;
  }

  bool ReadsAgain() const { return table_->ReadsAgain(); }

  // Reads every row and keeps where it stands, not its figures, and sorts the places by source:
  // each row is read again when its turn comes. The rows are read whole, so that what stops
  // the run stops it before the first person, as it does a table held.
  void PlaceRows() {
    IdKey key;
    ResultRow row;
    RowPlace place;
    placed_.reserve(withSource_);
    InTable(path_, [&] {
      while (table_->Next(row, place)) {
        if (!row.source.empty()) {
          placed_.push_back(Placed{.key = std::string(key.Of(row.source)), .place = place});
        }
      }
    });
    std::ranges::sort(placed_, [](const Placed& one, const Placed& other) {
      return std::tie(one.key, one.place.offset) < std::tie(other.key, other.place.offset);
    });
    for (std::size_t at = 1; at < placed_.size(); ++at) {
      if (placed_[at].key == placed_[at - 1].key) {
        // The lines the rows start on, not the blank lines before them.
        const auto line = [&](const Placed& each) {
          InTable(path_, [&] { table_->RowAt(each.place, row); });
          return row.line;
        };
        const long one = line(placed_[at - 1]);
        const long other = line(placed_[at]);
        throw TiralError(path_ + ": " +
                         TwiceMessage(placed_[at].key, std::min(one, other), std::max(one, other)));
      }
    }
    placing_ = true;
  }

  bool Holds() const { return holding_; }

  // Moves to the next row; false after the last.
  bool Advance() {
    if (placing_) {
      has_ = next_ < placed_.size();
      if (!has_) {
        return false;
      }
      const Placed& placed = placed_[next_++];
      InTable(path_, [&] {
        table_->RowAt(placed.place, row_);
        if (keyOf_.Of(row_.source) != placed.key) {
          throw TiralError("line " + std::to_string(row_.line) +
                           ": the row read before is gone; the table was changed while it was "
                           "read");
        }
      });
      key_ = placed.key;
      return true;
    }
    if (!holding_) {
      do {
        has_ = InTable(path_, [this] { return table_->Next(row_); });
        withoutSource_ += has_ && row_.source.empty() && !sourcesRead_ ? 1 : 0;
      } while (has_ && row_.source.empty());
      if (!has_) {
        return false;
      }
      const std::string_view key = keyOf_.Of(row_.source);
      if (!sourcesRead_ && line_ != 0) {
        if (key == key_) {
          throw TiralError(path_ + ": " + TwiceMessage(row_.source, line_, row_.line));
        }
        if (key < key_) {
          throw ResultJoin::OutOfOrder(path_ + ": the rows are not sorted by source");
        }
      }
      key_.assign(key);
      line_ = row_.line;
      return true;
    }
    has_ = next_ < held_.size();
    if (!has_) {
      return false;
    }
    const Held& held = held_[next_++];
    row_.source = held.Source();
    row_.line = held.line;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      row_.se[scale] = Unpacked(held.figures[static_cast<std::size_t>(scale - 1)]);
      row_.fe[scale] = Unpacked(held.figures[kSheetFigures + static_cast<std::size_t>(scale - 1)]);
    }
    row_.raters = Unpacked(held.figures[kRatersAt]);
    row_.r = Unpacked(held.figures[kRAt]);
    row_.agreement = Unpacked(held.figures[kAgreementAt]);
    row_.error = held.Error();
    row_.normGroup = groups_[held.group];
    key_ = held.Key();
    return true;
  }

  bool Has() const { return has_; }
  std::uint64_t WithoutSource() const { return withoutSource_; }
  const std::string& Key() const { return key_; }
  const ResultRow& Row() const { return row_; }

 private:
  struct Placed {
    std::string key;
    RowPlace place;
  };

  // A row held: its texts in one string, most often short enough to need no memory of its own.
  struct Held {
    std::string
        texts;  // the key, the source where it is other than its key (not in NFC), the error
    long line = 0;
    std::array<double, kFigures> figures{};
    std::uint32_t keySize = 0;
    std::uint32_t sourceSize = 0;
    std::uint32_t group = 0;

    std::string_view Key() const { return std::string_view(texts).substr(0, keySize); }
    std::string_view Source() const {
      return sourceSize == 0 ? Key() : std::string_view(texts).substr(keySize, sourceSize);
    }
    std::string_view Error() const {
      return std::string_view(texts).substr(std::size_t{keySize} + sourceSize);
    }
  };

  // The few group names of a table, each held once.
  std::uint32_t GroupIndex(std::string_view group) {
    const auto found = groupIndex_.find(group);
    if (found != groupIndex_.end()) {
      return found->second;
    }
    groups_.emplace_back(group);
    const auto index = static_cast<std::uint32_t>(groups_.size() - 1);
    groupIndex_.emplace(std::string(group), index);
    return index;
  }

  std::string path_;
  std::unique_ptr<ResultTable> table_;
  IdKey keyOf_;
  ResultRow row_;
  std::string key_;
  bool has_ = false;
  bool holding_ = false;
  bool sourcesRead_ = false;  // else the rows are checked for order as they come
  long line_ = 0;             // the line of the row before, read without the sources first
  std::uint64_t withoutSource_ = 0;
  std::size_t withSource_ = 0;  // the rows the sources were read of, to hold as many
  std::vector<Held> held_;
  bool placing_ = false;
  std::vector<Placed> placed_;
  std::size_t next_ = 0;
  std::vector<std::string> groups_{std::string()};
  ById<std::uint32_t> groupIndex_{{std::string(), 0}};
};

ResultJoin::ResultJoin(std::string earlierPath, std::string laterPath, bool sourcesFirst)
    : earlierPath_(std::move(earlierPath)), laterPath_(std::move(laterPath)) {
  earlier_ = std::make_unique<Side>(earlierPath_);
  later_ = std::make_unique<Side>(laterPath_);
  if (earlier_->Kind() != later_->Kind()) {
    const auto kind = [](const Side& side) {
      return side.Kind() == ResultKind::Raters ? "a run with several raters (it has n_raters)"
                                               : "a run of one external assessment per person";
    };
    throw TiralError("the earlier table (" + earlierPath_ + ") is from " + kind(*earlier_) +
                     ", the later table (" + laterPath_ + ") from " + kind(*later_) +
                     "; compare tables of the same kind of run");
  }
  kind_ = earlier_->Kind();
  laterHasNormGroup_ = later_->HasNormGroup();
  const bool earlierSorted = !sourcesFirst || earlier_->ReadSources();
  const bool laterSorted = !sourcesFirst || later_->ReadSources();
  // Only a table out of order is held: a sorted one is read beside it as it is. Of two tables
  // out of order, one's figures are held and the other's rows read again, each at its place in
  // the file, when its turn comes; an SPSS file's cases are read in their order only, so of two
  // SPSS files both are held.
  streams_ = earlierSorted && laterSorted;
  const bool bothOutOfOrder = !earlierSorted && !laterSorted;
  const bool placeLater = bothOutOfOrder && later_->ReadsAgain();
  const bool placeEarlier = bothOutOfOrder && !placeLater && earlier_->ReadsAgain();
  if (!earlierSorted) {
    placeEarlier ? earlier_->PlaceRows() : earlier_->Hold();
  }
  if (!laterSorted) {
    placeLater ? later_->PlaceRows() : later_->Hold();
  }
  earlier_->Advance();
  later_->Advance();
}

ResultJoin::~ResultJoin() = default;

bool ResultJoin::Next(Person& person) {
  // The rows handed out last are passed.
  if (moveEarlier_) {
    earlier_->Advance();
  }
  if (moveLater_) {
    later_->Advance();
  }
  moveEarlier_ = moveLater_ = false;
  if (!earlier_->Has() && !later_->Has()) {
    return false;
  }
  const bool takeEarlier = earlier_->Has() && (!later_->Has() || earlier_->Key() <= later_->Key());
  const bool takeLater = later_->Has() && (!earlier_->Has() || later_->Key() <= earlier_->Key());
  person.earlier = takeEarlier ? &earlier_->Row() : nullptr;
  person.later = takeLater ? &later_->Row() : nullptr;
  person.source = takeLater ? later_->Row().source : earlier_->Row().source;
  moveEarlier_ = takeEarlier;
  moveLater_ = takeLater;
  return true;
}

bool ResultJoin::Holds(Wave wave) const {
  return (wave == Wave::Earlier ? earlier_ : later_)->Holds();
}

std::uint64_t ResultJoin::RowsWithoutSource(Wave wave) const {
  return (wave == Wave::Earlier ? earlier_ : later_)->WithoutSource();
}
