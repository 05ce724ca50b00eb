#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavlin
{

/** A list that stands without a caption: its tooltip tells its name (the component's
    title) and the selected item, "Unison voices: 4", and a screen reader announces the
    name as its title and the selected item as its value. */
class NamedList : public juce::ComboBox
{
public:
    NamedList();
    ~NamedList() override;

    /** "Name: item", as the tooltip shows it. */
    juce::String describe() const;

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    /** Renews the tooltip on every change of the selection, with or without notification. */
    struct SelectionWatcher : juce::Value::Listener
    {
        explicit SelectionWatcher (NamedList& l) : list (l) {}
        void valueChanged (juce::Value&) override { list.setTooltip (list.describe()); }
        NamedList& list;
    };

    SelectionWatcher watcher { *this };
    juce::Value selectedId;
};

} // namespace tavlin
