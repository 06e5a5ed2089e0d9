# mpg123's CMake files use check_type_size without loading it.
include(CheckTypeSize)
