#pragma once

// iconv for Windows, where MinGW has none: ReadStat is compiled against this header and links
// iconv_win32.cpp beside it. It converts between UTF-8, US-ASCII and the single-byte code pages
// the system knows; without shift states it is stateless. Read by C as well as C++.

#include <stddef.h>  // NOLINT(modernize-deprecated-headers): C reads it too

#ifdef __cplusplus
extern "C" {
#endif

typedef void* iconv_t;  // NOLINT(modernize-use-using): C reads it too

// (iconv_t)-1 with errno EINVAL for a name it does not know or a code page the system lacks.
iconv_t iconv_open(const char* tocode, const char* fromcode);

// As POSIX has it: converts whole characters while there is room, advances the pointers and
// decreases the counts by what it converted, and returns 0 (no conversion is inexact) or
// (size_t)-1 with errno EILSEQ (a byte sequence that is no character, or a character the target
// lacks), EINVAL (the input ends inside a character) or E2BIG (the output is full).
size_t iconv(iconv_t cd, char** inbuf, size_t* inbytesleft, char** outbuf, size_t* outbytesleft);

int iconv_close(iconv_t cd);

#ifdef __cplusplus
}
#endif
