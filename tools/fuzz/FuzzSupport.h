#pragma once
// What the fuzz targets share: a scratch folder made once per process and searched first for
// assets, quiet logging, and writing an input where a loader looks for it.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The process's scratch folder (ends in '/'), also the writable directory; made on first use.
const std::string& scratch();
// Writes `bytes` to scratch() + name (folders made as needed).
void put(const std::string& name, const std::string& bytes);
// The input as a string.
inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }
// Every byte complemented, as the level files are stored.
std::string complemented(std::string bytes);

} // namespace fuzz

// Each fuzz target defines this (libFuzzer's entry point).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
