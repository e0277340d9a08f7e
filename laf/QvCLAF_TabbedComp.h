#pragma once
#include "laf/QvCLAF_Base.h"

/** The look of the main panel's tab bar. It draws with the base look until the tab bar has a
    drawing of its own. */
class QvCLAF_TabbedComp : public QvCLAF_Base
{
public:
    QvCLAF_TabbedComp();
    ~QvCLAF_TabbedComp() override;
};
