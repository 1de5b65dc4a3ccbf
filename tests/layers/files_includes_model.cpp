// Compiled with the include roots of the files layer: the layer below is there to use.
#include "files/norm_file.h"
#include "model/globals.h"

int FilesSeeModel() {
  return kItemCount;
}
