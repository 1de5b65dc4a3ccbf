#include "tables/sav_table_writer.h"

#include <readstat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <exception>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>

#include "files/utf8_code_points.h"
#include "model/tiral_error.h"
#include "system/file_error.h"
#include "system/file_handle.h"

namespace {

// SPSS's limits: a variable label, a value label, a string variable.
constexpr std::size_t kLabelBytes = 255;
constexpr std::size_t kValueLabelBytes = 120;
constexpr std::size_t kLongestText = 32767;
constexpr std::size_t kSpoolBuffer = std::size_t{1} << 20;

// The spool's cells are short, as its bytes are written and read once more: a number that is a
// whole number up to kLargestSmall in one byte of its own value, a gap in one, any other number
// after a mark; a text's length in one byte when it is short.
constexpr unsigned char kLargestSmall = 250;
constexpr unsigned char kGapMark = 251;
constexpr unsigned char kNumberMark = 252;
constexpr unsigned char kLongTextMark = 255;

// The text cut to at most `limit` bytes, between two UTF-8 characters.
std::string_view CutText(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) {
    return text;
  }
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) {
    --end;
  }
  return text.substr(0, end);
}

// The text with every byte that is no part of a UTF-8 character (a file name in another
// encoding, say) as U+FFFD: the file declares UTF-8, and a reader refuses a file whose texts are
// not.
std::string_view AsUtf8(std::string_view text, std::string& repaired) {
  if (std::all_of(text.begin(), text.end(),
                  [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
    return text;
  }
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  repaired.clear();
  while (!text.empty()) {
    const std::optional<CodePoint> character = DecodeAt(text);
    const std::size_t length = character ? character->length : 1;
    if (character) {
      repaired.append(text.substr(0, length));
    } else {
      repaired.append(kReplacement);
    }
    text.remove_prefix(length);
  }
  return repaired;
}

readstat_measure_t MeasureOf(SavMeasure measure) {
  switch (measure) {
    case SavMeasure::Nominal:
      return READSTAT_MEASURE_NOMINAL;
    case SavMeasure::Ordinal:
      return READSTAT_MEASURE_ORDINAL;
    case SavMeasure::Scale:
      break;
  }
  return READSTAT_MEASURE_SCALE;
}

void Check(readstat_error_t error) {
  if (error != READSTAT_OK) {
    throw TiralError(readstat_error_message(error));
  }
}

// Where ReadStat's writer puts its bytes: our atomic file. An error must not cross ReadStat's C,
// so it is kept and raised once ReadStat has given up.
struct Destination {
  AtomicFileWriter* file = nullptr;
  std::exception_ptr failure;
};

ssize_t WriteToDestination(const void* bytes, size_t count, void* context) {
  auto& destination = *static_cast<Destination*>(context);
  try {
    destination.file->WriteBytes({static_cast<const char*>(bytes), count});
  } catch (...) {
    destination.failure = std::current_exception();
    return -1;
  }
  return static_cast<ssize_t>(count);
}

// A value's bytes as the spool holds them.
template <typename Value>
std::string_view AsBytes(const Value& value) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the bytes of a plain number
  return {reinterpret_cast<const char*>(&value), sizeof value};
}

std::ptrdiff_t Offset(std::size_t at) {
  return static_cast<std::ptrdiff_t>(at);
}

// Reads the spool back in large pieces; a value at a time through fread costs more than
// ReadStat's writing of it.
class SpoolReader {
 public:
  explicit SpoolReader(std::FILE* spool) : spool_(spool), buffer_(kSpoolBuffer) {}

  // The next `count` bytes.
  std::string_view Take(std::size_t count);

  template <typename Value>
  Value TakeValue() {
    Value value{};
    std::memcpy(&value, Take(sizeof value).data(), sizeof value);
    return value;
  }

 private:
  std::FILE* spool_;
  std::vector<char> buffer_;
  std::size_t at_ = 0;
  std::size_t end_ = 0;
};

using Writer = std::unique_ptr<readstat_writer_t, decltype(&readstat_writer_free)>;

// The spool is the program's own; a read that falls short of what was written is a failure too.
[[noreturn]] void FailSpool() {
  if (errno == 0) {
    throw TiralError("temporary file of the rows: ended early");
  }
  ThrowFileError(std::error_code(errno, std::generic_category()), "temporary file of the rows");
}

std::FILE* OpenSpool() {
  int error = 0;
  std::FILE* spool = OpenTemporaryFile(error);
  if (spool == nullptr) {
    ThrowFileError(error, "temporary file of the rows");
  }
  return spool;
}

std::string_view SpoolReader::Take(std::size_t count) {
  if (end_ - at_ < count) {
    // Move what is left to the front and fill the rest; a text may need a larger buffer.
    std::copy(std::next(buffer_.begin(), Offset(at_)), std::next(buffer_.begin(), Offset(end_)),
              buffer_.begin());
    end_ -= at_;
    at_ = 0;
    if (buffer_.size() < count) {
      buffer_.resize(count);
    }
    end_ += std::fread(std::next(buffer_.data(), Offset(end_)), 1, buffer_.size() - end_, spool_);
    if (end_ < count) {
      FailSpool();
    }
  }
  const std::string_view bytes(std::next(buffer_.data(), Offset(at_)), count);
  at_ += count;
  return bytes;
}

}  // namespace

SavTableWriter::SavTableWriter(const std::string& path)
    : path_(path),
      file_(std::make_unique<AtomicFileWriter>(path)),
      spool_(OpenSpool(), &std::fclose),
      spoolBuffer_(kSpoolBuffer) {
  // Big pieces: a million rows spool a quarter of a gigabyte.
  static_cast<void>(std::setvbuf(spool_.get(), spoolBuffer_.data(), _IOFBF, spoolBuffer_.size()));
}

SavTableWriter::~SavTableWriter() = default;

void SavTableWriter::Declare(std::vector<SavColumn> columns) {
  if (!columns_.empty()) {
    throw TiralError("the variables are declared twice");
  }
  columns_ = std::move(columns);
  widths_.assign(columns_.size(), 1);
}

void SavTableWriter::Cell(bool text) {
  if (cell_ >= columns_.size()) {
    throw TiralError("a row has more than " + std::to_string(columns_.size()) + " cells");
  }
  if (columns_[cell_].text != text) {
    throw TiralError(columns_[cell_].name + " takes " +
                     (columns_[cell_].text ? "texts" : "numbers"));
  }
  ++cell_;
}

void SavTableWriter::Number(double value) {
  Cell(false);
  if (std::isnan(value)) {
    row_.push_back(static_cast<char>(kGapMark));
  } else if (value >= 0 && value <= kLargestSmall && static_cast<unsigned char>(value) == value &&
             !std::signbit(value)) {
    row_.push_back(static_cast<char>(static_cast<unsigned char>(value)));
  } else {
    row_.push_back(static_cast<char>(kNumberMark));
    row_.append(AsBytes(value));
  }
}

void SavTableWriter::Missing() {
  if (cell_ < columns_.size() && columns_[cell_].text) {
    Text({});
  } else {
    Number(std::numeric_limits<double>::quiet_NaN());
  }
}

void SavTableWriter::Text(std::string_view text) {
  const std::size_t column = cell_;
  Cell(true);
  const std::string_view kept = CutText(AsUtf8(text, repaired_), kLongestText);
  if (kept.size() < kLongTextMark) {
    row_.push_back(static_cast<char>(static_cast<unsigned char>(kept.size())));
  } else {
    row_.push_back(static_cast<char>(kLongTextMark));
    row_.append(AsBytes(static_cast<std::uint32_t>(kept.size())));
  }
  row_.append(kept);
  widths_[column] = std::max(widths_[column], kept.size());
}

void SavTableWriter::EndRow() {
  if (cell_ != columns_.size()) {
    throw TiralError("a row has " + std::to_string(cell_) + " cells, not " +
                     std::to_string(columns_.size()));
  }
  if (std::fwrite(row_.data(), 1, row_.size(), spool_.get()) != row_.size()) {
    FailSpool();
  }
  row_.clear();
  cell_ = 0;
  ++rows_;
}

void SavTableWriter::Commit() {
  errno = 0;
  if (std::fflush(spool_.get()) != 0 || std::fseek(spool_.get(), 0, SEEK_SET) != 0) {
    FailSpool();
  }
  const Writer writer(readstat_writer_init(), &readstat_writer_free);
  if (!writer) {
    throw TiralError(readstat_error_message(READSTAT_ERROR_MALLOC));
  }
  Check(readstat_set_data_writer(writer.get(), &WriteToDestination));
  Check(readstat_writer_set_compression(writer.get(), READSTAT_COMPRESS_ROWS));
  std::vector<readstat_variable_t*> variables;
  for (std::size_t index = 0; index < columns_.size(); ++index) {
    const SavColumn& column = columns_[index];
    readstat_variable_t* variable =
        readstat_add_variable(writer.get(), column.name.c_str(),
                              column.text ? READSTAT_TYPE_STRING : READSTAT_TYPE_DOUBLE,
                              column.text ? widths_[index] : 0);
    readstat_variable_set_label(variable, std::string(CutText(column.label, kLabelBytes)).c_str());
    readstat_variable_set_measure(variable, MeasureOf(column.measure));
    readstat_variable_set_alignment(
        variable, column.text ? READSTAT_ALIGNMENT_LEFT : READSTAT_ALIGNMENT_RIGHT);
    if (!column.text) {
      readstat_variable_set_format(variable, ("F8." + std::to_string(column.decimals)).c_str());
    }
    if (!column.valueLabels.empty()) {
      readstat_label_set_t* labels = readstat_add_label_set(writer.get(), READSTAT_TYPE_DOUBLE,
                                                            ("labels_" + column.name).c_str());
      for (const auto& [value, label] : column.valueLabels) {
        readstat_label_double_value(labels, value,
                                    std::string(CutText(label, kValueLabelBytes)).c_str());
      }
      readstat_variable_set_label_set(variable, labels);
    }
    variables.push_back(variable);
  }
  Destination destination{file_.get(), nullptr};
  const auto written = [&](readstat_error_t error) {
    if (destination.failure) {
      std::rethrow_exception(destination.failure);
    }
    Check(error);
  };
  written(readstat_begin_writing_sav(writer.get(), &destination, static_cast<long>(rows_)));
  SpoolReader spool(spool_.get());
  std::string text;
  for (std::int64_t row = 0; row < rows_; ++row) {
    written(readstat_begin_row(writer.get()));
    for (std::size_t index = 0; index < columns_.size(); ++index) {
      if (columns_[index].text) {
        const auto mark = spool.TakeValue<unsigned char>();
        text = spool.Take(mark == kLongTextMark ? spool.TakeValue<std::uint32_t>() : mark);
        written(readstat_insert_string_value(writer.get(), variables[index], text.c_str()));
        continue;
      }
      const auto mark = spool.TakeValue<unsigned char>();
      const double value = mark <= kLargestSmall ? mark
                           : mark == kGapMark    ? std::numeric_limits<double>::quiet_NaN()
                                                 : spool.TakeValue<double>();
      written(std::isnan(value)
                  ? readstat_insert_missing_value(writer.get(), variables[index])
                  : readstat_insert_double_value(writer.get(), variables[index], value));
    }
    written(readstat_end_row(writer.get()));
  }
  written(readstat_end_writing(writer.get()));
  file_->Commit();
}
