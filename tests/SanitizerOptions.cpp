// The sanitizers' options that the tests need, however they are started. Options in ASAN_OPTIONS are read
// after these, so they add to them and may override them.

#ifdef __SANITIZE_ADDRESS__

#include <sanitizer/asan_interface.h>

/// Up to GCC 13, the runtime's interceptor of __tls_get_addr takes a dynamic thread-local block that starts
/// at a certain offset of its page for one behind an old glibc header, and reads garbage in front of it.
/// The leak checker then scans that range at exit and crashes ("Tracer caught signal 11"). The block is
/// libjpeg's, which Qt's JPEG plugin loads; whether it lands there depends on what the process has allocated
/// before. GCC 14 and LLVM 17 read the block right. Without the interceptor the checker still scans every
/// thread's stack, registers and static thread-local data, so it finds every leak that it found before: the
/// blocks of libraries opened at run time can only add reports.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

#endif
