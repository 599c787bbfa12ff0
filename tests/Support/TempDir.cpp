/*
 * Makes a uniquely named directory and deletes it on destruction.
 */
#include "tests/Support/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Tests {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyvora-test-XXXXXX").string();
    // Replaces the X's in place, so pattern becomes the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    }
    path = pattern;
}

TempDir::~TempDir() {
    // Keeps filesystem errors from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace Tests
