// Compiled with the include roots of the system layer: the text files lie above it.
#include "files/norm_file.h"
