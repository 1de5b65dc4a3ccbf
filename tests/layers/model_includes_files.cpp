// Compiled with the include roots of the model layer: the file readers lie above it.
#include "files/norm_file.h"
