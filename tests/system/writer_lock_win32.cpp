/*
 * Opens an existing file with share mode 0, which fails while another handle has it open.
 */
#include <windows.h>

#include "system/wide_path.h"
#include "writer_lock.h"

WriterLock::WriterLock(const std::string& path)
    : file_(::CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr)),
      held_(file_.IsOpen()) {}
