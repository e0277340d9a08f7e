/*
 * Holds the two images as constants, whose extern declarations in the included header give them
 * the external linkage that namespace-scope const pointers otherwise lack.
 */
#include "resources/QvBrowserSvg.h"

namespace QvBrowserSvg
{
// Even-odd filling turns the two inner outlines into holes, leaving a bar between them from y 168
// to 204.
const char* const folder =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 512 512" style="width:48px;height:48px">)"
    R"(<path fill="#ffffff" fill-rule="evenodd" d="M64 72 L200 72 L248 120 L448 120 Q480 120 480 152 L480 408 )"
    R"(Q480 440 448 440 L64 440 Q32 440 32 408 L32 104 Q32 72 64 72 Z )"
    R"(M72 108 L72 168 L440 168 L440 156 L232 156 L184 108 Z )"
    R"(M72 204 L72 404 L440 404 L440 204 Z"/>)"
    R"(</svg>)";

// Beam and stems overlap, so they stay out of the page's even-odd path, where each overlap would
// become a gap.
const char* const document =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 512 512" style="width:64px;height:64px">)"
    R"(<path fill="#ffffff" fill-rule="evenodd" d="M176 16 L424 16 Q456 16 456 48 L456 464 Q456 496 424 496 )"
    R"(L88 496 Q56 496 56 464 L56 136 Z M190 52 L92 150 L92 460 L420 460 L420 52 Z"/>)"
    R"(<path fill="#ffffff" d="M204 232 L380 196 L380 230 L204 266 Z"/>)"
    R"(<path fill="#ffffff" d="M204 248 L228 248 L228 380 L204 380 Z M356 212 L380 212 L380 350 L356 350 Z"/>)"
    R"(<ellipse fill="#ffffff" cx="188" cy="384" rx="42" ry="32"/>)"
    R"(<ellipse fill="#ffffff" cx="340" cy="354" rx="42" ry="32"/>)"
    R"(</svg>)";
} // namespace QvBrowserSvg
