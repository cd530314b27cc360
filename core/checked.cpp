#include "core/checked.h"

#include <cfenv>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#endif

namespace checked {

void SetEnvironment()
{
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
    // x87: extended precision, round to nearest, all exceptions masked.
    fpu_control_t control = _FPU_DEFAULT;
    _FPU_SETCW(control);
#endif
}

}  // namespace checked
