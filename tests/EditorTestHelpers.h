#pragma once

#include "StateTestHelpers.h"
#include "editor/TavlinAudioProcessorEditor.h"
#include "plugin/TavlinAudioProcessor.h"

#include <functional>

namespace tavlin::test
{

/** A host parameter's value in the setting's own units, as the host sees it. */
inline float hostValue (TavlinAudioProcessor& p, Setting s)
{
    auto* parameter = p.getParameters().getParameter (infoFor (s).id);
    return parameter->convertFrom0to1 (parameter->getValue());
}

/** Sets a host parameter as host automation would, in the setting's own units. */
inline void setHostValue (TavlinAudioProcessor& p, Setting s, float plainValue)
{
    auto* parameter = p.getParameters().getParameter (infoFor (s).id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

/** A processor with a temporary presets folder and its open editor, closed the way a
    host closes it. Controls are reached by their component IDs. */
struct OpenEditor
{
    explicit OpenEditor (std::function<void (TavlinAudioProcessor&)> beforeOpening = {})
    {
        if (beforeOpening)
            beforeOpening (*host.processor);

        open();
    }

    ~OpenEditor() { close(); }

    void open()
    {
        editor.reset (dynamic_cast<TavlinAudioProcessorEditor*> (host.processor->createEditorIfNeeded()));
    }

    void close()
    {
        if (editor == nullptr)
            return;

        host.processor->editorBeingDeleted (editor.get());
        editor.reset();
    }

    TavlinAudioProcessor& processor() { return *host.processor; }
    float setting (Setting s) { return host.processor->getSetting (s); }

    template <typename ComponentType = juce::Component>
    ComponentType& child (const juce::String& id)
    {
        auto* c = dynamic_cast<ComponentType*> (findControl (*editor, id));

        if (c == nullptr)
            throw std::runtime_error (("no child " + id).toStdString());

        return *c;
    }

    juce::TextButton& button (const juce::String& id) { return child<juce::TextButton> (id); }
    juce::ComboBox& list (const juce::String& id)     { return child<juce::ComboBox> (id); }
    juce::Slider& knob (const juce::String& id)       { return child<juce::Slider> (id); }
    juce::Label& label (const juce::String& id)       { return child<juce::Label> (id); }

    /** Clicks a button as the mouse would (an enabled button only) and lets the click's
        message arrive. */
    void click (const juce::String& id)
    {
        button (id).triggerClick();
        deliverMessages();
    }

    /** Runs the message loop a little; a few rounds, so that a message posted while handling
        another (a command button fired by a panel) arrives too, also on a busy machine. */
    static void deliverMessages()
    {
        for (int round = 0; round < 3; ++round)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    /** Runs the message loop until the condition holds or two seconds pass; whether it holds. */
    static bool deliverMessagesUntil (const std::function<bool()>& condition)
    {
        const auto end = juce::Time::getMillisecondCounter() + 2000;

        while (! condition() && juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        return condition();
    }

    ProcessorWithFolder host;
    std::unique_ptr<TavlinAudioProcessorEditor> editor;
};

} // namespace tavlin::test
