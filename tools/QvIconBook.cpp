#include "QvIconBook.h"
#include "laf/QvTypefaces.h"

std::vector<QvIconSource> QvIconBook::build()
{
    // Each look that draws a stored icon adds it here: numbers given for an icon are copied
    // exactly, shapes described in words are drawn within their stated box, and lettering comes
    // from lettering().
    std::vector<QvIconSource> icons;

    // The table menu's down arrow: a chevron given by its corner points.
    juce::Path arrow;
    arrow.startNewSubPath (9.7f, 11.1f);
    arrow.lineTo (0.0f, 1.4f);
    arrow.lineTo (1.4f, 0.0f);
    arrow.lineTo (9.7f, 8.3f);
    arrow.lineTo (18.0f, 0.0f);
    arrow.lineTo (19.4f, 1.4f);
    arrow.closeSubPath();
    icons.push_back ({ "tableMenuArrow", { 0.0f, 0.0f, 19.4f, 11.1f }, QvStoredIcon::Origin::numbers, arrow });

    return icons;
}

juce::Path QvIconBook::lettering (const juce::String& text, const juce::String& weight, juce::Rectangle<float> box)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (juce::Font (QvTypefaces::forName (weight)).withHeight (100.0f), text, 0.0f, 0.0f);
    juce::Path path;
    glyphs.createPath (path);
    path.applyTransform (path.getTransformToScaleToFit (box, true, juce::Justification::centred));
    return path;
}

juce::MemoryBlock QvIconBook::encode (const juce::Path& path)
{
    juce::MemoryOutputStream stream;
    path.writePathToStream (stream);
    return stream.getMemoryBlock();
}

namespace
{
juce::String floatLiteral (float v)
{
    // Nine significant digits give back the same float.
    auto text = juce::String (v, 9);
    if (! text.containsChar ('.'))
        text << ".0";
    return text + "f";
}

const char* originName (QvStoredIcon::Origin origin)
{
    switch (origin)
    {
        case QvStoredIcon::Origin::numbers:   return "numbers";
        case QvStoredIcon::Origin::authored:  return "authored";
        case QvStoredIcon::Origin::lettering: return "lettering";
    }
    return "authored";
}
} // namespace

juce::String QvIconBook::writeSource (const std::vector<QvIconSource>& icons)
{
    juce::String out;
    out << "// Written by tools/qvtrenzo-icongen; do not edit. Each array is a juce::Path in stream form.\n"
        << "#include \"resources/QvIconData.h\"\n\n"
        << "#include <cstring>\n\n"
        << "namespace\n{\n";

    for (size_t i = 0; i < icons.size(); ++i)
    {
        const auto block = encode (icons[i].path);
        out << "// " << icons[i].name << "\n"
            << "const unsigned char icon" << (int) i << "[] = {";
        for (size_t b = 0; b < block.getSize(); ++b)
            out << (b % 24 == 0 ? "\n    " : " ") << (int) static_cast<const juce::uint8*> (block.getData())[b] << ",";
        out << "\n};\n\n";
    }

    if (icons.empty())
    {
        out << "const QvStoredIcon* const icons = nullptr;\n";
    }
    else
    {
        out << "const QvStoredIcon icons[] = {\n";
        for (size_t i = 0; i < icons.size(); ++i)
        {
            const auto& b = icons[i].box;
            out << "    { \"" << icons[i].name << "\", icon" << (int) i << ", (int) sizeof (icon" << (int) i << "), { "
                << floatLiteral (b.getX()) << ", " << floatLiteral (b.getY()) << ", " << floatLiteral (b.getWidth()) << ", "
                << floatLiteral (b.getHeight()) << " }, QvStoredIcon::Origin::" << originName (icons[i].origin) << " },\n";
        }
        out << "};\n";
    }

    out << "} // namespace\n\n"
        << "namespace QvIconData\n{\n"
        << "const QvStoredIcon* all() { return icons; }\n"
        << "int count() { return " << (int) icons.size() << "; }\n\n"
        << "const QvStoredIcon* find (const char* name)\n{\n"
        << "    for (int i = 0; i < count(); ++i)\n"
        << "        if (std::strcmp (all()[i].name, name) == 0)\n"
        << "            return all() + i;\n"
        << "    return nullptr;\n}\n"
        << "} // namespace QvIconData\n";
    return out;
}
