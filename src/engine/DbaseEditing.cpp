// Saving, field operations and sorting: not built yet. Every entry point
// fails honestly (ENOSYS) until then.
#include <cerrno>

#include "DbaseSimpleAccess.h"

int32_t TSimpleDBase::DBwriteFile(const std::string&, bool) { return ENOSYS; }
int32_t TSimpleDBase::DBsetNewFieldData(const std::string&, char, uint8_t) { return ENOSYS; }
int32_t TSimpleDBase::AddField(const std::string&, char, uint8_t) { return ENOSYS; }
int32_t TSimpleDBase::DBdeleteField(uint8_t, const std::string&) { return ENOSYS; }
bool TSimpleDBase::DBsortByField(int32_t, bool) { return false; }
