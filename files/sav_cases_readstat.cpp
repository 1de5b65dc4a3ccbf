/*
 * Reads an SPSS data file on a thread of its own and hands its cases out one by one as text cells.
 * The constructor starts the thread and waits until the variable names are complete. ReadStat's
 * handlers then fill a batch, Hand queues it, and Next takes it out and cuts it into cells,
 * returning used batches for refilling. One mutex and one condition variable serve both sides: the
 * reader waits for batches, the parse for room. A fault is stored by Finish and thrown in the
 * reader's thread, by the constructor or by Next after the queued cases.
 */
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
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "files/sav_cases.h"
#include "files/utf8_path.h"
#include "model/tiral_error.h"

namespace {

// Cases go from the parse to the reader in batches, so that the two threads meet once per many
// cases; a few batches in the queue keep the parse busy while the reader works.
constexpr std::size_t kCasesPerBatch = 256;
constexpr std::size_t kQueuedBatches = 4;

// The cells of some cases, one after the other, and where each ends.
struct Batch {
  std::string bytes;
  // Cells "1", "" and "23" give bytes "123" and ends 1, 1, 3; an empty cell repeats the end before
  // it.
  std::vector<std::size_t> ends;
  std::size_t cases = 0;

  void Clear() {
    bytes.clear();
    ends.clear();
    cases = 0;
  }
};

// Writes 3.0 as "3" and 2.5 as "2.5". NaN fails the comparison and infinity the bound, so neither
// reaches the integer cast. The text has no closing zero; written.ptr marks its end.
void AppendNumber(double value, std::string& out) {
  std::array<char, 32> text{};
  std::to_chars_result written{};
  // Answers and ids are integers, which SPSS keeps as doubles; 1e15 is still exact.
  if (constexpr double kExact = 1e15; value == std::trunc(value) && std::fabs(value) < kExact) {
    written = std::to_chars(text.begin(), text.end(), static_cast<long long>(value));
  } else {
    written = std::to_chars(text.begin(), text.end(), value);
  }
  out.append(text.data(), written.ptr);
}

using ValueLabels = std::vector<std::pair<double, std::string>>;

}  // namespace

// What the parse thread and the reader share. Before the header is ready only the thread
// touches it; after that, the queue and the flags under the mutex.
struct SavCases::Parse {
  std::string path;
  LabelFilter keepLabel;

  // The thread's own while it parses.
  std::map<std::string, ValueLabels> labelSets;
  std::vector<std::string> labelSetOf;  // by variable
  std::vector<ValueLabels> keptLabels;  // by variable
  Batch filling;
  int nextVariable = 0;
  std::string details;  // what ReadStat's error handler said

  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> names;
  bool headerReady = false;
  std::deque<Batch> queue;
  std::vector<Batch> spare;  // read batches, whose storage the thread fills again
  bool finished = false;
  bool stop = false;
  std::string failure;
  // Atomic because OnProgress and ShareRead use it without the mutex.
  std::atomic<double> share = 0;

  // The reader's own.
  Batch reading;
  std::size_t readCases = 0;
  // Counts cells across the whole batch, not per case; it indexes reading.ends.
  std::size_t readFields = 0;
  std::thread thread;

  void Run();
  void MakeHeaderReady();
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
    // Filled details let Run tell a handler that failed from a reader that stopped the parse.
    ParseOf(context).details = error.what();
    return READSTAT_HANDLER_ABORT;
  }
}

int OnVariable(int /*index*/, readstat_variable_t* variable, const char* labelSet, void* context) {
  return Handled(context, [&](SavCases::Parse& parse) {
    const char* name = readstat_variable_get_name(variable);
    parse.names.emplace_back(name == nullptr ? "" : name);
    parse.labelSetOf.emplace_back(labelSet == nullptr ? "" : labelSet);
    return READSTAT_HANDLER_OK;
  });
}

int OnValueLabel(const char* labelSet, readstat_value_t value, const char* label, void* context) {
  return Handled(context, [&](SavCases::Parse& parse) {
    // Labels of string values are dropped, since OnValue looks labels up by number.
    if (readstat_value_type_class(value) == READSTAT_TYPE_CLASS_NUMERIC && labelSet != nullptr &&
        label != nullptr) {
      parse.labelSets[labelSet].emplace_back(readstat_double_value(value), label);
    }
    return READSTAT_HANDLER_OK;
  });
}

int OnValue(int /*case*/, readstat_variable_t* variable, readstat_value_t value, void* context) {
  return Handled(context, [&](SavCases::Parse& parse) {
    if (!parse.headerReady) {
      parse.MakeHeaderReady();
    }
    const int index = readstat_variable_get_index(variable);
    // Cells carry no variable number, so Next relies on each case having one cell per name, in
    // order.
    if (index != parse.nextVariable) {
      parse.details = "the values of a case are out of order";
      return READSTAT_HANDLER_ABORT;
    }
    Batch& batch = parse.filling;
    if (readstat_value_type_class(value) == READSTAT_TYPE_CLASS_STRING) {
      const char* text = readstat_string_value(value);
      batch.bytes.append(text == nullptr ? "" : text);
    } else if (readstat_value_is_missing(value, variable) == 0) {
      const double number = readstat_double_value(value);
      const ValueLabels& labels = parse.keptLabels[static_cast<std::size_t>(index)];
      const auto labelled = std::find_if(labels.begin(), labels.end(), [number](const auto& label) {
        return label.first == number;
      });
      if (labelled != labels.end()) {
        batch.bytes.append(labelled->second);
      } else {
        AppendNumber(number, batch.bytes);
      }
    }
    // Reached for a missing number too, which appended nothing and so becomes an empty cell.
    batch.ends.push_back(batch.bytes.size());
    parse.nextVariable = index + 1;
    if (static_cast<std::size_t>(parse.nextVariable) < parse.names.size()) {
      return READSTAT_HANDLER_OK;
    }
    parse.nextVariable = 0;
    ++batch.cases;
    if (batch.cases < kCasesPerBatch) {
      return READSTAT_HANDLER_OK;
    }
    return parse.Hand(batch) ? READSTAT_HANDLER_OK : READSTAT_HANDLER_ABORT;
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

}  // namespace

// The value labels that stand in for their values are chosen once, before the first case.
void SavCases::Parse::MakeHeaderReady() {
  // Variables without a known label set keep an empty list, so OnValue can index without a check.
  keptLabels.resize(names.size());
  for (std::size_t variable = 0; variable < names.size(); ++variable) {
    const auto set = labelSets.find(labelSetOf[variable]);
    if (set == labelSets.end()) {
      continue;
    }
    for (const auto& [value, label] : set->second) {
      // The filter runs on the parse thread, once per label for each variable that uses the set.
      if (keepLabel(label)) {
        keptLabels[variable].emplace_back(value, label);
      }
    }
  }
  // A starting size of two bytes per cell: 100 variables reserve 51,200 bytes for 256 cases;
  // longer text just grows the buffer.
  filling.bytes.reserve(kCasesPerBatch * names.size() * 2);
  filling.ends.reserve(kCasesPerBatch * names.size());
  const std::scoped_lock lock(mutex);
  // From here on names no longer changes, which lets Names and Next read it without the lock.
  headerReady = true;
  changed.notify_all();
}

// Waits for room in the queue; false when the reader wants no more.
bool SavCases::Parse::Hand(Batch& batch) {
  std::unique_lock lock(mutex);
  changed.wait(lock, [this] { return stop || queue.size() < kQueuedBatches; });
  if (stop) {
    return false;
  }
  // The caller goes on filling through the same reference, so it is given a cleared batch in
  // exchange, with used storage where there is some.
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
  // Set here as well, or the constructor would wait forever when the parse fails before the first
  // value.
  headerReady = true;
  finished = true;
  failure = std::move(message);
  changed.notify_all();
}

void SavCases::Parse::Run() {
  // An exception that left the thread's function would end the program.
  try {
    const Parser parser(readstat_parser_init(), &readstat_parser_free);
    if (!parser) {
      throw std::bad_alloc();
    }
    readstat_set_variable_handler(parser.get(), &OnVariable);
    readstat_set_value_label_handler(parser.get(), &OnValueLabel);
    readstat_set_value_handler(parser.get(), &OnValue);
    readstat_set_progress_handler(parser.get(), &OnProgress);
    readstat_set_error_handler(parser.get(), &OnError);
    const readstat_error_t error = readstat_parse_sav(parser.get(), path.c_str(), this);
    if (error == READSTAT_OK && !headerReady) {
      MakeHeaderReady();  // a file without cases
    }
    if (error == READSTAT_OK && nextVariable != 0) {
      Finish("the SPSS data file ends within a case");
    } else if (error == READSTAT_OK) {
      // The last batch is often not full: of 600 cases, 512 went out in two batches and 88 go
      // here.
      if (filling.cases > 0 && !Hand(filling)) {
        Finish({});
        return;
      }
      Finish({});
    } else if (error == READSTAT_ERROR_USER_ABORT && details.empty()) {
      Finish({});  // the reader stopped it
    } else {
      std::string message =
          error == READSTAT_ERROR_READ || error == READSTAT_ERROR_ROW_COUNT_MISMATCH
              ? std::string("the SPSS data file breaks off before its end (cut short or damaged)")
              : std::string("the SPSS data file cannot be read: ") + readstat_error_message(error);
      if (!details.empty()) {
        message += " (" + details + ")";
      }
      // What was read before the fault is handed out first.
      if (filling.cases > 0) {
        // Cells of an unfinished case may follow the counted ones; Next stops at the batch's case
        // count and does not reach them.
        Hand(filling);
      }
      Finish(std::move(message));
    }
  } catch (const std::exception& error) {
    Finish(std::string("the SPSS data file cannot be read: ") + error.what());
  }
}

void SavCases::Parse::StopAndJoin() {
  {
    // The lock is released before the join, because the parse needs the mutex to leave Hand and to
    // run Finish.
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
  parse_->keepLabel = keepLabel;
  // Path and filter are set before the start, as the thread reads them without the lock. It holds
  // the Parse by bare pointer, so StopAndJoin must come before the Parse is destroyed.
  parse_->thread = std::thread([parse = parse_.get()] { parse->Run(); });
  std::string failure;
  {
    std::unique_lock lock(parse_->mutex);
    parse_->changed.wait(lock, [this] { return parse_->headerReady; });
    // A fault before the first case leaves nothing to read.
    if (parse_->finished && parse_->queue.empty()) {
      failure = parse_->failure;
    }
  }
  if (!failure.empty()) {
    // The destructor does not run for a constructor that throws, and destroying a thread not yet
    // joined would end the program.
    parse_->StopAndJoin();
    throw TiralError(failure);
  }
}

SavCases::~SavCases() {
  if (parse_) {
    parse_->StopAndJoin();
  }
}

const std::vector<std::string>& SavCases::Names() const {
  return parse_->names;
}

// The cells are views into the batch being read and last only until a later call replaces that
// batch, so callers must copy what they keep.
bool SavCases::Next(std::vector<std::string_view>& cells) {
  Parse& parse = *parse_;
  // The lock is taken once per batch; the other cases come from reading alone.
  if (parse.readCases == parse.reading.cases) {
    std::unique_lock lock(parse.mutex);
    parse.changed.wait(lock, [&parse] { return !parse.queue.empty() || parse.finished; });
    // The queue is looked at before the failure, so cases read ahead of a fault still come out
    // first.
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
  }
  const std::string_view bytes = parse.reading.bytes;
  const std::vector<std::size_t>& ends = parse.reading.ends;
  cells.clear();
  // With 2 variables, the second case starts at readFields 2, so its first cell begins at ends[1].
  std::size_t begin = parse.readFields == 0 ? 0 : ends[parse.readFields - 1];
  for (std::size_t variable = 0; variable < parse.names.size(); ++variable) {
    const std::size_t end = ends[parse.readFields++];
    cells.push_back(bytes.substr(begin, end - begin));
    begin = end;
  }
  ++parse.readCases;
  return true;
}

double SavCases::ShareRead() const {
  return parse_->share.load(std::memory_order_relaxed);
}
