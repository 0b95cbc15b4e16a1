// Whether this build runs under AddressSanitizer. Its allocator reports a failed allocation and
// ends the program itself, without the new-handler and before the program can say why, and it
// keeps memory of its own: a test of a memory limit takes such an end as a failure there and
// does not measure the peak.
#pragma once

namespace testsupport {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
inline constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace testsupport
