// Whether a file may be written under a name the user gave: saving and
// exporting replace regular files only, and do not follow a symbolic link
// that another user planted in a folder everyone may write to.
#pragma once

#include <cstdint>
#include <string>

// 0 when Path names a regular file or nothing yet (links followed, with
// the kernel's protected-links rule); else DBResult::ForeignLink,
// IsAFolder or NotARegularFile (a device, FIFO or socket).
int32_t SaveTargetProblem(const std::string& Path);
