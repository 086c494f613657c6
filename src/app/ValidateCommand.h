#pragma once

#include <filesystem>
#include <ostream>

namespace cid {

// Loads every content file under `dir`, prints each problem as "file:line: message"
// and returns 1 when there is any, 0 otherwise.
int ValidateCommand(const std::filesystem::path& dir, std::ostream& out);

}  // namespace cid
