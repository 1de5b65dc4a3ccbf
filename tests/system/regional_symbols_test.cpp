#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "system/regional_symbols.h"

// tiral-score takes the number symbols from the same settings as the window and maps them the
// same way. The expected symbols are the ones the window reads from Qt in these locales (its
// own test checks C, de_DE, fr_FR and de_CH).
namespace {

struct LocaleCase {
  std::string name;
  std::string locale;
  LocaleSymbols symbols;
};

void PrintTo(const LocaleCase& locale, std::ostream* out) {
  *out << locale.locale;
}

// Sets the three variables for one test and puts the old values back afterwards.
class Environment {
 public:
  Environment(const char* all, const char* numeric, const char* lang) {
    Set("LC_ALL", all);
    Set("LC_NUMERIC", numeric);
    Set("LANG", lang);
  }
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;
  Environment(Environment&&) = delete;
  Environment& operator=(Environment&&) = delete;
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  void Set(const std::string& name, const char* value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old == nullptr ? std::nullopt : std::optional<std::string>(old));
    if (value == nullptr) {
      ::unsetenv(name.c_str());
    } else {
      ::setenv(name.c_str(), value, 1);
    }
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class RegionalSymbolsTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(RegionalSymbolsTest, AreTheWindowsSymbols) {
  const Environment environment(GetParam().locale.c_str(), nullptr, nullptr);
  const RegionalSymbols regional = ReadRegionalSymbols();
  EXPECT_EQ(regional.symbols.decimal, GetParam().symbols.decimal);
  EXPECT_EQ(regional.symbols.grouping, GetParam().symbols.grouping);
  EXPECT_EQ(regional.warning, "") << "is the locale installed (locales-all)?";
}

INSTANTIATE_TEST_SUITE_P(Locales, RegionalSymbolsTest,
                         testing::Values(LocaleCase{"C", "C.UTF-8", {'.', ','}},
                                         LocaleCase{"German", "de_DE.UTF-8", {',', '.'}},
                                         // grouping: a narrow no-break space
                                         LocaleCase{"French", "fr_FR.UTF-8", {',', ' '}},
                                         // grouping: a right single quotation mark
                                         LocaleCase{"Swiss", "de_CH.UTF-8", {'.', '\''}},
                                         LocaleCase{"American", "en_US.UTF-8", {'.', ','}}),
                         [](const testing::TestParamInfo<LocaleCase>& info) {
                           return info.param.name;
                         });

// LC_ALL before LC_NUMERIC before LANG, as the window's toolkit reads them too.
TEST(RegionalSymbols, FollowTheOrderOfTheVariables) {
  {
    const Environment environment(nullptr, nullptr, "de_DE.UTF-8");
    EXPECT_EQ(ReadRegionalSymbols().symbols.decimal, ',');
  }
  {
    const Environment environment(nullptr, "en_US.UTF-8", "de_DE.UTF-8");
    EXPECT_EQ(ReadRegionalSymbols().symbols.decimal, '.');
  }
  {
    const Environment environment("de_DE.UTF-8", "en_US.UTF-8", "en_US.UTF-8");
    EXPECT_EQ(ReadRegionalSymbols().symbols.decimal, ',');
  }
}

// Portuguese settings have no grouping symbol in glibc; it must not become the comma, which is
// their decimal symbol, or no norm value could be read.
TEST(RegionalSymbols, GroupingNeverEqualsADecimalComma) {
  const Environment environment("pt_PT.UTF-8", nullptr, nullptr);
  const RegionalSymbols regional = ReadRegionalSymbols();
  EXPECT_EQ(regional.symbols.decimal, ',');
  EXPECT_NE(regional.symbols.grouping, ',');
  EXPECT_EQ(regional.warning, "");
}

TEST(RegionalSymbols, SettingsWithoutDataFallBackToThePointAndSaySo) {
  const Environment environment("xx_XX.UTF-8", nullptr, nullptr);
  const RegionalSymbols regional = ReadRegionalSymbols();
  EXPECT_EQ(regional.symbols, (LocaleSymbols{'.', ','}));
  EXPECT_EQ(regional.warning,
            "the regional settings \"xx_XX.UTF-8\" are not installed here; numbers are read "
            "with a decimal point (--decimal-comma reads them with a comma)");
}

}  // namespace
