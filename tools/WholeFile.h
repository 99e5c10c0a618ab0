#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools
{
// Writes bytes as the whole file at path; false unless every byte was written and the
// file closed without error.
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);
} // namespace tools
