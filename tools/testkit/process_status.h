#pragma once

// What the kernel says about this process's memory.
namespace testkit {

// A figure of /proc/self/status given in kB, by its name: "VmHWM" (the peak resident size),
// "VmRSS" (the resident size now); -1 when it cannot be read.
long statusKilobytes(const char* field);

// Whether those figures tell what the program itself takes: under AddressSanitizer every
// allocation carries its shadow and red zones, and the peak says more of the sanitizer than of
// the program.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool memoryIsMeasurable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool memoryIsMeasurable = false;
#else
inline constexpr bool memoryIsMeasurable = true;
#endif
#else
inline constexpr bool memoryIsMeasurable = true;
#endif

} // namespace testkit
