#pragma once

/** The sample browser's row images as SVG text: white outlines in a 512 x 512 view box. */
namespace QvBrowserSvg
{
/** A folder with a tab at its top left, asking for 48 x 48. */
extern const char* const folder;
/** A page with its top-left corner cut off, holding a pair of beamed eighth notes; 64 x 64. */
extern const char* const document;
} // namespace QvBrowserSvg
