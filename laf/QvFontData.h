#pragma once

/** The TrueType files of the interface's typefaces, compiled in by the build (cmake/QvFonts.cmake).
    "europaBrush" is the brush face drawn for the name "Euro". */
namespace QvFontData
{
extern const unsigned char sairaThin[];
extern const int sairaThinSize;
extern const unsigned char sairaLight[];
extern const int sairaLightSize;
extern const unsigned char sairaRegular[];
extern const int sairaRegularSize;
extern const unsigned char sairaMedium[];
extern const int sairaMediumSize;
extern const unsigned char sairaSemiBold[];
extern const int sairaSemiBoldSize;
extern const unsigned char sairaBold[];
extern const int sairaBoldSize;
extern const unsigned char sairaBlack[];
extern const int sairaBlackSize;
extern const unsigned char europaBrush[];
extern const int europaBrushSize;
} // namespace QvFontData
