/*
 * Sends a table's rows to one of two writers, chosen once from the path by the constructor: sav_
 * when NamesSavFile accepts it, csv_ otherwise. Write and Commit then only ask whether sav_ is
 * set.
 */
#include "score/table_file.h"

#include "model/tiral_error.h"
#include "tables/sav_file_name.h"

#ifdef TIRAL_HAS_READSTAT
#include "score/sav_rows.h"
#else
// Only its deletion is needed here.
class SavRows {};
#endif

TableFile::TableFile(const std::string& path, ScoreTable table, char delimiter,
                     const ScaleNames* scales, bool byteOrderMark) {
  if (!NamesSavFile(path)) {
    csv_ = std::make_unique<TableOutput>(path, byteOrderMark);
    return;
  }
#ifdef TIRAL_HAS_READSTAT
  sav_ = std::make_unique<SavRows>(path, table, delimiter, scales);
#else
  static_cast<void>(table);
  static_cast<void>(delimiter);
  static_cast<void>(scales);
  throw TiralError(std::string(kNoSavFiles));
#endif
}

// Defaulted here because destroying a unique_ptr needs SavRows complete, and the header only
// declares it. A moved-from table has neither writer and must not be written to.
TableFile::TableFile(TableFile&& other) noexcept = default;
TableFile& TableFile::operator=(TableFile&& other) noexcept = default;
TableFile::~TableFile() = default;

void TableFile::Write(std::string_view rows) {
#ifdef TIRAL_HAS_READSTAT
  if (sav_) {
    sav_->Write(rows);
    return;
  }
#endif
  csv_->Write(rows);
}

void TableFile::Commit() {
#ifdef TIRAL_HAS_READSTAT
  if (sav_) {
    sav_->Commit();
    return;
  }
#endif
  csv_->Commit();
}
