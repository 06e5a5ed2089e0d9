#pragma once
// RecordStorage: where the store file's bytes finally live. On a desktop the committed file is
// durable by itself; in a browser the file sits in the page's memory and is copied to the
// browser's own storage after every commit. One definition per build.

#include <string>

namespace eng::recordstorage {

// After every committed flush of the store.
void committed();
// "" while the record's place can keep it; else the one-line reason it cannot.
std::string problem();

} // namespace eng::recordstorage
