#pragma once
#include "laf/QvCLAF_Base.h"

/** The editor's process-wide default look: popup menus, alert windows, the side panel and
    everything else without a look of its own. The editor sets its colour table. One shared
    object per process (juce::SharedResourcePointer). */
class QvCLAF_TrenzoMain : public QvCLAF_Base
{
public:
    QvCLAF_TrenzoMain();
    ~QvCLAF_TrenzoMain() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_TrenzoMain)
};
