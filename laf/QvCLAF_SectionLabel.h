#pragma once
#include "laf/QvCLAF_Base.h"

#include <optional>

/** Look of the footers' section titles: an outlined box with the title in bold. The three
    titles each have their own size so that they read alike in their differently shaped boxes. */
class QvCLAF_SectionLabel : public QvCLAF_Base
{
public:
    QvCLAF_SectionLabel();
    ~QvCLAF_SectionLabel() override;

    /** The title's point height as a fraction of the label's height; empty for a text that
        keeps the graphics context's current font. */
    static std::optional<float> pointHeightFactorFor (const juce::String& text);

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_SectionLabel)
};
