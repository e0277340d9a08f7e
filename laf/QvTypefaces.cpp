/*
 * Creates font faces from byte arrays compiled into the program and hands them out by accessor or
 * by weight word. One macro generates the accessors, so they differ only in the data symbols they
 * read. forName calls just the accessor it needs, so a face nobody asks for is not created.
 */
#include "laf/QvTypefaces.h"
#include "laf/QvFontData.h"

// Function-local statics: C++ makes concurrent first calls create each face exactly once.
#define QV_EMBEDDED_FACE(name)                                                                     \
    juce::Typeface::Ptr QvTypefaces::name()                                                        \
    {                                                                                              \
        static const juce::Typeface::Ptr face =                                                    \
            juce::Typeface::createSystemTypefaceFor (QvFontData::name, (size_t) QvFontData::name##Size); \
        return face;                                                                               \
    }

// The argument names both the accessor and its data: sairaThin becomes QvTypefaces::sairaThin(),
// which reads QvFontData::sairaThin with the length sairaThinSize, so both symbols must exist
// under that spelling.
QV_EMBEDDED_FACE (sairaThin)
QV_EMBEDDED_FACE (sairaLight)
QV_EMBEDDED_FACE (sairaRegular)
QV_EMBEDDED_FACE (sairaMedium)
QV_EMBEDDED_FACE (sairaSemiBold)
QV_EMBEDDED_FACE (sairaBold)
QV_EMBEDDED_FACE (sairaBlack)
QV_EMBEDDED_FACE (europaBrush)

#undef QV_EMBEDDED_FACE

juce::Typeface::Ptr QvTypefaces::forName (const juce::String& typefaceName)
{
    if (typefaceName == "Thin")     return sairaThin();
    if (typefaceName == "Light")    return sairaLight();
    if (typefaceName == "Regular")  return sairaRegular();
    if (typefaceName == "Medium")   return sairaMedium();
    if (typefaceName == "SemiBold") return sairaSemiBold();
    if (typefaceName == "Bold")     return sairaBold();
    if (typefaceName == "Black")    return sairaBlack();
    if (typefaceName == "Euro")     return europaBrush();
    return sairaMedium();
}
