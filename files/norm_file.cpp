#include "files/norm_file.h"

#include <optional>

#include "files/real_text.h"
#include "files/text_file_reader.h"
#include "model/file_sources.h"
#include "model/globals.h"
#include "model/norm_table.h"
#include "model/number_text.h"
#include "model/tiral_error.h"

namespace {

constexpr int kPairCount = 2 * kScaleCount;

RealText ConvertReal(const std::string& line) {
  const std::optional<RealText> real = ParseRealText(line, NUMBERSYMBOLS);
  if (!real) {
    throw TiralError("\"" + line + "\" is an invalid float");
  }
  return *real;
}

void StoreNorm(int pair, NormKind kind, const RealText& real) {
  if (real.overflow) {
    throw TiralError(kFloatingPointOverflow);
  }
  if (pair <= kScaleCount) {
    SetNorm(Assessment::SE, pair, kind, real.value);
  } else {
    SetNorm(Assessment::FE, pair - kScaleCount, kind, real.value);
  }
}

}  // namespace

void ReadNormPairs(const std::string& path) {
  TextFileReader reader(path);
  int pair = 1;
  do {
    const std::string meanText = reader.ReadLine();
    const std::string deviationText = reader.ReadLine();
    const RealText mean = ConvertReal(meanText);
    if (pair <= kPairCount) {
      StoreNorm(pair, NormKind::Mean, mean);
    }
    const RealText deviation = ConvertReal(deviationText);
    if (pair > kPairCount) {
      // A valid pair with no row to go to: the file is not a norm file of this tool.
      throw TiralError("Norm file has more than 24 lines");
    }
    StoreNorm(pair, NormKind::Deviation, deviation);
    ++pair;
  } while (!reader.AtEnd());
}

void LoadNormFile(const std::string& path, WindowOps& window) {
  ReadNormPairs(path);
  DeriveAndShow(window);
  NoteNormFile(path);
}

void ReadNormFileCommand(WindowOps& window) {
  if (const auto path = window.ChooseFile(FileDialogKind::Open)) {
    LoadNormFile(*path, window);
  }
}

void WriteNormFile(AtomicFileWriter& writer, const NormPairs& se, const NormPairs& fe,
                   char decimalSymbol) {
  ShortestRealBuffer buffer;
  for (const NormPairs* pairs : {&se, &fe}) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      writer.WriteLine(FormatShortestReal((*pairs)[scale].mean, decimalSymbol, buffer));
      writer.WriteLine(FormatShortestReal((*pairs)[scale].deviation, decimalSymbol, buffer));
    }
  }
  writer.Commit();
}
