#pragma once
// The save-file commands of the executable: show a file as JSON, rewrite a file in the
// program's own layout. Each returns the process exit code.

#include <filesystem>
#include <ostream>

namespace cid {

// Prints an object keyed by field name in file order: null for an empty reference,
// floats as numbers in their shortest exact form, "INF", "-INF" and "NaN" as strings.
int SaveShow(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

int SaveRewrite(const std::filesystem::path& in, const std::filesystem::path& out, std::ostream& err);

}  // namespace cid
