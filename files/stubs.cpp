// Placeholders until the readers land; they do nothing.
#include "label_files.h"
#include "norm_file.h"
#include "profile_file.h"

void LoadNormFile(const std::string& /*path*/, WindowOps& /*window*/) {}
void ReadNormFileCommand(WindowOps& /*window*/) {}
void LoadProfileFile(const std::string& /*path*/, WindowOps& /*window*/) {}
void SaveProfileFile(const std::string& /*path*/) {}
void OpenProfileCommand(WindowOps& /*window*/) {}
void SaveProfileCommand(WindowOps& /*window*/) {}
void LoadItemTextFile(const std::string& /*path*/, WindowOps& /*window*/) {}
void LoadScaleNameFile(const std::string& /*path*/, WindowOps& /*window*/) {}
void ItemTextCommand(WindowOps& /*window*/) {}
void ScaleNameCommand(WindowOps& /*window*/) {}
