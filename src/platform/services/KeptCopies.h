#pragma once
// Finds the copies of a stored text that the store kept: its backup, unreadable settings files, and the texts
// kept aside on purpose or as unreadable, so a player can bring one back.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/SettingsData.h"

namespace rc {

class FileSystem;

// One kept copy of a key's text.
struct KeptCopy {
  // The file it is in, or the stored setting it is kept under.
  std::string path;
  // "backup", "unreadable", or what it was kept as ("before-reset", "before-import", ...).
  std::string kind;
  // The clock's count of seconds when it was kept, read from its name; -1 when the name does not say (the backup).
  int64_t time = -1;
  // The key's text in it.
  std::string text;
  // Every value of the copy when it is a whole settings file, so its other keys can go with it.
  std::optional<SettingsData> settings;
};

// The copies of key in folder (none without one), and those kept in the store itself under names of their own.
// Copies that cannot be read or that do not hold the key are left out; the backup comes last.
std::vector<KeptCopy> findKeptCopies(FileSystem& files, const std::string& folder, const std::string& key,
                                     const SettingsData& stored);

}  // namespace rc
