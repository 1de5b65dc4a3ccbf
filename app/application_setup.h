#pragma once

#include "reports/titles.h"

// Names the running application; call once right after the QApplication exists.
void SetUpApplication();
