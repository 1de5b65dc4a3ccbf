#include <readstat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "model/tiral_error.h"
#include "system/utf8_path.h"
#include "tables/sav_cases.h"
#include "tables/sav_file_name.h"

namespace {

// Cases go from the parse to the reader in batches, so that the two threads meet once per many
// cases; a few batches in the queue keep the parse busy while the reader works.
constexpr std::size_t kCasesPerBatch = 256;
constexpr std::size_t kQueuedBatches = 4;

// The cells of some cases, one after the other, and where each ends.
struct Batch {
  std::string bytes;
  std::vector<std::size_t> ends;
  std::size_t cases = 0;

  void Clear() {
    bytes.clear();
    ends.clear();
    cases = 0;
  }
};

void AppendNumber(double value, std::string& out) {
  // Answers are digits, and the most common cells by far.
  if (value >= 0 && value <= 9) {
    if (const int digit = static_cast<int>(value); digit == value) {
      out.push_back(static_cast<char>('0' + digit));
      return;
    }
  }
  std::array<char, 32> text{};
  std::to_chars_result written{};
  // Ids are integers too, which SPSS keeps as doubles; 1e15 is still exact.
  if (constexpr double kExact = 1e15; value == std::trunc(value) && std::fabs(value) < kExact) {
    written = std::to_chars(text.begin(), text.end(), static_cast<long long>(value));
  } else {
    written = std::to_chars(text.begin(), text.end(), value);
  }
  out.append(text.data(), written.ptr);
}

using ValueLabels = std::vector<std::pair<double, std::string>>;

// What a numeric cell of a variable needs beyond its number.
struct Variable {
  std::vector<std::pair<double, double>> missing;  // the declared missing values and ranges
  ValueLabels kept;                                // the labels that stand for their values
  std::string labelSet;
};

constexpr std::size_t kAllVariables = static_cast<std::size_t>(-1);

std::string FailureOf(readstat_error_t error, const std::string& details) {
  std::string message =
      error == READSTAT_ERROR_READ || error == READSTAT_ERROR_ROW_COUNT_MISMATCH
          ? std::string("the SPSS data file breaks off before its end (cut short or damaged)")
          : std::string("the SPSS data file cannot be read: ") + readstat_error_message(error);
  if (!details.empty()) {
    message += " (" + details + ")";
  }
  return message;
}

}  // namespace

// The file's variables, read at once; then the parse of its cases, on a thread started by the
// first read, and what that thread and the reader share: the queue and the flags, under the
// mutex.
struct SavCases::Parse {
  std::string path;
  std::vector<std::string> names;
  std::vector<Variable> variables;
  std::map<std::string, ValueLabels> labelSets;  // while the variables are read
  std::string details;                           // what ReadStat's error handler said

  // The thread's own while it parses.
  std::size_t only = kAllVariables;  // the one variable handed over, or all
  Batch filling;
  std::size_t nextVariable = 0;

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Batch> queue;
  std::vector<Batch> spare;  // read batches, whose storage the thread fills again
  bool finished = false;
  bool stop = false;
  std::string failure;
  std::atomic<double> share = 0;

  // The reader's own.
  bool started = false;
  Batch reading;
  std::size_t readCases = 0;
  std::size_t readFields = 0;
  std::thread thread;

  void ReadVariables(const LabelFilter& keepLabel);
  void Start(std::size_t variable);
  void Run();
  bool AddCell(readstat_value_t value);
  bool Hand(Batch& batch);
  void Finish(std::string message);
  void StopAndJoin();
};

namespace {

SavCases::Parse& ParseOf(void* context) {
  return *static_cast<SavCases::Parse*>(context);
}

// No exception may pass through ReadStat's C: each handler ends the parse instead.
template <typename Body>
int Handled(void* context, Body body) {
  try {
    return body(ParseOf(context));
  } catch (const std::exception& error) {
    ParseOf(context).details = error.what();
    return READSTAT_HANDLER_ABORT;
  }
}

int OnVariable(int /*index*/, readstat_variable_t* variable, const char* labelSet, void* context) {
  return Handled(context, [&](SavCases::Parse& parse) {
    const char* name = readstat_variable_get_name(variable);
    parse.names.emplace_back(name == nullptr ? "" : name);
    Variable& added = parse.variables.emplace_back();
    added.labelSet = labelSet == nullptr ? "" : labelSet;
    const int ranges = readstat_variable_get_missing_ranges_count(variable);
    for (int range = 0; range < ranges; ++range) {
      added.missing.emplace_back(
          readstat_double_value(readstat_variable_get_missing_range_lo(variable, range)),
          readstat_double_value(readstat_variable_get_missing_range_hi(variable, range)));
    }
    return READSTAT_HANDLER_OK;
  });
}

int OnValueLabel(const char* labelSet, readstat_value_t value, const char* label, void* context) {
  return Handled(context, [&](SavCases::Parse& parse) {
    if (readstat_value_type_class(value) == READSTAT_TYPE_CLASS_NUMERIC && labelSet != nullptr &&
        label != nullptr) {
      parse.labelSets[labelSet].emplace_back(readstat_double_value(value), label);
    }
    return READSTAT_HANDLER_OK;
  });
}

// The variables are all read before the first value.
int OnFirstValue(int /*case*/, readstat_variable_t* /*variable*/, readstat_value_t /*value*/,
                 void* /*context*/) {
  return READSTAT_HANDLER_ABORT;
}

int OnVariableToRead(int index, readstat_variable_t* /*variable*/, const char* /*labelSet*/,
                     void* context) {
  const std::size_t only = ParseOf(context).only;
  return only == kAllVariables || static_cast<std::size_t>(index) == only
             ? READSTAT_HANDLER_OK
             : READSTAT_HANDLER_SKIP_VARIABLE;
}

int OnValue(int /*case*/, readstat_variable_t* /*variable*/, readstat_value_t value,
            void* context) {
  return Handled(context, [&](SavCases::Parse& parse) {
    return parse.AddCell(value) ? READSTAT_HANDLER_OK : READSTAT_HANDLER_ABORT;
  });
}

int OnProgress(double progress, void* context) {
  ParseOf(context).share.store(progress, std::memory_order_relaxed);
  return READSTAT_HANDLER_OK;
}

void OnError(const char* message, void* context) {
  if (message != nullptr) {
    std::string& details = ParseOf(context).details;
    details = message;
    // ReadStat's messages end with a line end.
    while (!details.empty() && (details.back() == '\n' || details.back() == '\r')) {
      details.pop_back();
    }
  }
}

using Parser = std::unique_ptr<readstat_parser_t, decltype(&readstat_parser_free)>;

Parser NewParser() {
  Parser parser(readstat_parser_init(), &readstat_parser_free);
  if (!parser) {
    throw std::bad_alloc();
  }
  readstat_set_error_handler(parser.get(), &OnError);
  return parser;
}

}  // namespace

// Reads the file as far as its first case. The value labels that stand in for their values are
// chosen once here.
void SavCases::Parse::ReadVariables(const LabelFilter& keepLabel) {
  const Parser parser = NewParser();
  readstat_set_variable_handler(parser.get(), &OnVariable);
  readstat_set_value_label_handler(parser.get(), &OnValueLabel);
  readstat_set_value_handler(parser.get(), &OnFirstValue);
  const readstat_error_t error = readstat_parse_sav(parser.get(), path.c_str(), this);
  if (error != READSTAT_OK && !(error == READSTAT_ERROR_USER_ABORT && details.empty())) {
    throw TiralError(FailureOf(error, details));
  }
  for (Variable& variable : variables) {
    const auto set = labelSets.find(variable.labelSet);
    if (set == labelSets.end()) {
      continue;
    }
    for (const auto& [value, label] : set->second) {
      if (keepLabel(label)) {
        variable.kept.emplace_back(value, label);
      }
    }
  }
  labelSets.clear();
}

void SavCases::Parse::Start(std::size_t variable) {
  only = variable;
  started = true;
  const std::size_t cells = only == kAllVariables ? names.size() : 1;
  filling.bytes.reserve(kCasesPerBatch * cells * 2);
  filling.ends.reserve(kCasesPerBatch * cells);
  thread = std::thread([this] { Run(); });
}

// Called for every cell of a million cases: the value's fields are read as readstat.h declares
// them, and the variable is the next one in order, as ReadStat hands them over, instead of a
// call into the library for each.
bool SavCases::Parse::AddCell(readstat_value_t value) {
  Batch& batch = filling;
  if (value.type == READSTAT_TYPE_STRING || value.type == READSTAT_TYPE_STRING_REF) {
    const char* text = readstat_string_value(value);
    batch.bytes.append(text == nullptr ? "" : text);
  } else if (value.is_system_missing == 0) {
    // ReadStat's value is a C union tagged by its type.
    const double number =
        value.type == READSTAT_TYPE_DOUBLE
            ? value.v.double_value  // NOLINT(cppcoreguidelines-pro-type-union-access)
            : readstat_double_value(value);
    const Variable& about = variables[only == kAllVariables ? nextVariable : only];
    const bool missing = std::any_of(about.missing.begin(), about.missing.end(),
                                     [number](const std::pair<double, double>& range) {
                                       return number >= range.first && number <= range.second;
                                     });
    if (!missing) {
      const auto labelled =
          std::find_if(about.kept.begin(), about.kept.end(),
                       [number](const auto& label) { return label.first == number; });
      if (labelled != about.kept.end()) {
        batch.bytes.append(labelled->second);
      } else {
        AppendNumber(number, batch.bytes);
      }
    }
  }
  batch.ends.push_back(batch.bytes.size());
  if (only == kAllVariables && ++nextVariable < names.size()) {
    return true;
  }
  nextVariable = 0;
  ++batch.cases;
  return batch.cases < kCasesPerBatch || Hand(batch);
}

// Waits for room in the queue; false when the reader wants no more.
bool SavCases::Parse::Hand(Batch& batch) {
  std::unique_lock lock(mutex);
  changed.wait(lock, [this] { return stop || queue.size() < kQueuedBatches; });
  if (stop) {
    return false;
  }
  queue.push_back(std::move(batch));
  Batch next;
  if (!spare.empty()) {
    next = std::move(spare.back());
    spare.pop_back();
  }
  next.Clear();
  batch = std::move(next);
  changed.notify_all();
  return true;
}

void SavCases::Parse::Finish(std::string message) {
  const std::scoped_lock lock(mutex);
  finished = true;
  failure = std::move(message);
  changed.notify_all();
}

void SavCases::Parse::Run() {
  try {
    const Parser parser = NewParser();
    readstat_set_variable_handler(parser.get(), &OnVariableToRead);
    readstat_set_value_handler(parser.get(), &OnValue);
    readstat_set_progress_handler(parser.get(), &OnProgress);
    const readstat_error_t error = readstat_parse_sav(parser.get(), path.c_str(), this);
    if (error == READSTAT_ERROR_USER_ABORT && details.empty()) {
      Finish({});  // the reader stopped it
      return;
    }
    // What was read before a fault is handed out first.
    if (filling.cases > 0 && !Hand(filling)) {
      Finish({});
      return;
    }
    if (error != READSTAT_OK) {
      Finish(FailureOf(error, details));
    } else if (nextVariable != 0) {
      Finish("the SPSS data file ends within a case");
    } else {
      Finish({});
    }
  } catch (const std::exception& error) {
    Finish(std::string("the SPSS data file cannot be read: ") + error.what());
  }
}

void SavCases::Parse::StopAndJoin() {
  {
    const std::scoped_lock lock(mutex);
    stop = true;
    changed.notify_all();
  }
  if (thread.joinable()) {
    thread.join();
  }
}

SavCases::SavCases(const std::string& path, const LabelFilter& keepLabel)
    : parse_(std::make_unique<Parse>()) {
  if (std::error_code error; std::filesystem::file_size(PathOf(path), error) == 0 && !error) {
    throw TiralError("the file is empty: no SPSS data file (.sav)");
  }
  if (!StartsAsSav(path)) {
    throw TiralError(
        "this is no SPSS data file (.sav): it does not begin as one does; a CSV table needs a "
        "name that ends in .csv");
  }
  parse_->path = path;
  parse_->ReadVariables(keepLabel);
}

SavCases::~SavCases() {
  if (parse_) {
    parse_->StopAndJoin();
  }
}

const std::vector<std::string>& SavCases::Names() const {
  return parse_->names;
}

bool SavCases::NextBatch(std::size_t variable) {
  Parse& parse = *parse_;
  if (!parse.started) {
    parse.Start(variable);
  } else if (parse.only != variable) {
    throw std::logic_error("the cases of an SPSS data file are read whole or by one variable");
  }
  if (parse.readCases < parse.reading.cases) {
    return true;
  }
  std::unique_lock lock(parse.mutex);
  parse.changed.wait(lock, [&parse] { return !parse.queue.empty() || parse.finished; });
  if (parse.queue.empty()) {
    if (!parse.failure.empty()) {
      throw TiralError(parse.failure);
    }
    return false;
  }
  parse.spare.push_back(std::move(parse.reading));
  parse.reading = std::move(parse.queue.front());
  parse.queue.pop_front();
  parse.readCases = 0;
  parse.readFields = 0;
  parse.changed.notify_all();
  return true;
}

bool SavCases::Next(std::vector<std::string_view>& cells) {
  if (!NextBatch(kAllVariables)) {
    return false;
  }
  Parse& parse = *parse_;
  const std::string_view bytes = parse.reading.bytes;
  const std::vector<std::size_t>& ends = parse.reading.ends;
  cells.clear();
  std::size_t begin = parse.readFields == 0 ? 0 : ends[parse.readFields - 1];
  for (std::size_t variable = 0; variable < parse.names.size(); ++variable) {
    const std::size_t end = ends[parse.readFields++];
    cells.push_back(bytes.substr(begin, end - begin));
    begin = end;
  }
  ++parse.readCases;
  return true;
}

bool SavCases::NextCell(std::size_t variable, std::string_view& cell) {
  if (!NextBatch(variable)) {
    return false;
  }
  Parse& parse = *parse_;
  const std::vector<std::size_t>& ends = parse.reading.ends;
  const std::size_t begin = parse.readFields == 0 ? 0 : ends[parse.readFields - 1];
  cell = std::string_view(parse.reading.bytes).substr(begin, ends[parse.readFields++] - begin);
  ++parse.readCases;
  return true;
}

double SavCases::ShareRead() const {
  return parse_->share.load(std::memory_order_relaxed);
}
