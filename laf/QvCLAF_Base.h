#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The base of the interface's looks. It keeps JUCE's dark V4 scheme, draws the things no widget
    look owns (popup menus, alert windows, call-out boxes, bubbles, the lasso, the slider's value
    pop-up) and maps every font's typeface name to an embedded face, so text draws in the
    project's own typefaces whichever look JUCE asks. Label and button text is sized by the
    widget's height so that scaled windows keep their text inside the widgets. */
class QvCLAF_Base : public juce::LookAndFeel_V4
{
public:
    QvCLAF_Base();
    ~QvCLAF_Base() override;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    juce::Font getLabelFont (juce::Label& label) override;
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;

    void drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;

    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType iconType,
                                          int numButtons, juce::Component* associatedComponent) override;
    void drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                       juce::TextLayout& textLayout) override;
    int getAlertBoxWindowFlags() override;
    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                            bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColourToUse) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    juce::Font getSliderPopupFont (juce::Slider& slider) override;

    void drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                   juce::Image& cachedImage) override;

    void drawLasso (juce::Graphics& g, juce::Component& lassoComponent) override;

    /** Four open L-shaped marks, one at each corner of `area`, both arms `area` height × fraction
        long: the frame the knob looks draw around their value. */
    static juce::Path makeCornerBrackets (juce::Rectangle<float> area, float fraction);

private:
    static juce::Font alertFont (float pointHeightFactor, int buttonHeight);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_Base)
};
