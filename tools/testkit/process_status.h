#pragma once

// What the kernel says about this process's memory.
namespace testkit {

// A figure of /proc/self/status given in kB, by its name: "VmHWM" (the peak resident size),
// "VmRSS" (the resident size now); -1 when it cannot be read.
long statusKilobytes(const char* field);

} // namespace testkit
