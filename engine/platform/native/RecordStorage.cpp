/*
 * Here a commit needs no further step and no problem is reported.
 */
#include "engine/platform/RecordStorage.h"

namespace eng::recordstorage {

void committed() {}

std::string problem() { return {}; }

} // namespace eng::recordstorage
