// Reads CSV tables record by record with the reader tiral-score reads them with, and does nothing
// with them: the time of reading, which scripts/bench-change.sh sets tiral-score --change against.
#include <cstddef>
#include <exception>
#include <iostream>
#include <string>

#include "files/byte_input.h"
#include "system/program_arguments.h"
#include "tables/csv_record_reader.h"

int main(int argc, char** argv) {
  try {
    std::size_t fields = 0;
    for (const std::string& path : ProgramArguments(argc, argv)) {
      ByteInput input{path};
      CsvRecordReader reader(input, ',');
      CsvRecord record;
      while (reader.Read(record)) {
        fields += record.fields.size();
      }
    }
    std::cout << fields << " fields\n";
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 2;
  }
  return 0;
}
