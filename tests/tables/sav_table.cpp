/*
 * Writes a SavTable to an SPSS file and reads one back, both through ReadStat's C interface.
 * WriteSav declares the variables with their labels and missing values first, then sends the cells
 * row by row, while WriteBytes passes the bytes to a file stream. ReadSav registers callbacks that
 * fill one Gathered object, reached through the parser's context pointer, and joins the value
 * labels to their variables once the parse is over. Errors in writing become exceptions through
 * Check; errors in reading are returned as a SavFailure.
 */
#include "sav_table.h"

#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>

#include "system/utf8_path.h"

// GoogleTest calls PrintTo to show a value when an expectation fails. The quotes tell the text
// "32" from the number 32, and an empty text from a gap.
void PrintTo(const SavCell& cell, std::ostream* out) {
  if (const auto* text = std::get_if<std::string>(&cell)) {
    *out << '"' << *text << '"';
  } else if (const auto* number = std::get_if<double>(&cell)) {
    *out << *number;
  } else {
    *out << "sysmis";
  }
}

void PrintTo(const SavVariable& variable, std::ostream* out) {
  *out << variable.name << " (width " << variable.width << ", label \"" << variable.label
       << "\", value labels";
  for (const auto& [value, label] : variable.valueLabels) {
    *out << ' ' << value << "=\"" << label << '"';
  }
  *out << ", user-missing";
  for (const double value : variable.userMissing) {
    *out << ' ' << value;
  }
  *out << ", cases";
  for (const SavCell& cell : variable.cells) {
    *out << ' ';
    PrintTo(cell, out);
  }
  *out << ')';
}

namespace {

void Check(readstat_error_t error, const std::string& what) {
  if (error != READSTAT_OK) {
    throw std::runtime_error(what + ": " + readstat_error_message(error));
  }
}

using Writer = std::unique_ptr<readstat_writer_t, decltype(&readstat_writer_free)>;
using Parser = std::unique_ptr<readstat_parser_t, decltype(&readstat_parser_free)>;

// Returns the count ReadStat asked for, or -1 once the stream has failed. ReadStat takes a short
// count as a write error, which then comes out of the call that was writing and so reaches Check.
ssize_t WriteBytes(const void* bytes, size_t count, void* context) {
  auto& file = *static_cast<std::ofstream*>(context);
  file.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(count));
  return file ? static_cast<ssize_t>(count) : -1;
}

void InsertCell(readstat_writer_t* writer, const readstat_variable_t* variable,
                const SavCell& cell) {
  // The cell's own type picks the call, not the variable's; a text in a numeric variable is left
  // for ReadStat to refuse. The text goes as a C string, so it ends at its first zero byte.
  if (const auto* text = std::get_if<std::string>(&cell)) {
    Check(readstat_insert_string_value(writer, variable, text->c_str()), "string value");
  } else if (const auto* number = std::get_if<double>(&cell)) {
    Check(readstat_insert_double_value(writer, variable, *number), "number");
  } else {
    Check(readstat_insert_missing_value(writer, variable), "system-missing value");
  }
}

// What the parser hands over, gathered; value labels come in sets that variables name.
struct Gathered {
  SavTable table;
  // Keyed by the set's name, because OnValueLabel learns only that name and not which variables
  // use the set.
  std::map<std::string, std::vector<std::pair<double, std::string>>> labelSets;
  // Runs parallel to table.variables: OnVariable appends to both together, and an empty name
  // stands for no label set.
  std::vector<std::string> labelSetOf;  // by variable
  std::string error;
};

// The cast is unchecked: the context must be the Gathered object that ReadSav gives to
// readstat_parse_sav.
Gathered& GatheredOf(void* context) {
  return *static_cast<Gathered*>(context);
}

int OnMetadata(readstat_metadata_t* metadata, void* context) {
  SavTable& table = GatheredOf(context).table;
  const char* label = readstat_get_file_label(metadata);
  table.fileLabel = label == nullptr ? "" : label;
  const char* encoding = readstat_get_file_encoding(metadata);
  table.encoding = encoding == nullptr ? "" : encoding;
  return READSTAT_HANDLER_OK;
}

int OnVariable(int /*index*/, readstat_variable_t* variable, const char* labelSet, void* context) {
  Gathered& gathered = GatheredOf(context);
  SavVariable read;
  read.name = readstat_variable_get_name(variable);
  const char* label = readstat_variable_get_label(variable);
  read.label = label == nullptr ? "" : label;
  // Numbers keep width 0, as SavVariable defines it, although they take up storage too. Without
  // this test a numeric variable would not compare equal to the one written.
  if (readstat_variable_get_type_class(variable) == READSTAT_TYPE_CLASS_STRING) {
    read.width = readstat_variable_get_storage_width(variable);
  }
  for (int range = 0; range < readstat_variable_get_missing_ranges_count(variable); ++range) {
    const double low =
        readstat_double_value(readstat_variable_get_missing_range_lo(variable, range));
    const double high =
        readstat_double_value(readstat_variable_get_missing_range_hi(variable, range));
    // ReadStat reports a single user-missing value as a range with equal ends, so -9 arrives as -9
    // to -9. SavVariable has no place for a true range such as 1 to 5, so the parse is aborted and
    // the reason kept for SavFailure.
    if (low != high) {
      gathered.error = read.name + " has a missing range";
      return READSTAT_HANDLER_ABORT;
    }
    read.userMissing.push_back(low);
  }
  gathered.table.variables.push_back(std::move(read));
  gathered.labelSetOf.emplace_back(labelSet == nullptr ? "" : labelSet);
  return READSTAT_HANDLER_OK;
}

int OnValue(int /*case*/, readstat_variable_t* variable, readstat_value_t value, void* context) {
  Gathered& gathered = GatheredOf(context);
  // The index matches the position in the list because OnVariable appends each variable it accepts
  // and skips none.
  auto& cells = gathered.table.variables.at(readstat_variable_get_index(variable)).cells;
  if (readstat_value_type_class(value) == READSTAT_TYPE_CLASS_STRING) {
    const char* text = readstat_string_value(value);
    // Texts are sorted out first, as only a number can be system-missing. A user-missing value
    // such as -9 is not a gap here: it falls through to the last branch and stays a number.
    cells.emplace_back(std::string(text == nullptr ? "" : text));
  } else if (readstat_value_is_system_missing(value) != 0) {
    cells.emplace_back(SystemMissing{});
  } else {
    cells.emplace_back(readstat_double_value(value));
  }
  return READSTAT_HANDLER_OK;
}

int OnValueLabel(const char* labelSet, readstat_value_t value, const char* label, void* context) {
  GatheredOf(context).labelSets[labelSet].emplace_back(readstat_double_value(value), label);
  return READSTAT_HANDLER_OK;
}

void OnError(const char* message, void* context) {
  GatheredOf(context).error += message;
}

}  // namespace

void WriteSav(const std::string& path, const SavTable& table) {
  // Declared before the writer and handed to it as the context below, so the stream outlives the
  // writer that sends bytes to it.
  std::ofstream file(PathOf(path), std::ios::binary);
  const Writer writer(readstat_writer_init(), &readstat_writer_free);
  Check(readstat_set_data_writer(writer.get(), &WriteBytes), "data writer");
  Check(readstat_writer_set_file_label(writer.get(), table.fileLabel.c_str()), "file label");
  std::vector<readstat_variable_t*> variables;
  for (const SavVariable& variable : table.variables) {
    // Width 0 marks a number, the same rule OnVariable follows when reading.
    readstat_variable_t* added = readstat_add_variable(
        writer.get(), variable.name.c_str(),
        variable.width == 0 ? READSTAT_TYPE_DOUBLE : READSTAT_TYPE_STRING, variable.width);
    readstat_variable_set_label(added, variable.label.c_str());
    if (!variable.valueLabels.empty()) {
      // Each labelled variable gets a set of its own, named after it, as in "labels_se01". The
      // sets are created as numeric, so value labels belong on numeric variables.
      readstat_label_set_t* labels = readstat_add_label_set(writer.get(), READSTAT_TYPE_DOUBLE,
                                                            ("labels_" + variable.name).c_str());
      for (const auto& [value, label] : variable.valueLabels) {
        readstat_label_double_value(labels, value, label.c_str());
      }
      readstat_variable_set_label_set(added, labels);
    }
    for (const double value : variable.userMissing) {
      Check(readstat_variable_add_missing_double_value(added, value), "user-missing value");
    }
    variables.push_back(added);
  }
  // The first variable decides the number of cases. A later variable with fewer cells makes at()
  // throw in the loop below; surplus cells are not written.
  const long cases =
      table.variables.empty() ? 0 : static_cast<long>(table.variables[0].cells.size());
  // Variables, labels and missing values must be complete by now, since an SPSS file holds its
  // dictionary before the data. The number of cases is fixed here as well, and the rows that
  // follow have to match it.
  Check(readstat_begin_writing_sav(writer.get(), &file, cases), "beginning");
  for (long row = 0; row < cases; ++row) {
    Check(readstat_begin_row(writer.get()), "row");
    for (std::size_t column = 0; column < variables.size(); ++column) {
      InsertCell(writer.get(), variables[column], table.variables[column].cells.at(row));
    }
    Check(readstat_end_row(writer.get()), "end of row");
  }
  Check(readstat_end_writing(writer.get()), "end");
}

std::variant<SavTable, SavFailure> ReadSav(const std::string& path, const SavReading& reading) {
  const Parser parser(readstat_parser_init(), &readstat_parser_free);
  readstat_set_metadata_handler(parser.get(), &OnMetadata);
  readstat_set_variable_handler(parser.get(), &OnVariable);
  readstat_set_value_handler(parser.get(), &OnValue);
  readstat_set_value_label_handler(parser.get(), &OnValueLabel);
  readstat_set_error_handler(parser.get(), &OnError);
  if (reading.fileEncoding) {
    readstat_set_file_character_encoding(parser.get(), reading.fileEncoding->c_str());
  }
  if (reading.handlerEncoding) {
    readstat_set_handler_character_encoding(parser.get(), reading.handlerEncoding->c_str());
  }
  Gathered gathered;
  const readstat_error_t error = readstat_parse_sav(parser.get(), path.c_str(), &gathered);
  if (error != READSTAT_OK) {
    // Joins ReadStat's general text for the code with what OnError or OnVariable noted, such as
    // "fe01 has a missing range".
    return SavFailure{error, std::string(readstat_error_message(error)) + " " + gathered.error};
  }
  for (std::size_t index = 0; index < gathered.table.variables.size(); ++index) {
    // Variables that share a set each receive a copy. A variable without one looks up the empty
    // name and gets an empty list.
    gathered.table.variables[index].valueLabels = gathered.labelSets[gathered.labelSetOf[index]];
  }
  return gathered.table;
}
