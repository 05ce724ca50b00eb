#include "Terminal.h"

#if defined (_WIN32)
 #include <io.h>
 #include <stdio.h>
#else
 #include <unistd.h>
#endif

namespace tavlin::cli
{

bool standardErrorIsTerminal() noexcept
{
   #if defined (_WIN32)
    return _isatty (_fileno (stderr)) != 0;
   #else
    return isatty (STDERR_FILENO) != 0;
   #endif
}

} // namespace tavlin::cli
