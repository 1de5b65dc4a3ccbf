/*
 * Opens an existing file and tries once, without waiting, for its exclusive flock.
 */
#include <fcntl.h>
#include <sys/file.h>

#include "writer_lock.h"

WriterLock::WriterLock(const std::string& path)
    : file_(::open(path.c_str(), O_WRONLY | O_CLOEXEC)),
      held_(::flock(file_.Get(), LOCK_EX | LOCK_NB) == 0) {}
