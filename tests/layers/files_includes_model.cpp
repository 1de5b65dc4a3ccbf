// Compiled with the include roots of the files layer: the layers below are there to use.
#include "files/norm_file.h"
#include "model/globals.h"
#include "system/file_handle.h"

int FilesSeeModel() {
  return kItemCount;
}
