#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include <gtest/gtest.h>

// GoogleTest's own main, but with standard output in binary mode: in text mode the C runtime
// ends every line with CR LF, and gtest_discover_tests, which reads the list of test cases at
// build time, splits at LF only and would keep the CR in every name.
int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
