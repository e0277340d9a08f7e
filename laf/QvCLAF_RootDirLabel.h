#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the sample browser's root-folder label: a folder icon, then the folder's name. */
class QvCLAF_RootDirLabel : public QvCLAF_Base
{
public:
    QvCLAF_RootDirLabel();
    ~QvCLAF_RootDirLabel() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_RootDirLabel)
};
