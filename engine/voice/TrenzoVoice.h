#pragma once
#include "engine/voice/ShapeCurveLibrary.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

class SeqPatternBank;
class WeightedPickTable;

/** Plays one slice note of the sequencer. The note number carries the step (note & 15); slice,
    pitch, reverse, shape, attack and level come from the pattern bank when the note starts. A phase
    runs from 0 to 1 over the slice length and wraps; the step's shape curve maps it to the read
    position within the slice. */
class TrenzoVoice : public juce::SynthesiserVoice
{
public:
    TrenzoVoice (const juce::dsp::ProcessSpec& spec, SeqPatternBank& bank,
                 WeightedPickTable& shapeTable1, WeightedPickTable& shapeTable2);
    ~TrenzoVoice() override;

    bool canPlaySound (juce::SynthesiserSound* sound) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound* sound,
                    int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int newPitchWheelValue) override;
    void controllerMoved (int controllerNumber, int newControllerValue) override;
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

    /** The read position at the end of the last block while the key is down or the fade has not
        reached 0, else 0. Read by the engine right after the synthesiser rendered. */
    double getPublishedPosition() const noexcept;

    // Note state, read by tests and by the engine's position display.
    double getSpeed() const noexcept         { return speed; }
    double getPosition() const noexcept      { return position; }
    float getGain() const noexcept           { return gainLeft; }
    float getEnvelope() const noexcept       { return envelope; }
    float getAttackStep() const noexcept     { return attackStep; }
    float getReleaseStep() const noexcept    { return releaseStep; }
    bool isInAttack() const noexcept         { return inAttack; }
    bool isInRelease() const noexcept        { return inRelease; }
    bool isReversed() const noexcept         { return reverse; }
    double getSliceLength() const noexcept   { return sliceLength; }
    double getSliceOrigin() const noexcept   { return sliceOrigin; }
    int getShape() const noexcept            { return shape; }

private:
    void endNote();

    double speed = 0.0;
    double position = 0.0;
    float gainLeft = 0.0f, gainRight = 0.0f;
    float envelope = 0.0f;
    float attackStep = 0.0f;
    float releaseStep = 0.0f;
    bool inAttack = false;
    bool inRelease = false;
    bool reverse = false;
    double playPosition = 0.0;
    double sliceLength = 0.0;
    double sliceOrigin = 0.0;
    SeqPatternBank* bank = nullptr;
    WeightedPickTable* shapeTable1 = nullptr;
    WeightedPickTable* shapeTable2 = nullptr;
    juce::SharedResourcePointer<ShapeCurveLibrary> shapes;
    int shape = 0;
    juce::Random random;
    double inverseSliceLength = 0.0;
    double phase = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrenzoVoice)
};
